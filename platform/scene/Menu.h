#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Layer.h"
#include "platform/scene/MenuItem.h"

namespace platform {

// A layer of menu items (its children, placed by their own positions). It takes single touches
// at priority -128 and swallows those it claims. A touch is claimed only when it begins on an
// item that is visible and enabled while the menu and all its ancestors are visible and the
// menu is enabled. The menu then follows that touch alone: the item under the finger is shown
// selected, and when the finger is lifted on an item that item is unselected and activated.
// Its position is (0, 0) unless moved, so item positions are screen points.
class Menu : public Layer, public ColorCascade {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* create(const std::vector<MenuItem*>& items);

    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lines the items up through the menu's origin, centred on it, in child order (top to
    // bottom, or left to right), with `padding` points between neighbours.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    // A press held `seconds` (scheduler time) on one item without the finger moving `slop`
    // points or more on either axis from where it began calls `onLongPress` with the item; the
    // release that ends such a press activates nothing. A press that moved that far is a drag:
    // it never becomes a long press, and its release does what it always did.
    void setLongPress(float seconds, float slop, std::function<void(MenuItem*)> onLongPress);
    // Whether the press being followed has become a long press.
    bool isLongPressed() const { return longPressed_; }
    void update(float dt) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    // The topmost touchable item (visible and enabled) under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    // The item being pressed, if a touch is being followed.
    MenuItem* getTrackedItem() const { return tracked_.get(); }
    bool isTracking() const { return tracking_; }

protected:
    Menu() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    bool isShownOnStage() const;
    // Unselects what was selected, selects `item` (either may be null).
    void selectItem(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> tracked_;

    float longPressSeconds_ = 0;
    float longPressSlop_ = 0;
    std::function<void(MenuItem*)> onLongPress_;
    // The press being followed: the item it began on, where, for how long, whether it moved
    // too far or has become a long press.
    RefPtr<MenuItem> pressedItem_;
    Point pressStart_;
    float heldFor_ = 0;
    bool dragged_ = false;
    bool longPressed_ = false;
};

} // namespace platform
