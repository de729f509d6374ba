#pragma once

#include <functional>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"

namespace platform {
class FiniteTimeAction;
class Ref;
class Sprite;
} // namespace platform

// The door between screens: two halves slide together over the screen, the door sound plays
// and, after a pause, the next screen is asked for; on the new screen a door that starts
// closed slides apart and goes. While a door layer exists it takes every touch (-1024), so
// nothing beneath can be touched, its own halves included.
class DoorLayer : public KoPopLayer {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kClosedWaitSeconds = 1.5f;
    // Positions as fractions of the visible screen: the upper half's bottom edge and the lower
    // half's top edge. Closed, the halves overlap between 0.338 and 0.462 of the height.
    static constexpr float kUpperOpenY = 1.0f;
    static constexpr float kUpperClosedY = 0.338f;
    static constexpr float kLowerOpenY = 0.0f;
    static constexpr float kLowerClosedY = 0.462f;

    static DoorLayer* create();
    bool init() override;
    // Leaves its parent with clean-up.
    virtual void removeFromParent();
    void onEnter() override;

    // Both halves closed; with false they are also shown (a door that starts closed).
    void setCurrState(bool keepVisibility);
    // The halves slide apart, then the layer removes itself.
    void openDoor();
    // The halves slide together; the callback comes 1.5 s after they met (2.0 s in all).
    void closeDoor(std::function<void()> callback);
    template <class T> void closeDoor(T* target, void (T::*member)()) {
        closeDoor([target, member] { (target->*member)(); });
    }
    // The same, and the callback receives the object, which is kept alive until then.
    void closeDoorWithObject(std::function<void(platform::Ref*)> callback, platform::Ref* object);
    template <class T, class O>
    void closeDoorWithObject(T* target, void (T::*member)(O*), O* object) {
        closeDoorWithObject(
            [target, member](platform::Ref* held) { (target->*member)(static_cast<O*>(held)); },
            object);
    }
    void effectCloseDoor();

    platform::Sprite* getUpperHalf() const { return upperHalf_; }
    platform::Sprite* getLowerHalf() const { return lowerHalf_; }

private:
    // The closing slide; `then` runs once the door has been closed for the wait.
    void slideClosed(platform::FiniteTimeAction* then);

    // Children of the layer, kept alive by it.
    platform::Sprite* upperHalf_ = nullptr;
    platform::Sprite* lowerHalf_ = nullptr;
};
