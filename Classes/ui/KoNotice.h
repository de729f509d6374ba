#pragma once

#include "platform/core/Geometry.h"

namespace platform {
class Node;
class Sprite;
} // namespace platform

// A short message picture that answers a refused touch ("not enough gold bars"): it pops in,
// stays long enough to be read, fades and goes. A new notice on the same parent replaces the
// one still showing, so quick repeated touches never stack them.
class KoNotice {
public:
    static constexpr int kTag = 7770001;
    static constexpr float kShownSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.3f;

    // The notice added to parent at position (parent's space) with zOrder, or null with one
    // log line when the picture cannot be loaded.
    static platform::Sprite* show(platform::Node* parent, const char* picture,
                                  platform::Point position, int zOrder);
};
