#pragma once

#include <vector>

#include "Classes/battlemodel/BattleEvents.h"
#include "Classes/battlemodel/EnemyState.h"
#include "Classes/battlemodel/RecordList.h"
#include "Classes/battlemodel/TowerState.h"

// The state of one running battle that the player's choices and the enemies change: lives,
// battle money, the wave counter and the early calls' bonus, the towers standing, the game
// speed and pause, and how the battle ended. It holds no scene node and reads no clock: the
// battle's controller steps the units and reports to it, the views read it and hear its events.
//
// Every change goes through a command. A command checks its own precondition first and
// changes nothing when it does not hold (false, or 0, says so); each change it makes is then
// announced once through events().
class BattleModel {
public:
    enum class Outcome { Running, Won, Lost };

    // The level's starting figures.
    struct Start {
        int lives = 0;
        int money = 0;
        int waveCount = 0;
        // Paid per enemy still alive when the next wave is called early.
        int earlyBonus = 0;
    };

    static constexpr int kMostStars = 3;
    static constexpr int kTopLevel = 3;
    // The tools, by the numbers their definition files and the wallet give them.
    static constexpr int kMortar = 1;
    static constexpr int kAirstrike = 2;
    static constexpr int kMedicalKit = 3;
    static constexpr int kMoneyBox = 4;
    static constexpr int kLivesPerStar = 7;

    // A fresh battle: wave 1 of waveCount, none launched, running at normal speed.
    void start(const Start& start);

    int lives() const { return lives_; }
    int money() const { return money_; }
    // The running wave (1-based); 1 before the first is launched as well.
    int wave() const { return wave_; }
    int waveCount() const { return waveCount_; }
    bool wavesStarted() const { return wavesStarted_; }
    bool isLastWave() const { return wave_ >= waveCount_; }
    int earlyBonus() const { return earlyBonus_; }
    int earlyBonusPaid() const { return earlyBonusPaid_; }
    // The gold bars this battle's enemies have dropped (the wallet keeps them past the battle).
    int goldBars() const { return goldBars_; }
    Outcome outcome() const { return outcome_; }
    bool isOver() const { return outcome_ != Outcome::Running; }
    // The stars of a win (0 until then).
    int stars() const { return stars_; }
    float speed() const { return speed_; }
    bool paused() const { return paused_; }

    // Set outright, as a saved or scripted state is; announced as any change.
    void setMoney(int money);
    void setLives(int lives);
    void setWave(int wave);
    void setWaveCount(int count);

    // Money and lives given: a tool, a sale, a kill. Sums too large for an int stop at its top.
    void earn(int amount);
    void heal(int amount);

    // The tower of `kind` is paid for; false (nothing paid) when the money does not reach.
    // The tower built is the battle's towersBuilt()-th.
    bool buildTower(int kind, int price);
    int towersBuilt() const { return towersBuilt_; }
    bool upgradeTower(int price);
    void sellTower(int sale);
    void enemyDied(int reward);
    void goldBarsDropped(int count);
    // A tower's hit and an enemy through to the end change nothing here; they are announced
    // for whoever keeps the battle's statistics.
    void enemyHit(const EnemyHit& hit);
    void enemyGotThrough(int wave, int kind);
    // An enemy reached the end of the road: one life less. True while lives remain.
    bool loseLife();

    // The towers standing, in the order they were built.
    const std::vector<TowerState>& towers() const { return towers_.all(); }
    // The tower of this id; null once it is gone, or for an id this model never gave.
    const TowerState* tower(int id) const { return towers_.find(id); }
    // The tower standing on exactly this tile, or null.
    const TowerState* towerOn(const TowerTile& tile) const;

