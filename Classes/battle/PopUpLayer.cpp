/*
 * Shows a ring of buttons around a tower and reports which one was chosen, without carrying out
 * the choice itself. The factory builds the controls first, then stores the tower and fills in
 * prices, statistics and targeting name from it. A button press or a touch elsewhere ends in
 * answer(), which writes the choice into the popup's tag and calls the owner through the typed
 * callback or, failing that, the invocation. As the owner may drop the popup during that call, the
 * entry points hold a reference to it until they return.
 */
#include "Classes/battle/PopUpLayer.h"

#include <string>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/ringview/RingPrice.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TowerKindOf.h"
#include "Classes/towerstats/TowerStatistics.h"
#include "Classes/towerstats/TowerStatsPanel.h"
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
constexpr const char* kTargetPlatePicture = "data/imgs/ringlabel.png";
constexpr const char* kOpenSound = "data/geffect/touchMapPop.mp3";
constexpr const char* kButtonSound = "data/geffect/okbackTouch.mp3";
// Of the frame: the targeting button on the right of the ring, the statistics inside it, over
// the tower, clear of the buttons.
constexpr float kTargetX = 0.85f;
constexpr float kTargetY = 0.52f;
constexpr float kStatsX = 0.5f;
constexpr float kStatsY = 0.5f;

} // namespace

