#pragma once

#include <functional>

#include "platform/action/Action.h"

// Steps an enemy's walk, which its battle model keeps, in the frame's pass over the running
// actions: at the place the walk took among the actions of the map, so that an enemy's start
// and arrival fall in the same order against shots and effects as they always have. It holds
// no walk state of its own.
class EnemyWalkDriver : public platform::Action {
public:
    // `step` steps the walk and says whether it is over; it may end with the enemy gone, so the
    // answer is kept here rather than asked of the enemy again.
    static EnemyWalkDriver* create(std::function<bool(float)> step);

    bool isDone() const override;
    void step(float dt) override;

private:
    std::function<bool(float)> step_;
    bool over_ = false;
};