    // A tower put on the map outright, as a scripted state or a tower made alone is: nothing is
    // paid or announced. Returns its id.
    int addTower(int kind, const TowerTile& tile);
    // A tower of `kind` built on `tile`: its id, or 0 (nothing paid) when the money does not
    // reach or a tower stands there already. It is busy until its node says it is built.
    int buildTower(int kind, int price, const TowerTile& tile);
    // The tower's next level paid for: false (nothing paid) when it does not stand, is busy
    // (being built or upgraded), stands at the top level or the money does not reach. Its node
    // then raises the level as its upgrade effect starts.
    bool upgradeTower(int id, int price);
    // The tower sold for `sale`: false (nothing earned) when it does not stand.
    bool sellTower(int id, int sale);
    // Whom the tower shoots from now on: false when it does not stand.
    bool setTargeting(int id, TargetChoice choice);
    // What a tower's node sets as its effects and timers run; nothing for a tower that does not
    // stand. The level stays within 1 and kTopLevel.
    void setTowerLevel(int id, int level);
    void setTowerTile(int id, const TowerTile& tile);
    void setTowerBusy(int id, bool busy);
    void setTowerReloading(int id, bool reloading);
    // Taken off the map without a sale: nothing earned or announced.
    void removeTower(int id);

    // The enemies on the map, in the order they were added (the running wave's own order is
    // its roster's).
    const std::vector<EnemyState>& enemies() const { return enemies_.all(); }
    // The enemy of this id; null once it is gone, or for an id this model never gave.
    const EnemyState* enemy(int id) const { return enemies_.find(id); }
    // An enemy put on the map, alive and not yet walking, without hit points until they are set.
    // Returns its id.
    int addEnemy();
    // What an enemy's node sets as it is made and as it walks; nothing for one that is gone.
    void setEnemyHitPoints(int id, float hp);
    void setEnemyMaxHitPoints(int id, float hp);
    void setEnemyWalking(int id, bool walking);
    void setEnemyAlive(int id, bool alive);
    // The enemy's walk: given whole as it sets out, stepped by the battle's frames, sped up
    // by the game speed and moved by a hand that places the enemy elsewhere. A step of an
    // enemy that is gone passes nothing.
    void setEnemyWalk(int id, EnemyWalk walk);
    EnemyWalk::Step stepEnemyWalk(int id, float dt);
    void setEnemyWalkSpeed(int id, float factor);
    void setEnemyPosition(int id, RoadPoint position);
    // A hit of `damage` against `armour`: armour is taken off, every hit costs at least 5, and
    // hit points stop at 0. True when this hit begins the enemy's death (it was alive and is
    // left without hit points): it then no longer counts as alive. False, changing nothing, for
    // an enemy that is gone.
    bool hitEnemy(int id, float damage, float armour);
    // Off the map: it died, or reached the end of the road.
    void removeEnemy(int id);

    // A tool of the player's stock is used: the medical kit heals `amount` lives, the money box
    // earns `amount`; the airstrike and the mortar strike through their own layers. False
    // (nothing changed, and the tool is to be kept) once the battle is decided or for a number
    // that names no tool. Whether the player has one is the wallet's to say.
    bool useTool(int tool, int amount);

    // The first wave is launched (wave 1); false when it already was.
    bool launchFirstWave();
    // The running wave is over: the counter moves to the next one, which is returned, or to
    // none (0) after the last; then the battle is for the win.
    int nextWave();
    // Calls the next wave while the running one still has `alive` enemies on the map: pays the
    // bonus for each of them and moves the counter on. Returns the wave called, or 0 when
    // there is none to call or the battle is decided.
    int callNextWaveEarly(long long alive);

    // The battle is decided; false when it already was. A win earns stars by the lives left.
    bool win();
    bool lose();

    void toggleSpeed();
    void setSpeed(float speed) { speed_ = speed; }
    void setPaused(bool paused) { paused_ = paused; }

    BattleEvents& events() { return events_; }

    // One star, plus one for each kLivesPerStar lives left, at most kMostStars.
    static int starsFor(int lives);

private:
    void changeMoney(int money);
    void changeLives(int lives);
    void announceWave();

    int lives_ = 0;
    int money_ = 0;
    int wave_ = 1;
    int waveCount_ = 0;
    bool wavesStarted_ = false;
    int earlyBonus_ = 0;
    int earlyBonusPaid_ = 0;
    int goldBars_ = 0;
    int towersBuilt_ = 0;
    Outcome outcome_ = Outcome::Running;
    int stars_ = 0;
    float speed_ = 1.0f;
    bool paused_ = false;
    // Their ids go on counting through a new start, so that a unit of the last start is never
    // taken for a new one.
    RecordList<TowerState> towers_;
    RecordList<EnemyState> enemies_;
    BattleEvents events_;
};
