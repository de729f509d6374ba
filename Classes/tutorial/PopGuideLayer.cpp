/*
 * Runs the tutorial as a state machine driven by touches. A page's record supplies its pictures
 * and places, and showTeachPage rebuilds the layer from it, then starts that page's animation. On
 * most pages a touch simply turns the page; the tower page instead walks through step_, where a
 * touch performs a real battle action and the end of an animation prepares the next target. The
 * clip's stencil is shared by all of this: it is the hole in the darkness and also the point that
 * touches on the tower page and the last page are measured against.
 */
#include "Classes/tutorial/PopGuideLayer.h"

#include <cmath>
#include <iterator>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/defs/TeachDef.h"
#include "Classes/defs/TeachDefBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/Invocation.h"
#include "platform/action/DelayTime.h"
#include "platform/action/InstantActions.h"
#include "platform/action/MoveActions.h"
#include "platform/action/ProgressActions.h"
#include "platform/action/Repeat.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "platform/action/TransformActions.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/input/Touch.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kArrowPicture = "data/teach/jiantou.png";
constexpr const char* kLinePicture = "data/teach/shengmingxian.png";
constexpr const char* kTipSound = "data/geffect/laser.wav";
// Where the missing-picture reports of showTeachPage point.
constexpr int kWindowReportLine = 132;
constexpr int kTipReportLine = 145;

// The underline of pages 1 to 3, by page, and of the enemies' page.
// Where a page's underline stands when its record's "ArrowPos" names no place.
const Point kLinePositions[] = {{330, 560}, {340, 505}, {447, 560}};
const Point kEnemyLinePosition{240, 385};
// The tip of an underlined page appears 1.5 seconds after the page opens: this delay plus the
// drawing time.
constexpr float kLineDelay = 0.5f;
constexpr float kLineSeconds = 1.0f;

// The arrow's moves on the hands-on page (over and beside the square on the plate, beside
// the popup's button) and on the last page.
const Point kArrowOverTile{0, 40};
const Point kArrowBesideTile{100, 0};
// 100 points to the right of the popup button's place (450, 340), so the arrow stands beside the
// square and not over it.
const Point kArrowBesideButton{550, 340};
const Point kArrowOverStart{90, 170};
constexpr float kArrowTravelSeconds = 1.3f;
constexpr float kArrowPointingLeft = 90;
constexpr float kSwingSeconds = 0.5f;
const Point kSwingUp{0, 50};
const Point kSwingSideways{50, 0};
// How long a built or upgraded tower is left to show itself before the next step.
constexpr float kStepPause = 3.0f;

const platform::Color4B kDarkness{0, 0, 0, 100};
const platform::Color4F kSquareFill{1, 1, 1, 1};

// Forever smaller and back: draws the eye to the window and the tip.
platform::Action* pulse() {
    return platform::RepeatForever::create(platform::Sequence::create(
        platform::ScaleBy::create(0.2f, 0.95f), platform::ScaleTo::create(0.2f, 1.0f)));
}

// Forever by `delta` and back.
platform::Action* swing(const Point& delta) {
    platform::MoveBy* out = platform::MoveBy::create(kSwingSeconds, delta);
    return platform::RepeatForever::create(platform::Sequence::create(out, out->reverse()));
}

// Null when no battle is set up; the two helpers below pass that on, and their callers check for
// it.
GameBLL* battle() {
    return KoSystem::sharedKoSystem()->getgameBLL();
}

GameLayer* battleMapLayer() {
    GameBLL* game = battle();
    return game ? game->getgameLayer() : nullptr;
}

GameUILayer* battleHud() {
    GameBLL* game = battle();
    return game ? game->getgameUILayer() : nullptr;
}

} // namespace

PopGuideLayer* PopGuideLayer::create() {
    return platform::createWithInit<PopGuideLayer>();
}

