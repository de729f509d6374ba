#include "Classes/battle/CaptionButton.h"

#include "Classes/map/KoLayout.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItemImage.h"

namespace {

constexpr const char* kNormal = "data/imgs/popuplayer/pop_button1.png";
constexpr const char* kSelected = "data/imgs/popuplayer/pop_button2.png";
constexpr const char* kFont = "data/font/mini.ttf";
constexpr float kCaptionSize = 24;
// Dark ink reads on the orange button; the message box's pale caption does not.
constexpr platform::Color3B kInk{50, 22, 4};

} // namespace

platform::MenuItemImage* createCaptionButton(const std::string& caption,
                                             const std::function<void(platform::Ref*)>& callback) {
    platform::MenuItemImage* item = platform::MenuItemImage::create(kNormal, kSelected, callback);
    const platform::Size size = item->getContentSize();
    // Inside the button's rim: a longer caption shrinks rather than spills over it.
    platform::LabelTTF* label = platform::LabelTTF::create(
        caption, kFont, kCaptionSize, platform::Size(size.width - 24, size.height - 16),
        platform::TextAlignment::Center, platform::VerticalTextAlignment::Center);
    label->setColor(kInk);
    label->setPosition(KoPointRateMake(item, 0.5f, 0.5f));
    item->addChild(label);
    return item;
}