// The order matters: init() has already made the labels and the statistics panel, and the tower
// must be stored before the show calls, since each of them leaves its part blank when there is no
// tower.
PopUpLayer* PopUpLayer::create(MyEntity* tower, Invocation* invocation) {
    PopUpLayer* popup = platform::createWithInit<PopUpLayer>();
    if (popup) {
        popup->setInvocation(invocation);
        popup->setEntity(tower);
        popup->showPrice();
        popup->showStatistics();
        popup->showTargetChoice();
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

    // The price parameter is a reference to a member pointer, so the label made here lands in
    // upgradePrice_ or salePrice_ for showPrice and update to use. The tag set on the item is the
    // number buttonCallback later reads back as the answer.
    auto button = [this](const char* picture, int tag, float fy, platform::LabelTTF*& price) {
        platform::MenuItem* item = platform::MenuItemImage::create(
            picture, picture, [this](platform::Ref* sender) { buttonCallback(sender); });
        item->setTag(tag);
        item->setPosition(KoPointRateMake(frame_, 0.5f, fy));
        price = RingPrice::addTo(item);
        return item;
    };
    upgradeButton_ = button(kUpgradePicture, kUpgrade, 0.85f, upgradePrice_);
    sellButton_ = button(kSellPicture, kSell, 0.2f, salePrice_);
    targetButton_ = platform::MenuItemImage::create(
        kTargetPicture, kTargetPicture, [this](platform::Ref* sender) { buttonCallback(sender); });
    targetButton_->setTag(kTarget);
    targetButton_->setPosition(KoPointRateMake(frame_, kTargetX, kTargetY));
    targetLabel_ = platform::LabelTTF::create("", kTargetBox.font, kTargetBox.size,
                                              kTargetBox.box(), platform::TextAlignment::Center,
                                              platform::VerticalTextAlignment::Center);
    // On a dark plate, as the prices are, so that it reads over any map.
    platform::Sprite* plate = platform::Sprite::create(kTargetPlatePicture);
    // The negative share places the plate below the button's bottom edge, by three tenths of the
    // button's height.
    plate->setPosition(KoPointRateMake(targetButton_, 0.5f, -0.3f));
    targetButton_->addChild(plate);
    targetLabel_->setPosition(KoPointRateMake(plate, 0.5f, 0.5f));
    plate->addChild(targetLabel_);
    platform::Menu* menu = platform::Menu::create({upgradeButton_, sellButton_, targetButton_});
    menu->setPosition(Point(0, 0));
    frame_->addChild(menu);

    statsPanel_ = TowerStatsPanel::create();
    statsPanel_->setPosition(KoPointRateMake(frame_, kStatsX, kStatsY));
    frame_->addChild(statsPanel_);

    // Played while the popup is being built, so the sound belongs to creation and not to entering
    // the scene.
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

// The member is a counted reference: the new tower is held and the former one let go. The texts
// are not refreshed here; after a change the show methods have to be called again.
void PopUpLayer::setEntity(MyEntity* tower) {
    entity_ = tower;
}

void PopUpLayer::getPosition(Point& out) const {
    out = panelPosition(frame_);
}

void PopUpLayer::setPosition(const Point& position) {
    setPanelPosition(frame_, position);
}

// The pop-in runs on the frame, the same node that setPosition moves, while the layer itself stays
// still.
void PopUpLayer::onEnter() {
    KoPopLayer::onEnter();
    PopMotion::popIn(frame_);
}

bool PopUpLayer::touchBegan(platform::Touch* /*touch*/) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    dismiss();
    // touchAnswer_ is a member read after the owner has been called, so the reference taken above
    // must last until this return.
    return touchAnswer_;
}

void PopUpLayer::dismiss() {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    // With nobody to tell, the dismissal is skipped altogether and the tag keeps its value.
    if (answer_ || invocation_) {
        answer(kDismissed);
    }
}

// The tag is written before either call, because an owner reached through the invocation receives
// just the popup and has to read the choice from it. The typed callback wins when both are set, so
// the owner is called once.
void PopUpLayer::answer(int value) {
    setTag(value);
    if (answer_) {
        answer_(*this, value);
    } else if (invocation_) {
        invocation_->invoke(this);
    }
}

// A tower at its top level gets an empty upgrade price and a disabled button, while the sale price
// is shown at any level. Call it again after the tower's level changes, since the button state is
// set in both directions.
void PopUpLayer::showPrice() {
    if (!entity_) {
        return;
    }
    if (!entity_->isTopLevel()) {
        RingPrice::show(upgradePrice_, std::to_string(entity_->getUpPrice()));
        upgradeButton_->setEnabled(true);
    } else {
        RingPrice::show(upgradePrice_, "");
        upgradeButton_->setEnabled(false);
    }
    RingPrice::show(salePrice_, std::to_string(entity_->getSalePrice()));
}

void PopUpLayer::setMoneySource(MoneySource money) {
    money_.follow(*this, std::move(money));
}

void PopUpLayer::update(float /*dt*/) {
    // A top-level tower is skipped, so its button stays as showPrice left it. Money equal to the
    // price is enough: a price of 120 is affordable with 120 and not with 119.
    if (money_.known() && entity_ && !entity_->isTopLevel()) {
        RingPrice::markAffordable(upgradeButton_, upgradePrice_, entity_->getUpPrice() <= money_());
    }
}

void PopUpLayer::showStatistics() {
    if (!entity_) {
        return;
    }
    // Now: what the tower fights with; next: the same figures at the level above, from the
    // same definition (skills bought included).
    const MyEntity& tower = *entity_;
    const TowerStatsPanel::Figures now =
        TowerStatsPanel::Figures::of(tower.getAttPower(), tower.getAttRange(), tower.getAttFreq());
    // Stays empty at the top level, which tells the panel that there is no next level to compare
    // with.
    std::optional<TowerStatsPanel::Figures> next;
    if (!tower.isTopLevel()) {
        next = TowerStatsPanel::Figures::of(
            TowerStatistics::of(tower.getData(), tower.getCurrLevel() + 1));
    }
    const TowerDataDef* data = tower.getData();
    // The text is looked up by the tower's kind, for instance "TowerData2" with the field "Name";
    // the definition's own name is passed along, or null when the tower has no definition.
    statsPanel_->show(LanguageBLL::sharedLanguageBLL()->contentText(
                          "TowerData" + std::to_string(towerKindOf(&tower)), "Name",
                          data ? data->getName() : nullptr),
                      now, next);
}

void PopUpLayer::showTargetChoice() {
    if (entity_) {
        targetLabel_->setString(LanguageBLL::sharedLanguageBLL()->text(
            target_choice::name(entity_->getTargetChoice())));
    }
}

void PopUpLayer::buttonCallback(platform::Ref* sender) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopUpLayer> keepAlive(this);
    SoundBLL::sharedSound()->playEffect(kButtonSound);
    auto* button = dynamic_cast<platform::Node*>(sender);
    // A button answers with its own tag. A sender that is not a node has none, so the popup's
    // present tag is repeated as the answer.
    answer(button ? button->getTag() : getTag());
}
