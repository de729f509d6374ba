/*
 * Follows one finger over a set of items and turns its release into an activation. touchBegan
 * starts a press, touchMoved moves the selection to the item under the finger, update times a long
 * press, and touchEnded, touchCancelled or onExit ends it. tracked_ is the item selected now and
 * may change or become null during a press, while pressedItem_ stays the item the press began on.
 */
#include "platform/scene/Menu.h"

#include <cmath>
#include <utility>

#include "platform/input/Touch.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

Menu* Menu::create() {
    return createWithInit<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return create(std::vector<MenuItem*>(items));
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return autoreleasedIfInitialised(new Menu(),
                                     [&](Menu& menu) { return menu.initWithItems(items); });
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    // Mode, priority and swallowing are set before touches are enabled, so the setters have no
    // registration to redo.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;
    tracking_ = false;
    tracked_ = nullptr;
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            // Null entries are skipped and use up no z value; later items get a higher one.
            addChild(item, z++);
        }
    }
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the one too many added in the loop. Heights 30 and 50
    // with padding 5 give -5 + 35 + 55 = 85, so y starts at 42.5 and the items are placed at 27.5
    // and -17.5. The positions are centres, which fits the middle anchor of a MenuItem.
    float height = -padding;
    for (const RefPtr<Node>& child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2;
    for (const RefPtr<Node>& child : getChildren()) {
        float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - childHeight / 2));
        y -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same sum as for the vertical case, but running from the left edge upwards: widths 40 and 60
    // with padding 10 total 110, and the items are placed at -35 and 25.
    float width = -padding;
    for (const RefPtr<Node>& child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2;
    for (const RefPtr<Node>& child : getChildren()) {
        float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + childWidth / 2, 0));
        x += childWidth + padding;
    }
}

bool Menu::isShownOnStage() const {
    // A node's own flag says nothing about its ancestors, so the whole chain up to the root is
    // checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Point local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // Going backwards lets the later of two overlapping items win. Children that are not menu
    // items are passed over.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<MenuItem*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    if (tracked_ == item) {
        return;
    }
    // Holds the old item while tracked_ is overwritten, since tracked_ may have been the last
    // reference to it.
    RefPtr<MenuItem> previous = tracked_;
    tracked_ = item;
    if (previous) {
        previous->unselected();
    }
    if (item) {
        item->selected();
    }
}

bool Menu::touchBegan(Touch* touch) {
    // While a press is followed, a second finger is refused here and cannot disturb it.
    if (tracking_ || !enabled_ || !isRunning() || !isShownOnStage()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    tracking_ = true;
    selectItem(item);
    pressedItem_ = item;
    pressStart_ = touch->getLocation();
    heldFor_ = 0;
    dragged_ = false;
    longPressed_ = false;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (tracking_) {
        const Point at = touch->getLocation();
        // Each axis is compared alone: with a slop of 10, a move of (7, 7) is no drag, but (10, 0)
        // is. The flag stays set for the rest of the press, even if the finger returns.
        if (std::fabs(at.x - pressStart_.x) >= longPressSlop_ ||
            std::fabs(at.y - pressStart_.y) >= longPressSlop_) {
            dragged_ = true;
        }
        selectItem(itemForTouch(touch));
    }
}

// Timing depends on update being called by the scheduler, hence the scheduleUpdate call. An empty
// callback turns long presses off.
void Menu::setLongPress(float seconds, float slop, std::function<void(MenuItem*)> onLongPress) {
    longPressSeconds_ = seconds;
    longPressSlop_ = slop;
    onLongPress_ = std::move(onLongPress);
    scheduleUpdate();
}

void Menu::update(float dt) {
    if (!tracking_ || !onLongPress_ || longPressed_ || dragged_ || !pressedItem_ ||
        tracked_ != pressedItem_) {
        return;
    }
    // Time adds up only while the finger is on the first item. With a limit of 0.5 and steps of
    // 0.2, the third step reaches 0.6 and fires.
    heldFor_ += dt;
    if (heldFor_ >= longPressSeconds_) {
        // Set before the callback, so that it runs once per press and touchEnded knows not to
        // activate.
        longPressed_ = true;
        // The callback may take the menu off the stage.
        RefPtr<Menu> keepAlive(this);
        // A callback that ends the press clears pressedItem_; this copy keeps the item alive
        // meanwhile.
        RefPtr<MenuItem> item = pressedItem_;
        onLongPress_(item.get());
    }
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) {
        return;
    }
    // The item's callback may take the menu (and the item) off the stage.
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> pressed = tracked_;
    // Worked out before the state is cleared, as it needs longPressed_. A finger that began on one
    // item and slid to another activates the second, because tracked_ has followed it.
    bool releasedOnIt = pressed && itemForTouch(touch) == pressed.get() && !longPressed_;
    // All press state is cleared before the item is told, so a callback that removes the menu
    // finds no press left to undo in onExit.
    tracking_ = false;
    tracked_ = nullptr;
    pressedItem_ = nullptr;
    longPressed_ = false;
    if (pressed) {
        pressed->unselected();
        if (releasedOnIt) {
            pressed->activate();
        }
    }
}

void Menu::touchCancelled(Touch* touch) {
    (void)touch;
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // Unselects the item without activating it.
    selectItem(nullptr);
    pressedItem_ = nullptr;
    longPressed_ = false;
}

void Menu::onExit() {
    // Once off the stage the menu is no longer a touch handler, so the press is dropped here. A
    // tracking_ left true would make touchBegan refuse every touch after the menu enters again.
    if (tracking_) {
        tracking_ = false;
        selectItem(nullptr);
    }
    pressedItem_ = nullptr;
    longPressed_ = false;
    Layer::onExit();
}

} // namespace platform
