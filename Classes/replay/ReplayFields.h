#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "Classes/replay/ReplayReader.h"

// What every line of a replay file is read with: a field that must be there and of its kind.
// A field that is not throws a `Fault` naming it, which the reader turns into its one line.
namespace replay_fields {

using Json = nlohmann::ordered_json;

// A fault found on a line: thrown inside the reader only, turned into the error text.
struct Fault {
    std::string what;
    ReplayReader::Refusal refusal = ReplayReader::Refusal::Damaged;
};

[[noreturn]] void fail(const std::string& what,
                       ReplayReader::Refusal refusal = ReplayReader::Refusal::Damaged);
const Json& field(const Json& object, const char* name);
// A whole number from `lowest` to `highest`.
std::int64_t wholeNumber(const Json& object, const char* name, std::int64_t lowest,
                         std::int64_t highest);
std::string text(const Json& object, const char* name);
// A number as a message shows it: no trailing zeros.
std::string shortNumber(double value);

} // namespace replay_fields
