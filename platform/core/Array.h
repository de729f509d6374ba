#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

namespace platform {

// An ordered array that retains what it holds.
class Array : public Ref {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    template <class T> T* objectAs(std::size_t index) const {
        return dynamic_cast<T*>(objectAtIndex(index));
    }

    void addObject(Ref* object);
    // Appends at the end when index is past it.
    void insertObject(Ref* object, std::size_t index);
    // Removes the first element that is this very object; nothing when it is absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects() { items_.clear(); }
    std::size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    // Calls `visit` on each element in order. The callback may remove the element it is given
    // (or any other): removal never skips or repeats an element still in the array.
    template <class T> void forEach(const std::function<void(T*)>& visit) const;
    // A retained copy of the elements, for loops whose body changes the array freely.
    std::vector<RefPtr<Ref>> snapshot() const { return items_; }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> items_;
};

template <class T> void Array::forEach(const std::function<void(T*)>& visit) const {
    for (const RefPtr<Ref>& item : snapshot()) {
        if (!containsObject(item.get())) {
            continue; // removed by an earlier callback
        }
        if (T* typed = dynamic_cast<T*>(item.get())) {
            visit(typed);
        }
    }
}

} // namespace platform
