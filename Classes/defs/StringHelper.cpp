/*
 * Splits packed text into pieces and reads single pieces back as characters or numbers. Both
 * readers share one bounds check, so a bad index gives null or 0 and never touches the list.
 */
#include "Classes/defs/StringHelper.h"

#include <cfloat>

#include "platform/core/String.h"

namespace {

// The sign is tested before the cast, which would turn -1 into the largest size_t.
bool hasItem(int index, const std::vector<std::string>& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

void StringHelper::split(std::string& text, std::string& delimiter, std::vector<std::string>* out) {
    if (!out) {
        return;
    }
    std::size_t start = 0;
    // An empty delimiter would match at start forever without moving it, so the loop must be
    // skipped.
    if (!delimiter.empty()) {
        for (std::size_t at = text.find(delimiter); at != std::string::npos;
             at = text.find(delimiter, start)) {
            out->push_back(text.substr(start, at - start));
            start = at + delimiter.size();
        }
    }
    // Adds the piece after the last delimiter: "a,,b" cut at "," gives "a", "" and "b", and "a,"
    // ends with an empty piece. start is at most text.size(), so substr cannot throw.
    out->push_back(text.substr(start));
}

const char* StringHelper::indexValue(int index, std::vector<std::string>& list) {
    return hasItem(index, list) ? list[static_cast<std::size_t>(index)].c_str() : nullptr;
}

float StringHelper::indexFloatValue(int index, std::vector<std::string>& list) {
    if (!hasItem(index, list)) {
        return 0;
    }
    double value = platform::String::parseDouble(list[static_cast<std::size_t>(index)]);
    // Converting a double beyond the float range is undefined, so it is clamped first: 1e39
    // becomes FLT_MAX, about 3.4e38.
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}
