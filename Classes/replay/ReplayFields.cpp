/*
 * Checked access to the fields of one parsed line: wholeNumber() and text() fetch through field(),
 * and whatever is missing, of the wrong kind or out of range leaves through fail() as a Fault.
 */
#include "Classes/replay/ReplayFields.h"

#include <algorithm>
#include <sstream>

namespace replay_fields {

[[noreturn]] void fail(const std::string& what, ReplayReader::Refusal refusal) {
    throw Fault{what, refusal};
}

const Json& field(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end()) {
        fail(std::string("has no \"") + name + "\"");
    }
    return *found;
}

std::int64_t wholeNumber(const Json& object, const char* name, std::int64_t lowest,
                         std::int64_t highest) {
    const Json& value = field(object, name);
    // Tests the stored kind, not the value: 3.0 is refused as 3 is not.
    if (!value.is_number_integer()) {
        fail(std::string("\"") + name + "\" is not a whole number");
    }
    // An unsigned value above INT64_MAX would turn negative in the cast. Capped first, it stays
    // larger than a smaller `highest` and is refused.
    std::int64_t number = value.is_number_unsigned()
                              ? static_cast<std::int64_t>(
                                    std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX))
                              : value.get<std::int64_t>();
    if (number < lowest || number > highest) {
        fail(std::string("\"") + name + "\" is " + std::to_string(number) + ", not " +
             std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return number;
}

std::string text(const Json& object, const char* name) {
    const Json& value = field(object, name);
    if (!value.is_string()) {
        fail(std::string("\"") + name + "\" is not text");
    }
    return value.get<std::string>();
}

std::string shortNumber(double value) {
    std::ostringstream out;
    // The stream's default precision keeps six significant digits: 2.50 shows as 2.5, 0.1234567 as
    // 0.123457.
    out << value;
    return out.str();
}

} // namespace replay_fields
