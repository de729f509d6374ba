#pragma once

namespace platform {
class Node;
}

// A warning flash over the screen (the battle's red layer when a life is lost): the node
// blinks `times` in one second and is hidden again. With reduced motion it fades in to half its
// opacity and out once over the same second instead, without blinking.
class KoFlash {
public:
    static constexpr float kSeconds = 1.0f;
    static constexpr int kSoftActionTag = 7770003;

    static void flash(platform::Node* node, int times);
};