bool PopGuideLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    accepting_ = true;
    window_ = nullptr;
    tip_ = nullptr;
    line_ = nullptr;
    // One touch at a time, taken by this layer and swallowed, so that the battle gets only the
    // taps that sendTouchEvent hands on.
    setTouchMode(platform::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setSwallowsTouches(true);
    touchAnswer_ = true;
    if (GameLayer* layer = battleMapLayer()) {
        layer->showAttackTip(false);
    }

    // The clip and its overlay must exist before showTeachPage runs, since that sets the stencil
    // and some pages show or hide the overlay.
    clip_ = platform::ClippingNode::create();
    addChild(clip_);
    overlay_ = platform::LayerColor::create(kDarkness);
    clip_->addChild(overlay_, 0, kOverlayTag);

    page_ = kFirstPage;
    showTeachPage(page_);
    clip_->setStencil(window_);
    // Inverted, the clip draws the darkness everywhere except where the stencil is, which makes
    // the window a hole.
    clip_->setInverted(true);
    return true;
}

Invocation* PopGuideLayer::getInvoke() const {
    return invoke_.get();
}

void PopGuideLayer::setInvoke(Invocation* invoke) {
    invoke_ = invoke;
}

// Looked up by tag rather than kept in a member, so it is null until arrowOrNew has run.
platform::Sprite* PopGuideLayer::getArrow() const {
    return dynamic_cast<platform::Sprite*>(getChildByTag(kArrowTag));
}

platform::Sprite* PopGuideLayer::arrowOrNew() {
    if (platform::Sprite* arrow = getArrow()) {
        return arrow;
    }
    // Made by the hands-on page; the last page makes it too, should it come first.
    platform::Sprite* arrow = platform::Sprite::create(kArrowPicture);
    arrow->setFlipY(true);
    addChild(arrow, 0, kArrowTag);
    return arrow;
}

// Order matters here: the old window, tip and underline go, the new window, stencil and tip are
// placed, and only then does the page's own method start, because it relies on them.
void PopGuideLayer::showTeachPage(int page) {
    if (page > kLastPage) {
        removeFromParentAndCleanup(true);
        return;
    }
    page_ = page;
    platform::String* path =
        platform::String::createWithFormat("data/modelData/Teach%d.plist", page);
    TeachDef* def = TeachDefBLL::create()->createWithFile(path->getCString());

    if (window_) {
        window_->removeFromParentAndCleanup(true);
        window_ = nullptr;
    }
    platform::String* windowFile = def->getWindowsFile();
    // The window is both a child of this layer, so actions can run on it, and the clip's stencil,
    // so the hole pulses with it. It stays null on a page that names no file, and the page methods
    // check for that.
    if (windowFile && windowFile->length() > 0) {
        window_ = platform::Sprite::create(windowFile->getCString());
        if (!window_->getTexture()) {
            platform::reportAssert("window not NULL", __FILE__, __func__, kWindowReportLine);
        }
        window_->setPosition(def->getWindowPos() ? def->getWindowPos()->pointValue() : Point());
        addChild(window_);
    }
    // The underline is placed by the page's content, under the window it marks.
    platform::String* linePlace = def->getArrowPos();
    lineFromContent_ = linePlace && linePlace->length() > 0;
    linePlace_ = lineFromContent_ ? linePlace->pointValue() : Point();
    // A page without a window cuts nothing out, rather than the window of the page before.
    clip_->setStencil(window_);
    if (page == kTowerPage) {
        platform::String* place = def->getWindowPos();
        tilePlace_ = place && place->length() > 0 ? place->pointValue() : Point(kTileX, kTileY);
    }

    if (tip_) {
        tip_->removeFromParentAndCleanup(true);
        tip_ = nullptr;
    }
    platform::String* tipFile = def->getTipFile();
    // A tip is made on every page, even when the record names no file, so the page methods use
    // tip_ without a check.
    tip_ = platform::Sprite::create(tipFile ? tipFile->getCString() : "");
    if (!tip_->getTexture()) {
        platform::reportAssert("window not NULL", __FILE__, __func__, kTipReportLine);
    }
    tip_->setPosition(def->getTipPos() ? def->getTipPos()->pointValue() : Point());
    addChild(tip_);

    // A touch can turn the page while the underline is still being drawn. Cleaning it up also
    // stops its sequence, so a late finishPathAnimate cannot show the next page's tip too early.
    if (line_) {
        line_->removeFromParentAndCleanup(true);
        line_ = nullptr;
    }

    switch (page) {
    case kTowerPage:
        // The first step only sets the scene and takes no touch, hence the null; it leaves step_
        // at 2, waiting for the first tap.
        step_ = 1;
        createTowerTeach(nullptr);
        break;
    case kEnemyPage:
        createTipInEmemy();
        break;
    case kWarPage:
        createTipWarBegin();
        break;
    default:
        progressTip();
        break;
    }
}

