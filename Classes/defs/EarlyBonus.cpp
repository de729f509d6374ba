/*
 * Turns optional text into a bonus that is never negative.
 */
#include "Classes/defs/EarlyBonus.h"

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/String.h"

int EarlyBonus::read(const platform::String* text) {
    if (!text) {
        return 0;
    }
    const std::string& value = text->getString();
    char* end = nullptr;
    // Only the end position matters: "abc" leaves it at the start and is refused, "12abc" moves it
    // and passes. "-5" passes here but fails the sign check.
    std::strtol(value.c_str(), &end, 10);
    const bool number = end != value.c_str();
    const int amount = text->intValue();
    if (!number || amount < 0) {
        platform::log("EarlyBonus \"%s\" is not an amount of money: no bonus", value.c_str());
        return 0;
    }
    return amount;
}
