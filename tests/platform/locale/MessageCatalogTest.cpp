/*
 * Catalogues are built as bytes in memory, and the tests check what parse makes of them, so no
 * file is involved. The first test reads one good catalogue in both byte orders and looks messages
 * up. The second damages a small good catalogue in one place per case and expects both an empty
 * result and an error text naming that fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/locale/MessageCatalog.h"
#include "support/CatalogBytes.h"

using platform::MessageCatalog;

namespace {

using testing_support::catalogBytes;
const std::string& kHeader = testing_support::kCatalogHeader;

// Overwrites four bytes in place, lowest byte first, so it suits only a little-endian catalogue.
// The string must already reach at + 4, since nothing here grows it.
void putWord(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
    }
}

TEST(MessageCatalogTest, ReadsTheMessagesOfEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        std::string error;
        std::optional<MessageCatalog> catalog = MessageCatalog::parse(
            catalogBytes({{"", kHeader},
                          {"prompt.exit.title", "Notice"},
                          {"prompt.exit.ask", "是否确定退出游戏?"},
                          {std::string("tower\0towers", 12), std::string("塔\0塔们", 10)},
                          {std::string("\0nothing", 8), "posing as the header"}},
                         bigEndian),
            error);
        ASSERT_TRUE(catalog) << error;
        // Five entries go in. The header's id is empty, and "\0nothing" has an empty singular
        // because an id's singular ends at its first NUL, which leaves three.
        EXPECT_EQ(catalog->size(), 3u); // neither the header nor an empty singular is a message
        EXPECT_EQ(*catalog->find("prompt.exit.title"), "Notice");
        EXPECT_EQ(*catalog->find("prompt.exit.ask"), "是否确定退出游戏?");
        EXPECT_EQ(*catalog->find("tower"), "塔"); // a plural entry's singular
        EXPECT_EQ(catalog->find(""), nullptr);
        EXPECT_EQ(catalog->find("prompt.exit"), nullptr);
    }
}

// Each fault is refused with its own reason, never read past the end (the sanitizer build
// catches a read that strays).
TEST(MessageCatalogTest, RefusesCorruptCatalogues) {
    // The damaged cases copy this string or take a part of it, so each starts from the same intact
    // bytes. The lambdas hold it by reference and must run before the test returns.
    const std::string good = catalogBytes({{"", kHeader}, {"a", "b"}});
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, "shorter than a catalogue header"},
        {"cut header", [&] { return good.substr(0, 27); }, "shorter than a catalogue header"},
        {"a PNG", [] { return std::string("\x89PNG\r\n\x1a\n").append(40, '\0'); },
         "wrong magic number"},
        {"revision 2",
         [&] {
             // The major revision is the upper half of the word at 4, hence the shift by 16.
             std::string b = good;
             putWord(b, 4, 2u << 16);
             return b;
         },
         "unknown major revision 2"},
        {"count past the end",
         [&] {
             std::string b = good;
             // At 8 bytes an entry, 0x20000000 entries take 2^32 bytes, which is 0 in 32-bit
             // arithmetic. A bounds check done in 32 bits would let this count through.
             putWord(b, 8, 0x20000000);
             return b;
         },
         "entries reach past the end"},
        {"table offset past the end",
         [&] {
             std::string b = good;
             // Two entries take 16 bytes, and 0xfffffff0 + 16 also wraps to 0 in 32 bits.
             putWord(b, 16, 0xfffffff0);
             return b;
         },
         "entries reach past the end"},
        {"string offset past the end",
         [&] {
             std::string b = good;
             // The ids' table follows the 28-byte header, and each entry is a length word and then
             // an offset word, so this is byte 40.
             putWord(b, 28 + 8 + 4, 0xffffff00); // the second id's offset
             return b;
         },
         "entry 1 lies outside the file"},
        {"string length past the end",
         [&] {
             std::string b = good;
             // The ids' two entries fill 16 bytes, so the translations' table starts at 44 and its
             // second entry at 52, length first.
             putWord(b, 28 + 16 + 8, 0xfffffff0); // the second translation's length
             return b;
         },
         "entry 1 lies outside the file"},
        {"no terminating NUL", [&] { return good.substr(0, good.size() - 1); },
         "entry 1 lies outside the file"},
        {"a Latin-1 header",
         [] {
             return catalogBytes(
                 {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}});
         },
         "its texts are in iso-8859-1, not UTF-8"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MessageCatalog::parse(c.bytes(), error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