void PopGuideLayer::progressTip() {
    if (window_) {
        window_->runAction(pulse());
    }
    tip_->setVisible(false);
    // Page 2 gives index 1 and so (340, 505). A page outside the table uses the first place
    // instead of reading past the end.
    int index = page_ - kFirstPage;
    bool known = index >= 0 && index < static_cast<int>(std::size(kLinePositions));
    Point fixed = known ? kLinePositions[index] : kLinePositions[0];
    startUnderline(lineFromContent_ ? linePlace_ : fixed, false);
}

void PopGuideLayer::startUnderline(const Point& position, bool flipped) {
    platform::Sprite* picture = platform::Sprite::create(kLinePicture);
    picture->setFlipY(flipped);
    line_ = platform::ProgressTimer::create(picture);
    line_->setType(platform::ProgressTimerType::Bar);
    // Midpoint x 0 and change rate (1, 0) make the bar grow from its left edge along x only, at
    // full height, like a line being drawn.
    line_->setMidpoint(Point(0, 0));
    line_->setBarChangeRate(Point(1, 0));
    line_->setPosition(position);
    addChild(line_);
    line_->runAction(platform::Sequence::create(
        platform::DelayTime::create(kLineDelay),
        platform::ProgressFromTo::create(kLineSeconds, 0, 100),
        platform::CallFuncN::create([this](platform::Node* line) { finishPathAnimate(line); })));
}

void PopGuideLayer::finishPathAnimate(platform::Ref* sender) {
    (void)sender;
    tip_->setVisible(true);
    tip_->runAction(pulse());
    SoundBLL::sharedSound()->playEffect(kTipSound);
}

void PopGuideLayer::createTipInEmemy() {
    if (GameLayer* layer = battleMapLayer()) {
        layer->showAttackTip(true);
    }
    // The last step of the tower page leaves the darkness hidden, so it has to be shown again
    // here.
    overlay_->setVisible(true);
    if (window_) {
        window_->runAction(pulse());
    }
    clip_->setStencil(window_);
    tip_->setVisible(false);
    startUnderline(lineFromContent_ ? linePlace_ : kEnemyLinePosition, true);
}

void PopGuideLayer::createTipWarBegin() {
    overlay_->setVisible(true);
    if (window_) {
        window_->runAction(pulse());
        window_->setScale(0.5f);
    }
    clip_->setStencil(window_);

    // The tower page leaves this arrow hidden, turned by 90 degrees and with its old action, so
    // all of that is reset before it swings over the start button.
    platform::Sprite* arrow = arrowOrNew();
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->setPosition(kArrowOverStart);
    arrow->setRotation(0);
    arrow->runAction(swing(kSwingUp));

    tip_->setVisible(true);
    tip_->runAction(pulse());
}

bool PopGuideLayer::touchBegan(platform::Touch* touch) {
    platform::log("touch id:%d", touch->getId());
    // Copied before the page is handled, because handling it can remove this layer, and the return
    // should not depend on a member after that.
    bool answer = touchAnswer_;
    // While a step is animating the touch is still claimed but does nothing, so an impatient
    // second tap cannot skip a step.
    if (!accepting_) {
        return answer;
    }
    switch (page_) {
    case kTowerPage:
        createTowerTeach(touch);
        break;
    case kWarPage:
        if (withinReach(touch, stencilPosition())) {
            startWar(); // this layer may be gone from here on
        }
        break;
    default:
        // Any touch, wherever it lands, turns pages 1, 2, 3 and 5.
        ++page_;
        showTeachPage(page_);
        break;
    }
    return answer;
}

