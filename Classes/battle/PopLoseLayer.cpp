#include "Classes/battle/PopLoseLayer.h"

#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/PopMotion.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {
constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
}

PopLoseLayer* PopLoseLayer::create() {
    return platform::createWithInit<PopLoseLayer>();
}

bool PopLoseLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    touchAnswer_ = true;
    addChild(platform::LayerColor::create(platform::Color4B{0, 0, 0, 100}));

    panel_ = platform::Sprite::create("data/imgs/winjiemian_2.png");
    panel_->setPosition(Point(kDropToX, kDropToY));
    addChild(panel_);

    auto* leave = platform::MenuItemImage::create(
        "data/imgs/shibailikaibenguan_1.png", "data/imgs/shibailikaibenguan_2.png",
        [this](platform::Ref* sender) { shutCallback(sender); });
    leave->setPosition(KoPointRateMake(panel_, 0.5f, -0.07f));
    auto* retry = platform::MenuItemImage::create(
        "data/imgs/chongxingame_1.png", "data/imgs/chongxingame_2.png",
        [this](platform::Ref* sender) { buttonCallback(sender); });
    retry->setPosition(KoPointRateMake(panel_, 0.5f, -0.31f));
    platform::Menu* menu = platform::Menu::create({leave, retry});
    menu->setPosition(Point(0, 0));
    // Behind the panel's picture: the buttons hang below it.
    panel_->addChild(menu, -1);
    return true;
}

void PopLoseLayer::setPosition(const Point& position) {
    setPanelPosition(panel_, position);
}

void PopLoseLayer::getPosition(Point& out) const {
    out = panelPosition(panel_);
}

void PopLoseLayer::onEnter() {
    KoPopLayer::onEnter();
    panel_->runAction(PopMotion::dropIn(panel_, Point(kDropFromX, kDropFromY),
                                        Point(kDropToX, kDropToY), kDropSeconds));
}

void PopLoseLayer::shutCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}

void PopLoseLayer::buttonCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
}
