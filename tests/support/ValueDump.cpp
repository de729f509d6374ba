/*
 * Turns a tree of values into one line by testing each node's dynamic type and calling itself for
 * the children of arrays and dictionaries.
 */
#include "support/ValueDump.h"

#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/String.h"

namespace testing_support {

std::string dumpValue(const platform::Ref* value) {
    if (!value) {
        return "null";
    }
    if (const auto* string = dynamic_cast<const platform::String*>(value)) {
        // Quotes inside the text are not escaped, so the result is meant for comparing, not for
        // parsing back.
        return "\"" + string->getString() + "\"";
    }
    if (const auto* array = dynamic_cast<const platform::Array*>(value)) {
        std::string text = "[";
        for (std::size_t i = 0; i < array->count(); ++i) {
            // The comma goes before each item but the first, so an empty array gives "[]".
            text += (i ? "," : "") + dumpValue(array->objectAtIndex(i));
        }
        return text + "]";
    }
    if (const auto* dictionary = dynamic_cast<const platform::Dictionary*>(value)) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, item] : dictionary->entries()) {
            text += (first ? "" : ",") + key + "=" + dumpValue(item.get());
            first = false;
        }
        return text + "}";
    }
    return "?";
}

} // namespace testing_support
