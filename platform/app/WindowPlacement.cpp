/*
 * Moves a window's box and fullscreen switch between the settings store and a plain struct, and
 * tests a box against the displays. Loading and saving share the same five keys, and both kinds of
 * save flush before returning.
 */
#include "platform/app/WindowPlacement.h"

#include <algorithm>

#include "platform/core/Settings.h"

namespace platform {

namespace {

constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kFullscreen = "windowFullscreen";
// The least of a window that must show on a display: a grip on its title bar.
constexpr int kVisibleSide = 48;

} // namespace

WindowPlacement WindowPlacement::load() {
    Settings& settings = Settings::shared();
    WindowPlacement placement;
    placement.fullscreen = settings.getIntegerForKey(kFullscreen) != 0;
    Box box{settings.getIntegerForKey(kX), settings.getIntegerForKey(kY),
            settings.getIntegerForKey(kWidth), settings.getIntegerForKey(kHeight)};
    if (box.width > 0 && box.height > 0) {
        placement.windowed = box;
    }
    return placement;
}

void WindowPlacement::save() const {
    Settings& settings = Settings::shared();
    // With no box the stored one stays as it was, so a run without a windowed size does not erase
    // the earlier one.
    if (windowed) {
        settings.setIntegerForKey(kX, windowed->x);
        settings.setIntegerForKey(kY, windowed->y);
        settings.setIntegerForKey(kWidth, windowed->width);
        settings.setIntegerForKey(kHeight, windowed->height);
    }
    settings.setIntegerForKey(kFullscreen, fullscreen ? 1 : 0);
    settings.flush();
}

void WindowPlacement::saveFullscreen(bool fullscreen) {
    Settings::shared().setIntegerForKey(kFullscreen, fullscreen ? 1 : 0);
    Settings::shared().flush();
}

bool WindowPlacement::onSomeDisplay(const Box& window, const std::vector<Box>& displays) {
    // A window smaller than the grip must show whole: one 30 wide needs 30, not 48.
    const long needWide = std::min(kVisibleSide, window.width);
    const long needHigh = std::min(kVisibleSide, window.height);
    return std::any_of(displays.begin(), displays.end(), [&](const Box& display) {
        // The overlap is the nearer right edge minus the farther left one, negative when the two
        // are apart. A window at x 1900, 960 wide, on a display 0 to 1920 gives 1920 - 1900 = 20,
        // below 48, so it fails.
        long wide = std::min(long(window.x) + window.width, long(display.x) + display.width) -
                    std::max(window.x, display.x);
        long high = std::min(long(window.y) + window.height, long(display.y) + display.height) -
                    std::max(window.y, display.y);
        return wide >= needWide && high >= needHigh && needWide > 0 && needHigh > 0;
    });
}

} // namespace platform
