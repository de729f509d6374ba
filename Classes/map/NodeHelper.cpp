/*
 * Carries a point between two nodes' spaces; both nodes are dereferenced, so neither may be null.
 */
#include "Classes/map/NodeHelper.h"

#include "platform/scene/Node.h"

platform::Point NodeHelper::convertPoint(const platform::Node* from, const platform::Point& point,
                                         const platform::Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}
