#include "platform/scene/ColorCascade.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

namespace {

const ColorCascade* cascadeOf(const Node* node) {
    return dynamic_cast<const ColorCascade*>(node);
}

std::uint8_t passedOpacity(const Node* node);
Color3B passedColor(const Node* node);

std::uint8_t inheritedOpacity(const Node* node) {
    const ColorCascade* cascade = cascadeOf(node);
    if (!node->getParent() || (cascade && !cascade->isCascadeOpacityEnabled())) {
        return 255;
    }
    return passedOpacity(node->getParent());
}

Color3B inheritedColor(const Node* node) {
    const ColorCascade* cascade = cascadeOf(node);
    if (!node->getParent() || (cascade && !cascade->isCascadeColorEnabled())) {
        return colors::white;
    }
    return passedColor(node->getParent());
}

std::uint8_t passedOpacity(const Node* node) {
    const ColorCascade* cascade = cascadeOf(node);
    std::uint8_t own = cascade && !cascade->passesOwnColorToChildren() ? 255 : node->getOpacity();
    return multiplyChannel(own, inheritedOpacity(node));
}

Color3B passedColor(const Node* node) {
    const ColorCascade* cascade = cascadeOf(node);
    Color3B own =
        cascade && !cascade->passesOwnColorToChildren() ? colors::white : node->getColor();
    return multiplyColor(own, inheritedColor(node));
}

} // namespace

std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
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
    return multiplyChannel(node->getOpacity(), inheritedOpacity(node));
}

Color3B displayedColor(const Node* node) {
    return multiplyColor(node->getColor(), inheritedColor(node));
}

} // namespace platform
