#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"

namespace testing_support {

// Writers of the small content files the screen and battle fixtures put in their resource
// folders. Each makes the folders a path needs.

// A rectangle of a picture in one colour, in pixels from the top left.
struct PictureFill {
    int x, y, width, height;
    platform::Color4B colour;
};

// A transparent PNG of that size with the fills drawn in order; false if it could not be made.
bool writePicture(const std::string& path, int width, int height,
                  const std::vector<PictureFill>& fills);
// A PNG of that size in one colour.
bool writeSolidPicture(const std::string& path, int width, int height, platform::Color4B colour);

// A property list whose root dictionary holds the pairs in order, all values strings.
std::string stringPlist(const std::vector<std::pair<std::string, std::string>>& pairs);

// A bitmap font of the glyphs "+0123456789", 8 x 12 each side by side on one 96 x 12 page.
std::string digitFont(const std::string& page);

// A CSV map layer of that size; `gid` gives the tile id of each (column, row), 0 for none.
std::string csvTileLayer(const std::string& name, int columns, int rows,
                         const std::function<int(int column, int row)>& gid);

} // namespace testing_support
