/*
 * Makes search nodes that start with their own empty child array.
 */
#include "Classes/map/AstarNode.h"

AstarNode* AstarNode::create() {
    return platform::createWithInit<AstarNode>();
}

bool AstarNode::init() {
    children = platform::Array::create();
    return true;
}
