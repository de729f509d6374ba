#pragma once

#include <cstddef>

#include "platform/action/ActionInterval.h"
#include "platform/core/RefPtr.h"

namespace platform {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite: frame i of n shows from i/n of a loop to (i+1)/n, for
// the animation's loops (fewer than 1 count as 1). The target must be a Sprite; any other node
// is reported and left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Puts the original frame back when the animation asks for it.
    void stop() override;

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr; // the target, while running
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t shownFrame_ = 0;
    bool frameShown_ = false;
};

} // namespace platform
