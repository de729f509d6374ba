/*
 * Steps the director a frame at a time and checks when its changes take effect and in what order.
 * Test scenes and frame observers append lines to one journal owned by the fixture, and scheduled
 * callbacks can write to it too, so a single comparison covers the order of entering, leaving,
 * destruction and ticks. Replacing or ending a scene only asks for the change; the next frame that
 * runs carries it out, so tests look at the state on both sides of a step. Further tests cover
 * time scaling, mapping between window pixels and the design area, and the defaults a reset
 * restores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/action/ActionManager.h"
#include "platform/action/MoveActions.h"
#include "platform/scene/Director.h"
#include "platform/scene/FrameObserver.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

using namespace platform;

namespace {

// Writes its life events to a journal it does not own. Each override writes before calling the
// base class, so a scene's line comes ahead of anything the base call sets off.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* scene = createWithInit<JournalScene>();
        // The journal is attached only after initialisation, and the overrides use it without a
        // null check, so none of them may run before this point.
        scene->journal_ = journal;
        scene->name_ = name;
        return scene;
    }
    // The destructor writes too, so the journal has to outlive the last reference to the scene,
    // including one held by the autorelease pool.
    ~JournalScene() override { journal_->push_back("destroyed " + name_); }
    void onEnter() override {
        journal_->push_back("enter " + name_);
        Scene::onEnter();
    }
    void onExit() override {
        journal_->push_back("exit " + name_);
        Scene::onExit();
    }
    void cleanup() override {
        journal_->push_back("cleanup " + name_);
        Scene::cleanup();
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class DirectorTest : public testing_support::DirectorFixture {
protected:
    Director* director = Director::getInstance();
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplacingTakesEffectAtTheNextFrameAndReleasesTheOldScene) {
    director->runWithScene(JournalScene::create(&journal, "A"));
    stepFrames(1);
    // Taken while A is alone, after a frame has run. The child added below is not in the count, so
    // the final comparison also proves that it was freed with A.
    const std::size_t withA = Ref::liveObjectCount();
    Node* timed = Node::create();
    director->getRunningScene()->addChild(timed);
    int ticks = 0;
    timed->schedule([&](float) { ++ticks; }, "tick");

    JournalScene* b = JournalScene::create(&journal, "B");
    director->replaceScene(b);
    // The replacement is only pending: A is still the running scene and the journal has not grown.
    EXPECT_NE(director->getRunningScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A"}));

    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    // A is destroyed before B enters because the earlier frame has already emptied the pool,
    // leaving the director's hold on A as the last one.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "cleanup A", "destroyed A",
                                                 "enter B"}));
    // The old scene's schedules stopped before its frame's tick.
    EXPECT_EQ(ticks, 0);
    // A and its child are gone; B took their place.
    EXPECT_EQ(Ref::liveObjectCount(), withA);
}

TEST_F(DirectorTest, TheLastReplacementOfAFrameWinsAndTheOtherNeverEnters) {
    director->runWithScene(JournalScene::create(&journal, "A"));
    director->replaceScene(JournalScene::create(&journal, "B"));
    director->replaceScene(JournalScene::create(&journal, "C"));
    stepFrames(1);
    // No frame has run since A was made, so the pool still holds it and it dies only in the drain
    // at the end, after C has entered. B was displaced before its turn and leaves nothing but its
    // destruction.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "cleanup A", "enter C",
                                                 "destroyed A", "destroyed B"}));
}

TEST_F(DirectorTest, ASecondRunWithSceneIsReportedAndActsAsAReplacement) {
    director->runWithScene(JournalScene::create(&journal, "A"));
    director->runWithScene(JournalScene::create(&journal, "B"));
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"runWithScene: a scene is already running, replace it"}));
    // The call was reported but not dropped: B waits for the next frame just as replaceScene would
    // have it. A is still in the pool, so its destruction is the last line.
    stepFrames(1);
    EXPECT_EQ(journal.back(), "destroyed A");
    EXPECT_EQ(journal[journal.size() - 2], "enter B");
}

TEST_F(DirectorTest, WhileStoppedAFrameStepsAndDrawsNothing) {
    Scene* scene = runEmptyScene();
    int updates = 0;
    // The fixture's address serves as the key of this scheduled update.
    director->getScheduler()->scheduleUpdate(this, 0, false, [&](float) { ++updates; });
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(1, Point(60, 0)));
    // A pending replacement is part of what must wait, so the old scene should still be running
    // after the ten stopped frames.
    director->replaceScene(JournalScene::create(&journal, "next"));

    director->stopAnimation();
    stepFrames(10);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(mover->getPositionX(), 0);
    EXPECT_EQ(renderer().totals().framesBegun, 0);
    EXPECT_EQ(director->getRunningScene(), scene);

    director->startAnimation();
    stepFrames(1);
    // One update and one drawn frame show that the ten stopped frames are not made up for after
    // the restart.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(renderer().totals().framesBegun, 1);
    // The scene being replaced is a plain one that keeps no journal, so only the entry of the new
    // scene appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter next"}));
    // Stopped frames are left out of the total as well.
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

// Notes both points of each frame in the journal, and lets a test act at them.
class FrameJournal : public FrameObserver {
public:
    FrameJournal(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    // Optional hook, called after the line is written, so the line appears even when the hook
    // removes this very observer.
    std::function<void()> onWillRun;
    void frameWillRun() override {
        journal_->push_back(name_ + " will run");
        if (onWillRun) {
            onWillRun();
        }
    }
    void frameDidRun() override { journal_->push_back(name_ + " did run"); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

TEST_F(DirectorTest, FrameObserversHearEachRunningFrameAroundItsWork) {
    director->runWithScene(JournalScene::create(&journal, "A"));
    FrameJournal first(&journal, "first");
    FrameJournal second(&journal, "second");
    director->addFrameObserver(&first);
    director->addFrameObserver(&second);
    // Adding an observer again changes nothing: it is still told once per point, in the place of
    // its first registration.
    director->addFrameObserver(&first);
    director->getScheduler()->scheduleUpdate(this, 0, false,
                                             [&](float) { journal.push_back("tick"); });
    director->replaceScene(JournalScene::create(&journal, "B"));
    // Drops A's entry line, so the comparison holds just the one frame.
    journal.clear();
    stepFrames(1);
    // The pool drains after the frame's end is told: the old scene dies last.
    EXPECT_EQ(journal, (std::vector<std::string>{"first will run", "second will run", "exit A",
                                                 "cleanup A", "enter B", "tick", "first did run",
                                                 "second did run", "destroyed A"}));

    // Stopped frames run nothing, so nobody hears of them.
    journal.clear();
    director->stopAnimation();
    stepFrames(3);
    EXPECT_TRUE(journal.empty());
    director->startAnimation();

    // An observer that goes while being told silences itself and, when it removes a later
    // one, that one too, from that point on.
    first.onWillRun = [&] {
        director->removeFrameObserver(&first);
        // The second observer comes later in the same round of calls, so it must not hear even
        // this frame. Both observers are locals, and removing them also keeps the director from
        // holding their addresses once the test returns.
        director->removeFrameObserver(&second);
    };
    journal.clear();
    stepFrames(2);
    // Two frames give two ticks but a single observer line: the first observer also misses the end
    // of the frame in which it removed itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"first will run", "tick", "tick"}));
}

TEST_F(DirectorTest, EndTakesTheSceneOffTheStageAtTheNextFrame) {
    director->runWithScene(JournalScene::create(&journal, "A"));
    director->end();
    // The ended state shows at once, while the scene stays on stage until the next frame.
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A"}));
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "cleanup A", "destroyed A"}));
    // The frame that takes the scene down draws nothing.
    EXPECT_EQ(renderer().totals().framesBegun, 0);
}

TEST_F(DirectorTest, TimeScaleZeroFreezesActionsAndTimersAndOneResumesThem) {
    Scene* scene = runEmptyScene();
    Node* node = Node::create();
    scene->addChild(node);
    // Sixty points in one second is one point a frame at normal speed, so positions below can be
    // read as frames of scaled time.
    node->runAction(MoveBy::create(1, Point(60, 0)));
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "half", 0.5f);
    std::vector<float> steps;
    director->getScheduler()->scheduleUpdate(this, 0, false,
                                             [&](float dt) { steps.push_back(dt); });

    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    director->getScheduler()->setTimeScale(0);
    stepFrames(120);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_EQ(fired, 0);
    // Scheduled updates are still called while time is frozen, 15 + 120 = 135 times, but with a
    // step of zero.
    EXPECT_EQ(steps.size(), 135u);
    EXPECT_EQ(steps.back(), 0.0f);

    director->getScheduler()->setTimeScale(1);
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // The timer counts scaled time only: 15 frames before the freeze and 15 after make its 0.5 s,
    // and the 120 between add nothing.
    EXPECT_EQ(fired, 1);

    // Double speed, as the battle's fast-forward does.
    director->getScheduler()->setTimeScale(2);
    // At double speed 15 frames are worth 30, which takes the move from 30 to its end at 60 and
    // completes the timer's second half second.
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(fired, 2);
}

// One window size with a point given in both systems: window pixels count down from the top left,
// design units count up from the bottom left. The name becomes part of the test's name, so it must
// be unique and free of spaces.
struct WindowCase {
    const char* name;
    Size frame;
    Point windowPixels;
    Point design;
};

class DirectorWindowTest : public DirectorTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DirectorWindowTest, ExactFitStretchesTheDesignAreaOverTheWholeWindow) {
    const WindowCase& c = GetParam();
    // The two axes scale independently. For the 480 x 800 window they are 480 / 960 = 0.5 and 800
    // / 640 = 1.25, so pixel (120, 200) becomes x = 120 / 0.5 = 240 and y = 640 - 200 / 1.25 =
    // 480.
    director->setFrameSize(c.frame.width, c.frame.height);
    EXPECT_EQ(director->getVisibleSize(), Size(960, 640));
    EXPECT_EQ(director->getWinSize(), Size(960, 640));
    EXPECT_EQ(director->getVisibleOrigin(), Point(0, 0));
    const Point design = director->convertToGL(c.windowPixels);
    EXPECT_NEAR(design.x, c.design.x, 1e-3);
    EXPECT_NEAR(design.y, c.design.y, 1e-3);
    // Converting back must return the starting pixel, which catches a scale or flip applied in one
    // direction only.
    const Point back = director->convertToUI(design);
    EXPECT_NEAR(back.x, c.windowPixels.x, 1e-3);
    EXPECT_NEAR(back.y, c.windowPixels.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DirectorWindowTest,
    ::testing::Values(WindowCase{"SameSizeTopLeft", {960, 640}, {0, 0}, {0, 640}},
                      WindowCase{"SameSizeBottomRight", {960, 640}, {960, 640}, {960, 0}},
                      WindowCase{"WideCentre", {1920, 1080}, {960, 540}, {480, 320}},
                      WindowCase{"WideCorner", {1920, 1080}, {1920, 0}, {960, 640}},
                      WindowCase{"SmallPortraitish", {480, 800}, {120, 200}, {240, 480}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(DirectorTest, SettingsAndTheirDefaultsAfterReset) {
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    // Each setting is moved off its default first, since a reset could not be told from no change
    // otherwise.
    director->setContentScaleFactor(2);
    director->setAnimationInterval(1.0 / 30.0);
    director->setDisplayStats(true);
    director->setFrameSize(1024, 768);
    director->getScheduler()->setTimeScale(0);
    director->end();
    // Ending alone keeps the settings; only the reset below puts them back.
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(director->getScaleX(), 1024.0f / 960.0f);
    EXPECT_FLOAT_EQ(director->getScaleY(), 768.0f / 640.0f);

    director->reset();
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getFrameSize(), Size(960, 640));
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_FALSE(director->isEnded());
    // After a reset the director has no renderer, so one has to be set again before anything is
    // drawn.
    EXPECT_EQ(director->getRenderer(), nullptr);
}

} // namespace
