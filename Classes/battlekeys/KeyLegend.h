#pragma once

#include "platform/scene/Node.h"

// The battle's keys as a small dark plate: a caption, then one line per key, its keycap on the
// left and what it does on the right, in the player's language. Its anchor is its lower-left
// corner; it takes no touches.
class KeyLegend : public platform::Node {
public:
    static constexpr float kWidth = 270;
    static constexpr float kLineHeight = 27;
    static constexpr float kKeyColumn = 58;
    static constexpr float kTextSize = 17;

    static KeyLegend* create();
    bool init() override;

protected:
    KeyLegend() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};
