/*
 * Shows one level on the world map: an open button or a locked marker, a number, stars and the
 * road leading in. The definition goes in before the state, because setBtnState takes the road's
 * pictures and place from it. When the state asks for the road animation, the owner hears that it
 * begins, the marker stays locked while the road is drawn, then the owner hears the end, the
 * marker opens and the progress is updated. Owner calls go through invokeOwner, with event_ set
 * beforehand to tell what happened.
 */
#include "Classes/worldmap/LevelButton.h"

#include <string>

#include "Classes/map/KoLayout.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoShake.h"
#include "platform/action/Actions.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kOpenMarker = "data/imgs/liangxing.png";
constexpr const char* kLockedMarker = "data/imgs/anxing.png";
constexpr const char* kStarPlate = "data/imgs/xqiang.png";
constexpr const char* kStar = "data/imgs/xingxing.png";
constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kNumberPlate = "data/imgs/levelnumber.png";
constexpr const char* kNumberFont = "data/font/daojufont.fnt";
// The report names this line whatever the layout of this file, so that log filters keyed on
// it keep matching.
constexpr int kMissingDefReportLine = 56;
constexpr float kStarSpacing = 15.0f;

bool isEmpty(const platform::String* text) {
    return !text || text->length() == 0;
}

// Which edge the road grows from, by the definition's "PathDirection".
void setRevealDirection(platform::ProgressTimer* timer, int direction) {
    switch (direction) {
    case 0: // bottom to top
        timer->setMidpoint(Point(0, 0));
        timer->setBarChangeRate(Point(0, 1));
        break;
    case 1: // top to bottom
        timer->setMidpoint(Point(0, 1));
        timer->setBarChangeRate(Point(0, 1));
        break;
    case 2: // right to left
        timer->setMidpoint(Point(1, 0));
        timer->setBarChangeRate(Point(1, 0));
        break;
    case 3: // left to right
        timer->setMidpoint(Point(0, 0));
        timer->setBarChangeRate(Point(1, 0));
        break;
    default:
        break; // the timer's own defaults
    }
}

} // namespace

LevelButton* LevelButton::create() {
    return platform::createWithInit<LevelButton>();
}

bool LevelButton::init() {
    if (!Node::init()) {
        return false;
    }
    event_ = kLevelButtonEventNone;

    lockedMarker_ = platform::Sprite::create(kLockedMarker);
    addChild(lockedMarker_, kLockedZOrder, kLockedTag);

    buttonItem_ = platform::MenuItemImage::create(
        kOpenMarker, kOpenMarker, [this](platform::Ref* sender) { buttonCallback(sender); });
    // The closed level's touch area: over the locked marker, touchable exactly while it shows.
    lockedItem_ = platform::MenuItem::create([this](platform::Ref*) { lockedCallback(); });
    if (lockedMarker_) {
        lockedItem_->setContentSize(lockedMarker_->getContentSize());
    }
    platform::Menu* menu = platform::Menu::create({buttonItem_, lockedItem_});
    // With the menu at the origin, its items share this node's coordinates, so setPosition can
    // give the same point to the items and to the locked marker.
    menu->setPosition(Point());
    addChild(menu, kMenuZOrder, kMenuTag);

    numberPlate_ = platform::Sprite::create(kNumberPlate);
    numberPlate_->setVisible(false);
    addChild(numberPlate_, kNumberZOrder);
    numberLabel_ = platform::LabelBMFont::create("", kNumberFont, platform::TextAlignment::Center);
    numberLabel_->setPosition(KoPointRateMake(numberPlate_, 0.5f, 0.5f));
    numberPlate_->addChild(numberLabel_);
    return true;
}

void LevelButton::setLevelButtonDef(LevelButtonDef* def) {
    buttonDef_ = def;
    platform::String* id = def ? def->getButtonID() : nullptr;
    // The id goes through a number and back, so an id of "07" shows as "7". A missing or empty id
    // clears the label and hides the plate.
    numberLabel_->setString(isEmpty(id) ? std::string() : std::to_string(id->intValue()));
    numberPlate_->setVisible(!isEmpty(id));
}

// The node itself stays where it is and only its parts move, so the roads, placed by the
// definition's own position, are unaffected. The point is also kept as the home of the locked
// marker's shake.
void LevelButton::setPosition(const Point& point) {
    markerPlace_ = point;
    buttonItem_->setPosition(point);
    lockedItem_->setPosition(point);
    lockedMarker_->setPosition(point);
    numberPlate_->setPosition(point + Point(0, kNumberRise));
}

// Both items lie at the same place in one menu, so exactly one of them may be visible at a time.
void LevelButton::showLocked(bool locked) {
    buttonItem_->setVisible(!locked);
    lockedMarker_->setVisible(locked);
    lockedItem_->setVisible(locked);
}

void LevelButton::lockedCallback() {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // The home is the remembered place, not the marker's present position, which is off to one
    // side when a second touch lands during a shake.
    KoShake::shake(lockedMarker_, markerPlace_);
}

