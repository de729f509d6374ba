#pragma once

#include <string>

#include "platform/scene/MenuItemSprite.h"

namespace platform {

// A picture menu item made from file names (empty: no such picture). Missing pictures give
// empty sprites, so an item without its normal picture has no size and cannot be touched.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback);

    bool initWithFiles(const std::string& normal, const std::string& selected,
                       const std::string& disabled, const MenuCallback& callback);

protected:
    MenuItemImage() = default;
};

} // namespace platform
