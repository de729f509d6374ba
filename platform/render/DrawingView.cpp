#include "platform/render/DrawingView.h"

namespace platform {

DrawingView* DrawingView::create() {
    return createWithInit<DrawingView>();
}

bool DrawingView::init() {
    return true;
}

void DrawingView::setFrameSize(float widthPixels, float heightPixels) {
    frameSize_ = Size(widthPixels, heightPixels);
}

} // namespace platform
