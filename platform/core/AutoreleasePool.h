#pragma once

#include <vector>

namespace platform {

class Ref;

// Holds the references handed over by `Ref::autorelease` until `drain`, which the director
// calls once at the end of every frame (tests call it themselves).
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every object added so far. Objects autoreleased while draining (by destructors)
    // are released too before this returns.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace platform
