#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchHandler.h"

namespace platform {

// Delivers the window's touches to the registered handlers, in this order:
//   1. every single-touch handler before any multi-touch handler;
//   2. a smaller priority number first;
//   3. among equal priorities, the handler registered last first.
// A single-touch handler that claimed a touch and swallows takes that touch out of the event
// for every later handler, in every phase of the touch.
//
// Handlers are not retained: whoever registers must remove the handler before it dies (Layer
// does so when it leaves the stage). Registering or removing during a dispatch is safe: a
// handler added then is first asked on the next event, a handler removed then is not asked
// again.
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler that is already registered changes nothing.
    void addSingleTouchHandler(SingleTouchHandler* handler, int priority, bool swallowsTouches);
    void addMultiTouchHandler(MultiTouchHandler* handler, int priority);
    void removeSingleTouchHandler(SingleTouchHandler* handler);
    void removeMultiTouchHandler(MultiTouchHandler* handler);
    void removeAllHandlers();
    bool hasSingleTouchHandler(const SingleTouchHandler* handler) const;
    bool hasMultiTouchHandler(const MultiTouchHandler* handler) const;

    // While disabled, incoming events are dropped.
    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // How window pixels become design points (the director installs its convertToGL).
    void setLocationConverter(std::function<Point(const Point&)> converter);
    // Every location is kept inside this rectangle of design points (a finger dragged off the
    // window stays on its edge), as a recorder of the input asks, so that its file holds only
    // points a screen shows. None (the default): locations as converted.
    void setDesignArea(std::optional<Rect> area) { designArea_ = area; }
    const std::optional<Rect>& getDesignArea() const { return designArea_; }

    // Hears every event that reaches the handlers, in design points after the conversion and
    // the clamping, just before the handlers are asked (a recorder of the player's input).
    // Dropped events (dispatch disabled, an empty set) are not heard. One observer at a time;
    // an empty function removes it.
    using Observer = std::function<void(Phase phase, const std::vector<int>& ids,
                                        const std::vector<Point>& designPoints)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Entry points for the window shell and the test harness: the touch ids of one event and
    // their positions in window pixels (y down), index for index. A began for an id that is
    // already down restarts that touch; moves and ends of unknown ids are ignored.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Point>& pixels);
    // The same for events whose positions are design points already (a replay, an automatic
    // player): no conversion, whatever the window's shape.
    void handleDesignTouches(Phase phase, const std::vector<int>& ids,
                             const std::vector<Point>& designPoints);

    // A zoom by `factor` around a point in window pixels (the mouse wheel): converted and kept
    // inside the design area as touches are, then offered to the swallowing single-touch
    // handlers in order (`takesZoom`: the first that takes it ends it, as a modal layer does)
    // and else to every multi-touch handler (`zoomed`). No touch begins, so no tap can follow.
    // A factor that is not a positive finite number is dropped.
    void handleZoom(const Point& pixels, float factor);
    void handleDesignZoom(const Point& designPoint, float factor);
    // Hears every zoom that reaches the handlers, in design points (a recorder of the input).
    using ZoomObserver = std::function<void(const Point& designPoint, float factor)>;
    void setZoomObserver(ZoomObserver observer) { zoomObserver_ = std::move(observer); }

    // Fingers currently down.
    std::size_t activeTouchCount() const { return activeTouches_.size(); }
    // Forgets every finger down (without telling anyone), every handler, the observers and the
    // design area.
    void reset();

private:
    struct SingleEntry;
    struct MultiEntry;

    void handle(Phase phase, const std::vector<int>& ids, const std::vector<Point>& pixels);
    Point clamped(Point design) const;
    void dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches);

    std::vector<std::shared_ptr<SingleEntry>> singles_;
    std::vector<std::shared_ptr<MultiEntry>> multis_;
    std::map<int, RefPtr<Touch>> activeTouches_;
    // Touches a swallowing handler claimed, until they end: the rest of such a touch reaches
    // nobody else even when its handler goes away meanwhile (a popup that closes itself).
    std::vector<RefPtr<Touch>> swallowed_;
    std::function<Point(const Point&)> toDesign_;
    std::optional<Rect> designArea_;
    Observer observer_;
    ZoomObserver zoomObserver_;
    bool dispatchEvents_ = true;
};

} // namespace platform
