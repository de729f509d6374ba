#pragma once

#include <cstdint>

#include "platform/core/Color.h"

namespace platform {

class Node;

// Lets a fade or tint on any ancestor reach the drawing nodes beneath it. A drawing node shows
//   displayed opacity = own opacity x what its parent passes down / 255
// (colour likewise, channel by channel) while its cascade is enabled, which it is by default.
// A node passes down its own displayed value, except pictures and colour layers, whose colour
// and opacity are their own look (they pass down only what they received). Plain nodes (which
// draw nothing) always take what their parent passes, so a FadeTo on a layer or an armature
// reaches the sprites of its sub-nodes, while a label on a sprite keeps its own opacity.
//
// Each node keeps what it displays (Node::getDisplayedOpacity) and updates it, and its
// subtree's, when a colour, an opacity, a cascade switch or a parent changes.
class ColorCascade {
public:
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // False for nodes whose colour and opacity describe their own look rather than a fade of
    // their content (a colour layer's alpha does not dim what is put on it, a sprite's fade
    // does not fade the label on it).
    virtual bool passesOwnColorToChildren() const { return true; }

protected:
    ColorCascade() = default;
    virtual ~ColorCascade() = default;

private:
    void cascadeChanged();

    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
};

// What the node is drawn with, after its ancestors' fades and tints.
std::uint8_t displayedOpacity(const Node* node);
Color3B displayedColor(const Node* node);

// a x b / 255, rounded.
std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b);
Color3B multiplyColor(const Color3B& a, const Color3B& b);
// Channels of 0..1 as bytes.
Color4B toColor4B(const Color4F& color);

} // namespace platform
