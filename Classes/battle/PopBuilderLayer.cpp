/*
 * Shows a ring of four tower buttons and reports one number back to its owner. Button presses and
 * dismissals both end in answer(), which stores the number as the popup's tag and then calls the
 * typed callback, or the invocation when no callback is set. A long press takes another path: it
 * fills the statistics panel inside the ring and answers nothing. Kinds run from 1 to 4 while the
 * arrays run from 0 to 3, so lookups by kind subtract one. Prices are kept twice: the labels show
 * the packaged records, while affordability is judged by the kind's own record.
 */
#include "Classes/battle/PopBuilderLayer.h"

#include <algorithm>
#include <string>

#include "Classes/defs/TowerDataDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/ringview/RingPrice.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/towerstats/TowerStatistics.h"
#include "Classes/towerstats/TowerStatsPanel.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/PopMotion.h"
#include "Classes/ui/TapSlop.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kFramePicture = "data/imgs/BuilderFrame.png";
constexpr const char* kAreaPicture = "data/imgs/BuilderArea.png";
constexpr const char* kOpenSound = "data/geffect/touchMapPop.mp3";
constexpr const char* kButtonSound = "data/geffect/okbackTouch.mp3";
// Drawn behind the frame's own picture.
constexpr int kAreaZOrder = -1;
constexpr int kAreaTag = -1;

struct TowerButton {
    const char* picture;
    Point place; // of the frame
};
// Kinds 1 to 4: top, right, bottom, left.
// Where the statistics stand, of the frame: inside the ring, over its tile, clear of its
// buttons (so that showing them moves nothing).
constexpr Point kStatsPlace{0.5f, 0.5f};

// Row i belongs to kind i + 1, so reordering the rows changes which tower a button stands for.
// Places are fractions of the frame with y growing upwards: {0.5, 0.85} is the top centre.
constexpr TowerButton kButtons[PopBuilderLayer::kTowerKinds] = {
    {"data/imgs/t1.png", {0.5f, 0.85f}},
    {"data/imgs/t2.png", {0.85f, 0.52f}},
    {"data/imgs/t3.png", {0.5f, 0.2f}},
    {"data/imgs/t4.png", {0.17f, 0.52f}},
};

} // namespace

PopBuilderLayer* PopBuilderLayer::create(Invocation* invocation) {
    PopBuilderLayer* popup = platform::createWithInit<PopBuilderLayer>();
    if (popup) {
        popup->setInvocation(invocation);
    }
    return popup;
}

// Defined here and not in the header, where Invocation is only forward declared, so that the
// RefPtr member is destroyed with the complete type in view.
PopBuilderLayer::~PopBuilderLayer() = default;

bool PopBuilderLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    // This is what touchBegan returns once it has dismissed the popup.
    touchAnswer_ = true;

    frame_ = platform::Sprite::create(kFramePicture);
    addChild(frame_);
    platform::Sprite* area = platform::Sprite::create(kAreaPicture);
    area->setPosition(KoPointRateMake(frame_, 0.5f, 0.5f));
    frame_->addChild(area, kAreaZOrder, kAreaTag);

    std::vector<platform::MenuItem*> items;
    for (int i = 0; i < kTowerKinds; ++i) {
        platform::MenuItem* button = platform::MenuItemImage::create(
            kButtons[i].picture, kButtons[i].picture,
            [this](platform::Ref* sender) { buttonCallback(sender); });
        // The tag carries the kind, 1 for the first row. A press passes it to answer() and a long
        // press uses it to choose the statistics, so it must stay in step with the array index
        // plus one.
        button->setTag(i + 1);
        button->setPosition(KoPointRateMake(frame_, kButtons[i].place.x, kButtons[i].place.y));
        towerButtons_[i] = button;
        priceLabels_[i] = RingPrice::addTo(button);
        items.push_back(button);
    }
    platform::Menu* menu = platform::Menu::create(items);
    menu->setPosition(Point(0, 0));
    menu->setLongPress(kLongPressSeconds, tap_slop::kPoints,
                       [this](platform::MenuItem* item) { showStatistics(item->getTag()); });
    frame_->addChild(menu);

    // Inside the ring, shown by a long press.
    statsPanel_ = TowerStatsPanel::create();
    statsPanel_->setPosition(KoPointRateMake(frame_, kStatsPlace.x, kStatsPlace.y));
    statsPanel_->setVisible(false);
    frame_->addChild(statsPanel_);

    // The prices of the packaged definitions: what a tower costs before any skill.
    platform::Array* records = platform::Array::create();
    // The records are added in kind order because setTowerPrice matches them to the labels by
    // index, not by anything in the record.
    TowerDataDefBLL* reader = TowerDataDefBLL::create();
    for (int kind = 1; kind <= kTowerKinds; ++kind) {
        platform::String* file =
            platform::String::createWithFormat("data/modelData/TowerData%d.plist", kind);
        if (TowerDataDef* record = reader->createWithFile(file->getCString())) {
            records->addObject(record);
        }
    }
    setTowerPrice(records);
    // What a build costs is the kind's own record, skills bought included (the battle charges
    // that): it decides what the player can afford.
    for (int kind = 1; kind <= kTowerKinds; ++kind) {
        TowerDataDef* own = reader->createWithFile(
            MyEntity::createTowerDataFile(static_cast<MyEntityType>(kind)).c_str());
        const platform::String* price = own ? own->getLevelPrice() : nullptr;
        // A missing record or price counts as 0, which any balance from 0 upwards can pay, so such
        // a button is not greyed for lack of money.
        chargedPrices_[kind - 1] = price ? price->intValue() : 0;
    }

    SoundBLL::sharedSound()->playEffect(kOpenSound);
    return true;
}

