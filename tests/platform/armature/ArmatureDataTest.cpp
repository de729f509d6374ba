/*
 * Loads armature descriptions through the shared ArmatureDataManager and checks what it keeps,
 * what it refuses and how often it logs. The inherited fixture writes hero.ExportJson into a
 * temporary resource root and empties the manager around each test, so no test sees another's
 * armatures. Where log lines are counted, a LogCapture is made just before the calls in question,
 * and repeating a call shows whether its outcome was remembered.
 */
#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Log.h"

using platform::ArmatureDataManager;

namespace {

using DescriptionTest = armature_fixture::ArmatureTest;

TEST_F(DescriptionTest, AddingAFileTwiceReadsItOnce) {
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    ASSERT_TRUE(manager.addArmatureFileInfo("data/imgs/hero.ExportJson"));
    auto first = manager.getArmatureData("hero");
    // The new content is not even JSON, so a second read would fail and log. Success, the same
    // data and an empty log together prove that the file was not parsed again.
    root.write("data/imgs/hero.ExportJson", "changed on disk, not read again");
    platform::LogCapture capture;
    EXPECT_TRUE(manager.addArmatureFileInfo("data/imgs/hero.ExportJson"));
    EXPECT_EQ(manager.getArmatureData("hero"), first);
    EXPECT_TRUE(capture.lines().empty());

    ASSERT_TRUE(manager.getArmatureData("spark"));
    // The parent name "body" has become index 0 in the bone list. The folder keeps its trailing
    // slash, so a picture name can be appended to it directly.
    EXPECT_EQ(first->movements.size(), 3u);
    EXPECT_EQ(first->bones[1].parent, 0);
    EXPECT_EQ(first->folder, "data/imgs/");
}

TEST_F(DescriptionTest, ArmaturesOfTheSameNameInAnotherFileKeepTheFirst) {
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    // This "hero" has one bone and the first has two, so the bone count below tells which of them
    // was kept.
    root.write("data/imgs/other.ExportJson",
               R"({"armatures":[{"name":"hero","bones":[{"name":"only"}]}]})");
    manager.addArmatureFileInfo("data/imgs/hero.ExportJson");
    platform::LogCapture capture;
    // A name clash does not make the file a failure: the call still succeeds, and the skipped
    // armature costs one log line.
    EXPECT_TRUE(manager.addArmatureFileInfo("data/imgs/other.ExportJson"));
    EXPECT_EQ(manager.getArmatureData("hero")->bones.size(), 2u);
    EXPECT_EQ(capture.lines().size(), 1u);
}

struct BadDescription {
    // Becomes part of the test's name, so it may hold just letters and digits and must differ
    // between cases.
    const char* label;
    const char* text;
    const char* logged;
};

// Joins the fixture, which supplies the resource root, with the parameter interface, which
// supplies GetParam(); TEST_P needs both from one class.
class BadDescriptionTest : public armature_fixture::ArmatureTest,
                           public ::testing::WithParamInterface<BadDescription> {};

// The same bad file is added twice but logged once, so a failure is remembered just as a success
// is.
TEST_P(BadDescriptionTest, IsRejectedWholeAndReportedOnce) {
    root.write("data/imgs/bad.ExportJson", GetParam().text);
    platform::LogCapture capture;
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    EXPECT_FALSE(manager.addArmatureFileInfo("data/imgs/bad.ExportJson"));
    EXPECT_FALSE(manager.addArmatureFileInfo("data/imgs/bad.ExportJson"));
    // An ASSERT, because the next check prints lines()[0], which must exist.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains(GetParam().logged)) << capture.lines()[0];
    EXPECT_TRUE(capture.contains("bad.ExportJson"));
    // The cases that get as far as naming an armature call it "x", so this lookup would find
    // anything left behind.
    EXPECT_EQ(manager.getArmatureData("x"), nullptr) << "nothing partial is kept";
}

// Each case carries one mistake, and its last string is the part of the message that identifies
// it. Key frames may run from 0 up to and including the length, so 5 is outside a length of 4. Key
// frames must also rise, so 1 after 3 fails. Picture numbers count from 0, so 2 is out of range
// for a bone with one picture. A parent has to come earlier in the bone list than its child.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptionTest,
    ::testing::Values(
        BadDescription{"NotJson", "{\"armatures\": [", "not JSON"},
        BadDescription{"NoArmatures", "{}", "\"armatures\" is missing"},
        BadDescription{"UnknownBone",
                       R"({"armatures":[{"name":"x","bones":[{"name":"a"}],
                          "movements":[{"name":"m","length":4,"bones":{"leg":[]}}]}]})",
                       "unknown bone \"leg\""},
        BadDescription{"KeysOutOfOrder",
                       R"({"armatures":[{"name":"x","bones":[{"name":"a"}],
                          "movements":[{"name":"m","length":4,"bones":{"a":[{"frame":3},{"frame":1}]}}]}]})",
                       "is not after frame 3"},
        BadDescription{"KeyBeyondLength",
                       R"({"armatures":[{"name":"x","bones":[{"name":"a"}],
                          "movements":[{"name":"m","length":4,"bones":{"a":[{"frame":5}]}}]}]})",
                       "outside 0..4"},
        BadDescription{
            "ParentListedLater",
            R"({"armatures":[{"name":"x","bones":[{"name":"a","parent":"b"},{"name":"b"}]}]})",
            "is not a bone listed before it"},
        BadDescription{
            "PictureOutOfRange",
            R"({"armatures":[{"name":"x","bones":[{"name":"a","pictures":["p.png"],"pose":{"picture":2}}]}]})",
            "is not one of the bone's pictures"},
        BadDescription{
            "ZeroLength",
            R"({"armatures":[{"name":"x","bones":[{"name":"a"}],"movements":[{"name":"m","length":0}]}]})",
            "\"length\" must be at least 1"},
        BadDescription{"StringForNumber",
                       R"({"armatures":[{"name":"x","bones":[{"name":"a","pose":{"x":"3"}}]}]})",
                       "\"x\" is not a number"},
        BadDescription{"DuplicateMovement",
                       R"({"armatures":[{"name":"x","bones":[{"name":"a"}],
                          "movements":[{"name":"m","length":1},{"name":"m","length":1}]}]})",
                       "a second movement named \"m\""}),
    [](const ::testing::TestParamInfo<BadDescription>& info) { return info.param.label; });

// A file that is absent is remembered as well: the second call fails again without a second line.
TEST_F(DescriptionTest, MissingFileIsReportedOnce) {
    platform::LogCapture capture;
    EXPECT_FALSE(ArmatureDataManager::shared().addArmatureFileInfo("data/imgs/none.ExportJson"));
    EXPECT_FALSE(ArmatureDataManager::shared().addArmatureFileInfo("data/imgs/none.ExportJson"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(DescriptionTest, MissingPictureIsSaidOnceAndTheBoneShowsNothing) {
    root.write(
        "data/imgs/ghost.ExportJson",
        R"({"armatures":[{"name":"ghost","bones":[{"name":"a","pictures":["ghost.png"]}]}]})");
    ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("data/imgs/ghost.ExportJson"));
    // Capturing starts after the load, so the line counted below comes from creating the
    // armatures.
    platform::LogCapture capture;
    platform::Armature* first = platform::Armature::create("ghost");
    platform::Armature* second = platform::Armature::create("ghost");
    // A missing picture does not stop creation; both armatures exist, and the two share one log
    // line.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("data/imgs/ghost.png"));
    // With no picture there is nothing to measure, so the size is zero.
    EXPECT_EQ(first->getContentSize(), platform::Size(0, 0));
}

} // namespace
