#pragma once

#include "platform/action/ActionInterval.h"

namespace platform {

class ProgressTimer;

// Moves a progress timer's percentage to a value, from the percentage it shows when the action
// starts; a timer that is full (100) starts again from 0, so running the same countdown again
// refills it. The target must be a ProgressTimer; any other node is reported and left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ProgressTimer* timer_ = nullptr; // the target, while running
    float from_ = 0;
    float to_ = 0;
};

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ProgressFromTo* reverse() const override;

private:
    ProgressTimer* timer_ = nullptr; // the target, while running
    float from_ = 0;
    float to_ = 0;
};

} // namespace platform