Invocation* PopBuilderLayer::getInvocation() const {
    return invocation_.get();
}

void PopBuilderLayer::setInvocation(Invocation* invocation) {
    invocation_ = invocation;
}

const platform::Rect& PopBuilderLayer::gettileRect() const {
    return tileRect_;
}

void PopBuilderLayer::settileRect(const platform::Rect& rect) {
    tileRect_ = rect;
}

void PopBuilderLayer::getPosition(Point& out) const {
    out = panelPosition(frame_);
}

void PopBuilderLayer::setPosition(const Point& position) {
    setPanelPosition(frame_, position);
}

void PopBuilderLayer::onEnter() {
    KoPopLayer::onEnter();
    PopMotion::popIn(frame_);
}

bool PopBuilderLayer::touchBegan(platform::Touch* /*touch*/) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopBuilderLayer> keepAlive(this);
    dismiss();
    // This reads a member after the owner's callback has run, so the function needs its own
    // reference: the one inside dismiss() is released when dismiss() returns.
    return touchAnswer_;
}

void PopBuilderLayer::dismiss() {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopBuilderLayer> keepAlive(this);
    // With neither a callback nor an invocation set, nothing happens and the tag keeps its value.
    if (answer_ || invocation_) {
        answer(kDismissed);
    }
}

// The tag is set first because the invocation is handed only the popup, so the choice has to be
// readable from it: the button of kind 3 leaves tag 3. Both callers hold a reference across this
// call, since the owner may remove the popup, and with it the callback being run.
void PopBuilderLayer::answer(int value) {
    setTag(value);
    if (answer_) {
        answer_(*this, value);
    } else if (invocation_) {
        invocation_->invoke(this);
    }
}

// Changes the label texts only; the prices used to grey the buttons stay as init() read them. The
// loop is bounded by both the array and the number of kinds, so a null array writes nothing and a
// record without a price leaves its label as it was.
void PopBuilderLayer::setTowerPrice(platform::Array* records) {
    std::size_t count = records ? records->count() : 0;
    PLATFORM_ASSERT(count == kTowerKinds, "数组大小必须为4");
    for (std::size_t i = 0; i < std::min<std::size_t>(count, kTowerKinds); ++i) {
        auto* record = records->objectAs<TowerDataDef>(i);
        if (record && record->getLevelPrice()) {
            RingPrice::show(priceLabels_[i], record->getLevelPrice()->getString());
        }
    }
}

void PopBuilderLayer::setMoneySource(MoneySource money) {
    money_.follow(*this, std::move(money));
}

void PopBuilderLayer::update(float /*dt*/) {
    if (!money_.known()) {
        return;
    }
    // The money is read once per pass, so all four buttons are judged against the same amount. The
    // exact price is enough: with 70 in hand a tower at 70 is affordable and one at 71 is not.
    const int money = money_();
    for (int i = 0; i < kTowerKinds; ++i) {
        RingPrice::markAffordable(towerButtons_[i], priceLabels_[i], chargedPrices_[i] <= money);
    }
}

void PopBuilderLayer::buttonCallback(platform::Ref* sender) {
    // The owner removes the popup in its callback; it must outlive this call.
    platform::RefPtr<PopBuilderLayer> keepAlive(this);
    SoundBLL::sharedSound()->playEffect(kButtonSound);
    auto* button = dynamic_cast<platform::Node*>(sender);
    // A sender that is null or not a node has no kind to give, so the popup's current tag is
    // answered instead.
    answer(button ? button->getTag() : getTag());
}

// All kinds share one panel, so a call for another kind replaces the figures that were there. The
// owner is not told and the popup stays open. The range test comes first because the number is
// cast to an entity type and becomes part of a file name.
void PopBuilderLayer::showStatistics(int kind) {
    if (kind < 1 || kind > kTowerKinds) {
        return;
    }
    // The towers read their kind's writable copy (skills bought) when it exists: so does this.
    TowerDataDef* data = TowerDataDefBLL::create()->createWithFile(
        MyEntity::createTowerDataFile(static_cast<MyEntityType>(kind)).c_str());
    // Both levels come from the same record, so the rise shown is between two levels of one
    // definition, with the same skills in each.
    const TowerStatistics now = TowerStatistics::of(data, 1);
    const TowerStatistics next = TowerStatistics::of(data, 2);
    statsPanel_->show(LanguageBLL::sharedLanguageBLL()->contentText(
                          "TowerData" + std::to_string(kind), "Name", data->getName()),
                      TowerStatsPanel::Figures::of(now), TowerStatsPanel::Figures::of(next));
    statsPanel_->setVisible(true);
    statisticsKind_ = kind;
}

// Kind 4 reads index 3; 0 and 5 fail the test before the array is touched.
platform::MenuItem* PopBuilderLayer::getTowerButton(int kind) const {
    return kind >= 1 && kind <= kTowerKinds ? towerButtons_[kind - 1] : nullptr;
}

platform::LabelTTF* PopBuilderLayer::getPriceLabel(int kind) const {
    return kind >= 1 && kind <= kTowerKinds ? priceLabels_[kind - 1] : nullptr;
}
