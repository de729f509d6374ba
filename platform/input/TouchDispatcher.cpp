/*
 * Turns raw touch and zoom events into calls on two kinds of handlers. Pixel positions are
 * converted to design points, clamped to an optional area and matched by finger id to the Touch
 * objects in activeTouches_, which stay there from begin to end or cancel. Single-touch handlers
 * are asked first, in ascending priority, and may claim a touch; a swallowing claim hides it from
 * later single handlers and from the multi-touch handlers, which get what remains as one batch. A
 * move or end has no effect on handlers without an earlier begin.
 */
#include "platform/input/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// Shared between singles_ and the snapshots of running dispatches, so a removed flag or a dropped
// claim is seen by both. A handler that is removed and added again gets a fresh entry without its
// old claims.
struct TouchDispatcher::SingleEntry {
    SingleTouchHandler* handler;
    int priority;
    bool swallows;
    // The touches this handler claimed and has not seen end yet.
    std::vector<RefPtr<Touch>> claimed;
    bool removed = false;
};

struct TouchDispatcher::MultiEntry {
    MultiTouchHandler* handler;
    int priority;
    bool removed = false;
};

namespace {
// Before every handler of the same priority: among equals the newest is asked first.
template <class Entries> auto insertionPoint(Entries& entries, int priority) {
    // lower_bound finds the first entry whose priority is not below the new one. With priorities
    // 0, 5, 5 a new 5 goes to index 1, ahead of both fives, and a new 9 goes to the end.
    return std::lower_bound(entries.begin(), entries.end(), priority,
                            [](const auto& entry, int p) { return entry->priority < p; });
}

template <class Entries, class Handler> void removeEntry(Entries& entries, const Handler* handler) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const auto& entry) { return entry->handler == handler; });
    if (found != entries.end()) {
        (*found)->removed = true; // a dispatch holding a snapshot skips it from now on
        entries.erase(found);
    }
}

template <class Entries, class Handler>
bool hasEntry(const Entries& entries, const Handler* handler) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry->handler == handler; });
}
} // namespace

TouchDispatcher::TouchDispatcher() : toDesign_([](const Point& p) { return p; }) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addSingleTouchHandler(SingleTouchHandler* handler, int priority,
                                            bool swallowsTouches) {
    PLATFORM_ASSERT(handler != nullptr, "addSingleTouchHandler needs a handler");
    // A second registration is ignored, so the first priority and swallow flag stay; changing them
    // takes a removal first.
    if (handler == nullptr || hasEntry(singles_, handler)) {
        return;
    }
    singles_.insert(
        insertionPoint(singles_, priority),
        std::make_shared<SingleEntry>(SingleEntry{handler, priority, swallowsTouches, {}}));
}

void TouchDispatcher::addMultiTouchHandler(MultiTouchHandler* handler, int priority) {
    PLATFORM_ASSERT(handler != nullptr, "addMultiTouchHandler needs a handler");
    if (handler == nullptr || hasEntry(multis_, handler)) {
        return;
    }
    multis_.insert(insertionPoint(multis_, priority),
                   std::make_shared<MultiEntry>(MultiEntry{handler, priority}));
}

void TouchDispatcher::removeSingleTouchHandler(SingleTouchHandler* handler) {
    removeEntry(singles_, handler);
}

void TouchDispatcher::removeMultiTouchHandler(MultiTouchHandler* handler) {
    removeEntry(multis_, handler);
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& entry : singles_) {
        entry->removed = true;
    }
    for (auto& entry : multis_) {
        entry->removed = true;
    }
    singles_.clear();
    multis_.clear();
}

bool TouchDispatcher::hasSingleTouchHandler(const SingleTouchHandler* handler) const {
    return hasEntry(singles_, handler);
}

bool TouchDispatcher::hasMultiTouchHandler(const MultiTouchHandler* handler) const {
    return hasEntry(multis_, handler);
}

void TouchDispatcher::setLocationConverter(std::function<Point(const Point&)> converter) {
    toDesign_ = std::move(converter);
}

void TouchDispatcher::handleTouchesBegin(const std::vector<int>& ids,
                                         const std::vector<Point>& pixels) {
    handle(Phase::Began, ids, pixels);
}