// Give a button its state once: each call adds road and star sprites and removes none from an
// earlier call.
void LevelButton::setBtnState(LevelState* state) {
    if (!buttonDef_) {
        // Should the report return, the level still gets its lock and stars; only the road is left
        // out.
        platform::reportAssert("m_buttonDef Not NULL", __FILE__, __func__, kMissingDefReportLine);
    }
    if (!state) {
        return; // the router pairs every definition with a state; without one nothing shows
    }
    showLocked(!state->getIsComplete());
    setStar(state->getStarNum());

    if (!buttonDef_ || isEmpty(buttonDef_->getOpenPathFile())) {
        return; // no road leads into this level
    }
    const char* openRoad = buttonDef_->getOpenPathFile()->getCString();
    platform::String* closedRoad = buttonDef_->getClosePathFile();
    platform::String* pathPos = buttonDef_->getPathPos();
    // A definition without a road position puts the road at this node's origin.
    Point roadPosition = pathPos ? pathPos->pointValue() : Point();

    platform::Sprite* closed =
        platform::Sprite::create(closedRoad ? closedRoad->getString() : std::string());
    closed->setPosition(roadPosition);
    addChild(closed, 0);

    if (state->getIsShowPath()) {
        platform::Sprite* drawn = platform::Sprite::create(openRoad);
        drawn->setPosition(roadPosition);
        addChild(drawn, kOpenRoadZOrder, kOpenRoadTag);
    }
    if (state->getIsShowPathAnimate()) {
        startPathAnimate(state, roadPosition);
    }
}

void LevelButton::startPathAnimate(LevelState* state, const Point& roadPosition) {
    notify(kLevelButtonEventPathAnimateBegin);
    // Not touchable until the road has been drawn in.
    showLocked(true);

    platform::Sprite* reveal = platform::Sprite::create(buttonDef_->getOpenPathFile()->getString());
    platform::ProgressTimer* timer = platform::ProgressTimer::create(reveal);
    platform::String* direction = buttonDef_->getPathDirection();
    // A definition without a direction is treated as 0, bottom to top.
    setRevealDirection(timer, direction ? direction->intValue() : 0);
    timer->setPosition(roadPosition);
    addChild(timer, kRevealZOrder, kRevealTag);
    // The sequence runs on the timer, and its last step calls finishPathAnimate, which unlocks the
    // level. If the timer's actions were stopped early, the marker would stay locked.
    timer->runAction(platform::Sequence::create(
        platform::DelayTime::create(kRevealDelay),
        platform::ProgressFromTo::create(kRevealDuration, 0, 100),
        platform::CallFuncO::create(
            [this](platform::Ref* shown) { finishPathAnimate(static_cast<LevelState*>(shown)); },
            state)));
}

void LevelButton::setStar(int n) {
    if (n < 1) {
        return;
    }
    platform::Sprite* plate = platform::Sprite::create(kStarPlate);
    // The plate is a child of the open button, so it hides along with it while the level is
    // locked.
    plate->setPosition(KoPointRateMake(buttonItem_, 0.5f, 0.5f));
    buttonItem_->addChild(plate);
    const platform::Size& plateSize = plate->getContentSize();
    for (int k = 0; k < n; ++k) {
        platform::Sprite* star = platform::Sprite::create(kStar);
        // On a plate 100 wide, three stars stand at x = 32, 47 and 62.
        star->setPosition(0.32f * plateSize.width + kStarSpacing * float(k),
                          0.28f * plateSize.height);
        plate->addChild(star);
    }
}

void LevelButton::buttonCallback(platform::Ref* /*sender*/) {
    // The event is recorded here even when no owner is listening, whereas notify leaves event_
    // alone in that case.
    event_ = kLevelButtonEventTouched;
    invokeOwner();
}

void LevelButton::finishPathAnimate(LevelState* /*state*/) {
    // The owner hears of the end while the marker is still locked; the level becomes touchable
    // after that call returns.
    notify(kLevelButtonEventPathAnimateEnd);
    showLocked(false);
    auto* bounce = platform::Sequence::create(platform::ScaleTo::create(0.3f, 1.3f),
                                              platform::ScaleTo::create(0.1f, 1.0f));
    // Each bounce takes 0.4 s and ends at scale 1, so the three last 1.2 s and leave the button at
    // its normal size.
    buttonItem_->runAction(platform::Repeat::create(bounce, 3));
    // From now on this level's road is shown drawn.
    LevelBLL* progress = LevelBLL::sharedLevelBLL();
    // The flag is cleared first, so that refreshData runs with the animation already marked as
    // done.
    progress->setPathAnimate(0);
    progress->refreshData();
}

void LevelButton::notify(LevelButtonEvent event) {
    if (!touchInvoin_) {
        return;
    }
    event_ = event;
    invokeOwner();
}

void LevelButton::invokeOwner() {
    // The owner may drop its hold on the invocation, or on this button, while being called.
    platform::RefPtr<Invocation> invocation = touchInvoin_;
    platform::RefPtr<LevelButton> self = this;
    if (invocation) {
        invocation->invoke(this);
    }
}
