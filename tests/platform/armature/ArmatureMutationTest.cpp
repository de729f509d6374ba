#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "platform/armature/ArmatureData.h"

namespace {

// Deterministic damage to a good file: a byte changed, dropped or doubled, a JSON-significant
// character put in, the text cut short, or a slice repeated.
std::string corrupt(const std::string& good, std::minstd_rand& random) {
    static const std::string significant = "{}[],:\"-.e0123456789 tfn\\";
    std::string text = good;
    auto at = [&](std::size_t size) {
        return std::size_t(random() % std::max<std::size_t>(size, 1));
    };
    int edits = 1 + int(random() % 3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t pos = at(text.size());
        switch (random() % 6) {
        case 0:
            text[pos] = char(random() % 256);
            break;
        case 1:
            text.erase(pos, 1 + at(8));
            break;
        case 2:
            text.insert(pos, 1, significant[at(significant.size())]);
            break;
        case 3:
            text.resize(pos);
            break;
        case 4:
            text.insert(pos, text.substr(at(text.size()), at(64)));
            break;
        default:
            text.insert(pos, 1, text[pos]);
            break;
        }
    }
    return text;
}

TEST(ArmatureMutationTest, CorruptedDescriptionsNeverCrashTheReaderOrPoseSampling) {
    std::minstd_rand random(20240601);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = corrupt(armature_fixture::heroDescription(), random);
        std::vector<platform::ArmatureData> armatures;
        std::string error;
        if (!platform::parseArmatureDescription(text, "data/imgs/", armatures, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        // Whatever was accepted must be safe to sample everywhere.
        for (const platform::ArmatureData& armature : armatures) {
            ASSERT_EQ(armature.drawOrder.size(), armature.bones.size());
            for (const platform::MovementData& movement : armature.movements) {
                ASSERT_EQ(movement.boneKeys.size(), armature.bones.size());
                for (std::size_t bone = 0; bone < armature.bones.size(); ++bone) {
                    for (float frame : {-1.0f, 0.0f, 0.5f, float(movement.length) / 2,
                                        float(movement.length), 1e9f}) {
                        platform::BonePose pose = movement.poseAt(int(bone), frame, movement.easing,
                                                                  armature.bones[bone].pose);
                        ASSERT_GE(pose.picture, -1);
                        ASSERT_LT(pose.picture, int(std::max<std::size_t>(
                                                    armature.bones[bone].pictures.size(), 1)));
                    }
                }
            }
        }
    }
    // Some corruptions (a changed digit, say) still make a valid file.
    EXPECT_GT(accepted, 0);
}

} // namespace
