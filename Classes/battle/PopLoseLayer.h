#pragma once

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"

class BattleStats;
class StatsPanel;
namespace platform {
class LabelTTF;
class MenuItem;
class Ref;
class Sprite;
} // namespace platform

// The lose popup, opened by the battle controller when the last life is lost: its panel drops
// in with the defeat sound, gives one hint from the battle (the wave and enemy kind that got
// through most, and what stops that kind), and offers leave the level (back to the world map,
// nothing stored), retry and the battle's statistics.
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
    // What the battle did: the hint and the statistics panel.
    void setStats(const BattleStats& stats);
    // Shows the statistics panel beside the panel, or hides it again.
    void toggleStats(platform::Ref* sender);

    platform::Sprite* getPanel() const { return panel_; }
    platform::MenuItem* getStatsButton() const { return statsButton_; }
    // Null until the statistics are set, and while no enemy got through; the picture also
    // while the kind has none.
    platform::LabelTTF* getHintLabel() const { return hintLabel_; }
    platform::Sprite* getHintPicture() const { return hintPicture_; }
    StatsPanel* getStatsPanel() const { return statsPanel_; }

private:
    // A child of the layer, kept alive by it.
    platform::Sprite* panel_ = nullptr;
    platform::MenuItem* statsButton_ = nullptr;
    platform::LabelTTF* hintLabel_ = nullptr;
    platform::Sprite* hintPicture_ = nullptr;
    StatsPanel* statsPanel_ = nullptr;
};
