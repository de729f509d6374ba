/*
 * Builds the win popup as children of one panel sprite and turns its buttons into router events.
 * `init` makes every lasting node with placeholder content, so `setLevel`, `setStats` and
 * `addStar` can rely on the panel, the labels and the buttons being there. The node pointers are
 * plain ones, valid because the scene tree holds the nodes, while the level record is held by a
 * RefPtr so that it is still there when a button is pressed. Continue and next level send that
 * record through KoSystem, and replay sends none.
 */
#include "Classes/battle/WinLayer.h"

#include <algorithm>

#include "Classes/battle/CaptionButton.h"
#include "Classes/battle/EndPopupLayout.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/battlestats/BattleStats.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/UiText.h"
#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/PopMotion.h"
#include "platform/action/DelayTime.h"
#include "platform/action/InstantActions.h"
#include "platform/action/Repeat.h"
#include "platform/action/Sequence.h"
#include "platform/action/TransformActions.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {
constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kStarPicture = "data/imgs/winxingxing.png";
constexpr const char* kGoldBarPicture = "data/imgs/xiaogold.png";
constexpr const char* kGoldBarFont = "data/font/jintiaofont.fnt";

// 0 stands for "no level": a null record and a record without an ID both give it, and `setLevel`
// counts levels from 1.
int levelID(const LevelDataDef* level) {
    return level && level->getLevelID() ? level->getLevelID()->intValue() : 0;
}
} // namespace

WinLayer* WinLayer::create() {
    return platform::createWithInit<WinLayer>();
}

bool WinLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    // The layer itself has no extent; the visible popup is the panel, placed by its own
    // coordinates.
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    touchAnswer_ = true;
    // Added before the panel so that it draws beneath it: black at 100 of 255, which dims the
    // battle to about 61% of its brightness.
    addChild(platform::LayerColor::create(platform::Color4B{0, 0, 0, 100}));

    panel_ = platform::Sprite::create("data/imgs/winjiemian.png");
    panel_->setPosition(Point(kDropToX, kDropToY));
    addChild(panel_);

    auto* proceed =
        platform::MenuItemImage::create("data/imgs/jixugame_1.png", "data/imgs/jixugame_2.png",
                                        [this](platform::Ref* sender) { continueGame(sender); });
    // A negative height rate lies below the panel's lower edge, so continue hangs just under the
    // panel and replay further down.
    proceed->setPosition(KoPointRateMake(panel_, 0.5f, -0.07f));
    auto* replay = platform::MenuItemImage::create(
        "data/imgs/chongxingame_1.png", "data/imgs/chongxingame_2.png",
        [this](platform::Ref* sender) { restartGame(sender); });
    replay->setPosition(KoPointRateMake(panel_, 0.5f, -0.31f));
    platform::Menu* menu = platform::Menu::create({proceed, replay});
    menu->setPosition(Point(0, 0));
    // Behind the panel's picture: the buttons hang below it.
    panel_->addChild(menu, -1);

    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    auto* next = createCaptionButton(language->text(ui_text::kNextLevel),
                                     [this](platform::Ref* sender) { nextLevel(sender); });
    next->setPosition(end_popup::kUpperSideButton);
    next->setVisible(false); // until a record with a level after it is set
    nextLevel_ = next;
    auto* stats = createCaptionButton(language->text(ui_text::kStatistics),
                                      [this](platform::Ref* sender) { toggleStats(sender); });
    stats->setPosition(end_popup::kLowerSideButton);
    statsButton_ = stats;
    platform::Menu* side = platform::Menu::create({next, stats});
    side->setPosition(Point(0, 0));
    panel_->addChild(side);

    goldBarIcon_ = platform::Sprite::create(kGoldBarPicture);
    panel_->addChild(goldBarIcon_);
    goldBars_ = platform::LabelBMFont::create("+0", kGoldBarFont);
    // Anchored at its left middle, the count grows to the right as digits are added, which is what
    // `placeGoldBars` reckons with.
    goldBars_->setAnchorPoint(Point(0, 0.5f));
    panel_->addChild(goldBars_);
    placeGoldBars();

    // The light also goes behind the panel's picture. A quarter turn every 4 seconds, repeated
    // without end, makes one full turn in 16 seconds.
    platform::Sprite* light = platform::Sprite::create("data/imgs/warlight.png");
    light->setPosition(KoPointRateMake(panel_, 0.5f, 0.7f));
    panel_->addChild(light, -1);
    light->runAction(platform::RepeatForever::create(platform::RotateBy::create(4.0f, 90.0f)));
    return true;
}

