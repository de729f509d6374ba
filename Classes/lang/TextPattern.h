#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fills a translated pattern's "%s" places with texts, in order. Patterns come from catalogue
// files, so they are never handed to printf: any other '%' stays as it is written, "%%" is one
// '%', a place with no text left stays empty, and texts left over are dropped.
class TextPattern {
public:
    static std::string fill(std::string_view pattern, const std::vector<std::string>& texts);
    // How many "%s" places the pattern has: a translation must have as many as its source.
    static int places(std::string_view pattern);
};
