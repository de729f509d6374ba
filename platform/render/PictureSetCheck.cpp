/*
 * Compares the two picture sets on disk and returns one line of text per mismatch, none when they
 * agree. It lists the PNG files of each set by relative path, then goes through the standard list
 * for missing or wrongly sized copies and through the sharp list for pictures without a
 * counterpart. Sizes come from decoding the files, so a run loads both pictures of each pair.
 */
#include "platform/render/PictureSetCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/render/PictureSet.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct Pixels {
    int width;
    int height;
};

// Decodes the whole picture just to learn its size and frees it at once; nothing when it cannot be
// loaded.
std::optional<Pixels> pictureSize(const fs::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        return std::nullopt;
    }
    Pixels size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// The PNG files under `folder`, by their path relative to it, leaving out `skip` (relative).
std::map<std::string, fs::path> pictures(const fs::path& folder,
                                         const std::vector<std::string>& skip) {
    std::map<std::string, fs::path> found;
    std::error_code error;
    // An error while opening or advancing ends the walk, and the pictures found so far are
    // returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string rel = it->path().lexically_relative(folder).generic_string();
        if (it->is_directory(error)) {
            // Entries of skip need their closing slash to match: the folder hd is compared as
            // "hd/". Recursion is switched off before the iterator advances, so nothing below the
            // folder is visited.
            if (std::find(skip.begin(), skip.end(), rel + "/") != skip.end()) {
                it.disable_recursion_pending();
            }
            continue;
        }
        // The comparison is exact, so a file ending in .PNG is not listed.
        if (it->path().extension() == ".png") {
            found.emplace(rel, it->path());
        }
    }
    return found;
}

std::string sizeText(const Pixels& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

std::vector<std::string> PictureSetCheck::run(const std::string& resourceRoot,
                                              const std::vector<std::string>& standardOnly) {
    const fs::path data = fs::path(resourceRoot) / "data";
    const std::string sharpFolder(PictureSet::kSharpFolder);
    const std::string sharpName = "data/" + sharpFolder;
    std::vector<std::string> faults;
    std::error_code error;
    if (!fs::is_directory(data / sharpFolder, error)) {
        // One fault for the whole set, instead of one for each picture in it.
        return {sharpName + ": missing (the sharp picture set)"};
    }
    std::vector<std::string> skip = standardOnly;
    // The sharp folder lies inside the data folder, so without this its files would be taken for
    // standard pictures.
    skip.push_back(sharpFolder);
    const auto standard = pictures(data, skip);
    const auto sharp = pictures(data / sharpFolder, {});
    const auto factor = int(PictureSet::kSharpPixelsPerPoint);
    for (const auto& [rel, file] : standard) {
        const std::string name = sharpName + rel;
        auto copy = sharp.find(rel);
        if (copy == sharp.end()) {
            faults.push_back(name + ": missing (the sharp copy of data/" + rel + ")");
            continue;
        }
        std::optional<Pixels> small = pictureSize(file);
        std::optional<Pixels> large = pictureSize(copy->second);
        if (!small || !large) {
            continue; // the content check reports a picture that does not decode
        }
        // Both sides must match exactly: with a factor of 2, a standard picture of 33x20 needs a
        // sharp one of 66x40.
        if (large->width != small->width * factor || large->height != small->height * factor) {
            faults.push_back(name + ": " + sizeText(*large) + ", not twice the " +
                             sizeText(*small) + " of data/" + rel);
        }
    }
    // The standard list leaves out the standardOnly folders, so a sharp picture under one of them
    // is reported here as well.
    for (const auto& [rel, file] : sharp) {
        if (!standard.contains(rel)) {
            faults.push_back(sharpName + rel + ": has no standard picture data/" + rel);
        }
    }
    return faults;
}

} // namespace platform