// The centre of what the player is to tap, in the same coordinates as a touch's location. Without
// a stencil it is the start button's anchor point in world space, or the origin when there is no
// button.
Point PopGuideLayer::stencilPosition() const {
    if (platform::Node* stencil = clip_->getStencil()) {
        return stencil->getPosition();
    }
    // A last page without a window still has to let the battle start.
    GameUILayer* hud = battleHud();
    platform::Node* start = hud ? hud->getStartButton() : nullptr;
    return start ? start->convertToWorldSpaceAR(Point()) : Point();
}

bool PopGuideLayer::withinReach(const platform::Touch* touch, const Point& target) const {
    Point offset = touch->getLocation() - target;
    // The reach is a circle, edge included: an offset of (18, 24) is exactly 30 and counts, while
    // (25, 25) is about 35.4 and does not, although it lies inside the drawn square.
    return std::hypot(offset.x, offset.y) <= kReach;
}

void PopGuideLayer::startWar() {
    // Kept until the frame is over: the removal below drops the HUD's reference while this
    // layer is still answering the touch.
    retain();
    autorelease();
    if (GameUILayer* hud = battleHud()) {
        hud->readyStartGame(hud->getStartButton());
    }
    removeFromParentAndCleanup(true);
}

// Steps 2 to 5 are tap the tile, press build, tap the tower, press upgrade. Each raises step_ at
// once but blocks touches until its animation or pause ends; createTowerTeachEnd then acts on the
// raised number, so its cases describe the step about to begin.
void PopGuideLayer::createTowerTeach(platform::Touch* touch) {
    if (step_ == 1) {
        // Made once and held by this layer's own reference, so it outlives the moments when the
        // clip has another stencil.
        if (!square_) {
            square_ = platform::DrawNode::create();
            const float h = kSquareHalfSide;
            square_->drawPolygon({Point(-h, -h), Point(h, -h), Point(h, h), Point(-h, h)},
                                 kSquareFill, 0, kSquareFill);
        }
        square_->setPosition(tilePlace_);
        clip_->setStencil(square_.get());
        clip_->setInverted(true);

        platform::Sprite* arrow = arrowOrNew();
        arrow->stopAllActions();
        arrow->setPosition(tilePlace_ + kArrowOverTile);
        arrow->runAction(swing(kSwingUp));
        step_ = 2;
        return;
    }
    if (!touch || step_ < 2 || step_ > 5) {
        return;
    }
    // The target is wherever the square stands now, on the tile or on the button, so one test
    // serves all four steps.
    Point target = stencilPosition();
    if (!withinReach(touch, target)) {
        return;
    }
    platform::log("[%f,%f]", target.x, target.y);
    // Set back to true only by createTowerTeachEnd. A branch that never schedules that call would
    // leave the tutorial deaf to touches, with the battle locked beneath it.
    accepting_ = false;
    platform::Sprite* arrow = getArrow();
    auto endStep = platform::CallFunc::create([this] { createTowerTeachEnd(); });
    switch (step_) {
    case 2:
        if (GameUILayer* hud = battleHud()) {
            sendTouchEvent(hud, target); // a tap on the building tile: the build popup
        }
        step_ = 3;
        tip_->setVisible(false);
        // The darkness is lifted while the arrow travels, so the popup that has just opened is
        // seen clearly.
        overlay_->setVisible(false);
        arrow->stopAllActions();
        arrow->runAction(platform::Sequence::create(
            platform::Spawn::create(
                platform::RotateTo::create(kArrowTravelSeconds, kArrowPointingLeft),
                platform::MoveTo::create(kArrowTravelSeconds, kArrowBesideButton)),
            endStep));
        break;
    case 3:
        pressPopupButton(); // the build popup's first tower kind
        step_ = 4;
        overlay_->setVisible(false);
        arrow->setVisible(false);
        // The arrow is hidden and has no travel to time the step, so a plain pause ends it instead
        // of endStep.
        waitThenEndStep();
        break;
    case 4:
        if (GameUILayer* hud = battleHud()) {
            sendTouchEvent(hud, target); // a tap on the new tower: the upgrade popup
        }
        step_ = 5;
        overlay_->setVisible(false);
        arrow->stopAllActions();
        arrow->runAction(platform::Sequence::create(
            platform::MoveTo::create(kArrowTravelSeconds, kArrowBesideButton), endStep));
        break;
    case 5:
        pressPopupButton(); // the upgrade popup's upgrade button
        step_ = 6;
        overlay_->setVisible(false);
        arrow->setVisible(false);
        waitThenEndStep();
        break;
    default:
        break;
    }
}

