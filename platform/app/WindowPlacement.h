#pragma once

#include <optional>
#include <vector>

namespace platform {

// The window as the player left it: size and place while windowed, and whether it was
// fullscreen. Kept in the settings store ("windowWidth", "windowHeight", "windowX", "windowY",
// "windowFullscreen") so that the next run opens it the same way.
struct WindowPlacement {
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    std::optional<Box> windowed; // none until a windowed run has ended
    bool fullscreen = false;

    // What the store holds; a size that is not positive counts as none.
    static WindowPlacement load();
    // Stores the windowed box (when there is one) and the fullscreen switch, and flushes.
    void save() const;
    // Only the fullscreen switch, flushed at once (a toggle must survive a crash).
    static void saveFullscreen(bool fullscreen);

    // Whether enough of the window lies on one of the displays for the player to find it and
    // grab its title bar: a remembered place on a display since unplugged is not used.
    static bool onSomeDisplay(const Box& window, const std::vector<Box>& displays);
};

} // namespace platform
