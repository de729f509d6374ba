/*
 * Turns fractions into points, of the visible screen or of a node's own size; with an origin of
 * (0, 40) and a visible size of 800 × 600, KoPointMake(0.5, 0.5) gives (400, 340).
 */
#include "Classes/map/KoLayout.h"

#include "platform/scene/Director.h"
#include "platform/scene/Node.h"

using platform::Point;

Point KoPointMake(float fx, float fy) {
    auto* director = platform::Director::getInstance();
    Point origin = director->getVisibleOrigin();
    platform::Size visible = director->getVisibleSize();
    return {origin.x + fx * visible.width, origin.y + fy * visible.height};
}

Point KoPointRateMake(const platform::Node* node, float fx, float fy) {
    platform::Size size = node->getContentSize();
    return {fx * size.width, fy * size.height};
}
