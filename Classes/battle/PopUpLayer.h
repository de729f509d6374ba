#pragma once

#include <functional>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

#include "Classes/ringview/RingMoney.h"
#include "Classes/ui/TextBoxStyle.h"

class Invocation;
class MyEntity;
class TowerStatsPanel;
namespace platform {
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace platform

// The upgrade popup, opened over a tower: an upgrade button with its price (none at the top
// level, where the button cannot be pressed) and a sell button with what the sale pays back.
// Inside the ring stand the tower's statistics with what the next level adds; on its right a
// button names whom the tower shoots and asks for the next choice.
// Like the build popup it only answers: the pressed button's tag (1 upgrade, 2 sell, 3 the
// next targeting choice) becomes the popup's tag, or -1 when a touch outside the buttons
// dismisses it, and the popup calls its owner back with itself. It keeps its tower alive while
// it is open.
class PopUpLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kDismissed = -1;
    static constexpr int kUpgrade = 1;
    static constexpr int kSell = 2;
    static constexpr int kTarget = 3;
    static constexpr const char* kTargetPicture = "data/imgs/mubiao.png";
    // The targeting choice's name under its button.
    static constexpr TextBoxStyle kTargetBox{"data/font/mini.ttf", 20, 110, 26};

    static PopUpLayer* create(MyEntity* tower, Invocation* invocation);
    ~PopUpLayer() override;
    bool init() override;

    virtual Invocation* getInvocation() const;
    virtual void setInvocation(Invocation* invocation);
    // The typed answer: the popup and what was chosen (a button's number, or kDismissed). When
    // it is set it is called instead of the invocation; the tag is set to the answer either way.
    using Answer = std::function<void(PopUpLayer& popup, int answer)>;
    void setAnswer(Answer answer) { answer_ = std::move(answer); }
    virtual MyEntity* getEntity() const;
    virtual void setEntity(MyEntity* tower);
    virtual void getPosition(platform::Point& out) const;
    using KoPopLayer::getPosition;
    using KoPopLayer::setPosition;
    // The layer stays at its parent's origin; the frame goes to the position.
    void setPosition(const platform::Point& position) override;
    // The pop-in of the frame.
    void onEnter() override;
    // A touch outside the buttons: dismissed.
    bool touchBegan(platform::Touch* touch) override;
    // Answers "dismissed" (-1) to the owner, as a touch outside the buttons does.
    void dismiss();

    // The tower's upgrade price (none at the top level) and sale price.
    void showPrice();
    // Where the battle money comes from: while it is set, every frame greys the upgrade the
    // money cannot pay for and reddens its price.
    using MoneySource = RingMoney::Source;
    void setMoneySource(MoneySource money);
    void update(float dt) override;
    // The tower's statistics now and at the next level, and its targeting choice.
    void showStatistics();
    void showTargetChoice();
    void buttonCallback(platform::Ref* sender);

    platform::Sprite* getFrame() const { return frame_; }
    platform::MenuItem* getUpgradeButton() const { return upgradeButton_; }
    platform::MenuItem* getSellButton() const { return sellButton_; }
    platform::LabelTTF* getUpgradePriceLabel() const { return upgradePrice_; }
    platform::LabelTTF* getSalePriceLabel() const { return salePrice_; }
    platform::MenuItem* getTargetButton() const { return targetButton_; }
    platform::LabelTTF* getTargetLabel() const { return targetLabel_; }
    TowerStatsPanel* getStatsPanel() const { return statsPanel_; }

protected:
    PopUpLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void answer(int value);

    platform::RefPtr<Invocation> invocation_;
    Answer answer_;
    platform::RefPtr<MyEntity> entity_;
    // Children of the popup, kept alive by their parents.
    platform::MenuItem* upgradeButton_ = nullptr;
    platform::MenuItem* sellButton_ = nullptr;
    platform::LabelTTF* upgradePrice_ = nullptr;
    platform::LabelTTF* salePrice_ = nullptr;
    platform::MenuItem* targetButton_ = nullptr;
    platform::LabelTTF* targetLabel_ = nullptr;
    TowerStatsPanel* statsPanel_ = nullptr;
    platform::Sprite* frame_ = nullptr;
    RingMoney money_;
};
