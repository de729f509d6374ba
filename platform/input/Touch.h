#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

// One finger on the screen, from the moment it goes down until it is lifted or cancelled.
// Locations are design points (y up), already converted from window pixels.
class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location);

    int getId() const { return id_; }
    // Where the finger is now.
    const Point& getLocation() const { return location_; }
    // Where it was at the event before this one (the start location on the first event).
    const Point& getPreviousLocation() const { return previousLocation_; }
    // Where it went down.
    const Point& getStartLocation() const { return startLocation_; }
    // The last movement step: location - previous location.
    Point getDelta() const { return location_ - previousLocation_; }

    // A new position reported for this finger: the current one becomes the previous one.
    void moveTo(const Point& location);

private:
    Touch() = default;
    void init(int id, const Point& location);

    int id_ = 0;
    Point startLocation_;
    Point previousLocation_;
    Point location_;
};

} // namespace platform
