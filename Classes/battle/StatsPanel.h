#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Sprite.h"

class BattleStats;

// The end popups' statistics: on a parchment board, what each tower did (its name and number,
// kills, damage) and, wave by wave, the enemy kinds that got through (each kind's head picture
// and the count). A long battle is cut down to the rows that say most, marked by "...".
class StatsPanel : public platform::Sprite {
public:
    static constexpr const char* kPicture = "data/imgs/jieshaok.png";
    // The board's size.
    static constexpr float kWidth = 270, kHeight = 380;
    // Rows for the two lists under their headings, a cut list's "..." included.
    static constexpr std::size_t kListRows = 16;

    struct Row {
        std::string text;
        std::string picture; // beside the text; empty for none
        bool heading = false;
        bool operator==(const Row&) const = default;
    };

    static StatsPanel* create(const BattleStats& stats);
    // A new panel on an end popup's panel, in its place beside it and hidden until its button
    // shows it; null when it cannot be made.
    static StatsPanel* addHidden(platform::Node* popupPanel, const BattleStats& stats);
    // The rows the panel shows, top to bottom, in the language spoken: the towers in the order
    // they were built, then the enemies through, by wave. When both lists do not fit, each
    // keeps at least half of the room and lends the other what it does not use; a cut list
    // keeps its most killing towers or its largest counts.
    static std::vector<Row> rowsFor(const BattleStats& stats);

    const std::vector<Row>& rows() const { return rows_; }

private:
    bool initWithStats(const BattleStats& stats);
    void addRow(const Row& row, float top);

    std::vector<Row> rows_;
};
