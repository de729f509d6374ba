/*
 * Runs a stored step function as an action and remembers its last answer, which `isDone` reports.
 */
#include "Classes/enemy/EnemyWalkDriver.h"

#include <utility>

EnemyWalkDriver* EnemyWalkDriver::create(std::function<bool(float)> step) {
    auto* driver = new EnemyWalkDriver();
    driver->step_ = std::move(step);
    return platform::autoreleased(driver);
}

bool EnemyWalkDriver::isDone() const {
    return over_;
}

void EnemyWalkDriver::step(float dt) {
    // Without a target nothing is stepped.
    if (target_) {
        over_ = step_(dt);
    }
}
