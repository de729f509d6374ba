// The armature reader, and every pose of what it accepted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/armature/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    std::vector<platform::ArmatureData> armatures;
    std::string error;
    if (!platform::parseArmatureDescription(json, "data/imgs/", armatures, error)) {
        if (error.empty() || !armatures.empty()) {
            fuzz_support::fail("a refused description must say why and keep nothing");
        }
        return 0;
    }
    // The poses the animation would ask for: the first, a middle and the last frame, and one
    // beyond, of every bone in every movement (a bounded number of them).
    constexpr std::size_t kMostAsked = 64;
    for (const platform::ArmatureData& armature : armatures) {
        for (std::size_t m = 0; m < std::min(armature.movements.size(), kMostAsked); ++m) {
            const platform::MovementData& movement = armature.movements[m];
            for (std::size_t bone = 0; bone < std::min(armature.bones.size(), kMostAsked); ++bone) {
                for (float frame : {0.0f, float(movement.length) / 2, float(movement.length),
                                    float(movement.length) + 1}) {
                    movement.poseAt(int(bone), frame, movement.easing, platform::BonePose{});
                }
            }
        }
        armature.boneIndex("Layer1");
        armature.movementIndex("run");
    }
    return 0;
}
