#pragma once

#include <functional>

namespace platform {
class Node;
} // namespace platform

// The battle money an open ring measures its prices against. While a source is given, the
// ring's update runs at once and then every frame, so that a price turns red, or back, on the
// frame the money changes; an empty source stops it.
class RingMoney {
public:
    using Source = std::function<int()>;

    void follow(platform::Node& ring, Source source);
    bool known() const { return static_cast<bool>(source_); }
    // The money now; only while known().
    int operator()() const { return source_(); }

private:
    Source source_;
};
