/*
 * Turns a picture's name into the file to decode and its pixel density. One flag shared by the
 * whole program says which set is in use; choose sets it from the screen's scale and the folders
 * on disk, and resolve reads it on each call. Paths are normalised before they are compared, so
 * different spellings of one path match.
 */
#include "platform/render/PictureSet.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

bool& sharpChosen() {
    static bool sharp = false;
    return sharp;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Works on the text alone and never touches the disk: a/./b/../c becomes a/c, with forward
// slashes.
std::string normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// The closing slash matters to the prefix test in sharpCopyOf: without it a sibling folder such as
// data2 would match.
std::string dataFolder() {
    return normal(FileUtils::shared().getResourceRoot() + "data/");
}

} // namespace

void PictureSet::choose(float presentationScale) {
    if (!wantsSharp(presentationScale)) {
        setSharp(false);
        return;
    }
    std::error_code error;
    const std::string folder = dataFolder() + std::string(kSharpFolder);
    // With an error code the test does not throw, and a missing folder reads as false.
    const bool present = std::filesystem::is_directory(folder, error);
    setSharp(present);
    if (present) {
        log("PictureSet: the sharp pictures of %s at a presentation scale of %.2f", folder.c_str(),
            double(presentationScale));
    } else {
        log("PictureSet: no sharp pictures in %s; the standard ones are drawn at a presentation "
            "scale of %.2f",
            folder.c_str(), double(presentationScale));
    }
}

void PictureSet::setSharp(bool sharp) {
    sharpChosen() = sharp;
}

bool PictureSet::isSharp() {
    return sharpChosen();
}

std::string PictureSet::sharpCopyOf(const std::string& standardPath) {
    const std::string data = dataFolder();
    const std::string path = normal(standardPath);
    if (!path.starts_with(data)) {
        return {};
    }
    std::string_view inside = std::string_view(path).substr(data.size());
    if (inside.starts_with(kSharpFolder)) {
        return {};
    }
    // For example, data/ui/a.png becomes data/hd/ui/a.png. The file need not exist; resolve checks
    // that.
    return data + std::string(kSharpFolder) + std::string(inside);
}

PictureSet::Resolved PictureSet::resolve(std::string_view name) {
    Resolved standard{FileUtils::shared().fullPathForFilename(name), 1};
    if (!isSharp()) {
        return standard;
    }
    const std::string sharp = sharpCopyOf(standard.path);
    if (!sharp.empty() && isRegularFile(sharp)) {
        return {sharp, kSharpPixelsPerPoint};
    }
    // Logged only when the standard file exists, so a name that resolves to no file is not
    // reported as lacking a sharp copy.
    if (isRegularFile(standard.path)) {
        // Once per picture: a scene that makes the same sprite again would repeat it.
        static std::set<std::string> reported;
        if (reported.insert(standard.path).second) {
            log("PictureSet: no sharp copy of %s; its standard picture is drawn",
                standard.path.c_str());
        }
    }
    return standard;
}

} // namespace platform
