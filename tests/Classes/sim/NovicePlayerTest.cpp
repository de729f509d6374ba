#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sim/BattleRunner.h"
#include "Classes/sim/BattleView.h"
#include "Classes/sim/NovicePlayer.h"
#include "Classes/sim/PlayerHands.h"
#include "harness/ContentFiles.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/FileUtils.h"
#include "support/TempDir.h"

namespace {

using Place = std::pair<int, int>; // column, row (rows from the top, as the map counts them)

// A small level over the content pack: a 16 x 10 map whose road runs along row 5 from column 2
// (the entrance) to column 13, with five building places.
//   A (4, 4) and B (3, 3): as near the entrance, A nearer the road;
//   C (6, 6): farther, still within two tiles of the road's first half (columns 2 to 7);
//   F (2, 8): nearer the entrance than C, but three tiles off the road;
//   D (11, 4): by the road's second half, more than one drag away from the first view.
const Place kA{4, 4};
const Place kB{3, 3};
const Place kC{6, 6};
const Place kF{2, 8};
const Place kD{11, 4};
constexpr int kColumns = 16;
constexpr int kRows = 10;
constexpr int kRoadRow = 5;
constexpr int kLevel = 5; // not level 1: no tutorial

std::string noviceMap() {
    const std::set<Place> places = {kA, kB, kC, kF, kD};
    std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.2\" orientation=\"orthogonal\" width=\"16\" height=\"10\" "
                      "tilewidth=\"128\" tileheight=\"128\">\n"
                      " <tileset firstgid=\"1\" name=\"grass\" tilewidth=\"128\" "
                      "tileheight=\"128\" tilecount=\"32\" columns=\"8\">\n"
                      "  <image source=\"tiles_grass.png\" width=\"1024\" height=\"512\"/>\n"
                      " </tileset>\n";
    tmx += testing_support::csvTileLayer("ground", kColumns, kRows, [](int, int) { return 1; });
    tmx += testing_support::csvTileLayer("route", kColumns, kRows, [](int column, int row) {
        return row == kRoadRow && column >= 2 && column <= 13 ? 15 : 0;
    });
    tmx += testing_support::csvTileLayer("build", kColumns, kRows, [&](int column, int row) {
        return places.count({column, row}) ? 21 : 0;
    });
    return tmx + "</map>\n";
}

std::string noviceLevel(int money, const std::string& waves) {
    return testing_support::stringPlist({{"LevelID", std::to_string(kLevel)},
                                         {"MapEndPos", "{13,5}"},
                                         {"Enemys", waves},
                                         {"TitlePathFile", "data/imgs/leveltitle5.png"},
                                         {"LevelLive", "20"},
                                         {"LevelName", "novice"},
                                         {"MapPathFile", "data/maps/novice.tmx"},
                                         {"MapStartPos", "{2,5}"},
                                         {"LevelStar", "0"},
                                         {"LevelDesc", "novice"},
                                         {"LevelLv", "1"},
                                         {"LevelMoney", std::to_string(money)},
                                         {"EarlyBonus", "2"}});
}

// Sees what the novice decides and passes it on.
class WatchedNovice : public AutoPlayer {
public:
    std::optional<PlayerMove> nextMove(const BattleView& battle) override {
        earlyCallSeen = earlyCallSeen || battle.earlyCallOffered();
        std::optional<PlayerMove> move = novice_.nextMove(battle);
        if (move) {
            moves.push_back(*move);
        }
        return move;
    }
    std::vector<PlayerMove> moves;
    bool earlyCallSeen = false;

private:
    NovicePlayer novice_;
};

class NovicePlayerTest : public testing_support::PackedContentFixture {
protected:
    NovicePlayerTest() : PackedContentFixture("data/maps/tiles_grass.png") {}

    void SetUp() override {
        PackedContentFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        level_.write("data/maps/novice.tmx", noviceMap());
        // The level's own files first, the pack for everything else.
        platform::FileUtils::shared().setSearchPaths({level_.folder(), "data/Resourcess"});
    }

    void writeLevel(int money, const std::string& waves) {
        level_.write("data/modelData/LevelData" + std::to_string(kLevel) + ".plist",
                     noviceLevel(money, waves));
    }

    GameBLL* battle() const { return KoSystem::sharedKoSystem()->getgameBLL(); }

    static int tileAt(const BattleView& view, Place place) {
        for (int tile = 0; tile < static_cast<int>(view.tiles().size()); ++tile) {
            const BattleView::Tile& t = view.tiles()[static_cast<std::size_t>(tile)];
            if (t.column == place.first && t.row == place.second) {
                return tile;
            }
        }
        ADD_FAILURE() << "no building place at " << place.first << ", " << place.second;
        return -1;
    }

    // Asks the novice for moves as the runner does, a tenth of a second apart, carrying each
    // out, until it presses the start button (which is not carried out) or `most` moves.
    std::vector<PlayerMove> movesUntilStart(BattleView& view, PlayerHands& hands,
                                            NovicePlayer& novice, int most) {
        std::vector<PlayerMove> moves;
        for (int frame = 0; frame < 60 * 120 && static_cast<int>(moves.size()) < most; ++frame) {
            if (hands.busy()) {
                hands.act();
            } else if (frame % 6 == 0) {
                if (std::optional<PlayerMove> move = novice.nextMove(view)) {
                    moves.push_back(*move);
                    if (move->kind == PlayerMove::Kind::StartWaves) {
                        break;
                    }
                    hands.perform(*move);
                    hands.act();
                }
            }
            stepFrames(1);
        }
        return moves;
    }

