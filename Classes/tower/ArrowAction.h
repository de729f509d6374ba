#pragma once

#include "Classes/enemy/EntityBase.h"
#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

// The flight time of an arrow. Nothing is drawn (the tower's shooting movement shows the
// shot); when the flight ends, or is cut short, a target still alive shows its hit reaction.
class ArrowAction : public platform::ActionInterval {
public:
    static ArrowAction* create(EntityBase* target, const platform::Point& start, float duration);
    void stop() override;

    EntityBase* getEnemy() const { return enemy_.get(); }
    const platform::Point& getStart() const { return start_; }

private:
    ArrowAction() = default;

    platform::RefPtr<EntityBase> enemy_;
    platform::Point start_;
};
