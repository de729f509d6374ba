/*
 * Builds a modal message box over a dimmed screen. Creation and the setters only gather the parts:
 * backgrounds, title, text and a menu of buttons. The first onEnter assembles them, because only
 * then is the content size settled that decides which background is used. Size, texts and buttons
 * must therefore be set before the popup is shown. A pressed button travels through buttonCallback
 * to the one callback shared by all buttons, which tells them apart by tag.
 */
#include "Classes/ui/KoPopupLayer.h"

#include <algorithm>

#include "Classes/map/KoLayout.h"
#include "Classes/ui/PopMotion.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"

using platform::Point;
using platform::Size;

namespace {

constexpr platform::Color3B kTitleColor{253, 194, 141};
constexpr platform::Color3B kContentColor{55, 19, 0};
constexpr platform::Color3B kCaptionColor{254, 223, 196};
constexpr platform::Color4B kDimming{0, 0, 0, 100};

constexpr const char* kTipPicture = "data/imgs/popuplayer/bg.png";
constexpr const char* kTipButtonNormal = "data/imgs/popuplayer/pop_button1.png";
constexpr const char* kTipButtonSelected = "data/imgs/popuplayer/pop_button2.png";
const Size kTipSize{680, 350};

bool isZero(const Size& size) {
    return size.width == 0 && size.height == 0;
}

} // namespace

KoPopupLayer* KoPopupLayer::create() {
    return platform::createWithInit<KoPopupLayer>();
}

