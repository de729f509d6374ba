#pragma once

#include <string>

namespace platform {
class Ref;
}

namespace testing_support {

// A one-line picture of a value tree, keys in their stored order, so that two trees compare
// equal exactly when they hold the same texts in the same shape and order:
// {a="1",b=["x",{}]}. Null shows as "null"; any other kind of object as "?".
std::string dumpValue(const platform::Ref* value);

} // namespace testing_support
