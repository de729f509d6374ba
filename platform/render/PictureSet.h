#pragma once

#include <string>
#include <string_view>

namespace platform {

// Which of the content's two picture sets is drawn. The sharp set (under data/hd/, with the
// same names and layout as data/) holds every picture at twice the size, for screens that show
// the design area at 1.5 times its size or more; a sharp picture counts two pixels per point,
// so it covers the same points as its standard picture and nothing on screen moves or changes
// size, only sharpness. Files that hold coordinates (tiled maps, bitmap-font descriptions)
// exist once, in the standard set's pixels; a picture's own scale maps them onto it.
class PictureSet {
public:
    static constexpr float kSharpFromScale = 1.5f;
    static constexpr float kSharpPixelsPerPoint = 2.0f;
    static constexpr std::string_view kSharpFolder = "hd/"; // inside the data folder

    // Whether a presentation scale (drawable pixels per design point) calls for the sharp set.
    static bool wantsSharp(float presentationScale) { return presentationScale >= kSharpFromScale; }
    // Chooses the set for the presentation scale, once, before the first picture is loaded: the
    // sharp one where the scale calls for it and the resource root's data folder holds it. Logs
    // the choice.
    static void choose(float presentationScale);
    static void setSharp(bool sharp);
    static bool isSharp();
    // The chosen set's pixels per point: text rendered at run time is drawn at this density
    // too, so that it is as sharp as the pictures beside it.
    static float pixelsPerPoint() { return isSharp() ? kSharpPixelsPerPoint : 1.0f; }

    struct Resolved {
        std::string path;
        float pixelsPerPoint = 1;
    };
    // The file to decode for a picture's resource name (or full path) and its pixels per point.
    // With the sharp set, the sharp copy of the file the name resolves to; where that copy is
    // missing, the standard file at one pixel per point, with one log line per picture.
    static Resolved resolve(std::string_view name);
    // The sharp copy's path of a file under the resource root's data folder; empty for a file
    // elsewhere, or one already in the sharp set.
    static std::string sharpCopyOf(const std::string& standardPath);
};

} // namespace platform
