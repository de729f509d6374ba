#pragma once

#include <string>

#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelLv.h"
#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// The player's level progress: the open levels, the open difficulties and stars of each, and
// the level whose road is still to be drawn in on the world map. Kept in "kLevelData.plist"
// in the writable directory (written after every change, a win in one write), which holds the
// road mark "KActiveLevel" too; folders saved before it did keep that mark in the settings.
// Also the twelve world-map buttons, each a definition paired with its state.
class LevelBLL : public platform::Ref {
public:
    static constexpr int kLevelCount = 12;

    static LevelBLL* sharedLevelBLL();
    // Drops the singleton, so that the next sharedLevelBLL reads the save again as a new
    // process would. For tests.
    static void purgeSharedLevelBLL();

    virtual bool init();
    // The twelve LevelButtonDef records, index 0 being level 1.
    virtual platform::Array* getLevelButtons() const;
    virtual void setLevelButtons(platform::Array* value);
    // The twelve LevelState records, in the same order.
    virtual platform::Array* getLevelDatas() const;
    virtual void setLevelDatas(platform::Array* value);

    // The highest open level: levels 1 to this one are playable.
    int currCompleteLevel() const;
    // Stars won at the level on that difficulty, 0 to 3 (0: open, not yet won), or -1 when
    // there is no entry (easy never won; normal or hard not open).
    int getLevelComplete(int level, LevelLv lv) const;
    // Stores the stars (the latest result, even when lower) and writes the save.
    void setLevelComplete(int level, LevelLv lv, int stars);
    // The highest open difficulty, 1 to 3.
    int getMaxLevelLv(int level) const;
    // The best stars over the three difficulties, 0 to 3.
    int getMaxLevelStar(int level) const;
    // The level whose road is to be drawn in by animation, 0 for none.
    int readPathAnimate() const;
    void setPathAnimate(int level);
    // Records a won battle from the level record's "LevelID", "LevelLv" and "LevelStar",
    // opening the next level or difficulty the first time, then rebuilds the buttons. A
    // second call for the same win changes nothing.
    void saveLevelInfo(LevelDataDef* def);
    // Rebuilds the buttons and their states from the progress and writes the save.
    void refreshData();
    std::string getWritePath(const char* name) const;

private:
    void writeSave() const;
    // The settings keep a copy of the road-animation mark, which is all that earlier versions
    // of the game read.
    static void mirrorPathAnimate(int level);

    platform::RefPtr<platform::Array> levelButtons;
    platform::RefPtr<platform::Array> levelDatas;
    platform::RefPtr<platform::Dictionary> progress;
};
