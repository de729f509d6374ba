#include "Classes/replay/ContentDigest.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/core/FileUtils.h"
#include "platform/render/PictureSet.h"

namespace fs = std::filesystem;

namespace {

uLong addBytes(uLong crc, const void* bytes, std::size_t size) {
    return crc32_z(crc, static_cast<const Bytef*>(bytes), size);
}

// A PNG's width and height as its header holds them (eight bytes), or nothing for a file that
// does not begin as a PNG. A picture's pixels decide no battle, but its size lays out the
// buttons a player touches; so a picture counts by its size, and the browser build's lighter
// copies of the same pictures replay the desktop's battles.
std::optional<std::array<char, 8>> pictureSize(std::ifstream& in) {
    static constexpr char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    std::array<char, 24> head{};
    in.read(head.data(), head.size());
    const bool png = in.gcount() == std::streamsize(head.size()) &&
                     std::equal(head.begin(), head.begin() + 16, kStart);
    in.clear();
    in.seekg(0);
    if (!png) {
        return std::nullopt;
    }
    std::array<char, 8> size{};
    std::copy(head.begin() + 16, head.end(), size.begin());
    return size;
}

} // namespace

std::optional<std::uint32_t> ContentDigest::ofPack(const std::string& resourceRoot) {
    const fs::path data = fs::path(resourceRoot) / "data";
    std::error_code error;
    if (!fs::is_directory(data, error)) {
        return std::nullopt;
    }
    // The sharp picture set lays nothing out: its pictures cover the points of the standard
    // ones (the content check proves their sizes), and a pack may ship without it.
    const fs::path sharp = data / std::string(platform::PictureSet::kSharpFolder);
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(data, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error) && (it->path() / "") == sharp) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error)) {
            files.push_back(fs::relative(it->path(), data, error).generic_string());
        }
    }
    if (error) {
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());

    uLong crc = crc32(0, nullptr, 0);
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        std::ifstream in(data / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        crc = addBytes(crc, name.c_str(), name.size() + 1);
        if (name.ends_with(".png")) {
            if (const auto picture = pictureSize(in)) {
                crc = addBytes(crc, picture->data(), picture->size());
                continue;
            }
        }
        std::uint64_t size = fs::file_size(data / name, error);
        unsigned char sizeBytes[8];
        for (int i = 0; i < 8; ++i) {
            sizeBytes[i] = static_cast<unsigned char>(size >> (8 * i));
        }
        crc = addBytes(crc, sizeBytes, sizeof sizeBytes);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            crc = addBytes(crc, buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<std::uint32_t> ContentDigest::current() {
    // The pack does not change under a running game; hashing it takes some milliseconds.
    static std::map<std::string, std::optional<std::uint32_t>> known;
    const std::string& root = platform::FileUtils::shared().getResourceRoot();
    auto found = known.find(root);
    if (found == known.end()) {
        found = known.emplace(root, ofPack(root)).first;
    }
    return found->second;
}
