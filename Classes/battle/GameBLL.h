#pragma once

#include <memory>
#include <vector>

#include "Classes/battle/BattleStage.h"
#include "Classes/battle/EnemyReports.h"
#include "Classes/battlestats/BattleStats.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

class BattleEndSounds;
class BattleModel;
class BattleRings;
class BattleUnits;
class EnemyEntity;
class EnemyRoster;
class GameLayer;
class GameUILayer;
class LevelDataDef;
class MyEntity;
class WaveLauncher;
namespace platform {
class ActionManager;
class Array;
class Node;
class PointArray;
class Scene;
class Scheduler;
class Touch;
} // namespace platform

// The controller of one battle. It owns the battle's two layers, the level record, the wave
// list, the enemies' shared path, the running wave's enemies and the towers. Its per-frame
// step orders every unit by depth and hands each ready tower the target its targeting choice
// picks; it launches the waves one after another (or the next one early, when the player calls
// it), answers the enemies' reports (end reached, dying, dead), changes the game
// speed, pauses, and ends the battle in a win or a loss. The counters, the waves, the speed
// and the outcome are the battle model's: this controller changes them only through its
// commands, and the map layer and the HUD show them by hearing its events.
class GameBLL : public platform::Ref, public BattleStage {
public:
    // What an enemy reports through its callbacks.
    static constexpr int kEnemyDied = EnemyReports::kDied;
    static constexpr int kEnemyReachedEnd = EnemyReports::kReachedEnd;
    static constexpr int kEnemyDying = EnemyReports::kDying;
    static constexpr int kEnemyHit = EnemyReports::kHit;
    // The depths and tags on the map node and the HUD are the stage's (BattleStage).
    // A dying enemy's gold-bar drop shows this far above it, for this long.
    static constexpr float kDropRise = EnemyReports::kDropRise;
    static constexpr float kDropDuration = EnemyReports::kDropDuration;

    static GameBLL* create();
    ~GameBLL() override;

    // The per-frame step: depth ordering, then the tower-against-enemy test.
    virtual void update(float dt);
    virtual bool init();
    GameLayer* getgameLayer() const override;
    virtual void setgameLayer(GameLayer* layer);
    virtual GameUILayer* getgameUILayer() const;
    // The HUD as the battle's parts see it.
    BattleHud* hud() const override;
    virtual void setgameUILayer(GameUILayer* layer);
    LevelDataDef* getlevel() const override;
    virtual void setlevel(LevelDataDef* level);
    // One element per wave: the group texts the enemy factory turns into enemies.
    platform::Array* getEnemyData() const override;
    void setEnemyData(platform::Array* waves) override;
    platform::PointArray* getEnemyPath() const override;
    void setEnemyPath(platform::PointArray* path) override;
    // The running wave's enemies that have not yet left it.
    const std::shared_ptr<EnemyRoster>& getEnemyRoster() const override { return roster_; }
    platform::Array* getenemys() const override;
    void setenemys(platform::Array* enemies) override;
    // The towers standing on the map.
    platform::Array* getmys() const override;
    virtual void setmys(platform::Array* towers);

    // The state of this battle; the map layer and the HUD share it.
    BattleModel& model() override { return *model_; }
    const BattleModel& model() const override { return *model_; }
    const std::shared_ptr<BattleModel>& sharedModel() const override { return model_; }
    // What the towers did and what got through, as the model's events told it.
    const BattleStats& stats() const { return stats_; }

    // The battle scene: the map layer, then the HUD above it.
    platform::Scene* createGameScene();
    // Loads the level into the map layer and readies the HUD; no enemy exists until the first
    // wave is launched.
    void gameStart(LevelDataDef* level);
    void collisions();
    // Launches wave n (1-based).
    void attack(int n);
    // The running wave has no enemy left: the next wave, or the win after the last.
    void attackFinish(int n) override;

    // The first wave has been launched.
    bool wavesStarted() const;
    // How much of the wave launched last has entered the map, 0 to 1 (1 before any wave):
    // an enemy counts once it walks, or once it is dying or gone.
    float enteredShare() const;
    // The next wave may be called early: waves have started, every enemy of the wave launched
    // last has entered, some enemy of the running wave is still on the map, a further wave
    // exists and the battle is not decided.
    bool canCallEarly() const;
    // Launches the next wave at once, the running wave's enemies staying on the map with it,
    // and pays "EarlyBonus" for each of them still alive; false (nothing done) when the call
    // is not open.
    bool callNextWaveEarly();
    // The bonus money the early calls of this battle have paid.
    int getEarlyBonusPaid() const;
    // The callback every enemy of a wave holds four times, with codes 1 to 4.
    void enemyEventHander(platform::Ref* sender, int code) override;
    // On every enemy of the running wave, then on every tower.
    void setGameSpeed(float speed) override;
    // Between normal and double speed.
    void setFastForward();
    float getGameSpeed() const;
    // Freezes or resumes every timed action at once; the per-frame step still runs, with dt 0.
    void setGamePause(bool pause);
    void gameWin();
    void gameOver();
    // True once the win or lose popup is open.
    bool isBattleOver() const;
    // The running wave's enemies, for the tools.
    platform::Array* getCurrEnemy() const;

    // The HUD's touch handling: a touch began (nothing to do), a tap on the map. A tap on a
    // building tile opens the build popup, or the upgrade popup of the tower standing there
    // unless it is still being built or upgraded; a tap anywhere else hides the range circle.
    bool touchBegan(platform::Touch* touch);
    void touchEndedOne(platform::Touch* touch);
    // The first tower in the list standing on exactly this tile, or null: the list is the
    // only record of which tiles are taken.
    MyEntity* alreadybuildMyEntity(const platform::Rect& tileRect) override;
    // Closes the open build or upgrade popup, if any.
    void clearBuilderWindow();
    // The open build or upgrade popup, or null.
    platform::Node* getBuilderWindow() const;
    // Dismisses the open build or upgrade popup as a touch outside it does (its answer is -1),
    // if there is one; true when there was.
    bool dismissBuilderWindow();
    // The build popup's answer through an invocation: its tag is the tower kind to build, or -1
    // when dismissed. The rings this controller opens answer through their typed callbacks.
    void builderTower(platform::Ref* sender, int event);
    // The upgrade popup's answer: its tag is 1 to upgrade, -1 when dismissed, else sell.
    void upTower(platform::Ref* sender, int event);

protected:
    GameBLL();
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::RefPtr<GameLayer> gameLayer_;
    platform::RefPtr<GameUILayer> gameUILayer_;
    platform::RefPtr<LevelDataDef> level_;
    platform::RefPtr<platform::Array> enemyData_;
    platform::RefPtr<platform::PointArray> enemyPath_;
    // The running wave's enemies, shared with the towers and tools that strike them.
    std::shared_ptr<EnemyRoster> roster_;
    platform::RefPtr<platform::Array> mys_;
    platform::RefPtr<platform::ActionManager> actionManager_;
    platform::RefPtr<platform::Scheduler> scheduler_;
    std::shared_ptr<BattleModel> model_;
    BattleStats stats_;
    BattleSubscription statsHearing_; // after stats_: it is let go first
    std::unique_ptr<BattleRings> rings_;
    std::unique_ptr<EnemyReports> reports_;
    std::unique_ptr<WaveLauncher> waves_;
    std::unique_ptr<BattleUnits> units_;
    std::unique_ptr<BattleEndSounds> endSounds_;
};
