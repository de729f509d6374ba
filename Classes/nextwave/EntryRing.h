#pragma once

#include "platform/scene/Node.h"

namespace platform {
class DrawNode;
}

// A ring that fills clockwise from the top as the share of a wave that has entered the map
// grows, drawn round the HUD's start button while the next wave cannot be called yet. Its
// anchor is its centre.
class EntryRing : public platform::Node {
public:
    static constexpr float kOuterRadius = 68;
    static constexpr float kInnerRadius = 58;
    static constexpr int kSegments = 60;

    static EntryRing* create();
    bool init() override;

    // 0 to 1; anything else is brought into that range.
    void setShare(float share);
    float getShare() const { return share_; }

protected:
    EntryRing() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void redraw();

    platform::DrawNode* shapes_ = nullptr;
    float share_ = -1;
    int drawnSegments_ = -1;
};
