#pragma once

class ScreenHelper {
public:
    // True on a double-density display (content scale factor exactly 2), where a 128-pixel
    // tile is 64 points.
    static bool isRetina();
};
