#pragma once

#include <cstddef>
#include <utility>

namespace platform {

// Base of every engine and game object: an intrusive reference count. An object starts with
// one reference owned by its creator; `autorelease` hands that reference to the pool, which
// drops it at the end of the frame. Objects are never copied.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object is deleted when the last one goes.
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Objects alive right now, so tests can check that a torn-down screen leaks nothing.
    static std::size_t liveObjectCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

// The `create` idiom: runs `init` with the arguments and hands the object back autoreleased,
// or deletes it and answers null when `init` fails.
template <class T, class... Args> T* createWithInit(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace platform
