/*
 * Produces small pictures, property lists, fonts and map layers for tests. The picture functions
 * write a PNG to disk, the solid one as a single fill over the whole area. The others only build
 * text and return it, so the caller has to save it.
 */
#include "ContentFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace testing_support {

bool writePicture(const std::string& path, int width, int height,
                  const std::vector<PictureFill>& fills) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // SDL zeroes the pixels of a new surface, so whatever no fill covers stays fully transparent.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    for (const PictureFill& fill : fills) {
        SDL_Rect rect{fill.x, fill.y, fill.width, fill.height};
        // SDL_FillRect overwrites pixels, alpha included, instead of blending, so a later fill
        // replaces an earlier one where they overlap.
        SDL_FillRect(surface, &rect,
                     SDL_MapRGBA(surface->format, fill.colour.r, fill.colour.g, fill.colour.b,
                                 fill.colour.a));
    }
    // The result is kept in a variable so that the surface is freed whether or not the save
    // worked.
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

bool writeSolidPicture(const std::string& path, int width, int height, platform::Color4B colour) {
    return writePicture(path, width, height, {{0, 0, width, height, colour}});
}

std::string stringPlist(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : pairs) {
        // Keys and values go in verbatim, so they must already be valid XML text.
        xml += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

std::string digitFont(const std::string& page) {
    std::string font = "info face=\"Digits\" size=12\n"
                       "common lineHeight=12 base=10 scaleW=96 scaleH=12 pages=1\n"
                       "page id=0 file=\"" +
                       page + "\"\nchars count=11\n";
    const std::string glyphs = "+0123456789";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The glyph's index sets its place on the page: '+' is id 43 at x 0, '0' is id 48 at x 8
        // and '9' is id 57 at x 80.
        font += "char id=" + std::to_string(int(glyphs[i])) + " x=" + std::to_string(8 * i) +
                " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    }
    return font;
}

std::string csvTileLayer(const std::string& name, int columns, int rows,
                         const std::function<int(int column, int row)>& gid) {
    std::string csv;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            csv += std::to_string(gid(column, row));
            // Row ends get a comma too, and only the last cell gets the newline: a 2 x 2 layer of
            // 1 to 4 gives "1,2,3,4".
            csv += (row == rows - 1 && column == columns - 1) ? "\n" : ",";
        }
    }
    return " <layer name=\"" + name + "\" width=\"" + std::to_string(columns) + "\" height=\"" +
           std::to_string(rows) + "\">\n  <data encoding=\"csv\">\n" + csv +
           "  </data>\n </layer>\n";
}

} // namespace testing_support