void PopGuideLayer::waitThenEndStep() {
    runAction(
        platform::Sequence::create(platform::DelayTime::create(kStepPause),
                                   platform::CallFunc::create([this] { createTowerTeachEnd(); })));
}

// Both popups hang on the map under the same tag, so the type of the node found there decides
// which button is pressed. With no popup the press is only logged.
void PopGuideLayer::pressPopupButton() {
    GameLayer* layer = battleMapLayer();
    platform::TMXTiledMap* map = layer ? layer->getcurrMap() : nullptr;
    // The popup is removed by its owner's callback: keep it until the press is over.
    platform::RefPtr<platform::Node> popup =
        map ? map->getChildByTag(GameBLL::kBuilderWindowTag) : nullptr;
    if (auto* builder = dynamic_cast<PopBuilderLayer*>(popup.get())) {
        builder->buttonCallback(builder->getTowerButton(1));
    } else if (auto* upgrade = dynamic_cast<PopUpLayer*>(popup.get())) {
        upgrade->buttonCallback(upgrade->getUpgradeButton());
    } else {
        platform::log("no build or upgrade popup to press");
    }
}

void PopGuideLayer::createTowerTeachEnd() {
    accepting_ = true;
    platform::Sprite* arrow = getArrow();
    switch (step_) {
    case 3:
        // The arrow has just arrived beside the button; its swing starts from there, and the
        // square moves over the button to become the next target.
        arrow->stopAllActions();
        arrow->runAction(swing(kSwingSideways));
        overlay_->setVisible(true);
        square_->setPosition(Point(kButtonX, kButtonY));
        break;
    case 4:
        arrow->stopAllActions();
        // Hidden since the build press, the arrow comes back to the right of the tile, still
        // turned as in step 2, at (548, 192) with the default tile place.
        arrow->setVisible(true);
        arrow->setPosition(tilePlace_ + kArrowBesideTile);
        arrow->runAction(swing(kSwingSideways));
        overlay_->setVisible(true);
        square_->setPosition(tilePlace_);
        break;
    case 5:
        arrow->stopAllActions();
        arrow->runAction(swing(kSwingSideways));
        overlay_->setVisible(true);
        square_->setPosition(Point(kButtonX, kButtonY));
        break;
    case 6:
        // The upgrade's pause is over, so the tower page gives way to the enemies' page, which
        // begins with touches accepted again.
        ++page_;
        showTeachPage(page_);
        break;
    default:
        break;
    }
}

void PopGuideLayer::sendTouchEvent(platform::Layer* layer, const Point& point) {
    // Our touches carry design points already; the window's top-left pixels are only what
    // the dispatcher converts from.
    platform::Touch* touch = platform::Touch::create(0, point);
    // Calling the handlers directly goes around the dispatcher, where this layer's higher priority
    // would catch the touch first. Both calls are made, in this order, so the receiver sees a
    // complete tap.
    layer->touchBegan(touch);
    layer->touchEnded(touch);
}
