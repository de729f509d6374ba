#pragma once

#include "platform/core/Geometry.h"

namespace platform {
class Node;
}

// A point at fractions of the visible screen: the visible origin plus (fx × width, fy × height).
// Every full-screen layout places its elements with it, so they follow the screen's shape.
platform::Point KoPointMake(float fx, float fy);

// A point at fractions of a node's content size, in the node's own space: how children are
// placed on a parent picture (buttons on a panel, labels on a button).
platform::Point KoPointRateMake(const platform::Node* node, float fx, float fy);
