/*
 * Follows the airstrike tool frame by frame, from the plane's pass through four volleys of bombs
 * to the layer's removal. Tests add the layer to a running battle, step an exact number of frames
 * and compare with the constants below; runVolleys does the stepping when the moment each bomb
 * goes off matters. The remaining tests look at the strike's effect on the battle: when enemies
 * die and pay, which touches get through and what a pause holds back. All timing is counted from
 * the use of the tool, so a frame stepped without being counted would shift the later checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Classes/battle/GameUILayer.h"
#include "Classes/tools/FullScreenKillLayer.h"
#include "ToolFixture.h"
#include "platform/armature/Armature.h"
#include "platform/core/RefPtr.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace tools_test {
namespace {

// Frames from the use of the tool: the plane lands at 1.5 s, the volleys go off at 1.6, 1.9,
// 2.4 and 3.1 s, and the layer goes with the last one.
constexpr int kPlaneLands = 90;
// At 60 frames a second 1.6 s is frame 96 and 3.1 s is frame 186. The layer's removal is expected
// in the frame of the last entry.
constexpr int kVolleyFrames[] = {96, 114, 144, 186};
// Same frame as the second volley, the one that kills.
constexpr int kDeathFrame = 114;
// Frames between an enemy's death and its leaving the list, two seconds.
constexpr int kDeathLasts = 120;

class AirstrikeTest : public ToolTest {
protected:
    // Runs frames until the layer has left the battle layer (at most `limit`), recording the
    // frame (counted from the use) in which each bomb was set off, by bomb.
    std::map<platform::Armature*, int> runVolleys(FullScreenKillLayer* layer, int& frame,
                                                  int& removedAt, int limit = 240) {
        std::map<platform::Armature*, int> setOff;
        removedAt = -1;
        // frame goes in and out: the caller passes the frames already run and gets the total back.
        // removedAt stays -1 if the limit is reached first.
        while (frame < limit && removedAt < 0) {
            stepFrames(1);
            ++frame;
            for (platform::Armature* bomb : bombsOf(layer)) {
                // A bomb counts as set off in the first frame it is seen visible; later frames
                // must not overwrite that.
                if (bomb->isVisible() && !setOff.count(bomb)) {
                    setOff[bomb] = frame;
                    EXPECT_EQ(bomb->getAnimation()->getCurrentMovementID(), "boobfiy");
                }
            }
            // Looked at after the bombs, so those of the last volley are recorded even though the
            // layer leaves in the same frame. Callers keep the layer in a RefPtr, which lets it be
            // read once it has no parent.
            if (!layer->getParent()) {
                removedAt = frame;
            }
        }
        return setOff;
    }

    Point startButtonOnScreen() const {
        // The button's position is relative to its parent, so the parent does the conversion to
        // the point a touch needs.
        platform::MenuItem* button = hud()->getStartButton();
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }
};

TEST_F(AirstrikeTest, OnePlanePassThenFourVolleysOfFourOrFiveBombsThenTheLayerGoes) {
    startBattle();
    // Bomb counts may differ from use to use within the allowed range, so the whole sequence is
    // checked three times. Clearing the audio each round keeps the sound counts per use.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE("use " + std::to_string(use + 1));
        audio().clear();
        platform::RefPtr<FullScreenKillLayer> layer(addAirstrike());
        EXPECT_EQ(layer->getZOrder(), kToolZOrder);
        platform::Sprite* plane = layer->getPlane();
        ASSERT_EQ(plane->getParent(), layer.get());
        EXPECT_EQ(plane->getPosition(), Point(1440, 320));
        EXPECT_EQ(effectCount(FullScreenKillLayer::kPlaneSound), 1);

        int frame = 0;
        // Stops one frame short of the landing: the plane must still be visible and no bomb laid
        // out. The single step after it must change both.
        stepFrames(kPlaneLands - 1);
        frame += kPlaneLands - 1;
        EXPECT_TRUE(plane->isVisible());
        EXPECT_GT(plane->getPositionX(), -192);
        EXPECT_TRUE(bombsOf(layer.get()).empty());
        stepFrames(1);
        ++frame;
        EXPECT_EQ(plane->getPosition(), Point(-192, 320));
        EXPECT_FALSE(plane->isVisible());

        // Every bomb is laid out when the plane has passed, hidden and idle until its turn.
        std::vector<platform::Armature*> bombs = bombsOf(layer.get());
        // Four volleys of four or five bombs give 16 to 20.
        ASSERT_GE(bombs.size(), 16u);
        ASSERT_LE(bombs.size(), 20u);
        for (platform::Armature* bomb : bombs) {
            EXPECT_FALSE(bomb->isVisible());
            EXPECT_TRUE(bomb->getAnimation()->getCurrentMovementID().empty());
            // Tenths 1 to 8 of the screen on both axes.
            float tenthX = bomb->getPositionX() / 96;
            float tenthY = bomb->getPositionY() / 64;
            // 96 and 64 are a tenth of a 960 by 640 screen, so x = 288 gives 3. Being close to a
            // whole number is checked before the rounded value is tested for its range.
            EXPECT_NEAR(tenthX, std::round(tenthX), 1e-4);
            EXPECT_NEAR(tenthY, std::round(tenthY), 1e-4);
            EXPECT_GE(std::round(tenthX), 1);
            EXPECT_LE(std::round(tenthX), 8);
            EXPECT_GE(std::round(tenthY), 1);
            EXPECT_LE(std::round(tenthY), 8);
        }

        int removedAt = -1;
        std::map<platform::Armature*, int> setOff = runVolleys(layer.get(), frame, removedAt);
        EXPECT_EQ(removedAt, kVolleyFrames[3]);
        // Equal sizes also mean that the lookups by bomb below find a recorded frame instead of
        // inserting a zero.
        ASSERT_EQ(setOff.size(), bombs.size()) << "every bomb goes off, the last volley too";
        // The volleys follow the order the bombs were laid out in.
        std::vector<int> volleySizes;
        int lastFrame = 0;
        for (platform::Armature* bomb : bombs) {
            int at = setOff[bomb];
            ASSERT_GE(at, lastFrame);
            // A change of frame opens a new volley. With lastFrame at 0 the first bomb opens the
            // first one, whose frame is then compared with entry 0, and so on.
            if (at != lastFrame) {
                volleySizes.push_back(0);
                lastFrame = at;
                EXPECT_EQ(at, kVolleyFrames[volleySizes.size() - 1]);
            }
            ++volleySizes.back();
        }
        ASSERT_EQ(volleySizes.size(), 4u);
        for (int size : volleySizes) {
            EXPECT_TRUE(size == 4 || size == 5) << size << " bombs in a volley";
        }
        EXPECT_EQ(effectCount(FullScreenKillLayer::kBombSound), int(bombs.size()));
        EXPECT_EQ(effectCount(FullScreenKillLayer::kPlaneSound), 1);
    }
}

TEST_F(AirstrikeTest, TheSecondVolleyKillsTheWholeWaveAndEachEnemyLeavesOnce) {
    startBattle("1-3-0|1-1-0");
    game()->attack(1);
    // References are held because enemies leave the battle's list during the test and are still
    // questioned afterwards.
    std::vector<platform::RefPtr<EnemyEntity>> wave;
    for (EnemyEntity* enemy : enemies()) {
        wave.emplace_back(enemy);
    }
    ASSERT_EQ(wave.size(), 3u);
    addAirstrike();

    // The first enemy is already dying when the bombs fall; the other two still wait to enter.
    stepFrames(100);
    // Frame 100 lies after the first volley at 96 and before the second at 114, so this death is
    // not the strike's doing.
    ASSERT_TRUE(wave[0]->getisBeginMove());
    wave[0]->die();
    // Brings the count to 113, one frame before the second volley. The two untouched enemies must
    // still be collidable there, which shows that the first volley killed nobody.
    stepFrames(kDeathFrame - 101);
    EXPECT_FALSE(wave[0]->getIsCollision());
    EXPECT_TRUE(wave[1]->getIsCollision());
    EXPECT_TRUE(wave[2]->getIsCollision());
    stepFrames(1);
    for (const auto& enemy : wave) {
        EXPECT_FALSE(enemy->getIsCollision()) << "all die with the second volley";
    }
    // Enemies that have not begun to move are killed too, so waiting to enter is no protection.
    EXPECT_FALSE(wave[1]->getisBeginMove());
    EXPECT_FALSE(wave[2]->getisBeginMove());

    // The list is followed frame by frame: each enemy leaves it once, when its last death is
    // over, and pays once.
    std::map<EnemyEntity*, int> leftAt;
    // Holds the enemies not yet seen to leave. One that is listed but no longer in this set has
    // come back, which the loop reports.
    std::set<EnemyEntity*> inList;
    for (const auto& enemy : wave) {
        inList.insert(enemy.get());
    }
    // Runs ten frames past the expected departure, so a late return to the list would still be
    // noticed.
    for (int frame = kDeathFrame + 1; frame <= kDeathFrame + kDeathLasts + 10; ++frame) {
        stepFrames(1);
        std::vector<EnemyEntity*> now = enemies();
        for (const auto& enemy : wave) {
            bool listed = std::find(now.begin(), now.end(), enemy.get()) != now.end();
            if (!listed && inList.count(enemy.get())) {
                inList.erase(enemy.get());
                EXPECT_EQ(leftAt.count(enemy.get()), 0u);
                leftAt[enemy.get()] = frame;
            }
            EXPECT_FALSE(listed && !inList.count(enemy.get())) << "back in the list";
        }
    }
    for (const auto& enemy : wave) {
        // Holds for the first enemy as well: it died at frame 100, but the strike hits it again at
        // 114, so it leaves at 234 and not at 220.
        EXPECT_EQ(leftAt[enemy.get()], kDeathFrame + kDeathLasts);
    }
    // The first enemy died twice but adds its 10 only once, so 200 becomes 230.
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200 + 3 * 10);

    // The next wave came once, after the strike, and the strike left it alone.
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 2);
    std::vector<EnemyEntity*> next = enemies();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(next[0]->getIsCollision());
}

TEST_F(AirstrikeTest, WithoutAWaveItKillsNothingAndStillFlies) {
    startBattle();
    platform::RefPtr<FullScreenKillLayer> layer(addAirstrike());
    int frame = 0;
    int removedAt = -1;
    std::map<platform::Armature*, int> setOff = runVolleys(layer.get(), frame, removedAt);
    EXPECT_EQ(removedAt, kVolleyFrames[3]);
    EXPECT_GE(setOff.size(), 16u);
    EXPECT_TRUE(enemies().empty());
    // With no wave to kill, the strike must not move the battle on to the next wave or pay
    // anything.
    EXPECT_EQ(mapLayer()->getCurrAttackNum(), 1);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 200);
}

TEST_F(AirstrikeTest, SwallowsEveryTouchWhileItRuns) {
    startBattle();
    addAirstrike();
    stepFrames(1);
    // Taken with the strike already running, as the reference for both drags below.
    const Point mapAt = map()->getPosition();

    tap(startButtonOnScreen());
    press(Point(600, 300));
    moveTo(Point(400, 280));
    release(Point(400, 280));
    stepFrames(1);
    EXPECT_TRUE(hud()->getStartButton()->isVisible());
    EXPECT_TRUE(enemies().empty()) << "no wave was started";
    EXPECT_EQ(map()->getPosition(), mapAt) << "the map was not dragged";

    // Once the layer is gone the same touches work.
    stepFrames(kVolleyFrames[3]);
    ASSERT_EQ(toolLayer<FullScreenKillLayer>(), nullptr);
    // Repeats the drag and the tap from above. Without this half, touches that never worked at all
    // would pass as swallowed.
    press(Point(600, 300));
    moveTo(Point(400, 280));
    release(Point(400, 280));
    stepFrames(1);
    EXPECT_NE(map()->getPosition(), mapAt);
    tap(startButtonOnScreen());
    stepFrames(1);
    EXPECT_FALSE(hud()->getStartButton()->isVisible());
    EXPECT_FALSE(enemies().empty());
}

TEST_F(AirstrikeTest, PausingTheBattleFreezesThePlaneAndTheVolleys) {
    startBattle("1-2-0");
    game()->attack(1);
    platform::RefPtr<FullScreenKillLayer> layer(addAirstrike());
    stepFrames(30);
    const Point planeAt = layer->getPlane()->getPosition();
    game()->setGamePause(true);
    // More than three times the 186 frames of a whole strike, so anything still running under the
    // pause would show.
    stepFrames(600);
    EXPECT_EQ(layer->getPlane()->getPosition(), planeAt);
    EXPECT_TRUE(bombsOf(layer.get()).empty());
    EXPECT_NE(layer->getParent(), nullptr);
    for (EnemyEntity* enemy : enemies()) {
        EXPECT_TRUE(enemy->getIsCollision());
    }

    // Resumed, it goes on where it stopped.
    game()->setGamePause(false);
    // Continues from the 30 frames run before the pause; the 600 paused ones are left out, and the
    // volleys must still fall on their usual frames.
    int frame = 30;
    int removedAt = -1;
    std::map<platform::Armature*, int> setOff = runVolleys(layer.get(), frame, removedAt);
    EXPECT_EQ(removedAt, kVolleyFrames[3]);
    // Collapses the bombs to the distinct frames they went off in, which must be exactly the four
    // volley frames.
    std::set<int> volleys;
    for (const auto& [bomb, at] : setOff) {
        volleys.insert(at);
    }
    EXPECT_EQ(volleys, std::set<int>(std::begin(kVolleyFrames), std::end(kVolleyFrames)));
    // The run ends at frame 186, before the dead leave the list at 234, so they are still there to
    // be checked.
    for (EnemyEntity* enemy : enemies()) {
        EXPECT_FALSE(enemy->getIsCollision());
    }
}

} // namespace
} // namespace tools_test
