/*
 * Implements an ordered list whose RefPtr elements hold a reference to each object. Null is
 * refused on the way in, so a null from objectAtIndex() means only that the index is out of range.
 */
#include "platform/core/Array.h"

#include <algorithm>

namespace platform {

Array* Array::create() {
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = create();
    array->items_.reserve(capacity);
    return array;
}

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void Array::addObject(Ref* object) {
    if (object) {
        items_.emplace_back(object);
    }
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) {
        return;
    }
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

void Array::removeObject(Ref* object) {
    // An absent object yields npos, the largest std::size_t, which fails the range check in
    // removeObjectAtIndex(), so nothing is removed.
    removeObjectAtIndex(indexOfObject(object));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index < items_.size()) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::size_t Array::indexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Compares addresses, not contents. A null argument matches nothing, because nulls are not
        // stored.
        if (items_[i].get() == object) {
            return i;
        }
    }
    return npos;
}

} // namespace platform