void TouchDispatcher::handleTouchesMove(const std::vector<int>& ids,
                                        const std::vector<Point>& pixels) {
    handle(Phase::Moved, ids, pixels);
}

void TouchDispatcher::handleTouchesEnd(const std::vector<int>& ids,
                                       const std::vector<Point>& pixels) {
    handle(Phase::Ended, ids, pixels);
}

void TouchDispatcher::handleTouchesCancel(const std::vector<int>& ids,
                                          const std::vector<Point>& pixels) {
    handle(Phase::Cancelled, ids, pixels);
}

// Fingers still down are forgotten without a cancel call, and their later moves and ends are
// ignored until a new begin. The location converter is kept.
void TouchDispatcher::reset() {
    removeAllHandlers();
    activeTouches_.clear();
    swallowed_.clear();
    dispatchEvents_ = true;
    observer_ = nullptr;
    zoomObserver_ = nullptr;
    designArea_.reset();
}

// With an area whose x runs from 0 to 480, a point at x 500 becomes 480; without an area the point
// passes unchanged.
Point TouchDispatcher::clamped(Point design) const {
    if (!designArea_) {
        return design;
    }
    design.x = std::clamp(design.x, designArea_->getMinX(), designArea_->getMaxX());
    design.y = std::clamp(design.y, designArea_->getMinY(), designArea_->getMaxY());
    return design;
}

void TouchDispatcher::handle(Phase phase, const std::vector<int>& ids,
                             const std::vector<Point>& pixels) {
    PLATFORM_ASSERT(ids.size() == pixels.size(), "touch ids and positions differ in number");
    if (!dispatchEvents_) {
        return;
    }
    std::vector<Point> design;
    for (std::size_t i = 0; i < std::min(ids.size(), pixels.size()); ++i) {
        design.push_back(toDesign_(pixels[i]));
    }
    handleDesignTouches(phase, ids, design);
}

void TouchDispatcher::handleDesignTouches(Phase phase, const std::vector<int>& ids,
                                          const std::vector<Point>& designPoints) {
    PLATFORM_ASSERT(ids.size() == designPoints.size(), "touch ids and positions differ in number");
    // Surplus ids or points are dropped: three ids with two points give two touches.
    const std::size_t count = std::min(ids.size(), designPoints.size());
    if (!dispatchEvents_ || count == 0) {
        return;
    }
    std::vector<int> heardIds(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<Point> locations;
    for (std::size_t i = 0; i < count; ++i) {
        locations.push_back(clamped(designPoints[i]));
    }
    // The observer gets the clamped points for each id kept above, even an id with no active touch
    // that the loop below skips.
    if (observer_) {
        observer_(phase, heardIds, locations);
    }
    std::vector<RefPtr<Touch>> touches;
    for (std::size_t i = 0; i < count; ++i) {
        const Point& location = locations[i];
        auto active = activeTouches_.find(ids[i]);
        if (phase == Phase::Began) {
            if (active != activeTouches_.end()) {
                // The shell lost this finger's end: forget the old touch's claims.
                for (auto& entry : singles_) {
                    std::erase(entry->claimed, active->second);
                }
                std::erase(swallowed_, active->second);
            }
            RefPtr<Touch> touch(Touch::create(ids[i], location));
            activeTouches_[ids[i]] = touch;
            touches.push_back(touch);
            continue;
        }
        // No begin is on record for this finger, for example because events were switched off at
        // the time or reset ran since.
        if (active == activeTouches_.end()) {
            continue;
        }
        // An end where the finger already was keeps the last movement step as the delta,
        // which a fling reads.
        if (phase == Phase::Moved || !(active->second->getLocation() == location)) {
            active->second->moveTo(location);
        }
        touches.push_back(active->second);
    }
    if (touches.empty()) {
        return;
    }
    dispatch(phase, touches);
    // Removed only after the handlers have heard the end. The identity check matters if a new
    // begin with the same id arrives while a handler is being called: that newer touch must stay.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (const RefPtr<Touch>& touch : touches) {
            auto active = activeTouches_.find(touch->getId());
            if (active != activeTouches_.end() && active->second == touch) {
                activeTouches_.erase(active);
            }
        }
    }
}

