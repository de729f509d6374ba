#pragma once

#include <string>
#include <vector>

// Cuts the packed lists of definition values apart and reads their items. Never validates:
// every split succeeds and a missing or malformed number reads 0.
class StringHelper {
public:
    // Appends to out the pieces of text between occurrences of delimiter, so there is always
    // one piece more than delimiters; pieces may be empty and keep their blanks. An empty
    // delimiter cuts nothing: the whole text is the one piece.
    static void split(std::string& text, std::string& delimiter, std::vector<std::string>* out);
    // The characters of item index, or null when there is no such item.
    static const char* indexValue(int index, std::vector<std::string>& list);
    // Item index read as a decimal number, or 0 when there is no such item.
    static float indexFloatValue(int index, std::vector<std::string>& list);
};
