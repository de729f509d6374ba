/*
 * Holds a list of menu items and keeps the one at the selected index as a child. addSubItem fills
 * the list, and setSelectedIndex does the swapping, both for callers and for activate, which steps
 * the index. Items that are not shown stay retained in subItems_, so shown_ can be a plain pointer
 * into that list. Pressed state is passed to the selected item, enabled state to the whole list.
 */
#include "platform/scene/MenuItemToggle.h"

#include "platform/scene/NodeCreation.h"

namespace platform {

MenuItemToggle* MenuItemToggle::create(const MenuCallback& callback,
                                       std::initializer_list<MenuItem*> items) {
    return create(callback, std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::create(const MenuCallback& callback,
                                       const std::vector<MenuItem*>& items) {
    return autoreleasedIfInitialised(new MenuItemToggle(), [&](MenuItemToggle& toggle) {
        return toggle.initWithItems(callback, items);
    });
}

bool MenuItemToggle::initWithItems(const MenuCallback& callback,
                                   const std::vector<MenuItem*>& items) {
    if (!initWithCallback(callback)) {
        return false;
    }
    subItems_.clear();
    selectedIndex_ = 0;
    shown_ = nullptr;
    for (MenuItem* item : items) {
        addSubItem(item);
    }
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        return;
    }
    subItems_.push_back(item);
    // shown_ is null until an item has been put up, so later additions leave the selection alone.
    if (!shown_) {
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) {
        return;
    }
    selectedIndex_ = index;
    MenuItem* item = subItems_[index].get();
    // The parent is checked too, so an item that was taken out of the toggle from elsewhere is put
    // back.
    if (item == shown_ && item->getParent() == this) {
        return;
    }
    if (shown_ && shown_->getParent() == this) {
        // No cleanup: the item may be shown again, so its actions and schedules are only paused by
        // its exit.
        removeChild(shown_, false);
    }
    shown_ = item;
    addChild(item);
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Point(size.width / 2, size.height / 2));
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (isEnabled() && !subItems_.empty()) {
        // With three items, index 2 gives (2 + 1) % 3 = 0. The empty check above also keeps the
        // modulo from dividing by zero.
        setSelectedIndex((selectedIndex_ + 1) % unsigned(subItems_.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items get the state as well, so they already match the toggle when their turn comes.
    for (const RefPtr<MenuItem>& item : subItems_) {
        item->setEnabled(enabled);
    }
}

} // namespace platform