void TouchDispatcher::handleZoom(const Point& pixels, float factor) {
    if (dispatchEvents_) {
        handleDesignZoom(toDesign_(pixels), factor);
    }
}

void TouchDispatcher::handleDesignZoom(const Point& designPoint, float factor) {
    // A factor must be a positive finite number; NaN and infinity are turned away along with zero
    // and below.
    if (!dispatchEvents_ || !std::isfinite(factor) || factor <= 0) {
        return;
    }
    const Point around = clamped(designPoint);
    if (zoomObserver_) {
        zoomObserver_(around, factor);
    }
    const auto singles = singles_;
    // Only swallowing entries are asked, in priority order, and the first that takes the point
    // ends the zoom before any multi-touch handler hears it.
    for (const auto& entry : singles) {
        if (!entry->removed && entry->swallows && entry->handler->takesZoom(around)) {
            return;
        }
    }
    const auto multis = multis_;
    for (const auto& entry : multis) {
        if (!entry->removed) {
            entry->handler->zoomed(around, factor);
        }
    }
}

// Trace: fingers 1 and 2 begin together and a swallowing handler claims 1. Finger 1 enters
// swallowed_ and leaves unswallowed, so the multi-touch handlers get a batch holding only 2. On
// the next move of both, the swallowing handler hears 1 and the batch again holds only 2.
void TouchDispatcher::dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> unswallowed;
    for (const RefPtr<Touch>& touch : touches) {
        unswallowed.push_back(touch.get());
    }

    // Snapshots: handlers may register and remove handlers (themselves too) while called.
    const auto singles = singles_;
    for (const RefPtr<Touch>& touch : touches) {
        // Needed when the swallowing handler has since been removed: its entry no longer reaches
        // the erase further down, yet the multi-touch handlers, which did not hear this touch
        // begin, must not hear its moves or end.
        if (phase != Phase::Began &&
            std::find(swallowed_.begin(), swallowed_.end(), touch) != swallowed_.end()) {
            std::erase(unswallowed, touch.get());
        }
        for (const auto& entry : singles) {
            if (entry->removed) {
                continue;
            }
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = entry->handler->touchBegan(touch.get());
                // A handler that removed itself during touchBegan gets no claim recorded, but
                // claimed stays true, so a swallowing one still hides the touch from the others.
                if (claimed && !entry->removed) {
                    entry->claimed.push_back(touch);
                }
            } else {
                auto mine = std::find(entry->claimed.begin(), entry->claimed.end(), touch);
                claimed = mine != entry->claimed.end();
                if (claimed) {
                    // Dropped before the callback, because the callback may lead to changes in the
                    // claimed list and leave this iterator dangling. The touch itself stays alive
                    // through touches.
                    if (phase != Phase::Moved) {
                        entry->claimed.erase(mine);
                    }
                    switch (phase) {
                    case Phase::Moved:
                        entry->handler->touchMoved(touch.get());
                        break;
                    case Phase::Ended:
                        entry->handler->touchEnded(touch.get());
                        break;
                    default:
                        entry->handler->touchCancelled(touch.get());
                        break;
                    }
                }
            }
            if (claimed && entry->swallows) {
                if (phase == Phase::Began) {
                    swallowed_.push_back(touch);
                }
                std::erase(unswallowed, touch.get());
                break;
            }
        }
        // Done after the loop, so the check at its top still hides the final event from the
        // multi-touch handlers.
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            std::erase(swallowed_, touch);
        }
    }

    if (unswallowed.empty()) {
        return;
    }
    const auto multis = multis_;
    for (const auto& entry : multis) {
        if (entry->removed) {
            continue;
        }
        switch (phase) {
        case Phase::Began:
            entry->handler->touchesBegan(unswallowed);
            break;
        case Phase::Moved:
            entry->handler->touchesMoved(unswallowed);
            break;
        case Phase::Ended:
            entry->handler->touchesEnded(unswallowed);
            break;
        case Phase::Cancelled:
            entry->handler->touchesCancelled(unswallowed);
            break;
        }
    }
}

} // namespace platform
