#pragma once

#include <optional>

#include "platform/core/Geometry.h"

namespace platform {

// Where the design area is shown inside a window: as large as fits at the design's own aspect
// ratio, centred, with bars on the two long sides; or stretched over the whole window. The
// shell draws through `area()` and maps the mouse and fingers through the same numbers, so a
// touch lands on what is drawn under it.
//
// Window and area are in drawable pixels (y down, origin top-left). The area is in whole
// pixels and never smaller than 1 x 1, however small or thin the window.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Size design, Size window, bool stretch);

    // The presented design area's place in the window.
    const Rect& area() const { return area_; }
    Size window() const { return window_; }
    bool stretched() const { return stretch_; }

    // A window pixel as a pixel of the presented area, or nothing when it lies on a bar. For a
    // touch that begins: a touch on a bar touches nothing.
    std::optional<Point> toAreaInside(Point windowPixel) const;
    // The same without the check, for a touch that began inside and has since moved out: it
    // keeps following the finger rather than being lost or pinned to the edge.
    Point toArea(Point windowPixel) const;

private:
    Size window_{960, 640};
    Rect area_{0, 0, 960, 640};
    bool stretch_ = false;
};

} // namespace platform
