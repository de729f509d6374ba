/*
 * Takes a battle that was cut short from its discovery at launch to the decision about it. look
 * keeps what the journal check found in one static slot; offerOn empties the slot for the main
 * menu, and resume empties it when the battle is ready to be carried on. Both a yes in the menu
 * and resume lead to carryOn, which falls back to a menu with a refusal if the playback fails.
 * look has to run first, as an empty slot means there is nothing to offer.
 */
#include "Classes/app/ContinueAtStart.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "Classes/journal/BattleJournal.h"
#include "Classes/journal/JournalCheck.h"
#include "Classes/journal/JournalResume.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/lang/UiText.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/replay/ReplayRun.h"
#include "Classes/router/KoSystem.h"
#include "platform/app/BetweenFrames.h"
#include "platform/core/Log.h"
#include "platform/core/PageStorage.h"
#include "platform/core/SaveFolder.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace {

// Empty both before look has run and after the offer was taken. As a function's static it is built
// on first use.
std::optional<JournalOffer>& pending() {
    static std::optional<JournalOffer> offer;
    return offer;
}

std::string said(const UiText& text) {
    return LanguageBLL::sharedLanguageBLL()->text(text);
}

std::string difficultyName(int difficulty) {
    switch (difficulty) {
    case 2:
        return said(ui_text::kDifficultyNormal);
    case 3:
        return said(ui_text::kDifficultyHard);
    // Difficulty 1 lands here, and so does any value outside 1 to 3.
    default:
        return said(ui_text::kDifficultyEasy);
    }
}

// Why the menu cannot carry the battle on, in the player's words.
ContinueOffer refusal(const UiText& why) {
    ContinueOffer offer;
    offer.title = said(ui_text::kContinueTitle);
    offer.text = said(why);
    offer.continueCaption = said(ui_text::kOk);
    // Does nothing on purpose: the notice asks no question, so there is no choice to act on.
    offer.answer = [](bool) {};
    return offer;
}

void discard() {
    const std::string path = BattleJournal::pathInSaveFolder();
    std::remove(path.c_str());
    platform::storeSaveFolder(); // a page reloaded later must not offer it again
    platform::log("the battle journal %s was discarded", path.c_str());
}

// A journal that does not play back is kept aside, as a damaged save is, for whoever looks
// into it; it is never offered again.
void setAside(const std::string& why) {
    const std::string path = BattleJournal::pathInSaveFolder();
    std::error_code error;
    std::string aside = platform::SaveFolder::moveAside(path, error);
    // An empty name means the move failed. The journal is then removed, since left in place it
    // would be found again at the next start.
    if (aside.empty()) {
        std::remove(path.c_str());
        aside = "nothing: it was removed";
    }
    platform::storeSaveFolder();
    platform::logError("the battle journal %s cannot be carried on: %s; moved aside as %s",
                       path.c_str(), why.c_str(), aside.c_str());
}

// Between frames: the battle is played to where it stopped, or the menu says it cannot be.
void carryOn(const ReplayRecord& record) {
    std::string error;
    // The error text goes to the log through setAside; the player gets the general wording of
    // kContinueFailed.
    if (JournalResume::carryOn(record, ReplayRun::recorder(), true, error)) {
        return;
    }
    setAside(error);
    // A fresh menu is built because there may be none to return to: resume comes here before the
    // start event has been sent.
    platform::Scene* scene = platform::Scene::create();
    MainMenuScene* menu = MainMenuScene::create();
    scene->addChild(menu);
    menu->offerContinue(refusal(ui_text::kContinueFailed));
    platform::Director::getInstance()->replaceScene(scene);
}

} // namespace

void ContinueAtStart::look() {
    pending() = JournalCheck::look(BattleJournal::pathInSaveFolder());
}

void ContinueAtStart::offerOn(MainMenuScene& menu) {
    std::optional<JournalOffer> offer = std::move(pending());
    // Moving out of an optional leaves it engaged, with a moved-from offer inside. The reset is
    // what makes a second menu find nothing.
    pending().reset();
    if (!offer || offer->state == JournalOffer::State::None) {
        return;
    }
    if (offer->state == JournalOffer::State::Refused) {
        // Every refusal other than OtherContent is worded as another version.
        menu.offerContinue(refusal(offer->refusal == ReplayReader::Refusal::OtherContent
                                       ? ui_text::kContinueOtherContent
                                       : ui_text::kContinueOtherVersion));
        return;
    }
    const ReplayRecord& record = offer->record;
    ContinueOffer shown;
    shown.title = said(ui_text::kContinueTitle);
    // Level 3, difficulty 2 and wave 0 fill in "3", the name for normal and "1": a battle cut
    // short before its first wave is still shown as being in wave 1.
    shown.text = TextPattern::fill(said(ui_text::kContinueQuestion),
                                   {std::to_string(record.header.level),
                                    difficultyName(record.header.difficulty),
                                    std::to_string(std::max(1, record.wave))});
    shown.continueCaption = said(ui_text::kContinueYes);
    shown.discardCaption = said(ui_text::kContinueNo);
    // The record reference above points into this same offer, so the text has to be finished
    // before the move. The answer owns the record because offer ends with this function, and the
    // deferred call takes its own copy because the menu may be gone by the time it runs.
    shown.answer = [kept = std::move(offer->record)](bool yes) {
        if (!yes) {
            discard();
            return;
        }
        // Not from inside the button's touch: the menu goes while the battle is played.
        platform::deferBetweenFrames([kept] { carryOn(kept); });
    };
    menu.offerContinue(std::move(shown));
}

void ContinueAtStart::resume() {
    const JournalOffer::State state = pending() ? pending()->state : JournalOffer::State::None;
    if (state == JournalOffer::State::Ready) {
        ReplayRecord record = std::move(pending()->record);
        // The slot is emptied before the battle is played, so a menu built after a failed carryOn
        // has nothing old to offer. The record has to be moved out first, as it lives in the slot.
        pending().reset();
        carryOn(record);
        return;
    }
    // The slot is left alone on this path: a refusal still has to reach offerOn.
    std::fprintf(stderr, "ramparts: --resume: %s\n",
                 state == JournalOffer::State::Refused
                     ? "the battle journal is of another game version or content pack and "
                       "cannot be carried on (it was moved aside)"
                     : "there is no battle to carry on");
    // The menu says why, too.
    KoSystem::sharedKoSystem()->sendEvent(kEventStart, nullptr);
}
