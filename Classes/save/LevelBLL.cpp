/*
 * Keeps the player's level progress as strings in one dictionary, progress, which is written whole
 * to the save file. init loads or starts it, and refreshData derives from it the two arrays that
 * the getters hand out, one of buttons and one of level states. A finished level comes in through
 * saveLevelInfo, which updates stars and unlocks and then calls refreshData. setLevelComplete and
 * setPathAnimate write the save but leave the arrays as they were until the next refreshData.
 */
#include "Classes/save/LevelBLL.h"

#include <algorithm>
#include <climits>

#include "Classes/defs/LevelButtonDefBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/save/PlistArchiver.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"

namespace {

constexpr const char* kSaveFile = "kLevelData.plist";
constexpr const char* kCompleteLevelKey = "kCompleteLevel";
constexpr const char* kActiveLevelKey = "KActiveLevel";
// The difficulty report names this line whatever the layout of this file, so that log
// filters keyed on it keep matching.
constexpr int kDifficultyReportLine = 185;

LevelBLL* sharedLevels = nullptr;

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

// The key of one level at one difficulty: level 4 at lv 2 gives "L-4-2". Whether the key exists
// matters as much as its value, because getMaxLevelLv goes by existence alone.
std::string starsKey(int level, int lv) {
    return "L-" + std::to_string(level) + "-" + std::to_string(lv);
}

} // namespace

LevelBLL* LevelBLL::sharedLevelBLL() {
    if (!sharedLevels) {
        sharedLevels = new LevelBLL();
        sharedLevels->init();
    }
    return sharedLevels;
}

// Drops the shared instance, so pointers from earlier sharedLevelBLL calls must not be used again.
// The next call builds a new one, which reads the save file anew.
void LevelBLL::purgeSharedLevelBLL() {
    if (sharedLevels) {
        sharedLevels->release();
        sharedLevels = nullptr;
    }
}

bool LevelBLL::init() {
    platform::Dictionary* save = PlistArchiver::usableSave(kSaveFile, kCompleteLevelKey);
    if (!save) {
        // With no usable save the player starts with level 1 reached and no star keys. refreshData
        // below writes this to disk at once.
        save = platform::Dictionary::create();
        save->setObject(platform::String::create("1"), kCompleteLevelKey);
    }
    progress = save;
    refreshData();
    return true;
}

platform::Array* LevelBLL::getLevelButtons() const {
    return levelButtons.get();
}

void LevelBLL::setLevelButtons(platform::Array* value) {
    levelButtons = value;
}

platform::Array* LevelBLL::getLevelDatas() const {
    return levelDatas.get();
}

void LevelBLL::setLevelDatas(platform::Array* value) {
    levelDatas = value;
}

int LevelBLL::currCompleteLevel() const {
    return intOf(progress->valueForKey(kCompleteLevelKey));
}

int LevelBLL::getLevelComplete(int level, LevelLv lv) const {
    if (lv < LevelLvEasy || lv > LevelLvHard) {
        platform::reportAssert("level must >1 <3", __FILE__, __func__, kDifficultyReportLine);
    }
    platform::String* stars = progress->valueForKey(starsKey(level, lv));
    if (!stars) {
        // No key at all, which differs from the 0 that saveLevelInfo stores to open a difficulty
        // not yet won.
        return -1;
    }
    // The world map draws one star sprite per star: a tampered count must not become
    // thousands of them.
    return std::clamp(stars->intValue(), 0, 3);
}

void LevelBLL::setLevelComplete(int level, LevelLv lv, int stars) {
    progress->setObject(platform::String::createWithFormat("%d", stars), starsKey(level, lv));
    writeSave();
}

// The highest difficulty that has a key, even one with 0 stars. A level without any keys answers
// Easy.
int LevelBLL::getMaxLevelLv(int level) const {
    if (progress->valueForKey(starsKey(level, LevelLvHard))) {
        return LevelLvHard;
    }
    if (progress->valueForKey(starsKey(level, LevelLvNormal))) {
        return LevelLvNormal;
    }
    return LevelLvEasy;
}