    testing_support::TempDir level_;
};

std::string describe(const BattleView& view, const PlayerMove& move) {
    switch (move.kind) {
    case PlayerMove::Kind::Build:
    case PlayerMove::Kind::Upgrade: {
        const BattleView::Tile& tile = view.tiles().at(static_cast<std::size_t>(move.tile));
        return std::string(move.kind == PlayerMove::Kind::Build ? "build " : "upgrade ") +
               std::to_string(tile.column) + "," + std::to_string(tile.row);
    }
    case PlayerMove::Kind::StartWaves:
        return "start";
    default:
        return "other";
    }
}

std::vector<std::string> describe(const BattleView& view, const std::vector<PlayerMove>& moves) {
    std::vector<std::string> named;
    for (const PlayerMove& move : moves) {
        named.push_back(describe(view, move));
    }
    return named;
}

std::string build(Place place) {
    return "build " + std::to_string(place.first) + "," + std::to_string(place.second);
}

std::string upgrade(Place place) {
    return "upgrade " + std::to_string(place.first) + "," + std::to_string(place.second);
}

// The places by the road's first half, nearest the entrance first; then upgrades, the lowest
// level nearest the entrance first, waiting for the one it wants; then, every tower at the top,
// the places left.
TEST_F(NovicePlayerTest, BuildsByTheEntranceThenUpgradesTheLowestTowerNearestIt) {
    writeLevel(1000000, "1-3-0");
    startBattleQuickly(kLevel, 1);
    stepFrames(1);
    BattleView view(battle());
    PlayerHands hands(view);
    NovicePlayer novice;
    int cheapest = 1;
    for (int kind = 2; kind <= BattleView::kKinds; ++kind) {
        cheapest = view.kind(kind).price < view.kind(cheapest).price ? kind : cheapest;
    }

    std::vector<PlayerMove> moves = movesUntilStart(view, hands, novice, 6);
    EXPECT_EQ(describe(view, moves),
              (std::vector<std::string>{build(kA), build(kB), build(kC), upgrade(kA), upgrade(kB),
                                        upgrade(kC)}));
    for (const PlayerMove& move : moves) {
        if (move.kind == PlayerMove::Kind::Build) {
            EXPECT_EQ(move.towerKind, cheapest) << "the cheapest kind";
        }
    }

    // Enough for a tower but not for the upgrade it wants next: it builds nothing and starts.
    const std::optional<BattleView::Tower> a = view.towerOn(tileAt(view, kA));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->level, 2);
    ASSERT_GT(a->upgradePrice, view.kind(cheapest).price);
    battle()->model().setMoney(view.kind(cheapest).price);
    EXPECT_EQ(describe(view, movesUntilStart(view, hands, novice, 1)),
              std::vector<std::string>{"start"});

    battle()->model().setMoney(1000000);
    EXPECT_EQ(
        describe(view, movesUntilStart(view, hands, novice, 20)),
        (std::vector<std::string>{upgrade(kA), upgrade(kB), upgrade(kC), build(kF), upgrade(kF),
                                  upgrade(kF), build(kD), upgrade(kD), upgrade(kD), "start"}));
    for (Place place : {kA, kB, kC, kF, kD}) {
        const std::optional<BattleView::Tower> tower = view.towerOn(tileAt(view, place));
        ASSERT_TRUE(tower) << place.first << "," << place.second;
        EXPECT_TRUE(tower->topLevel);
    }
}

// A whole battle: only builds, upgrades and the start, at speed 1; the early call it is
// offered is let go, and every tower keeps shooting at the first enemy.
TEST_F(NovicePlayerTest, NeverSellsCallsEarlyAimsOrChangesTheSpeed) {
    writeLevel(400, "1-6-0|1-6-0|1-6-0");
    WatchedNovice novice;
    BattleOutcome outcome = BattleRunner::play({kLevel, 1, 1, 10 * 60 * 60}, novice);
    EXPECT_NE(outcome.result, BattleOutcome::Result::Stopped);
    EXPECT_TRUE(novice.earlyCallSeen);
    EXPECT_EQ(outcome.earlyBonus, 0);
    int starts = 0;
    for (const PlayerMove& move : novice.moves) {
        EXPECT_TRUE(move.kind == PlayerMove::Kind::Build ||
                    move.kind == PlayerMove::Kind::Upgrade ||
                    move.kind == PlayerMove::Kind::StartWaves)
            << static_cast<int>(move.kind);
        starts += move.kind == PlayerMove::Kind::StartWaves;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(battle()->model().speed(), 1.0f);
    BattleView view(battle());
    int towers = 0;
    for (int tile = 0; tile < static_cast<int>(view.tiles().size()); ++tile) {
        if (std::optional<BattleView::Tower> tower = view.towerOn(tile)) {
            ++towers;
            EXPECT_EQ(tower->target, TargetChoice::First);
        }
    }
    EXPECT_GE(towers, 3) << "it built by the entrance";
}

} // namespace
