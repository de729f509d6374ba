/*
 * Cuts packed text into string arrays, with a two-level cut for waves: first on "|", then each
 * piece on ",".
 */
#include "Classes/defs/KoResolveArray.h"

#include <string>
#include <vector>

#include "Classes/defs/StringHelper.h"

namespace {

std::vector<std::string> pieces(platform::String* text, const char* delimiter) {
    // Null becomes an empty string, so the split has one path for both.
    std::string whole = text ? text->getString() : std::string();
    std::string cut = delimiter;
    std::vector<std::string> out;
    StringHelper::split(whole, cut, &out);
    return out;
}

platform::Array* arrayOfStrings(const std::vector<std::string>& items) {
    platform::Array* array = platform::Array::createWithCapacity(items.size());
    for (const std::string& item : items) {
        array->addObject(platform::String::create(item));
    }
    return array;
}

} // namespace

platform::Array* KoResolveArray::towerSplit(platform::String* text) {
    return arrayOfStrings(pieces(text, "|"));
}

platform::Array* KoResolveArray::enemySplit(platform::String* text) {
    return arrayOfStrings(pieces(text, ","));
}

platform::Array* KoResolveArray::createEnemy(platform::String* text) {
    platform::Array* waves = platform::Array::create();
    for (const std::string& wave : pieces(text, "|")) {
        // Each piece is wrapped again because enemySplit takes a String object. For example,
        // "a,b|c" gives two waves, the first with "a" and "b", the second with "c".
        waves->addObject(enemySplit(platform::String::create(wave)));
    }
    return waves;
}
