#pragma once

#include <cstddef>
#include <vector>

// A point of the road, in map coordinates.
struct RoadPoint {
    float x = 0;
    float y = 0;
};

// One enemy's walk along its road: hidden for its start delay, then one leg per road point,
// each taking the same time whatever its length, then the end of the road. The walk is a
// timeline of stages (hide, the delay, show, the start, one leg per point, the arrival) whose
// times add up in double precision, stepped by the frame time times the speed factor; each
// step works in the same order and precision as a chain of timed moves would, so that a
// battle plays the same to the last bit on every build.
class EnemyWalk {
public:
    // What one step passed: the stages it reached, the last facing a leg set, and where the
    // enemy stands after it.
    struct Step {
        bool hidden = false;
        bool shown = false;
        bool begun = false;
        bool arrived = false;
        int facing = kNoFacing; // kFacingRight, kFacingLeft, or kNoFacing when no leg began
    };
    static constexpr int kNoFacing = 0;
    static constexpr int kFacingRight = 1;
    static constexpr int kFacingLeft = -1;

    EnemyWalk() = default;
    // From `from`, after `delay` seconds, through every point of `road` taking `legSeconds`
    // each (a negative time counts as 0). An empty road makes a walk that has nothing to do.
    EnemyWalk(std::vector<RoadPoint> road, RoadPoint from, float legSeconds, float delay);

    // Advances by dt seconds of game time times the speed factor; nothing happens when that
    // is not positive, or once the walk is over.
    Step step(float dt);

    // Whether the walk has stepped through its arrival (an empty walk never steps).
    bool isOver() const;
    bool hasRoad() const { return !road_.empty(); }
    RoadPoint position() const { return position_; }
    // Moved by another hand; the leg under way keeps the start it had, the next starts here.
    void setPosition(RoadPoint position) { position_ = position; }
    float speedFactor() const { return speedFactor_; }
    void setSpeedFactor(float factor) { speedFactor_ = factor; }
    // The road point the enemy walks to (or last reached), and the fraction of the walk's
    // time that has passed.
    std::size_t nextPoint() const;
    float progress() const;

private:
    static constexpr double kTimeTolerance = 1e-6;
    static constexpr std::size_t kFirstLeg = 4; // after hide, the delay, show and the start

    float stageSeconds(std::size_t stage) const;
    std::size_t arrivalStage() const { return kFirstLeg + road_.size(); }
    void enterStage(std::size_t stage, Step& step);
    void updateStage(std::size_t stage, float fraction, Step& step);
    void updateLeg(std::size_t stage, float fraction);

    std::vector<RoadPoint> road_;
    std::vector<bool> facesRight_;
    std::vector<double> ends_; // each stage's end, from the walk's start
    float legSeconds_ = 0;
    float delay_ = 0;
    float duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
    float speedFactor_ = 1.0f;
    std::size_t stage_ = 0;
    bool stageEntered_ = false;
    bool legRunning_ = false;
    RoadPoint legStart_;
    RoadPoint position_;
};
