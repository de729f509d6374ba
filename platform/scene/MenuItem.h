#pragma once

#include <functional>

#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"

namespace platform {

using MenuCallback = std::function<void(Ref* sender)>;

// Something a menu can press. The menu selects it while a finger is on it and activates it when
// the finger is lifted on it; activating an enabled item calls its callback with the item.
// Anchor (0.5, 0.5); its touch area is its content rectangle.
class MenuItem : public Node, public ColorCascade {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);

    bool init() override;
    bool initWithCallback(const MenuCallback& callback);

    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }

    // Whether a point in the parent's (the menu's) space falls on the item, following the
    // item's whole transform.
    bool containsPoint(const Point& pointInParent) const;

protected:
    MenuItem() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace platform
