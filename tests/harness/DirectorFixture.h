#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "support/TempDir.h"

namespace platform {
class Scene;
}

namespace testing_support {

// The base of every test that needs the director: it boots the director headless (a counting
// renderer that draws nothing, a 960 x 640 window over the 960 x 640 design area, frames of
// 1/60 s, a fresh temporary save folder, the log captured) and resets all of it after the
// test, so tests never see each other's scenes, schedules, actions or touch handlers.
//
// Touches are given in design points (y up) and go in through the director's touch
// dispatcher as window pixels, the way the window shell sends them.
class DirectorFixture : public ::testing::Test {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;

protected:
    DirectorFixture();
    ~DirectorFixture() override;
    void SetUp() override;
    void TearDown() override;

    // A new, empty scene put on stage at once (runWithScene).
    platform::Scene* runEmptyScene();

    // Frames at the fixed step. stepSeconds runs the frames that fit in the time (rounding a
    // remainder below a thousandth of a frame away).
    void stepFrames(int frames);
    void stepSeconds(double seconds);

    // One finger (id 0 unless given).
    void press(platform::Point design, int id = 0);
    void moveTo(platform::Point design, int id = 0);
    void release(platform::Point design, int id = 0);
    void cancel(platform::Point design, int id = 0);
    // Press and release at the same point.
    void tap(platform::Point design, int id = 0);
    // Two fingers in one event each time (ids 0 and 1).
    void pressTwo(platform::Point first, platform::Point second);
    void moveTwo(platform::Point first, platform::Point second);
    void releaseTwo(platform::Point first, platform::Point second);
    // The phone's back key.
    void pressBack();

    // What the engine logged during the test.
    platform::LogCapture& capturedLog() { return *log_; }
    platform::HeadlessRenderer& renderer() { return renderer_; }
    const TempDir& saveFolder() const { return saveFolder_; }

private:
    std::vector<platform::Point> toPixels(const std::vector<platform::Point>& design) const;

    TempDir saveFolder_;
    std::optional<platform::LogCapture> log_;
    platform::HeadlessRenderer renderer_;
};

} // namespace testing_support
