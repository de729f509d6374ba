/*
 * Builds a picture menu item from file names. The shorter create overloads fill in an empty
 * disabled name or an empty callback and pass on to the longest one, which makes the item and runs
 * initWithFiles on it. That turns the names into sprites and leaves the rest to the MenuItemSprite
 * base.
 */
#include "platform/scene/MenuItemImage.h"

#include "platform/scene/NodeCreation.h"
#include "platform/scene/Sprite.h"

namespace platform {

namespace {

// Null rather than an empty sprite matters: the base class falls back to the normal picture only
// for a null one.
Sprite* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, std::string(), MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    return autoreleasedIfInitialised(new MenuItemImage(), [&](MenuItemImage& item) {
        return item.initWithFiles(normal, selected, disabled, callback);
    });
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, const MenuCallback& callback) {
    // The normal name skips the empty check, so the base gets whatever Sprite::create makes of it.
    return initWithNormalSprite(Sprite::create(normal), spriteOrNull(selected),
                                spriteOrNull(disabled), callback);
}

} // namespace platform
