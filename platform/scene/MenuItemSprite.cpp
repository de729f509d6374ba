/*
 * Keeps up to three picture nodes as children of a menu item and makes visible the one that fits
 * its state. The image setters go through replaceImage, which swaps the child and the retained
 * slot together. State changes go to MenuItem first, and updateImagesVisibility then reads the new
 * state back through isEnabled and isSelected, so it has to run after the base call.
 */
#include "platform/scene/MenuItemSprite.h"

#include "platform/scene/NodeCreation.h"

namespace platform {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, MenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    return autoreleasedIfInitialised(new MenuItemSprite(), [&](MenuItemSprite& item) {
        return item.initWithNormalSprite(normal, selected, disabled, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    if (!initWithCallback(callback)) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The new image must have no parent yet, because addChild refuses one that has. The slot still
// retains the old image while it is being removed, so the pointer passed to removeChild stays
// valid. A null image just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot == image) {
        return;
    }
    if (image) {
        addChild(image);
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
    }
    if (slot) {
        removeChild(slot.get(), true);
    }
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Set even when the image is unchanged, so passing the same node again picks up a new size of
    // that node.
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_.get();
    // Disabled wins over selected: an item that is both, but has no disabled picture, shows the
    // normal one and not the selected one.
    if (!isEnabled() && disabledImage_) {
        shown = disabledImage_.get();
    } else if (isEnabled() && isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace platform
