/*
 * Reads a tile from text and refuses values too large or not finite, logging each refusal.
 */
#include "Classes/map/TileCoordinate.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/String.h"

bool TileCoordinate::fits(const platform::Point& tile) {
    return std::isfinite(tile.x) && std::isfinite(tile.y) && std::fabs(tile.x) <= kLimit &&
           std::fabs(tile.y) <= kLimit;
}

std::optional<platform::Point> TileCoordinate::read(const platform::String* text, const char* key) {
    // Null text becomes the default point, which fits, so the log call below is reached only with
    // a real text.
    platform::Point tile = text ? text->pointValue() : platform::Point();
    if (!fits(tile)) {
        platform::log("\"%s\" %s is not a tile of any map; refused", key, text->getCString());
        return std::nullopt;
    }
    return tile;
}
