#include "platform/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// At least one pixel, so that a 1 x 1 window still has an area to draw in and to touch.
float wholePixels(float value) {
    return std::max(1.0f, std::round(value));
}

} // namespace

Letterbox::Letterbox(Size design, Size window, bool stretch)
    : window_(Size(wholePixels(window.width), wholePixels(window.height))), stretch_(stretch) {
    if (stretch_ || design.width <= 0 || design.height <= 0) {
        area_ = Rect(Point(), window_);
        return;
    }
    float scale = std::min(window_.width / design.width, window_.height / design.height);
    float width = std::min(window_.width, wholePixels(design.width * scale));
    float height = std::min(window_.height, wholePixels(design.height * scale));
    // Whole pixels for the offset too, so the picture is not resampled across pixel edges.
    area_ = Rect(std::floor((window_.width - width) / 2), std::floor((window_.height - height) / 2),
                 width, height);
}

std::optional<Point> Letterbox::toAreaInside(Point windowPixel) const {
    // Half-open: the pixel column just right of the area is already the bar.
    if (windowPixel.x < area_.getMinX() || windowPixel.x >= area_.getMaxX() ||
        windowPixel.y < area_.getMinY() || windowPixel.y >= area_.getMaxY()) {
        return std::nullopt;
    }
    return toArea(windowPixel);
}

Point Letterbox::toArea(Point windowPixel) const {
    return windowPixel - area_.origin;
}

} // namespace platform
