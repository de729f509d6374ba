#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

// The parsed form of an armature description (docs/armature-format.md), pure data.

// Easing codes, as the files name them and ArmatureAnimation::play takes them.
enum class TweenEasing : int { Linear = 0, In = 1, Out = 2, InOut = 3, Hold = 4 };
// p(t) for t in [0, 1]; an unknown code is linear.
float easeTween(int easing, float t);

struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    int picture = 0; // -1: none
    bool visible = true;

    // Numbers move by p from this pose to `to`; picture and visibility stay this pose's.
    BonePose interpolated(const BonePose& to, float p) const;
};

struct PictureData {
    std::string name; // as written
    Point anchor{0.5f, 0.5f};
};

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone, -1 for a root
    int z = 0;
    std::vector<PictureData> pictures;
    BonePose pose;
};

struct KeyframeData {
    int frame = 0;
    BonePose values; // fields the file leaves out are the bone's default pose
    int easing = -1; // -1: the movement's easing
};

struct MovementData {
    std::string name;
    float frameRate = 24;
    int length = 1;
    bool loop = false;
    int durationTo = 0;
    int durationTween = 1;
    int easing = int(TweenEasing::Linear);
    // Per bone index; an empty list leaves the bone in its default pose.
    std::vector<std::vector<KeyframeData>> boneKeys;

    // The bone's pose at frame position `frame` (0..length), with `movementEasing` for the keys
    // that name none.
    BonePose poseAt(int bone, float frame, int movementEasing, const BonePose& defaultPose) const;
};

struct ArmatureData {
    std::string name;
    std::string folder; // of the description file, for bare picture names
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    std::vector<int> drawOrder; // bone indices, back to front

    int boneIndex(std::string_view boneName) const;
    int movementIndex(std::string_view movementName) const;
};

// Reads one description file's text. On success fills `out` and answers true; otherwise sets
// `error` to the first problem and answers false (nothing partial is kept).
bool parseArmatureDescription(std::string_view json, const std::string& folder,
                              std::vector<ArmatureData>& out, std::string& error);

} // namespace platform
