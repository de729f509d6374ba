#include <gtest/gtest.h>

#include "platform/app/ShellWindow.h"
#include "platform/app/WindowPlacement.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"
#include "support/TempDir.h"

using platform::WindowPlacement;
using Box = WindowPlacement::Box;

namespace {

class WindowPlacementTest : public testing::Test {
protected:
    void SetUp() override {
        platform::FileUtils::shared().setWritablePath(dir.folder());
        platform::Settings::shared().reload();
    }
    void TearDown() override {
        platform::Settings::shared().reload();
        platform::FileUtils::shared().setWritablePath("");
    }
    testing_support::TempDir dir;
};

TEST_F(WindowPlacementTest, APlaceCountsOnlyWhenATitleBarsWorthShowsOnADisplay) {
    // Two displays side by side, the second one lower.
    const std::vector<Box> displays = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    struct Case {
        Box window;
        bool found;
    };
    const Case cases[] = {
        {{100, 100, 960, 640}, true},   {{2000, 300, 960, 640}, true}, // on the second display
        {{1900, 100, 960, 640}, true},                                 // across both
        {{-900, 100, 960, 640}, true},  // 60 px still on the first display's left edge
        {{-930, 100, 960, 640}, false}, // 30 px: too little to grab
        {{5000, 100, 960, 640}, false}, // a display that was unplugged
        {{1920, 0, 960, 180}, false},   // above the second, beside the first
        {{100, 1060, 960, 640}, false}, // 20 px below the first one's bottom
        {{10, 10, 20, 20}, true},       // a small window wholly on a display
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::onSomeDisplay(c.window, displays), c.found)
            << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
    }
    EXPECT_FALSE(WindowPlacement::onSomeDisplay({0, 0, 960, 640}, {}));
}

TEST_F(WindowPlacementTest, ThePlacementAndTheFullscreenSwitchSurviveARestart) {
    EXPECT_FALSE(WindowPlacement::load().windowed) << "nothing remembered on a first run";
    WindowPlacement placement;
    placement.windowed = Box{-40, 30, 1200, 800};
    placement.fullscreen = true;
    placement.save();
    platform::Settings::shared().reload();
    WindowPlacement loaded = WindowPlacement::load();
    ASSERT_TRUE(loaded.windowed);
    EXPECT_EQ(loaded.windowed->x, -40);
    EXPECT_EQ(loaded.windowed->y, 30);
    EXPECT_EQ(loaded.windowed->width, 1200);
    EXPECT_EQ(loaded.windowed->height, 800);
    EXPECT_TRUE(loaded.fullscreen);

    // Without a window, the switch the game sets is the one the next window opens with.
    platform::setShellFullscreen(false);
    platform::Settings::shared().reload();
    EXPECT_FALSE(platform::isShellFullscreen());
    EXPECT_FALSE(WindowPlacement::load().fullscreen);
    EXPECT_EQ(WindowPlacement::load().windowed->width, 1200) << "the size is kept";
}

} // namespace
