#include "Classes/replay/ContentDigest.h"

#include <zlib.h>

#include <algorithm>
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
        std::uint64_t size = fs::file_size(data / name, error);
        crc = addBytes(crc, name.c_str(), name.size() + 1);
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
