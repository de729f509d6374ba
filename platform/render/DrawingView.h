#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Renderer;

// The drawing surface the shell made: its size in pixels and the renderer that draws on it.
// The director keeps a plain pointer to it once attached; the shell owns it for the whole run,
// so a director that already has one means the process outlived a lost drawing context.
class DrawingView : public Ref {
public:
    static DrawingView* create();
    bool init();

    // The view the shell made for this run (retained while current); null outside a run. The
    // game's start-up entry sizes it and its launch handler attaches it to the director.
    static DrawingView* getCurrent();
    static void setCurrent(DrawingView* view);

    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }

    // Not owned; null while there is nothing to draw on.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

private:
    Size frameSize_;
    Renderer* renderer_ = nullptr;
};

} // namespace platform
