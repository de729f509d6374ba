/*
 * Follows enemies along their paths frame by frame. launch() writes a definition, hides and
 * revives the enemy and starts moveTo(); the tests then step the director and compare position,
 * visibility, facing and the arrival event, code 2, with times worked out beforehand. A path of n
 * points takes n steps, because the first step leads to the first point. Each step lasts the
 * definition's speed in seconds, and the delay comes before them all. framesFor() turns these
 * times into frame counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "EnemyFixture.h"
#include "platform/armature/Armature.h"
#include "platform/core/PointArray.h"

using platform::Point;

namespace enemy_test {
namespace {

class EnemyWalkTest : public EnemyTest {
protected:
    // Launched the way the battle launches a wave's enemy.
    EnemyEntity* launch(const char* speed, platform::PointArray* path, float delay) {
        writeEnemyData(1, EnemyKind{.speed = speed});
        EnemyEntity* enemy = addEnemy(1);
        // Hidden by hand here; the walk started by moveTo() shows the enemy once its delay is
        // over.
        enemy->setIsVisiable(false);
        enemy->relive();
        enemy->moveTo(path, 1, delay);
        return enemy;
    }
};

// Points 50 apart at y = 300, starting at x = 100, so five of them end at x = 300.
platform::PointArray* straightPath(int points) {
    platform::PointArray* path = platform::PointArray::create();
    for (int i = 0; i < points; ++i) {
        path->addPoint(Point(100 + 50.0f * i, 300));
    }
    return path;
}

// Hidden for the delay one step back from the first point, then one path step per "Speed"
// seconds; the game speed scales the whole chain, the delay included, even when it changes
// on the way.
TEST_F(EnemyWalkTest, HiddenForItsDelayThenOneStepPerSpeedSecondsScaledByGameSpeed) {
    struct Case {
        int points;
        const char* speed;
        float delay;
        float gameSpeed;
        double fastFrom; // seconds after launch when the game speed becomes 2; < 0: never
        // This and arrivesAt are seconds of stepped time, with the game speed already worked in.
        double visibleAt;
        double arrivesAt;
        // The waiting place is the first point less the first stretch: 100 - 50 = 50.
        Point hiddenAt;
    } cases[] = {
        {10, "2", 1.5f, 1, -1, 1.5, 21.5, Point(50, 300)},
        {10, "2", 3.0f, 2, -1, 1.5, 11.5, Point(50, 300)},
        {1, "2", 1.0f, 1, -1, 1.0, 3.0, Point(100, 300)}, // one point: no step back
        {4, "1", 1.0f, 1, 2.0, 1.0, 3.5, Point(50, 300)},
    };
    // Ten steps of 2 s after a 1.5 s delay end at 21.5 s. At game speed 2, a 3 s delay and 20 s of
    // walking take 23 / 2 = 11.5 s. In the last case 5 s are due: 2 s pass at normal speed and the
    // other 3 s take 1.5 s, which makes 3.5 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, delay " + std::to_string(c.delay));
        platform::PointArray* path = straightPath(c.points);
        EnemyEntity* enemy = launch(c.speed, path, c.delay);
        EXPECT_EQ(enemy->getpathArray(), path);
        enemy->setSpeed(c.gameSpeed);
        EXPECT_EQ(enemy->getArmature()->getAnimation()->getSpeedScale(), c.gameSpeed);
        // Drops the events of the case before and anything reported while launching, so that
        // exactly one arrival can be expected below.
        events().events.clear();

        const std::uint64_t start = framesRun();
        const int visibleFrame = framesFor(c.visibleAt);
        const int arriveFrame = framesFor(c.arrivesAt);
        // The three frames after the arrival would show a second arrival event or a late change of
        // visibility.
        for (int frame = 1; frame <= arriveFrame + 3; ++frame) {
            // At this point frame - 1 frames have run, so the speed changes exactly at fastFrom,
            // ahead of the next frame.
            if (c.fastFrom >= 0 && frame - 1 == framesFor(c.fastFrom)) {
                enemy->setSpeed(2);
            }
            stepFrames(1);
            // The frame that completes the delay already counts as shown.
            const bool shouldShow = frame >= visibleFrame;
            ASSERT_EQ(enemy->getIsVisiable(), shouldShow) << "frame " << frame;
            ASSERT_EQ(enemy->getisBeginMove(), shouldShow) << "frame " << frame;
            ASSERT_EQ(enemy->getHealthBar()->isVisible(), shouldShow) << "frame " << frame;
            if (!shouldShow) {
                ASSERT_EQ(enemy->getPosition(), c.hiddenAt) << "frame " << frame;
            }
        }
        const std::vector<EventLog::Event> arrived = events().withCode(2);
        ASSERT_EQ(arrived.size(), 1u);
        // An event's stamp includes the frame it happened in, so the difference is the number of
        // frames stepped until arrival.
        EXPECT_EQ(arrived[0].frame - start, std::uint64_t(arriveFrame));
        EXPECT_EQ(arrived[0].sender, enemy);
        EXPECT_EQ(enemy->getPosition(), path->points().back());
        EXPECT_TRUE(events().withCode(1).empty());
        EXPECT_TRUE(events().withCode(3).empty());
        enemy->removeFromParent();
    }
}

TEST_F(EnemyWalkTest, EveryStepTakesTheSameTimeWhateverItsLength) {
    // The walk starts at (0, 300), 100 before the first point. After the delay the steps end at
    // 1.5, 2.5 and 3.5 s, so at 3.0 s the last one is halfway, at y = 500, although it is four
    // times as long as the others.
    EnemyEntity* enemy =
        launch("1", pathOf({Point(100, 300), Point(200, 300), Point(200, 700)}), 0.5f);
    const struct {
        double at;
        Point position;
    } samples[] = {
        {0.5, Point(0, 300)},   {1.0, Point(50, 300)},  {1.5, Point(100, 300)},
        {2.0, Point(150, 300)}, {3.0, Point(200, 500)}, {3.5, Point(200, 700)},
    };
    double elapsed = 0;
    for (const auto& sample : samples) {
        // Steps only the time since the sample before, so the samples must be in rising order.
        stepFrames(framesFor(sample.at - elapsed));
        elapsed = sample.at;
        EXPECT_NEAR(enemy->getPosition().x, sample.position.x, 0.01) << sample.at;
        EXPECT_NEAR(enemy->getPosition().y, sample.position.y, 0.01) << sample.at;
    }
}

// Mirrored (scale x -1) faces right. The first step faces towards the path's end; then each
// step faces the way it goes, and a vertical step keeps the facing.
TEST_F(EnemyWalkTest, FacingFollowsTheStepsAndVerticalStepsKeepIt) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<float> scaleX; // during each step
    } cases[] = {
        {"down then right", {Point(100, 500), Point(100, 400), Point(300, 400)}, {-1, -1, -1}},
        {"down then left", {Point(300, 500), Point(300, 400), Point(100, 400)}, {1, 1, 1}},
        {"right, down, far left",
         {Point(100, 500), Point(200, 500), Point(200, 400), Point(-100, 400)},
         {1, -1, -1, 1}},
        {"ends straight below its start",
         {Point(100, 500), Point(200, 500), Point(100, 300)},
         {-1, -1, 1}},
        {"left then right", {Point(300, 400), Point(200, 400), Point(500, 400)}, {-1, 1, -1}},
    };
    // In "right, down, far left" the first step faces left although it goes right, because the
    // path ends at x = -100, left of its start at 100; the second step then turns the creature
    // right. When the end is straight below the start, the first step faces right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PointArray* path = platform::PointArray::create();
        for (const Point& point : c.points) {
            path->addPoint(point);
        }
        EnemyEntity* enemy = launch("1", path, 0.5f);
        // Uses up the delay. From here each step lasts one second, and the loop reads the facing
        // in the middle of it, away from the turns at both ends.
        stepFrames(framesFor(0.5));
        std::vector<float> seen;
        for (std::size_t step = 0; step < c.points.size(); ++step) {
            stepFrames(framesFor(0.5));
            seen.push_back(enemy->getArmature()->getScaleX());
            stepFrames(framesFor(0.5));
        }
        EXPECT_EQ(seen, c.scaleX);
        // Mirroring must touch the x scale only, or the creature would stand on its head.
        EXPECT_EQ(enemy->getArmature()->getScaleY(), 1.0f);
        enemy->removeFromParent();
    }
}

TEST_F(EnemyWalkTest, EmptyPathIsReportedAndNothingWalks) {
    writeEnemyData(1, EnemyKind{});
    EnemyEntity* enemy = addEnemy(1);
    // An empty path and a null one are refused alike, with one report each.
    enemy->moveTo(platform::PointArray::create(), 1, 0);
    enemy->moveTo(nullptr, 1, 0);
    stepFrames(5);
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"path must > 0", "path must > 0"}));
    // The walk runs as an action on the armature, so a count of 0 there means that none was
    // started.
    EXPECT_EQ(enemy->getArmature()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(enemy->getisBeginMove());
}

TEST_F(EnemyWalkTest, ADefinitionWithoutSpeedWalksThePathAtOnceAfterItsDelay) {
    // With an empty speed the steps take no time, leaving only the delay.
    writeEnemyData(1, EnemyKind{.speed = ""});
    EnemyEntity* enemy = addEnemy(1);
    const std::uint64_t start = framesRun();
    enemy->moveTo(straightPath(5), 1, 1.0f);
    // Runs two frames past the delay, while the arrival may come at most one frame after it.
    stepFrames(framesFor(1.0) + 2);
    const std::vector<EventLog::Event> arrived = events().withCode(2);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_LE(arrived[0].frame - start, std::uint64_t(framesFor(1.0) + 1));
    EXPECT_EQ(enemy->getPosition(), Point(300, 300));
}

} // namespace
} // namespace enemy_test
