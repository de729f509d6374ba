/*
 * Sizes a scene once, from the director's size at init(); nothing here follows a later change.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Director.h"

namespace platform {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
}

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

} // namespace platform
