#pragma once

#include <functional>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/RefPtr.h"

namespace platform {
class LabelTTF;
class Menu;
class Node;
class Ref;
class Scale9Sprite;
class Sprite;
class String;
} // namespace platform

// A titled message box: a background picture (plain, or nine-slice when the popup is given a
// content size), a title, a body text and a row of buttons sharing one callback. It dims the
// screen and, at priority -128, its own buttons see a touch first while nothing beneath sees
// any. It never closes itself: the callback decides what a button means.
class KoPopupLayer : public KoPopLayer {
public:
    // Called with the touched button; its tag tells which one.
    using Callback = std::function<void(platform::Node* button)>;

    static constexpr int kTouchPriority = -128;
    static constexpr int kBackgroundTag = 0;
    static constexpr int kButtonCaptionSize = 28;

    static KoPopupLayer* create();
    // A plain and a nine-slice background of the same picture.
    static KoPopupLayer* create(const char* picture);
    // The standard box: 680 x 350, a title, a body text, an OK button (tag 0) and, when a
    // cancel caption is given, a cancel button (tag 1).
    static KoPopupLayer* createTipLayer(platform::String* title, platform::String* content,
                                        platform::String* okCaption,
                                        platform::String* cancelCaption, platform::Ref* target,
                                        Callback callback);
    template <class T>
    static KoPopupLayer*
    createTipLayer(platform::String* title, platform::String* content, platform::String* okCaption,
                   platform::String* cancelCaption, T* target, void (T::*member)(platform::Node*)) {
        return createTipLayer(title, content, okCaption, cancelCaption, target,
                              memberCallback(target, member));
    }

    ~KoPopupLayer() override;
    bool init() override;
    bool initWithPicture(const char* picture);
    // Lays the box out on its first entry and pops it in on every entry.
    void onEnter() override;

    virtual platform::Menu* getMenuButton() const { return menuButton_.get(); }
    virtual void setMenuButton(platform::Menu* menu);
    virtual platform::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite);
    virtual platform::Scale9Sprite* getSprite9BackGround() const {
        return sprite9BackGround_.get();
    }
    virtual void setSprite9BackGround(platform::Scale9Sprite* sprite);
    virtual platform::LabelTTF* getLabelTitle() const { return labelTitle_.get(); }
    virtual void setLabelTitle(platform::LabelTTF* label);
    virtual platform::LabelTTF* getLabelContentText() const { return labelContentText_.get(); }
    virtual void setLabelContentText(platform::LabelTTF* label);

    void setTitle(const char* text, int size);
    // The body text's box is (box width - 2 x leftInset) x (box height - topInset).
    void setContentText(const char* text, int size, int leftInset, int topInset);
    // The target is not retained: it is the popup's owner, which outlives the popup.
    void setCallbackFunc(platform::Ref* target, Callback callback);
    template <class T> void setCallbackFunc(T* target, void (T::*member)(platform::Node*)) {
        setCallbackFunc(target, memberCallback(target, member));
    }
    platform::Ref* getCallbackTarget() const { return callbackTarget_; }
    void addButton(const char* normalPicture, const char* selectedPicture, const char* caption,
                   int tag);
    void buttonCallback(platform::Ref* item);

    // The background the layout chose (null before the popup first entered the stage).
    platform::Node* getBackground() const { return background_; }
    int getLeftInset() const { return leftInset_; }
    int getTopInset() const { return topInset_; }

private:
    template <class T>
    static Callback memberCallback(T* target, void (T::*member)(platform::Node*)) {
        return [target, member](platform::Node* button) { (target->*member)(button); };
    }
    void layOut();

    int leftInset_ = 0;
    int topInset_ = 0;
    platform::Ref* callbackTarget_ = nullptr;
    Callback callback_;
    platform::RefPtr<platform::Menu> menuButton_;
    platform::RefPtr<platform::Sprite> spriteBackGround_;
    platform::RefPtr<platform::Scale9Sprite> sprite9BackGround_;
    platform::RefPtr<platform::LabelTTF> labelTitle_;
    platform::RefPtr<platform::LabelTTF> labelContentText_;
    // One of the two backgrounds once laid out; held as a child.
    platform::Node* background_ = nullptr;
};
