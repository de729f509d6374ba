#pragma once

#include "Classes/battlemodel/BattleEvents.h"

// The state of one running battle that the player's choices and the enemies change: lives,
// battle money, the wave counter and the early calls' bonus, the game speed and pause, and how
// the battle ended. It holds no scene node and reads no clock: the battle's controller steps
// the units and reports to it, the views read it and hear its events.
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
    int towersBuilt_ = 0;
    Outcome outcome_ = Outcome::Running;
    int stars_ = 0;
    float speed_ = 1.0f;
    bool paused_ = false;
    BattleEvents events_;
};
