#pragma once

#include <utility>

namespace platform {

// The `create` idiom for the init forms other than init(): runs `initialise` on a freshly made
// object and hands it back autoreleased, or deletes it and answers null when it fails. The
// caller makes the object, so protected constructors stay protected.
template <class T, class Init> T* autoreleasedIfInitialised(T* object, Init&& initialise) {
    if (!std::forward<Init>(initialise)(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace platform
