/*
 * Parses a binary gettext catalogue into a map from source text to translation. The byte order is
 * settled from the magic number, then both string tables are checked against the size before any
 * entry is read, since the word reader does no bounds checks itself. A bad entry or a foreign
 * charset rejects the whole catalogue, with the reason in the error string.
 */
#include "platform/locale/MessageCatalog.h"

#include <cstdint>

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// The same number as it appears when the file was written in the opposite byte order.
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kEntrySize = 8; // length and offset of one string

class Reader {
public:
    Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // The caller must ensure that four bytes exist at this position. Bytes are assembled as
    // little-endian whatever the host, then reversed for a swapped file.
    std::uint32_t word(std::size_t at) const {
        auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes_[at + i])); };
        std::uint32_t value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        if (swapped_) {
            value =
                (value >> 24) | ((value >> 8) & 0xff00) | ((value << 8) & 0xff0000) | (value << 24);
        }
        return value;
    }

    // String `index` of the table at `table`; nullopt when it does not lie, NUL-terminated,
    // within the bytes.
    std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
        // The table must have passed tableFits and the index must be below its count. The sums are
        // 64-bit so that large file values cannot wrap around.
        std::uint64_t entry = std::uint64_t(table) + std::uint64_t(index) * kEntrySize;
        std::uint32_t length = word(std::size_t(entry));
        std::uint64_t offset = word(std::size_t(entry) + 4);
        // The terminator needs a byte too, hence the >=: in 100 bytes, offset 90 with length 9 has
        // its NUL at 99 and passes, while length 10 fails.
        if (offset + length >= bytes_.size() || bytes_[std::size_t(offset + length)] != '\0') {
            return std::nullopt;
        }
        return bytes_.substr(std::size_t(offset), length);
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

bool tableFits(std::uint32_t table, std::uint32_t count, std::size_t size) {
    // A table at 28 with 2 entries ends at 44, so it needs at least 44 bytes.
    return std::uint64_t(table) + std::uint64_t(count) * kEntrySize <= size;
}

// The text before the first NUL: a plural entry holds its forms one after the other.
std::string_view firstForm(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The charset that a header's "Content-Type: ...; charset=X" line names; empty when none.
std::string headerCharset(std::string_view header) {
    std::string_view key = "charset=";
    std::size_t at = header.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = header.substr(at + key.size());
    std::string charset(rest.substr(0, rest.find_first_of(" \t\r\n;")));
    for (char& c : charset) {
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return charset;
}

} // namespace

std::optional<MessageCatalog> MessageCatalog::parse(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = "shorter than a catalogue header";
        return std::nullopt;
    }
    // The byte order is not known yet, so this first read is unswapped and the result picks the
    // reader used from here on.
    std::uint32_t magic = Reader(bytes, false).word(0);
    if (magic != kMagic && magic != kSwappedMagic) {
        error = "not a message catalogue (wrong magic number)";
        return std::nullopt;
    }
    Reader read(bytes, magic == kSwappedMagic);
    // The major revision is the upper half of the word; 0 and 1 are accepted with any minor
    // revision.
    if ((read.word(4) >> 16) > 1) {
        error = "unknown major revision " + std::to_string(read.word(4) >> 16);
        return std::nullopt;
    }
    std::uint32_t count = read.word(8);
    std::uint32_t originals = read.word(12);
    std::uint32_t translations = read.word(16);
    if (!tableFits(originals, count, bytes.size()) ||
        !tableFits(translations, count, bytes.size())) {
        error = "its " + std::to_string(count) + " entries reach past the end";
        return std::nullopt;
    }
    MessageCatalog catalog;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<std::string_view> id = read.string(originals, i);
        std::optional<std::string_view> text = read.string(translations, i);
        if (!id || !text) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            return std::nullopt;
        }
        // The empty id carries the catalogue's header, which is checked for its charset and not
        // stored. A header that names no charset is accepted.
        if (id->empty()) {
            std::string charset = headerCharset(*text);
            if (!charset.empty() && charset != "utf-8") {
                error = "its texts are in " + charset + ", not UTF-8";
                return std::nullopt;
            }
            continue;
        }
        // A plural entry whose singular is empty names no message (it would pose as the
        // header's empty id).
        if (std::string_view singular = firstForm(*id); !singular.empty()) {
            // Plural entries are reachable by their singular and give their first form. If an id
            // repeats, emplace keeps the earlier translation.
            catalog.messages_.emplace(std::string(singular), std::string(firstForm(*text)));
        }
    }
    return catalog;
}

// The pointer refers into the catalogue's own map, so it must not outlive it. Null means there is
// no such entry; an untranslated entry gives an empty string.
const std::string* MessageCatalog::find(std::string_view id) const {
    auto found = messages_.find(std::string(id));
    return found == messages_.end() ? nullptr : &found->second;
}

} // namespace platform