int LevelBLL::getMaxLevelStar(int level) const {
    // Starting from 0 hides the -1 of difficulties without a key, so an unplayed level has 0
    // stars.
    int best = 0;
    for (LevelLv lv : {LevelLvEasy, LevelLvNormal, LevelLvHard}) {
        best = std::max(best, getLevelComplete(level, lv));
    }
    return best;
}

int LevelBLL::readPathAnimate() const {
    // The progress file holds the mark since a win is saved in one write; folders saved before
    // keep it only in the settings.
    if (platform::String* active = progress->valueForKey(kActiveLevelKey)) {
        return active->intValue();
    }
    return platform::Settings::shared().getIntegerForKey(kActiveLevelKey, 0);
}

void LevelBLL::setPathAnimate(int level) {
    progress->setObject(platform::String::createWithFormat("%d", level), kActiveLevelKey);
    writeSave();
    mirrorPathAnimate(level);
}

// Keeps a copy of the mark in the settings. readPathAnimate looks there only when the save has no
// mark of its own.
void LevelBLL::mirrorPathAnimate(int level) {
    platform::Settings& settings = platform::Settings::shared();
    settings.setIntegerForKey(kActiveLevelKey, level);
    settings.flush();
}

void LevelBLL::saveLevelInfo(LevelDataDef* def) {
    if (!def) {
        return;
    }
    int level = intOf(def->getLevelID());
    int stars = intOf(def->getLevelStar());
    int lv = intOf(def->getLevelLv());
    // Stars, the next level, the next difficulty and the road animation change together and
    // reach the disk in the one write that ends refreshData: an interruption keeps all or none.
    progress->setObject(platform::String::createWithFormat("%d", stars), starsKey(level, lv));
    // Only a win on the furthest level reached opens another: with 4 stored, winning level 4
    // stores 5, while replaying level 2 changes stars alone. The INT_MAX test keeps level + 1 from
    // overflowing.
    bool opensLevel = level == currCompleteLevel() && level < INT_MAX;
    if (opensLevel) {
        progress->setObject(platform::String::createWithFormat("%d", level + 1), kCompleteLevelKey);
        progress->setObject(platform::String::createWithFormat("%d", level + 1), kActiveLevelKey);
    }
    // Opens the next difficulty only from the highest one that has a key. Winning Easy again once
    // Normal is open fails this test, so the Normal stars are not reset to 0. The stars just
    // stored above already count in getMaxLevelLv.
    if ((lv == LevelLvEasy || lv == LevelLvNormal) && lv == getMaxLevelLv(level)) {
        progress->setObject(platform::String::create("0"), starsKey(level, lv + 1));
    }
    refreshData();
    if (opensLevel) {
        // After the save is written, so that the settings do not name the new level before the
        // save does.
        mirrorPathAnimate(level + 1);
    }
}

// Builds both arrays anew from progress and then writes the save. Entry i - 1 of each array
// belongs to level i.
void LevelBLL::refreshData() {
    int count = currCompleteLevel();
    int active = readPathAnimate();
    platform::Array* buttons = platform::Array::createWithCapacity(kLevelCount);
    platform::Array* states = platform::Array::createWithCapacity(kLevelCount);
    for (int i = 1; i <= kLevelCount; ++i) {
        std::string path = "data/modelData/LevelButton" + std::to_string(i) + ".plist";
        buttons->addObject(LevelButtonDefBLL::create()->createWithFile(path.c_str()));

        LevelState* state = LevelState::create();
        state->setLevelID(i);
        state->setIsComplete(i <= count);
        state->setIsShowPath(i <= count);
        // The marked level has its road animated instead of simply shown. With count and active
        // both 5, levels 1 to 4 show their roads, level 5 animates and the later ones have
        // neither.
        if (i == active) {
            state->setIsShowPath(false);
            state->setIsShowPathAnimate(true);
        }
        if (state->getIsComplete()) {
            state->setStarNum(getMaxLevelStar(i));
        }
        states->addObject(state);
    }
    setLevelButtons(buttons);
    setLevelDatas(states);
    writeSave();
}

std::string LevelBLL::getWritePath(const char* name) const {
    return PlistArchiver::filePathArchivedAppendingFileName(name);
}

void LevelBLL::writeSave() const {
    PlistArchiver::writeSave(*progress, getWritePath(kSaveFile));
}
