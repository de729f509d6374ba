#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A gettext catalogue (.mo) laid out as msgfmt lays one out: header, the table of ids, the
// table of translations, then the strings.
std::string catalogBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                         bool bigEndian = false);
// The header entry of a UTF-8 catalogue.
inline const std::string kCatalogHeader = "Content-Type: text/plain; charset=UTF-8\n";

} // namespace testing_support
