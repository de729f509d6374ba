/*
 * Holds the frame size and one process-wide current view in a function-local static RefPtr, which
 * keeps the view passed to setCurrent alive until another view or null replaces it.
 */
#include "platform/render/DrawingView.h"

#include "platform/core/RefPtr.h"

namespace platform {

namespace {
RefPtr<DrawingView>& currentView() {
    static RefPtr<DrawingView> view;
    return view;
}
} // namespace

DrawingView* DrawingView::create() {
    return createWithInit<DrawingView>();
}

bool DrawingView::init() {
    return true;
}

DrawingView* DrawingView::getCurrent() {
    return currentView().get();
}

void DrawingView::setCurrent(DrawingView* view) {
    currentView() = view;
}

void DrawingView::setFrameSize(float widthPixels, float heightPixels) {
    frameSize_ = Size(widthPixels, heightPixels);
}

} // namespace platform
