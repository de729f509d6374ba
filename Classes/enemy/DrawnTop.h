#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/RefPtr.h"

namespace platform {
class Armature;
class BoneSprite;
} // namespace platform

// How far the top of an armature's box stands above the top of what its pictures draw. An
// enemy's pictures are drawn on a square canvas with its feet at the bottom, so a low creature
// (a hound, a machine) leaves rows clear above it, and its box stands higher than it does.
// A row is clear when no pixel of it shows (alpha 0). Each picture is measured once for the
// run; the margin is worked out again only when a bone shows another picture, or is shown or
// hidden (a pose that only moves or turns the bones keeps it).
class DrawnTop {
public:
    // Looks at the armature's bones: true when one shows another picture than at the last look
    // (or was shown or hidden), and the margin is worked out again; cheap when nothing changed.
    bool lookAgain(platform::Armature& armature);
    // At the last look, in the armature's parent's points; none while it showed no picture.
    std::optional<float> clearAbove() const { return clear_; }

private:
    struct Look {
        const platform::BoneSprite* bone = nullptr;
        int picture = -2; // the picture it showed at the last look, -1 for none
    };
    struct Measured {
        std::size_t bone = 0;
        int picture = 0;
        float clear = 0; // in the picture's points
    };
    std::optional<float> measure(const platform::Armature& armature);
    float clearAtTop(std::size_t bone);

    platform::RefPtr<platform::Armature> armature_;
    std::vector<Look> looks_;
    std::vector<Measured> measured_;
    bool known_ = false;
    std::optional<float> clear_;
};
