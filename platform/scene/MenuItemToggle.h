#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/scene/MenuItem.h"

namespace platform {

// A switch of two or more items showing one at a time. Activating it moves to the next item
// (after the last comes the first) and then calls its callback, so the callback already reads
// the new state. The shown item is its child, centred on it; its size is the shown item's.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const MenuCallback& callback,
                                  std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(const MenuCallback& callback,
                                  const std::vector<MenuItem*>& items);

    bool initWithItems(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    // Appends an item; the first one added is shown.
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // Shows the item at the index (out of range: nothing changes).
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    // Enables or disables every item with it.
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    // The child put up for the selected index (held by subItems_).
    MenuItem* shown_ = nullptr;
};

} // namespace platform
