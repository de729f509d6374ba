#pragma once

#include <string>

namespace platform {
class LabelTTF;
class MenuItem;
} // namespace platform

// A price on a ring's button: light digits on a near-black plate with the coin, over the foot of
// the button, so that it reads on every map. A build or upgrade the player cannot afford greys
// its button and turns its price red (it still answers a tap: the battle then says why not).
class RingPrice {
public:
    static constexpr const char* kPlatePicture = "data/imgs/ringprice.png";
    static constexpr const char* kFont = "data/font/mini.ttf";
    static constexpr float kSize = 20;

    // The price label, on its plate, added to `button`; empty (and the plate hidden) until set.
    static platform::LabelTTF* addTo(platform::MenuItem* button);
    // Writes the price; an empty text hides the plate.
    static void show(platform::LabelTTF* price, const std::string& text);
    // Greys the button and reddens its price, or shows both as they are.
    static void markAffordable(platform::MenuItem* button, platform::LabelTTF* price,
                               bool affordable);
};
