#include <gtest/gtest.h>

#include "Classes/ui/KoUIController.h"
#include "harness/DirectorFixture.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

// A 2000 x 1000 map under the 960 x 640 window, as on the battle screen.
class KoUIControllerTest : public testing_support::DirectorFixture {
protected:
    KoUIController* controllerFor(platform::Size mapSize, float zoomIn, float zoomOut) {
        platform::Scene* scene = runEmptyScene();
        map_ = platform::Node::create();
        map_->setContentSize(mapSize);
        scene->addChild(map_);
        KoUIController* controller = KoUIController::controllerWithNode(map_);
        controller->setScreenRect(platform::Rect(0, 0, 960, 640));
        controller->setZoomIn(zoomIn);
        controller->setZoomOut(zoomOut);
        scene->addChild(controller);
        return controller;
    }
    void drag(Point from, Point to) {
        press(from);
        moveTo(to);
    }

    platform::Node* map_ = nullptr;
};

} // namespace

TEST_F(KoUIControllerTest, DragFollowsTheFingerWithinTheMapsEdges) {
    controllerFor({2000, 1000}, 2, 1);
    drag({500, 300}, {400, 250});
    EXPECT_EQ(map_->getPosition(), Point(-100, -50));
    moveTo({900, 600}); // far right and up: the lower-left corner stops at the window's
    EXPECT_EQ(map_->getPosition(), Point(0, 0));
    moveTo({-2000, -2000}); // far left and down: the upper-right corner stops at the window's
    EXPECT_EQ(map_->getPosition(), Point(960 - 2000, 640 - 1000));
}

TEST_F(KoUIControllerTest, MapTheSizeOfTheWindowCannotMove) {
    controllerFor({960, 640}, 1, 1);
    drag({500, 300}, {300, 100});
    release({300, 100});
    stepSeconds(0.5);
    EXPECT_EQ(map_->getPosition(), Point(0, 0));
}

TEST_F(KoUIControllerTest, FlingCarriesOnSevenTimesTheLastStep) {
    controllerFor({2000, 1000}, 2, 1);
    drag({500, 300}, {300, 300});
    moveTo({290, 300});
    moveTo({300, 300}); // last step: 10 points to the right
    release({300, 300});
    EXPECT_EQ(map_->getPosition(), Point(-200, 0));
    stepSeconds(0.3);
    EXPECT_NEAR(map_->getPositionX(), -130, 0.01);
}

TEST_F(KoUIControllerTest, TouchDuringAFlingStopsItWhereItIs) {
    controllerFor({2000, 1000}, 2, 1);
    drag({500, 300}, {300, 300});
    moveTo({250, 300});
    release({250, 300});
    stepFrames(6);
    float stoppedAt = map_->getPositionX();
    press({100, 100});
    stepSeconds(0.5);
    EXPECT_EQ(map_->getPositionX(), stoppedAt);
    // Between where the finger left (-250) and where the fling was going (-250 - 7 x 50).
    EXPECT_LT(stoppedAt, -250.0f);
    EXPECT_GT(stoppedAt, -600.0f);
}

TEST_F(KoUIControllerTest, PinchScalesBetweenTheLimits) {
    controllerFor({2000, 1000}, 2, 1);
    pressTwo({400, 300}, {500, 300});
    moveTwo({399, 300}, {501, 300}); // 2 points apart more: too little
    EXPECT_EQ(map_->getScale(), 1.0f);
    moveTwo({350, 300}, {550, 300}); // 100 points more than at the start
    EXPECT_NEAR(map_->getScale(), 1.18f, 1e-5);
    moveTwo({0, 300}, {900, 300}); // far beyond: held at the largest scale
    EXPECT_EQ(map_->getScale(), 2.0f);
}

TEST_F(KoUIControllerTest, ZoomingOutAtTheTopRightEdgeKeepsTheWindowCovered) {
    KoUIController* controller = controllerFor({2000, 1000}, 2, 1);
    map_->setScale(1.5f);
    controller->mapMoveTo(Point(-5000, -5000)); // the map's top-right at the window's
    ASSERT_EQ(map_->getPosition(), Point(960 - 3000, 640 - 1500));
    pressTwo({300, 300}, {600, 300});
    moveTwo({350, 300}, {550, 300}); // fingers 100 points closer
    float scale = map_->getScale();
    EXPECT_LT(scale, 1.5f);
    EXPECT_NEAR(map_->getPositionX(), 960 - 2000 * scale, 0.01);
    EXPECT_NEAR(map_->getPositionY(), 640 - 1000 * scale, 0.01);
}

TEST_F(KoUIControllerTest, AWheelNotchZoomsAboutTheCursorWithinTheLimits) {
    KoUIController* controller = controllerFor({2000, 1000}, 2, 1);
    controller->mapMoveTo(Point(-400, -200));
    const Point cursor(600, 300);
    const Point under = map_->convertToNodeSpace(cursor);
    controller->zoomed(cursor, 1.1f);
    EXPECT_FLOAT_EQ(map_->getScale(), 1.1f);
    const Point stays = map_->convertToWorldSpace(under);
    EXPECT_NEAR(stays.x, cursor.x, 0.01);
    EXPECT_NEAR(stays.y, cursor.y, 0.01);
    // From 1x to 2x is about seven notches, and the scale stops at the largest.
    int notches = 1;
    while (map_->getScale() < 2.0f && notches < 20) {
        controller->zoomed(cursor, 1.1f);
        ++notches;
    }
    EXPECT_EQ(notches, 8);
    EXPECT_EQ(map_->getScale(), 2.0f);
    // Back out to the smallest: the window stays covered at every step.
    for (int i = 0; i < 10; ++i) {
        controller->zoomed(Point(900, 600), 1 / 1.1f);
        EXPECT_LE(map_->getPositionX(), 0.0f);
        EXPECT_GE(map_->getPositionX() + 2000 * map_->getScale(), 960.0f - 0.01f);
        EXPECT_GE(map_->getPositionY() + 1000 * map_->getScale(), 640.0f - 0.01f);
    }
    EXPECT_EQ(map_->getScale(), 1.0f);
}

TEST_F(KoUIControllerTest, WorldMapLimitsNeverZoom) {
    controllerFor({2000, 1000}, 1, 1);
    pressTwo({400, 300}, {500, 300});
    moveTwo({100, 300}, {800, 300});
    EXPECT_EQ(map_->getScale(), 1.0f);
    moveTwo({440, 300}, {460, 300});
    EXPECT_EQ(map_->getScale(), 1.0f);
}

TEST_F(KoUIControllerTest, ScreenToCentresAPointWithinTheBounds) {
    KoUIController* controller = controllerFor({2000, 1000}, 2, 1);
    controller->screenTo(Point(1000, 500));
    EXPECT_EQ(map_->getPosition(), Point(-520, -180));
    controller->screenTo(Point(10, 10)); // near the corner: the bounds move it less
    EXPECT_EQ(map_->getPosition(), Point(0, 0));
}
