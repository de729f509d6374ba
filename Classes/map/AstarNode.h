#pragma once

#include "platform/core/Array.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// One tile reached by the path search, with its costs and the tile it was reached from.
class AstarNode : public platform::Ref {
public:
    static AstarNode* create();
    virtual bool init();

    int f = 0; // g + h, the open list's sort key
    int h = 0; // Manhattan distance to the end × 10
    int g = 0; // cost from the start, 10 a step
    int x = 0;
    int y = 0;
    AstarNode* parent = nullptr; // not retained: the answer array keeps the chain alive
    platform::RefPtr<platform::Array> children;
};
