#pragma once

#include <functional>
#include <utility>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"

namespace platform {
class Ref;
class Sprite;
} // namespace platform

// The pause popup, opened by the HUD's pause button: its panel drops in, and only once it has
// arrived does the game freeze. It offers continue, leave the level and restart; every button
// lets time run again first.
class PopPauseLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDropSeconds = 0.2f;
    // Where the panel drops from (just above the screen) and to.
    static constexpr float kDropFromX = 480, kDropFromY = 960;
    static constexpr float kDropToX = 480, kDropToY = 320;

    // How the popup freezes the battle and lets it run again; set by the HUD that opens it.
    using PauseBattle = std::function<void(bool paused)>;

    static PopPauseLayer* create();
    bool init() override;
    // Both act on the panel, not on the layer.
    using KoPopLayer::getPosition;
    using KoPopLayer::setPosition;
    void setPosition(const platform::Point& position) override;
    void getPosition(platform::Point& out) const;
    // The drop-in, then the pause.
    void onEnter() override;

    void inPause();
    void continueGameCallback(platform::Ref* sender);
    void exitCallback(platform::Ref* sender);
    void startGameCallback(platform::Ref* sender);

    platform::Sprite* getPanel() const { return panel_; }
    void setPauseBattle(PauseBattle pause) { pauseBattle_ = std::move(pause); }

private:
    void pauseBattle(bool paused);

    PauseBattle pauseBattle_;
    // A child of the layer, kept alive by it.
    platform::Sprite* panel_ = nullptr;
};
