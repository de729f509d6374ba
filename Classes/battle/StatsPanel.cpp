/*
 * Turns a battle's statistics into a list of text rows and lays them out on a board. The row
 * budget is first split between towers and leaked enemies, then each list writes its heading and
 * its rows, cut and marked when it exceeds its share. Definitions are read for tower names and
 * enemy head pictures, with a small cache per list to avoid reading one twice. The finished rows
 * are kept in the panel and placed from the top downwards.
 */
#include "Classes/battle/StatsPanel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Classes/battle/EndPopupLayout.h"
#include "Classes/battlestats/BattleStats.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/lang/UiText.h"
#include "platform/core/String.h"
#include "platform/scene/LabelTTF.h"

using platform::Point;

namespace {

constexpr const char* kFont = "data/font/mini.ttf";
constexpr const char* kMore = "...";
// Dark brown ink on the pale board.
constexpr platform::Color3B kInk{63, 35, 14};
constexpr platform::Color3B kHeadingInk{140, 60, 20};
constexpr float kTextSize = 15, kHeadingSize = 17;
// Room for the two headings and kListRows rows.
constexpr float kMargin = 22, kTopMargin = 24, kRowHeight = 19, kPictureSide = 19;

// The cache is filled even when the name comes out empty, so a kind is looked up once per list
// however many towers share it.
std::string towerName(int kind, std::map<int, std::string>& known) {
    auto found = known.find(kind);
    if (found != known.end()) {
        return found->second;
    }
    const std::string stem = "TowerData" + std::to_string(kind);
    const std::string file = "data/modelData/" + stem + ".plist";
    std::string name;
    if (kind >= 1 && kind <= 4) { // the game's four kinds; any other has no file to read
        const TowerDataDef* tower = TowerDataDefBLL::create()->createWithFile(file.c_str());
        name = LanguageBLL::sharedLanguageBLL()->contentText(
            stem, "TowerName", tower ? tower->getTowerName() : nullptr);
    }
    return known[kind] = name;
}

// A missing definition or head path gives an empty string, which addRow takes as a row without a
// picture; that result is cached too.
std::string headPicture(int kind, std::map<int, std::string>& known) {
    auto found = known.find(kind);
    if (found != known.end()) {
        return found->second;
    }
    const std::string file = "data/modelData/" + ("EnemyData" + std::to_string(kind)) + ".plist";
    const EnemyDataDef* enemy = EnemyDataDefBLL::create()->createWithFile(file.c_str());
    const platform::String* head = enemy ? enemy->getHeadPathFile() : nullptr;
    return known[kind] = head ? head->getString() : std::string();
}

StatsPanel::Row plainRow(std::string text) {
    return StatsPanel::Row{std::move(text), std::string(), false};
}

// The rows each list may take: all of both when they fit, else at least half of the room each.
std::pair<std::size_t, std::size_t> shares(std::size_t towers, std::size_t leaks) {
    const std::size_t room = StatsPanel::kListRows;
    // An empty list still needs one row, for the line saying there is nothing to show.
    const std::size_t t = std::max<std::size_t>(towers, 1);
    const std::size_t l = std::max<std::size_t>(leaks, 1);
    if (t + l <= room) {
        return {t, l};
    }
    // With 20 towers and 3 leaks the towers get min(20, max(8, 13)) = 13 rows and the leaks 3;
    // with 20 of each, both get 8; with 3 towers and 30 leaks, 3 and 13. The inner min keeps the
    // unsigned subtraction from wrapping when there are more leaks than room.
    const std::size_t towerRows = std::min(t, std::max(room / 2, room - std::min(l, room)));
    return {towerRows, room - towerRows};
}

// The heading is not counted in the share. The "..." is, so a cut list with a share of 13 shows 12
// towers and the mark.
void towerRows(const BattleStats& stats, std::size_t share, std::vector<StatsPanel::Row>& rows) {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    rows.push_back({language->text(ui_text::kStatsTowers), "", true});
    std::vector<BattleStats::Tower> towers = stats.towers();
    if (towers.empty()) {
        rows.push_back(plainRow(language->text(ui_text::kStatsNoTower)));
        return;
    }
    const bool cut = towers.size() > share;
    if (cut) {
        // Picks the towers to keep: more kills first, then more damage. Full ties stay in the
        // order the statistics gave them.
        std::stable_sort(towers.begin(), towers.end(), [](const auto& a, const auto& b) {
            return a.kills != b.kills ? a.kills > b.kills : a.damage > b.damage;
        });
        // A list is cut only when its share is at least half of the room, 8 rows, so this
        // subtraction cannot reach below zero.
        towers.resize(share - 1); // and the "..."

        // The ranking served only to choose; the survivors go back into order of their numbers.
        std::sort(towers.begin(), towers.end(),
                  [](const auto& a, const auto& b) { return a.tower < b.tower; });
    }
    std::map<int, std::string> names;
    for (const BattleStats::Tower& t : towers) {
        rows.push_back(
            plainRow(TextPattern::fill(language->text(ui_text::kStatsTowerLine),
                                       {towerName(t.kind, names), std::to_string(t.tower),
                                        std::to_string(t.kills), std::to_string(t.damage)})));
    }
    if (cut) {
        rows.push_back(plainRow(kMore));
    }
}

// Works as towerRows does, but ranks by count alone. With a share of 8 and 10 entries, the 7
// largest counts stay, followed by the "...".
void leakRows(const BattleStats& stats, std::size_t share, std::vector<StatsPanel::Row>& rows) {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    rows.push_back({language->text(ui_text::kStatsThrough), "", true});
    std::vector<BattleStats::Leak> leaks = stats.leaks();
    if (leaks.empty()) {
        rows.push_back(plainRow(language->text(ui_text::kStatsNoneThrough)));
        return;
    }
    const bool cut = leaks.size() > share;
    if (cut) {
        std::stable_sort(leaks.begin(), leaks.end(),
                         [](const auto& a, const auto& b) { return a.count > b.count; });
        leaks.resize(share - 1); // and the "..."

        // Back to reading order: by wave, and within a wave by kind.
        std::sort(leaks.begin(), leaks.end(), [](const auto& a, const auto& b) {
            return a.wave != b.wave ? a.wave < b.wave : a.kind < b.kind;
        });
    }
    std::map<int, std::string> heads;
    for (const BattleStats::Leak& leak : leaks) {
        rows.push_back({TextPattern::fill(language->text(ui_text::kStatsThroughLine),
                                          {std::to_string(leak.wave), std::to_string(leak.count)}),
                        headPicture(leak.kind, heads), false});
    }
    if (cut) {
        rows.push_back(plainRow(kMore));
    }
}

} // namespace

