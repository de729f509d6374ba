#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::tmx {

// Standard base64; whitespace between characters is skipped, anything else outside the alphabet
// (or misplaced padding) makes the whole text invalid.
std::optional<std::string> decodeBase64(std::string_view text);

enum class Compression { None, Zlib, Gzip, Zstd };

// Inflates a zlib, gzip or zstd stream that must hold exactly `expectedSize` bytes: a stream that
// is broken, ends early or holds more is refused, so a hostile file cannot make it allocate more.
std::optional<std::string> inflateExactly(std::string_view compressed, Compression compression,
                                          std::size_t expectedSize);

// Little-endian 32-bit tile ids, as the binary encodings store them.
std::vector<std::uint32_t> gidsFromBytes(std::string_view bytes);

// Comma-separated decimal tile ids (whitespace and line breaks allowed around them). Refused
// when a value is not a number below 2^32 or the count differs from `expectedCount`.
std::optional<std::vector<std::uint32_t>> gidsFromCsv(std::string_view text,
                                                      std::size_t expectedCount);

} // namespace platform::tmx