// A layer whose init fails is deleted directly, which is right only because it has not yet been
// autoreleased.
KoPopupLayer* KoPopupLayer::create(const char* picture) {
    auto* layer = new KoPopupLayer();
    if (!layer->initWithPicture(picture)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KoPopupLayer::~KoPopupLayer() = default;

bool KoPopupLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    // A zero size is the mark layOut reads as "use the plain picture at its own size"; a caller
    // picks the stretched background by setting another size.
    setContentSize(Size(0, 0));
    // Has to follow the base init, which sets its own priority.
    setTouchPriority(kTouchPriority);
    addChild(platform::LayerColor::create(kDimming));
    platform::Menu* menu = platform::Menu::create();
    menu->setPosition(Point(0, 0));
    setMenuButton(menu);
    return true;
}

bool KoPopupLayer::initWithPicture(const char* picture) {
    if (!init()) {
        return false;
    }
    // The same picture is prepared both as a plain sprite and as a stretchable one, since the
    // choice between them is made later, in layOut.
    setSpriteBackGround(platform::Sprite::create(picture));
    setSprite9BackGround(platform::Scale9Sprite::create(picture));
    return true;
}

// The confirm button has tag 0 and the cancel button tag 1, which is how the callback knows the
// answer. A null title or content becomes empty text, a null okCaption still gives a button
// without words, and a null cancelCaption leaves the second button out.
KoPopupLayer* KoPopupLayer::createTipLayer(platform::String* title, platform::String* content,
                                           platform::String* okCaption,
                                           platform::String* cancelCaption, platform::Ref* target,
                                           Callback callback) {
    KoPopupLayer* layer = create(kTipPicture);
    layer->setContentSize(kTipSize);
    layer->setTitle(title ? title->getCString() : "", 28);
    layer->setContentText(content ? content->getCString() : "", 26, 100, 260);
    layer->setCallbackFunc(target, std::move(callback));
    layer->addButton(kTipButtonNormal, kTipButtonSelected, okCaption ? okCaption->getCString() : "",
                     0);
    if (cancelCaption) {
        layer->addButton(kTipButtonNormal, kTipButtonSelected, cancelCaption->getCString(), 1);
    }
    return layer;
}

void KoPopupLayer::setMenuButton(platform::Menu* menu) {
    menuButton_ = menu;
}

void KoPopupLayer::setSpriteBackGround(platform::Sprite* sprite) {
    spriteBackGround_ = sprite;
}

void KoPopupLayer::setSprite9BackGround(platform::Scale9Sprite* sprite) {
    sprite9BackGround_ = sprite;
}

void KoPopupLayer::setLabelTitle(platform::LabelTTF* label) {
    labelTitle_ = label;
}

void KoPopupLayer::setLabelContentText(platform::LabelTTF* label) {
    labelContentText_ = label;
}

void KoPopupLayer::setTitle(const char* text, int size) {
    platform::LabelTTF* label = platform::LabelTTF::create(text, "", float(size));
    label->setColor(kTitleColor);
    setLabelTitle(label);
}

void KoPopupLayer::setContentText(const char* text, int size, int leftInset, int topInset) {
    platform::LabelTTF* label = platform::LabelTTF::create(text, "", float(size));
    label->setColor(kContentColor);
    setLabelContentText(label);
    leftInset_ = leftInset;
    topInset_ = topInset;
}

// The target is only stored: buttonCallback calls the callback with the button alone, so the
// callback must already carry its receiver.
void KoPopupLayer::setCallbackFunc(platform::Ref* target, Callback callback) {
    callbackTarget_ = target;
    callback_ = std::move(callback);
}

void KoPopupLayer::addButton(const char* normalPicture, const char* selectedPicture,
                             const char* caption, int tag) {
    // The item calls back through a plain pointer to this popup, so it must not be pressed after
    // the popup is gone. Its place in the row is left to layOut, which knows how many buttons
    // there are.
    platform::MenuItemImage* item = platform::MenuItemImage::create(
        normalPicture, selectedPicture, [this](platform::Ref* sender) { buttonCallback(sender); });
    item->setTag(tag);
    platform::LabelTTF* label = platform::LabelTTF::create(caption, "", kButtonCaptionSize);
    label->setColor(kCaptionColor);
    label->setPosition(KoPointRateMake(item, 0.5f, 0.5f));
    item->addChild(label);
    menuButton_->addChild(item);
}

// The sender must be a node, as the cast is unchecked. Nothing here closes the popup; that is left
// to the callback.
void KoPopupLayer::buttonCallback(platform::Ref* item) {
    auto* button = static_cast<platform::Node*>(item);
    platform::log("touch tag: %d", button->getTag());
    if (callback_) {
        callback_(button);
    }
}

void KoPopupLayer::onEnter() {
    // A set background_ means the box is already assembled, so entering again replays the pop-in
    // without adding the parts twice. Labels set after the first entry are not added.
    if (!background_) {
        layOut();
    }
    KoPopLayer::onEnter();
    PopMotion::popIn(background_);
}

void KoPopupLayer::layOut() {
    Size window = platform::Director::getInstance()->getWinSize();
    Point centre(window.width / 2, window.height / 2);

    // Without a picture the box is still laid out, on an empty background that draws nothing.
    Size boxSize;
    // Both sides must be zero for the plain picture; a size of 0 by 10 already takes the stretched
    // one.
    if (isZero(getContentSize())) {
        if (!spriteBackGround_) {
            setSpriteBackGround(platform::Sprite::create());
        }
        background_ = spriteBackGround_.get();
        boxSize = spriteBackGround_->getContentSize();
    } else {
        if (!sprite9BackGround_) {
            setSprite9BackGround(platform::Scale9Sprite::create());
        }
        sprite9BackGround_->setPreferredSize(getContentSize());
        background_ = sprite9BackGround_.get();
        boxSize = getContentSize();
    }
    background_->setPosition(centre);
    addChild(background_, 0, kBackgroundTag);

    // The menu and labels become children of the background, not of the layer, so they move and
    // scale with it during the pop-in.
    background_->addChild(menuButton_.get());
    const auto& buttons = menuButton_->getChildren();
    // One slot more than there are buttons spaces them evenly: a single button gets 1/2, two get
    // 1/3 and 2/3.
    float slots = float(buttons.size() + 1);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setPosition(KoPointRateMake(background_, float(i + 1) / slots, 0.2f));
    }

    if (labelTitle_) {
        labelTitle_->setPosition(KoPointRateMake(background_, 0.5f, 0.85f));
        background_->addChild(labelTitle_.get());
    }
    if (labelContentText_) {
        labelContentText_->setPosition(KoPointRateMake(background_, 0.5f, 0.5f));
        // leftInset_ is taken off both sides, topInset_ once from the height. The tip box of 680
        // by 350 with insets 100 and 260 leaves 480 by 90 for text. The lower bound keeps a small
        // box, such as an empty background, from giving negative dimensions.
        labelContentText_->setDimensions(
            Size(std::max(0.0f, boxSize.width - 2.0f * float(leftInset_)),
                 std::max(0.0f, boxSize.height - float(topInset_))));
        labelContentText_->setHorizontalAlignment(platform::TextAlignment::Left);
        background_->addChild(labelContentText_.get());
    }
}
