#pragma once

#include "platform/scene/Node.h"

namespace platform {

// The root of a screen: what the director runs. Its anchor is ignored and its content size is
// the design size.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
};

} // namespace platform
