/*
 * Hangs a price plate on a button and keeps its look in step with the price and the player's
 * means. addTo comes first; the label it returns is the handle that show and markAffordable work
 * on. show finds the plate as the label's parent, so the label must stay the plate's direct child.
 */
#include "Classes/ringview/RingPrice.h"

#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/Sprite.h"

using platform::Color3B;
using platform::Point;

namespace {

constexpr Color3B kAffordable{255, 255, 255};
// Red that still stands out from the plate (a contrast above 4.5:1).
constexpr Color3B kUnaffordable{255, 96, 84};
constexpr Color3B kGreyed{115, 115, 115};
// Of the plate: the digits stand right of the coin.
constexpr Point kDigitsPlace{0.6f, 0.5f};
// The plate's centre, of the button: on its foot, over the rim.
constexpr Point kPlatePlace{0.5f, 0.05f};

void tint(platform::Node* image, const Color3B& colour) {
    if (image) {
        image->setColor(colour);
    }
}

} // namespace

platform::LabelTTF* RingPrice::addTo(platform::MenuItem* button) {
    platform::Sprite* plate = platform::Sprite::create(kPlatePicture);
    const platform::Size& size = button->getContentSize();
    // A share of the button's size: on a button 80 wide and 60 high the plate goes to (40, 3).
    plate->setPosition(Point(size.width * kPlatePlace.x, size.height * kPlatePlace.y));
    plate->setVisible(false);
    button->addChild(plate);
    platform::LabelTTF* price = platform::LabelTTF::create("", kFont, kSize);
    const platform::Size& plateSize = plate->getContentSize();
    // In the plate's own space, since the label is its child: a plate of 50 by 20 gives (30, 10).
    price->setPosition(Point(plateSize.width * kDigitsPlace.x, plateSize.height * kDigitsPlace.y));
    plate->addChild(price);
    return price;
}

void RingPrice::show(platform::LabelTTF* price, const std::string& text) {
    price->setString(text);
    if (platform::Node* plate = price->getParent()) {
        plate->setVisible(!text.empty());
    }
}

void RingPrice::markAffordable(platform::MenuItem* button, platform::LabelTTF* price,
                               bool affordable) {
    price->setColor(affordable ? kAffordable : kUnaffordable);
    // Other kinds of menu item have no images to tint here, so only their price changes colour.
    if (auto* images = dynamic_cast<platform::MenuItemSprite*>(button)) {
        const Color3B& look = affordable ? kAffordable : kGreyed;
        tint(images->getNormalImage(), look);
        tint(images->getSelectedImage(), look);
    }
}
