#pragma once

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"

namespace platform {
class Ref;
class Sprite;
} // namespace platform

// The lose popup, opened by the battle controller when the last life is lost: its panel drops
// in with the defeat sound, and it offers leave the level (back to the world map, nothing
// stored) and retry.
class PopLoseLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDropSeconds = 0.2f;
    static constexpr float kDropFromX = 480, kDropFromY = 960;
    static constexpr float kDropToX = 480, kDropToY = 370;

    static PopLoseLayer* create();
    bool init() override;
    // Both act on the panel, not on the layer.
    using KoPopLayer::getPosition;
    using KoPopLayer::setPosition;
    void setPosition(const platform::Point& position) override;
    void getPosition(platform::Point& out) const;
    // The drop-in and the defeat sound.
    void onEnter() override;

    // Leave the level.
    void shutCallback(platform::Ref* sender);
    // Retry.
    void buttonCallback(platform::Ref* sender);

    platform::Sprite* getPanel() const { return panel_; }

private:
    // A child of the layer, kept alive by it.
    platform::Sprite* panel_ = nullptr;
};
