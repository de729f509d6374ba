#include "Classes/battle/PopUpLayer.h"

#include <string>

#include "Classes/app/SoundBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/PopMotion.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kFramePicture = "data/imgs/BuilderFrame02.png";
constexpr const char* kUpgradePicture = "data/imgs/shengji.png";
constexpr const char* kSellPicture = "data/imgs/maichu.png";
constexpr const char* kOpenSound = "data/geffect/touchMapPop.mp3";
constexpr const char* kButtonSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kPriceFont = "data/font/mini.ttf";
constexpr float kPriceSize = 20;

} // namespace

PopUpLayer* PopUpLayer::create(MyEntity* tower, Invocation* invocation) {
    PopUpLayer* popup = platform::createWithInit<PopUpLayer>();
    if (popup) {
        popup->setInvocation(invocation);
        popup->setEntity(tower);
        popup->showPrice();
    }
    return popup;
}

PopUpLayer::~PopUpLayer() = default;

bool PopUpLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    touchAnswer_ = true;

    frame_ = platform::Sprite::create(kFramePicture);
    addChild(frame_);

    auto button = [this](const char* picture, int tag, float fy, platform::LabelTTF*& price) {
        platform::MenuItem* item = platform::MenuItemImage::create(
            picture, picture, [this](platform::Ref* sender) { buttonCallback(sender); });
        item->setTag(tag);
        item->setPosition(KoPointRateMake(frame_, 0.5f, fy));
        price = platform::LabelTTF::create("", kPriceFont, kPriceSize);
        price->setPosition(KoPointRateMake(item, 0.5f, -0.35f));
        item->addChild(price);
        return item;
    };
    upgradeButton_ = button(kUpgradePicture, kUpgrade, 0.85f, upgradePrice_);
    sellButton_ = button(kSellPicture, kSell, 0.2f, salePrice_);
    platform::Menu* menu = platform::Menu::create({upgradeButton_, sellButton_});
    menu->setPosition(Point(0, 0));
    frame_->addChild(menu);

    SoundBLL::sharedSound()->playEffect(kOpenSound);
    return true;
}

Invocation* PopUpLayer::getInvocation() const {
    return invocation_.get();
}

void PopUpLayer::setInvocation(Invocation* invocation) {
    invocation_ = invocation;
}

MyEntity* PopUpLayer::getEntity() const {
    return entity_.get();
}

void PopUpLayer::setEntity(MyEntity* tower) {
    entity_ = tower;
}

void PopUpLayer::getPosition(Point& out) const {
    out = panelPosition(frame_);
}

void PopUpLayer::setPosition(const Point& position) {
    setPanelPosition(frame_, position);
}

void PopUpLayer::onEnter() {
    KoPopLayer::onEnter();
    PopMotion::popIn(frame_);
}

bool PopUpLayer::touchBegan(platform::Touch* /*touch*/) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    dismiss();
    return touchAnswer_;
}

void PopUpLayer::dismiss() {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    if (invocation_) {
        setTag(kDismissed);
        invocation_->invoke(this);
    }
}

void PopUpLayer::showPrice() {
    if (!entity_) {
        return;
    }
    if (!entity_->isTopLevel()) {
        upgradePrice_->setString(std::to_string(entity_->getUpPrice()));
        upgradeButton_->setEnabled(true);
    } else {
        upgradePrice_->setString("");
        upgradeButton_->setEnabled(false);
    }
    salePrice_->setString(std::to_string(entity_->getSalePrice()));
}

void PopUpLayer::buttonCallback(platform::Ref* sender) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    SoundBLL::sharedSound()->playEffect(kButtonSound);
    if (auto* button = dynamic_cast<platform::Node*>(sender)) {
        setTag(button->getTag());
    }
    if (invocation_) {
        invocation_->invoke(this);
    }
}