// The dimming is a sibling of the panel, so moving the popup this way leaves it covering the
// screen.
void WinLayer::setPosition(const Point& position) {
    setPanelPosition(panel_, position);
}

void WinLayer::getPosition(Point& out) const {
    out = panelPosition(panel_);
}

// The motion starts each time the popup enters the scene and ends at the same point where `init`
// put the panel, so the layout is the same once it has run.
void WinLayer::onEnter() {
    KoPopLayer::onEnter();
    panel_->runAction(PopMotion::dropIn(panel_, Point(kDropFromX, kDropFromY),
                                        Point(kDropToX, kDropToY), kDropSeconds));
}

// An index out of range is clamped rather than refused: -1 gives the first place and 5 the third.
Point WinLayer::starPosition(int index) {
    static const Point positions[kMostStars] = {{135, 90}, {185, 93}, {234, 90}};
    return positions[std::clamp(index, 0, kMostStars - 1)];
}

// Zero or fewer stars add nothing. Each call adds new sprites and removes none, so it is meant to
// be called once per popup.
void WinLayer::addStar(int stars) {
    int shown = std::min(stars, kMostStars);
    for (int i = 0; i < shown; ++i) {
        platform::Sprite* star = platform::Sprite::create(kStarPicture);
        star->setPosition(starPosition(i));
        star->setVisible(false);
        panel_->addChild(star);
        // Each star waits hidden, appears, swells to 1.5 times its size and settles back. With a
        // delay of 0.8 and a step of 0.25 the three appear after 0.8, 1.05 and 1.3 seconds.
        star->runAction(platform::Sequence::create(
            platform::DelayTime::create(kFirstStarDelay + kStarInterval * float(i)),
            platform::Show::create(), platform::ScaleTo::create(0.2f, 1.5f),
            platform::ScaleTo::create(0.1f, 1.0f)));
    }
}

void WinLayer::setLevel(LevelDataDef* level) {
    level_ = level;
    const int id = levelID(level);
    // The strict `<` keeps the last level from offering a successor, and `id >= 1` hides the
    // button when there is no record. For level 4 the progress must have reached at least 5. The
    // progress is read once, here, so a win stored later does not show the button.
    nextLevel_->setVisible(id >= 1 && id < LevelBLL::kLevelCount &&
                           id + 1 <= LevelBLL::sharedLevelBLL()->currCompleteLevel());
}

// Must run again whenever the count's text changes, since the pair is centred by its total width.
// Were the icon 40 wide, the gap 10 and the text 50, the total would be 100: the icon's middle
// goes 30 left of the centre and the text starts right at it.
void WinLayer::placeGoldBars() {
    const float icon = goldBarIcon_->getContentSize().width;
    const float width = icon + end_popup::kGoldBarsGap + goldBars_->getContentSize().width;
    const Point centre = end_popup::kGoldBarsCentre;
    goldBarIcon_->setPosition(Point(centre.x - width / 2 + icon / 2, centre.y));
    goldBars_->setPosition(Point(centre.x - width / 2 + icon + end_popup::kGoldBarsGap, centre.y));
}

void WinLayer::setStats(const BattleStats& stats) {
    goldBars_->setString("+" + std::to_string(stats.goldBars()));
    placeGoldBars();
    // Setting the statistics again replaces the old panel, so two are not left on top of each
    // other.
    if (statsPanel_) {
        statsPanel_->removeFromParent();
    }
    statsPanel_ = StatsPanel::addHidden(panel_, stats);
}

void WinLayer::toggleStats(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    if (statsPanel_) {
        statsPanel_->setVisible(!statsPanel_->isVisible());
    }
}

// The event carries the record of the level just won, not of the one to come.
void WinLayer::nextLevel(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    if (level_) {
        KoSystem::sharedKoSystem()->sendEvent(kEventNextLevel, level_.get());
    }
}

void WinLayer::continueGame(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // The router stores the record it is given: without one there is nothing to store.
    if (level_) {
        KoSystem::sharedKoSystem()->sendEvent(kEventLevelFinished, level_.get());
    }
}

// Replay needs no record, so it works even before `setLevel` has been called.
void WinLayer::restartGame(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
}
