/*
 * Damages the hero description in 3000 random ways and parses each result. A refused text must
 * come with an error message; an accepted one is sampled for every bone of every movement, at
 * frames inside and far outside its length. Nothing but the parser and the pose sampling is
 * involved, so no fixture, files or sprite frames are needed.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "platform/armature/ArmatureData.h"
#include "support/TextMutation.h"

namespace {

// JSON-significant characters for the mutants.
const std::string kSignificant = "{}[],:\"-.e0123456789 tfn\\";

TEST(ArmatureMutationTest, CorruptedDescriptionsNeverCrashTheReaderOrPoseSampling) {
    // The fixed seed and the standard's exact definition of this generator make every run use the
    // same sequence, so a failure can be repeated.
    std::minstd_rand random(20240601);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text =
            testing_support::corruptText(armature_fixture::heroDescription(), kSignificant, random);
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
                // Keys are stored by bone index, with an entry even for bones the movement does
                // not mention; poseAt() is called with that index below.
                ASSERT_EQ(movement.boneKeys.size(), armature.bones.size());
                for (std::size_t bone = 0; bone < armature.bones.size(); ++bone) {
                    // Before the start, on the first frame, between frames, in the middle, at the
                    // end and far past it.
                    for (float frame : {-1.0f, 0.0f, 0.5f, float(movement.length) / 2,
                                        float(movement.length), 1e9f}) {
                        platform::BonePose pose = movement.poseAt(int(bone), frame, movement.easing,
                                                                  armature.bones[bone].pose);
                        // -1 is the lowest value allowed. The upper limit is the picture count but
                        // at least 1, so a bone without pictures may still report 0.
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
