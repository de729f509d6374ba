/*
 * Builds the pause menu on a dimmed backdrop and ties it to a function that stops and restarts the
 * battle. Creation sets up the backdrop, the panel with its three buttons and the key legend;
 * entering the scene starts the drop-in, whose last step freezes the battle. The button handlers
 * play the click sound, let the battle run again and then either remove the popup or send an event
 * through KoSystem. The function handed in through setPauseBattle should be set before the drop
 * ends, as the freeze goes through it.
 */
#include "Classes/battle/PopPauseLayer.h"

#include "Classes/battlekeys/KeyLegend.h"
#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/PopMotion.h"
#include "platform/action/InstantActions.h"
#include "platform/action/Sequence.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
// Between the panel's right edge and the key legend.
constexpr float kLegendGap = 8;

} // namespace

PopPauseLayer* PopPauseLayer::create() {
    return platform::createWithInit<PopPauseLayer>();
}

bool PopPauseLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    touchAnswer_ = true;
    // Added before the panel, so the shade lies under it. An alpha of 100 out of 255 darkens the
    // battle by about 39 percent and leaves it visible.
    addChild(platform::LayerColor::create(platform::Color4B{0, 0, 0, 100}));

    panel_ = platform::Sprite::create("data/imgs/youxixuanxiang.png");
    // The landing place; onEnter starts the drop from kDropFromY, so the panel travels from 960
    // down to 320.
    panel_->setPosition(Point(kDropToX, kDropToY));
    addChild(panel_);

    auto button = [this](const char* normal, const char* selected, float fy,
                         void (PopPauseLayer::*callback)(platform::Ref*)) {
        auto* item = platform::MenuItemImage::create(
            normal, selected,
            [this, callback](platform::Ref* sender) { (this->*callback)(sender); });
        item->setPosition(KoPointRateMake(panel_, 0.5f, fy));
        return item;
    };
    platform::Menu* menu =
        platform::Menu::create({button("data/imgs/jxyx_1.png", "data/imgs/jxyx_2.png", 0.5f,
                                       &PopPauseLayer::continueGameCallback),
                                button("data/imgs/lkbg_1.png", "data/imgs/lkbg_2.png", 0.32f,
                                       &PopPauseLayer::exitCallback),
                                button("data/imgs/cxks_1.png", "data/imgs/cxks_2.png", 0.15f,
                                       &PopPauseLayer::startGameCallback)});
    menu->setPosition(Point(0, 0));
    panel_->addChild(menu);

    // The keys a desktop player may use, beside the panel, dropping in with it.
    KeyLegend* keys = KeyLegend::create();
    const platform::Size& panelSize = panel_->getContentSize();
    // Centred on the panel's height: a panel 400 high with a legend 300 high puts the legend at y
    // 50.
    keys->setPosition(Point(panelSize.width + kLegendGap,
                            (panelSize.height - keys->getContentSize().height) / 2));
    panel_->addChild(keys);
    return true;
}

// Moving the popup moves its panel alone; the backdrop stays where it is, so it goes on covering
// the same area.
void PopPauseLayer::setPosition(const Point& position) {
    setPanelPosition(panel_, position);
}

void PopPauseLayer::getPosition(Point& out) const {
    out = panelPosition(panel_);
}

void PopPauseLayer::onEnter() {
    KoPopLayer::onEnter();
    // The freeze is the sequence's second step, so it waits until the panel has finished its 0.2
    // seconds of movement.
    panel_->runAction(
        platform::Sequence::create(PopMotion::dropIn(panel_, Point(kDropFromX, kDropFromY),
                                                     Point(kDropToX, kDropToY), kDropSeconds),
                                   platform::CallFunc::create([this] { inPause(); })));
}

void PopPauseLayer::inPause() {
    pauseBattle(true);
}

void PopPauseLayer::continueGameCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Goes before the removal: taking the popup off its parent may destroy it, and pauseBattle
    // reads a member of it.
    pauseBattle(false);
    removeFromParent();
}

void PopPauseLayer::exitCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Time runs again before the event goes out, so its receiver does not start from a frozen
    // battle.
    pauseBattle(false);
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}

void PopPauseLayer::startGameCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    pauseBattle(false);
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
}

// Without a function set, this does nothing: the popup still opens and its buttons still work, but
// the battle is not frozen.
void PopPauseLayer::pauseBattle(bool paused) {
    if (pauseBattle_) {
        pauseBattle_(paused);
    }
}
