#pragma once

#include "platform/core/Geometry.h"
#include "platform/scene/Node.h"

// Directions between two map points, for turning towers and markers. Stateless: a new one is
// made for each use and never put on the stage.
class ArrowDirection : public platform::Node {
public:
    static ArrowDirection* create();

    // The direction from `from` to `to` in radians, [0, 2π), anticlockwise from the positive
    // x axis.
    float getDegree(const platform::Point& from, const platform::Point& to) const;
    // The facing index, 1 to 360 / step: sectors of `step` degrees centred on the directions
    // counted clockwise from straight up (1). A direction exactly on a border belongs to the
    // sector on its anticlockwise side; two equal points give the last index.
    int getDegreeIndex(const platform::Point& from, const platform::Point& to, int step) const;
    // The clockwise turn in whole degrees of a picture drawn pointing up so that it points
    // from `from` to `to`: 0 up, 90 right, 180 down, 270 left; diagonals in (-180, 180).
    int getRotation(const platform::Point& from, const platform::Point& to) const;
    // A node's own rotation too: the overload above does not hide it.
    using Node::getRotation;
};
