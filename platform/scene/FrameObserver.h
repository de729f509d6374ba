#pragma once

namespace platform {

// Hears every frame the director runs (not the idle ones while the animation is stopped):
// frameWillRun before anything of the frame happens (before a pending scene takes the stage),
// frameDidRun once the frame is drawn and counted, before the autorelease pool drains. Frame
// by frame recorders and replays hang on these two points, which lie between the frames'
// input events.
class FrameObserver {
public:
    virtual void frameWillRun() {}
    virtual void frameDidRun() {}

protected:
    ~FrameObserver() = default;
};

} // namespace platform
