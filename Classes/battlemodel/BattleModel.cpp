#include "Classes/battlemodel/BattleModel.h"

#include <algorithm>
#include <limits>
#include <utility>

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
    goldBars_ = 0;
    outcome_ = Outcome::Running;
    stars_ = 0;
    speed_ = 1.0f;
    paused_ = false;
    towers_.clear();
    std::fill(towerSlots_.begin(), towerSlots_.end(), -1);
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
    events_.emit(TowerBuilt{kind, price});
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

const TowerState* BattleModel::tower(int id) const {
    if (id < 1 || static_cast<std::size_t>(id) > towerSlots_.size()) {
        return nullptr;
    }
    const int slot = towerSlots_[static_cast<std::size_t>(id - 1)];
    return slot < 0 ? nullptr : &towers_[static_cast<std::size_t>(slot)];
}

TowerState* BattleModel::findTower(int id) {
    return const_cast<TowerState*>(std::as_const(*this).tower(id));
}

const TowerState* BattleModel::towerOn(const TowerTile& tile) const {
    auto standing = std::find_if(towers_.begin(), towers_.end(),
                                 [&tile](const TowerState& tower) { return tower.tile == tile; });
    return standing == towers_.end() ? nullptr : &*standing;
}

int BattleModel::addTower(int kind, const TowerTile& tile) {
    TowerState tower;
    tower.id = static_cast<int>(towerSlots_.size()) + 1;
    tower.kind = kind;
    tower.tile = tile;
    towerSlots_.push_back(static_cast<int>(towers_.size()));
    towers_.push_back(tower);
    return tower.id;
}

int BattleModel::buildTower(int kind, int price, const TowerTile& tile) {
    if (money_ < price || towerOn(tile)) {
        return 0;
    }
    const int id = addTower(kind, tile);
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    events_.emit(TowerBuilt{kind, price, id});
    return id;
}

bool BattleModel::upgradeTower(int id, int price) {
    const TowerState* tower = findTower(id);
    if (!tower || tower->busy || tower->level >= kTopLevel || money_ < price) {
        return false;
    }
    const int level = tower->level + 1;
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    events_.emit(TowerUpgraded{price, id, level});
    return true;
}

bool BattleModel::sellTower(int id, int sale) {
    if (!findTower(id)) {
        return false;
    }
    removeTower(id);
    earn(sale);
    events_.emit(TowerSold{sale, id});
    return true;
}

bool BattleModel::setTargeting(int id, TargetChoice choice) {
    TowerState* tower = findTower(id);
    if (!tower) {
        return false;
    }
    tower->targeting = choice;
    return true;
}

void BattleModel::setTowerLevel(int id, int level) {
    if (TowerState* tower = findTower(id)) {
        tower->level = std::clamp(level, 1, kTopLevel);
    }
}

void BattleModel::setTowerTile(int id, const TowerTile& tile) {
    if (TowerState* tower = findTower(id)) {
        tower->tile = tile;
    }
}

void BattleModel::setTowerBusy(int id, bool busy) {
    if (TowerState* tower = findTower(id)) {
        tower->busy = busy;
    }
}

void BattleModel::setTowerReloading(int id, bool reloading) {
    if (TowerState* tower = findTower(id)) {
        tower->reloading = reloading;
    }
}

void BattleModel::removeTower(int id) {
    if (!findTower(id)) {
        return;
    }
    const auto slot = static_cast<std::size_t>(towerSlots_[static_cast<std::size_t>(id - 1)]);
    towers_.erase(towers_.begin() + static_cast<std::ptrdiff_t>(slot));
    towerSlots_[static_cast<std::size_t>(id - 1)] = -1;
    for (std::size_t i = slot; i < towers_.size(); ++i) {
        towerSlots_[static_cast<std::size_t>(towers_[i].id - 1)] = static_cast<int>(i);
    }
}

void BattleModel::enemyDied(int reward) {
    earn(reward);
    events_.emit(EnemyDied{reward});
}

void BattleModel::goldBarsDropped(int count) {
    goldBars_ = saturatedSum(goldBars_, count);
    events_.emit(GoldBarsDropped{count});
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
