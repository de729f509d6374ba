#pragma once

#include "Classes/defs/LevelDataDef.h"
#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

class BattleStats;
class StatsPanel;
namespace platform {
class LabelBMFont;
class MenuItem;
class Ref;
class Sprite;
} // namespace platform

// The win popup, opened by the battle controller when the last wave is over: its panel drops
// in with the win sound, the stars won light up one after another beside the gold bars the
// battle earned, and it offers continue (store the result, back to the world map), replay,
// the next level (store the result, then that level's popup on the world map; not after the
// last level, nor while that level is still closed) and the battle's statistics.
class WinLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDropSeconds = 0.2f;
    static constexpr float kDropFromX = 480, kDropFromY = 960;
    static constexpr float kDropToX = 480, kDropToY = 370;
    static constexpr int kMostStars = 3;
    // The first star lights up once the panel has dropped in, the others this far apart.
    static constexpr float kFirstStarDelay = 0.8f;
    static constexpr float kStarInterval = 0.25f;

    static WinLayer* create();
    bool init() override;
    // Both act on the panel, not on the layer.
    using KoPopLayer::getPosition;
    using KoPopLayer::setPosition;
    void setPosition(const platform::Point& position) override;
    void getPosition(platform::Point& out) const;
    // The drop-in and the win sound.
    void onEnter() override;

    // Lights up `stars` stars (at most three), left to right.
    void addStar(int stars);
    // The record continue and next level store, the won battle's; set by the controller that
    // opens the popup, once it has stored the win. The next-level button shows only when a
    // level follows this one and the progress has opened it.
    void setLevel(LevelDataDef* level);
    // What the battle earned and did: the gold bars beside the stars, the statistics panel.
    void setStats(const BattleStats& stats);
    void continueGame(platform::Ref* sender);
    void restartGame(platform::Ref* sender);
    void nextLevel(platform::Ref* sender);
    // Shows the statistics panel beside the panel, or hides it again.
    void toggleStats(platform::Ref* sender);

    platform::Sprite* getPanel() const { return panel_; }
    platform::MenuItem* getNextLevelButton() const { return nextLevel_; }
    platform::MenuItem* getStatsButton() const { return statsButton_; }
    // Null until the statistics are set.
    StatsPanel* getStatsPanel() const { return statsPanel_; }
    platform::LabelBMFont* getGoldBarsLabel() const { return goldBars_; }
    // Where star i (0 to 2) stands on the panel.
    static platform::Point starPosition(int index);

private:
    // The icon and the count side by side, centred together under the stars.
    void placeGoldBars();

    // A child of the layer, kept alive by it.
    platform::Sprite* panel_ = nullptr;
    platform::MenuItem* nextLevel_ = nullptr;
    platform::MenuItem* statsButton_ = nullptr;
    StatsPanel* statsPanel_ = nullptr;
    platform::Sprite* goldBarIcon_ = nullptr;
    platform::LabelBMFont* goldBars_ = nullptr;
    platform::RefPtr<LevelDataDef> level_;
};
