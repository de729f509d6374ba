#pragma once

#include "platform/core/RefPtr.h"
#include "platform/scene/MenuItem.h"

namespace platform {

// A menu item shown by pictures: the normal one, the selected one while it is selected, the
// disabled one while disabled. A missing selected or disabled picture shows the normal one.
// The pictures are its children, lower-left corner at its origin; its size is the normal one's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const MenuCallback& callback);

    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const MenuCallback& callback);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normalImage_.get(); }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selectedImage_.get(); }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabledImage_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    // Shows the one picture that the state calls for.
    void updateImagesVisibility();

    RefPtr<Node> normalImage_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabledImage_;
};

} // namespace platform
