#pragma once

#include "platform/core/Geometry.h"

namespace platform {
class Node;
}

// A small sideways shake that tells the player a touch on something closed was heard. The
// shake moves around a home position and ends there, so a shake started while another runs
// never leaves the node off its place. With reduced motion the node only goes home.
class KoShake {
public:
    static constexpr int kActionTag = 7770002;
    static constexpr float kSeconds = 0.3f;
    static constexpr float kReach = 8.0f; // points to each side at first

    static void shake(platform::Node* node, platform::Point home);
};
