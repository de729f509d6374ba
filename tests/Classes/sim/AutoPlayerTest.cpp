/*
 * Plays battles through simulated players and checks what comes of them: that moves arrive as
 * touches, that the statistics match the battle, that places outside the first view get built on,
 * and that aiming and early wave calls work. In most tests BattleRunner::play asks a player for
 * moves until the battle ends or a frame limit is reached; one test steps PlayerHands and the
 * frames itself. The battle is then read back through the shared KoSystem, so checks on one battle
 * must come before the next is played.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "Classes/sim/BattleView.h"
#include "Classes/sim/PlayerHands.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TowerKindOf.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"

namespace {

using platform::Point;

class AutoPlayerTest : public testing_support::PackedContentFixture {
protected:
    AutoPlayerTest() : PackedContentFixture("data/modelData/LevelData2.plist") {}

    // Looks the battle up at each call instead of keeping a pointer, so a check made after a
    // second play sees the battle KoSystem holds by then.
    GameBLL* battle() const { return KoSystem::sharedKoSystem()->getgameBLL(); }
    int startingMoney() const { return battle()->getlevel()->getLevelMoney()->intValue(); }
    platform::TouchDispatcher* touches() const {
        return platform::Director::getInstance()->getTouchDispatcher();
    }
};

// Taking the touch dispatch away takes everything away from a player: its moves are touches.
TEST_F(AutoPlayerTest, APlayersMovesReachTheGameOnlyAsTouches) {
    int events = 0;
    touches()->setObserver([&](auto, const auto&, const auto&) { ++events; });
    std::unique_ptr<AutoPlayer> greedy = AutoPlayer::create("greedy");
    // The last number is the frame limit: 20 * 60 = 1200 frames at 60 a second make the 20.0 game
    // seconds checked below, and reaching it ends the battle as Stopped.
    BattleOutcome played = BattleRunner::play({2, 1, 1, 20 * 60}, *greedy);
    EXPECT_GT(events, 0);
    EXPECT_FALSE(battle()->getmys()->empty());
    EXPECT_FALSE(battle()->getenemys()->empty()) << "the waves were started";
    EXPECT_EQ(played.result, BattleOutcome::Result::Stopped);
    EXPECT_DOUBLE_EQ(played.gameSeconds, 20.0);

    touches()->setDispatchEvents(false);
    // A new player for the second battle, so nothing remembered from the first can explain the
    // empty field.
    greedy = AutoPlayer::create("greedy");
    BattleRunner::play({2, 1, 1, 20 * 60}, *greedy);
    EXPECT_TRUE(battle()->getmys()->empty());
    EXPECT_TRUE(battle()->getenemys()->empty()) << "no wave without the start button";
    EXPECT_EQ(battle()->getgameLayer()->getCurrMoney(), startingMoney());
}

// What a played battle's statistics say agrees with the battle: each standing tower is there
// under its number with its kind, the towers' kills come with damage, and every enemy that
// reached the end is counted once, in a wave that had been launched.
TEST_F(AutoPlayerTest, TheStatisticsAgreeWithTheBattlePlayed) {
    std::unique_ptr<AutoPlayer> greedy = AutoPlayer::create("greedy");
    BattleOutcome played = BattleRunner::play({2, 1, 1, 120 * 60}, *greedy);
    const std::vector<BattleStats::Tower>& towers = played.stats.towers();
    ASSERT_EQ(towers.size(), static_cast<std::size_t>(battle()->model().towersBuilt()));
    ASSERT_FALSE(battle()->getmys()->empty());
    int kills = 0;
    for (const platform::RefPtr<platform::Ref>& item : battle()->getmys()->snapshot()) {
        auto* tower = dynamic_cast<MyEntity*>(item.get());
        ASSERT_NE(tower, nullptr);
        // Battle numbers start at 1 and the list at index 0, so tower 1 is towers[0]. The range is
        // asserted first because indexing outside the vector is undefined behaviour.
        const int number = tower->getBattleNumber();
        ASSERT_GE(number, 1);
        ASSERT_LE(number, static_cast<int>(towers.size()));
        EXPECT_EQ(towers[std::size_t(number - 1)].tower, number);
        EXPECT_EQ(towers[std::size_t(number - 1)].kind, towerKindOf(tower));
    }
    for (const BattleStats::Tower& tower : towers) {
        kills += tower.kills;
        // Each kill must have cost at least one point of damage: a tower with 3 kills has to show
        // 3 damage or more.
        EXPECT_GE(tower.damage, tower.kills) << "tower " << tower.tower;
    }
    EXPECT_GT(kills, 0);

    std::unique_ptr<AutoPlayer> idle = AutoPlayer::create("idle");
    played = BattleRunner::play({1, 2, 1}, *idle); // on easy the tutorial builds a tower
    ASSERT_EQ(played.result, BattleOutcome::Result::Lost);
    EXPECT_TRUE(played.stats.towers().empty());
    EXPECT_EQ(played.stats.through(), played.leaked);
    int counted = 0;
    // One entry stands for several enemies of a wave and kind, so the counts are summed rather
    // than the entries.
    for (const BattleStats::Leak& leak : played.stats.leaks()) {
        EXPECT_GE(leak.wave, 1);
        EXPECT_LE(leak.wave, played.waveReached);
        EXPECT_GE(leak.kind, 1);
        counted += leak.count;
    }
    EXPECT_EQ(counted, played.leaked);
}

// A place out of the first view: the hands drag the map until its ring fits the screen, then
// build through the ring. A place the map cannot bring near enough is marked, never skipped
// silently.
TEST_F(AutoPlayerTest, APlaceOutOfViewIsDraggedIntoViewAndBuiltOn) {
    startBattleQuickly(2, 1);
    stepFrames(1);
    BattleView view(battle());
    PlayerHands hands(view);
    platform::TMXTiledMap* map = battle()->getgameLayer()->getcurrMap();
    const Point firstView = map->getPosition();

    int built = -1;
    for (int tile = 0; tile < static_cast<int>(view.tiles().size()) && built < 0; ++tile) {
        // Worked out again for each tile, since an earlier attempt may have dragged the map and
        // brought a later place onto the screen.
        Point onScreen =
            map->convertToWorldSpace(view.tiles()[static_cast<std::size_t>(tile)].centre);
        if (platform::Rect(0, 0, 960, 640).containsPoint(onScreen)) {
            continue;
        }
        hands.perform(PlayerMove::build(tile, 1));
        // One act per frame, for at most 600 frames; hands still busy after that fail the
        // assertion below instead of hanging the test.
        for (int frame = 0; frame < 600 && hands.busy(); ++frame) {
            hands.act();
            stepFrames(1);
        }
        ASSERT_FALSE(hands.busy());
        std::optional<BattleView::Tower> tower = view.towerOn(tile);
        if (tower) {
            EXPECT_EQ(tower->kind, 1);
            built = tile;
        } else {
            EXPECT_FALSE(view.isReachable(tile)) << "tile " << tile << " neither built nor marked";
        }
    }
    ASSERT_GE(built, 0) << "some place out of the first view was built on";
    EXPECT_NE(map->getPosition(), firstView) << "by dragging the map";
    EXPECT_EQ(battle()->getmys()->count(), 1u);
    EXPECT_EQ(battle()->getgameLayer()->getCurrMoney(), startingMoney() - view.kind(1).price);
}

} // namespace

namespace {

// A player that builds one lightning tower, aims it at the strongest, starts the waves and
// calls every wave it may early: the two new gestures through touches.
class EagerPlayer : public AutoPlayer {
public:
    // Gives the first step still due, judged afresh from the view at each call: build, aim, start
    // the waves, call a wave. While the tower is missing or busy the aim is passed over, so the
    // waves may start before it; the aim is asked for again until the tower reports Strongest.
    std::optional<PlayerMove> nextMove(const BattleView& battle) override {
        if (tile_ < 0) {
            for (int tile = 0; tile < static_cast<int>(battle.tiles().size()); ++tile) {
                // Takes the first place from which the first range of kind 4 covers some of the
                // road; a tower covering none could never shoot.
                if (battle.coverage(tile, battle.kind(4).range[0]) > 0) {
                    // Remembered as soon as the build is asked for, so the build is requested only
                    // once, whether or not a tower then appears.
                    tile_ = tile;
                    return PlayerMove::build(tile, 4);
                }
            }
            return std::nullopt;
        }
        std::optional<BattleView::Tower> tower = battle.towerOn(tile_);
        if (tower && !tower->busy && tower->target != TargetChoice::Strongest) {
            return PlayerMove::aim(tile_, TargetChoice::Strongest);
        }
        if (!battle.wavesStarted()) {
            return PlayerMove::startWaves();
        }
        if (battle.earlyCallOffered()) {
            // Counts requests, not launched waves; the test compares the two.
            ++calls;
            return PlayerMove::callWave();
        }
        return std::nullopt;
    }
    int calls = 0;

private:
    // Negative until a place is chosen; tile indices start at 0.
    int tile_ = -1;
};

TEST_F(AutoPlayerTest, APlayerAimsATowerAndCallsWavesEarlyByTouch) {
    EagerPlayer eager;
    BattleOutcome played = BattleRunner::play({2, 1, 1, 90 * 60}, eager);
    ASSERT_EQ(battle()->getmys()->count(), 1u);
    auto* tower = battle()->getmys()->objectAs<MyEntity>(0);
    EXPECT_EQ(tower->getTargetChoice(), TargetChoice::Strongest);
    EXPECT_GT(eager.calls, 0);
    // The start button launches a wave too, so 3 calls must leave the wave number at 4 or more.
    EXPECT_GT(battle()->getgameLayer()->getCurrAttackNum(), eager.calls)
        << "each call launched a wave";
    EXPECT_GT(played.earlyBonus, 0);
    EXPECT_EQ(played.earlyBonus, battle()->getEarlyBonusPaid());
}

} // namespace