// The panel comes back autoreleased, so the caller must add it to a parent or retain it to keep
// it. When setting it up fails it is deleted at once, as nothing else refers to it yet.
StatsPanel* StatsPanel::create(const BattleStats& stats) {
    auto* panel = new StatsPanel();
    if (!panel->initWithStats(stats)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// The returned pointer is for showing and hiding the panel; popupPanel must not be null, and as
// the parent it keeps the panel alive.
StatsPanel* StatsPanel::addHidden(platform::Node* popupPanel, const BattleStats& stats) {
    StatsPanel* panel = create(stats);
    if (panel) {
        panel->setPosition(end_popup::kStatsPanel);
        panel->setVisible(false);
        popupPanel->addChild(panel);
    }
    return panel;
}

std::vector<StatsPanel::Row> StatsPanel::rowsFor(const BattleStats& stats) {
    std::vector<Row> rows;
    const auto [towers, leaks] = shares(stats.towers().size(), stats.leaks().size());
    towerRows(stats, towers, rows);
    leakRows(stats, leaks, rows);
    return rows;
}

bool StatsPanel::initWithStats(const BattleStats& stats) {
    // Without its board (a broken pack, said in the log) the rows still show, on nothing.
    if (!initWithFile(kPicture)) {
        if (!init()) {
            return false;
        }
        // Set by hand because no picture supplies a size, and both the first row's height and the
        // text width are worked out from it.
        setContentSize(platform::Size(kWidth, kHeight));
    }
    rows_ = rowsFor(stats);
    // At most 18 rows come out, two headings and 16 others. On a board 380 high the first sits at
    // 356 and the eighteenth at 356 - 17 * 19 = 33, still on the board.
    float top = getContentSize().height - kTopMargin;
    for (const Row& row : rows_) {
        addRow(row, top);
        top -= kRowHeight;
    }
    return true;
}

// The value named top is the height of the row's middle: picture and label are both centred on it.
// On a board 270 wide a plain row has 226 for its text; a picture takes 25 of that, leaving 201.
void StatsPanel::addRow(const Row& row, float top) {
    const float width = getContentSize().width - 2 * kMargin;
    float left = kMargin;
    if (!row.picture.empty()) {
        if (platform::Sprite* head = platform::Sprite::create(row.picture)) {
            const platform::Size size = head->getContentSize();
            const float side = std::max(size.width, size.height);
            // Fits the longer side to kPictureSide and keeps the proportions: a picture of 76 by
            // 38 is scaled by 0.25 to 19 by 9.5. A picture without size keeps scale 1, which
            // avoids dividing by zero.
            head->setScale(side > 0 ? kPictureSide / side : 1.0f);
            head->setPosition(Point(left + kPictureSide / 2, top));
            addChild(head);
        }
        // Applied even if the picture could not be loaded, so that the text still lines up with
        // the neighbouring rows.
        left += kPictureSide + 6;
    }
    const float boxWidth = width - (left - kMargin);
    platform::LabelTTF* label = platform::LabelTTF::create(
        row.text, kFont, row.heading ? kHeadingSize : kTextSize,
        platform::Size(boxWidth, kRowHeight), platform::TextAlignment::Left,
        platform::VerticalTextAlignment::Center);
    label->setColor(row.heading ? kHeadingInk : kInk);
    label->setPosition(Point(left + boxWidth / 2, top));
    addChild(label);
}
