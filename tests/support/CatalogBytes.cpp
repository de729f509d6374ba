/*
 * Builds a small gettext catalogue in memory, in either byte order. The offsets are computed from
 * the entry count before anything is written, and the strings gather in a pool that is appended
 * last. Entries keep the caller's order.
 */
#include "support/CatalogBytes.h"

#include <cstdint>

namespace testing_support {

std::string catalogBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                         bool bigEndian) {
    std::string out;
    auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(char((value >> shift) & 0xff));
        }
    };
    auto count = std::uint32_t(entries.size());
    // The header is seven 4-byte words, 28 bytes, and each table row takes 8. One entry gives
    // tables at 28 and 36 and strings at 44.
    std::uint32_t originals = 28;
    std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    for (std::uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, strings}) {
        word(value);
    }
    std::string pool;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ids, texts;
    for (const auto& [id, text] : entries) {
        ids.push_back({std::uint32_t(id.size()), strings + std::uint32_t(pool.size())});
        // The closing zero byte is stored but not counted in the recorded length.
        pool += id + '\0';
    }
    for (const auto& [id, text] : entries) {
        texts.push_back({std::uint32_t(text.size()), strings + std::uint32_t(pool.size())});
        pool += text + '\0';
    }
    for (const auto& table : {ids, texts}) {
        for (const auto& [length, offset] : table) {
            word(length);
            word(offset);
        }
    }
    return out + pool;
}

} // namespace testing_support
