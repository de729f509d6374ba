#include "Classes/battlemodel/BattleModel.h"

#include <algorithm>
#include <limits>

namespace {

int saturatedSum(long long a, long long b) {
    const long long sum = a + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

void BattleModel::start(const Start& start) {
    lives_ = start.lives;
    money_ = start.money;
    waveCount_ = start.waveCount;
    earlyBonus_ = start.earlyBonus;
    wave_ = 1;
    wavesStarted_ = false;
    earlyBonusPaid_ = 0;
    towersBuilt_ = 0;
    outcome_ = Outcome::Running;
    stars_ = 0;
    speed_ = 1.0f;
    paused_ = false;
}

void BattleModel::setMoney(int money) {
    changeMoney(money);
}

void BattleModel::setLives(int lives) {
    changeLives(lives);
}

void BattleModel::setWave(int wave) {
    if (wave != wave_) {
        wave_ = wave;
        announceWave();
    }
}

void BattleModel::setWaveCount(int count) {
    waveCount_ = count;
}

void BattleModel::earn(int amount) {
    changeMoney(saturatedSum(money_, amount));
}

void BattleModel::heal(int amount) {
    changeLives(saturatedSum(lives_, amount));
}

bool BattleModel::buildTower(int kind, int price) {
    if (money_ < price) {
        return false;
    }
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    ++towersBuilt_;
    events_.emit(TowerBuilt{kind, price, towersBuilt_});
    return true;
}

bool BattleModel::upgradeTower(int price) {
    if (money_ < price) {
        return false;
    }
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    events_.emit(TowerUpgraded{price});
    return true;
}

void BattleModel::sellTower(int sale) {
    earn(sale);
    events_.emit(TowerSold{sale});
}

void BattleModel::enemyDied(int reward) {
    earn(reward);
    events_.emit(EnemyDied{reward});
}

void BattleModel::goldBarsDropped(int count) {
    events_.emit(GoldBarsDropped{count});
}

void BattleModel::enemyHit(const EnemyHit& hit) {
    events_.emit(hit);
}

void BattleModel::enemyGotThrough(int wave, int kind) {
    events_.emit(EnemyGotThrough{wave, kind});
}

bool BattleModel::loseLife() {
    changeLives(lives_ - 1);
    events_.emit(LifeLost{lives_});
    return lives_ >= 1;
}

bool BattleModel::launchFirstWave() {
    if (wavesStarted_) {
        return false;
    }
    wavesStarted_ = true;
    events_.emit(WaveLaunched{wave_, waveCount_, true});
    return true;
}

int BattleModel::nextWave() {
    if (wave_ + 1 > waveCount_) {
        return 0;
    }
    ++wave_;
    announceWave();
    return wave_;
}

int BattleModel::callNextWaveEarly(long long alive) {
    if (isOver() || !wavesStarted_ || isLastWave()) {
        return 0;
    }
    // A bonus too large for the purse fills it instead of wrapping round.
    const long long most = std::numeric_limits<int>::max();
    const long long bonus = std::min(most, std::max(0LL, alive) * earlyBonus_);
    if (bonus > 0) {
        changeMoney(static_cast<int>(std::min(most, money_ + bonus)));
        earlyBonusPaid_ = static_cast<int>(std::min(most, earlyBonusPaid_ + bonus));
    }
    ++wave_;
    announceWave();
    return wave_;
}

bool BattleModel::win() {
    if (isOver()) {
        return false;
    }
    outcome_ = Outcome::Won;
    stars_ = starsFor(lives_);
    events_.emit(BattleWon{stars_});
    return true;
}

bool BattleModel::lose() {
    if (isOver()) {
        return false;
    }
    outcome_ = Outcome::Lost;
    events_.emit(BattleLost{});
    return true;
}

void BattleModel::toggleSpeed() {
    speed_ = speed_ == 1.0f ? 2.0f : 1.0f;
}

int BattleModel::starsFor(int lives) {
    return std::min(lives / kLivesPerStar + 1, kMostStars);
}

void BattleModel::changeMoney(int money) {
    const int before = money_;
    money_ = money;
    if (money != before) {
        events_.emit(MoneyChanged{money, before});
    }
}

void BattleModel::changeLives(int lives) {
    const int before = lives_;
    lives_ = lives;
    if (lives != before) {
        events_.emit(LivesChanged{lives, before});
    }
}

void BattleModel::announceWave() {
    events_.emit(WaveLaunched{wave_, waveCount_, false});
}
