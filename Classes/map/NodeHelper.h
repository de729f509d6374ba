#pragma once

#include "platform/core/Geometry.h"

namespace platform {
class Node;
}

class NodeHelper {
public:
    // The place `point` (in `from`'s space) has in `to`'s space, through world space.
    static platform::Point convertPoint(const platform::Node* from, const platform::Point& point,
                                        const platform::Node* to);
};
