#pragma once

#include <random>
#include <string>

namespace testing_support {

// Deterministic damage to a good file for the readers' mutation tests: one to three edits, each
// a byte changed, dropped or doubled, one of the format's `significant` characters put in, the
// text cut short, or a slice repeated. The same seed gives the same mutants.
std::string corruptText(const std::string& good, const std::string& significant,
                        std::minstd_rand& random);

} // namespace testing_support
