#pragma once

#include <optional>
#include <string>

#include "Classes/towerstats/TowerStatistics.h"
#include "Classes/ui/TextBoxStyle.h"
#include "platform/scene/Node.h"

namespace platform {
class DrawNode;
class LabelTTF;
} // namespace platform

// A tower's statistics as its rings show them: a title (the tower's name), then damage, range
// and shots per second, each beside what the next level would add (green for a rise, red for
// a fall, nothing at the top level or when the level changes nothing). It is small enough to
// stand inside a ring, between its buttons; its anchor is its centre, and it sizes itself to its
// rows.
class TowerStatsPanel : public platform::Node {
public:
    // One row's caption and one title stand in these boxes, so the content check measures
    // them as the panel shows them.
    static constexpr TextBoxStyle kCaptionBox{"data/font/mini.ttf", 15, 64, 20};
    static constexpr TextBoxStyle kTitleBox{"data/font/mini.ttf", 16, 160, 22};

    // What a tower fights with, as shown.
    struct Figures {
        float damage = 0;
        float range = 0;
        float shotsPerSecond = 0;
        static Figures of(const TowerStatistics& stats);
        // From a tower's own statistics: damage, range, seconds between two attacks.
        static Figures of(float power, float range, float interval);
    };

    static TowerStatsPanel* create();
    bool init() override;

    void show(const std::string& title, const Figures& now, const std::optional<Figures>& next);

    // A figure as the panel writes it: whole numbers without a fraction, others with at most
    // two decimals ("40", "157.5", "0.83").
    static std::string figure(float value);
    // The rise to the next level, signed ("+20", "-0.1"); empty when there is none.
    static std::string rise(float now, float next);

    // For tests: the texts of the rows' figures and rises, damage, range and shots per second.
    std::string valueText(int row) const;
    std::string riseText(int row) const;
    platform::LabelTTF* getRiseLabel(int row) const;

    static constexpr int kRows = 3;

protected:
    TowerStatsPanel() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::DrawNode* background_ = nullptr;
    platform::LabelTTF* title_ = nullptr;
    platform::LabelTTF* captions_[kRows] = {};
    platform::LabelTTF* values_[kRows] = {};
    platform::LabelTTF* rises_[kRows] = {};
};
