#pragma once

#include <functional>

#include "Classes/ringview/RingMoney.h"
#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

class Invocation;
class TowerStatsPanel;
namespace platform {
class Array;
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace platform

// The build popup, opened over a free building tile: one button per tower kind with its
// price. It does no game logic: the pressed button's tag (the tower kind, 1 to 4) becomes the
// popup's tag, or -1 when a touch outside the buttons dismisses it, and the popup calls its
// owner back with itself. The owner builds and removes the popup.
//
// The layer stays at its parent's origin; its position is the frame's, which the owner puts
// on the tile's centre.
class PopBuilderLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kDismissed = -1;
    static constexpr int kTowerKinds = 4;
    // A press held this long on a tower's button shows the kind's statistics instead of
    // building it; moving a tap's distance first makes it a drag.
    static constexpr float kLongPressSeconds = 0.5f;

    static PopBuilderLayer* create(Invocation* invocation);
    ~PopBuilderLayer() override;
    bool init() override;

    virtual Invocation* getInvocation() const;
    virtual void setInvocation(Invocation* invocation);
    // The typed answer: the popup and what was chosen (a button's number, or kDismissed). When
    // it is set it is called instead of the invocation; the tag is set to the answer either way.
    using Answer = std::function<void(PopBuilderLayer& popup, int answer)>;
    void setAnswer(Answer answer) { answer_ = std::move(answer); }
    // The tile the popup belongs to, in map coordinates.
    virtual const platform::Rect& gettileRect() const;
    virtual void settileRect(const platform::Rect& rect);
    virtual void getPosition(platform::Point& out) const;
    using KoPopLayer::getPosition;
    using KoPopLayer::setPosition;
    void setPosition(const platform::Point& position) override;
    // The pop-in of the frame.
    void onEnter() override;
    // A touch outside the buttons: dismissed.
    bool touchBegan(platform::Touch* touch) override;
    // Answers "dismissed" (-1) to the owner, as a touch outside the buttons does.
    void dismiss();

    // The price labels, in kind order, from the records' "LevelPrice" as written.
    void setTowerPrice(platform::Array* records);
    // Where the battle money comes from: while it is set, every frame greys each tower the
    // money cannot pay for (at the price the battle charges for it) and reddens its price.
    using MoneySource = RingMoney::Source;
    void setMoneySource(MoneySource money);
    void update(float dt) override;
    void buttonCallback(platform::Ref* sender);

    // The statistics of tower kind 1 to 4 as a tower of it would be built now (skills bought
    // included), at level 1 and with the rise to level 2, inside the ring.
    void showStatistics(int kind);
    TowerStatsPanel* getStatsPanel() const { return statsPanel_; }
    // The kind whose statistics show, 0 while none do.
    int getStatisticsKind() const { return statisticsKind_; }

    platform::Sprite* getFrame() const { return frame_; }
    // The button and price label of tower kind 1 to 4; null for any other number.
    platform::MenuItem* getTowerButton(int kind) const;
    platform::LabelTTF* getPriceLabel(int kind) const;

protected:
    PopBuilderLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void answer(int value);

    platform::RefPtr<Invocation> invocation_;
    Answer answer_;
    platform::Rect tileRect_;
    // Children of the popup, kept alive by their parents.
    platform::Sprite* frame_ = nullptr;
    platform::MenuItem* towerButtons_[kTowerKinds] = {};
    platform::LabelTTF* priceLabels_[kTowerKinds] = {};
    TowerStatsPanel* statsPanel_ = nullptr;
    int statisticsKind_ = 0;
    RingMoney money_;
    int chargedPrices_[kTowerKinds] = {};
};
