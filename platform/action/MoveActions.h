#pragma once

#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"

namespace platform {

// Moves the target by a fixed offset from where it stands when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool initWithDuration(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* reverse() const override;

private:
    Point delta_;
    Point start_;
};

// Moves the target to a position, from wherever it stands when the action starts.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Point end_;
    Point start_;
};

// The two control points and the end point of a cubic Bezier curve, in the target's parent
// space; the curve starts where the target stands.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Moves the target along a cubic Bezier curve from its position to the end point.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Point start_;
};

} // namespace platform
