/*
 * Recomputes what a node displays after a cascade switch changes, and holds the rounded byte
 * arithmetic for combining opacities and tints.
 */
#include "platform/scene/ColorCascade.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

void ColorCascade::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    cascadeChanged();
}

void ColorCascade::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    cascadeChanged();
}

void ColorCascade::cascadeChanged() {
    // A cross-cast to the sibling base class; an object that is not also a Node has nothing to
    // recompute.
    if (auto* node = dynamic_cast<Node*>(this)) {
        node->updateDisplayedColor();
    }
}

std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to nearest: 100 x 130 gives 13127 / 255 = 51, where plain division gives
    // 50.
    return std::uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

Color4B toColor4B(const Color4F& color) {
    auto toByte = [](float channel) {
        return std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

std::uint8_t displayedOpacity(const Node* node) {
    return node->getDisplayedOpacity();
}

Color3B displayedColor(const Node* node) {
    return node->getDisplayedColor();
}

} // namespace platform
