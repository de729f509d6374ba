/*
 * Keeps the state of one battle (purse, lives, waves, towers, enemies, outcome) and announces
 * changes through `events_`. Commands that can be refused check everything first and leave the
 * state untouched when they answer false or 0. After `start`, money and lives change only through
 * `changeMoney` and `changeLives`, which stay silent when the value is the same. Listeners run
 * inside `emit`, so the state an event speaks of is set before it goes out. Towers and enemies are
 * found by id, and the setters ignore an id that is not there.
 */
#include "Classes/battlemodel/BattleModel.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Adds in long long and clamps to the range of int, so a purse of 2147483600 earning 100 stops at
// 2147483647 instead of wrapping to a negative sum.
int saturatedSum(long long a, long long b) {
    const long long sum = a + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

// Assigns the fields directly and emits nothing, so a view has to read the opening values itself.
// The wave number is already 1, but that wave counts as started only after `launchFirstWave`.
void BattleModel::start(const Start& start) {
    lives_ = start.lives;
    money_ = start.money;
    waveCount_ = start.waveCount;
    earlyBonus_ = start.earlyBonus;
    wave_ = 1;
    wavesStarted_ = false;
    earlyBonusPaid_ = 0;
    goldBars_ = 0;
    towersBuilt_ = 0;
    outcome_ = Outcome::Running;
    stars_ = 0;
    speed_ = 1.0f;
    paused_ = false;
    towers_.clear();
    enemies_.clear();
}

void BattleModel::setMoney(int money) {
    changeMoney(money);
}

void BattleModel::setLives(int lives) {
    changeLives(lives);
}

// A changed number is announced as a wave under way, with `first` false; setting the current
// number again says nothing.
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

// Pays for and counts a tower without keeping a record of it; the event gives the running count as
// its number. A price equal to the purse is accepted.
bool BattleModel::buildTower(int kind, int price) {
    if (money_ < price) {
        return false;
    }
    // The price is widened before it is negated, because negating the smallest int would overflow.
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

// The pointer leads into the tower list, so don't keep it across a call that adds or removes
// towers.
const TowerState* BattleModel::towerOn(const TowerTile& tile) const {
    const std::vector<TowerState>& all = towers_.all();
    auto standing = std::find_if(all.begin(), all.end(),
                                 [&tile](const TowerState& tower) { return tower.tile == tile; });
    return standing == all.end() ? nullptr : &*standing;
}

int BattleModel::addTower(int kind, const TowerTile& tile) {
    TowerState tower;
    tower.kind = kind;
    tower.tile = tile;
    return towers_.add(tower);
}

int BattleModel::buildTower(int kind, int price, const TowerTile& tile) {
    if (money_ < price || towerOn(tile)) {
        return 0;
    }
    // The tower is recorded before the money changes, so a listener to MoneyChanged already finds
    // the tile taken.
    const int id = addTower(kind, tile);
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    ++towersBuilt_;
    events_.emit(TowerBuilt{kind, price, id});
    return id;
}

// Only takes the payment; the recorded level stays as it is until `setTowerLevel`. With 150 in the
// purse and a price of 100, a level 1 tower leaves 50 and announces level 2 while its record still
// says 1.
bool BattleModel::upgradeTower(int id, int price) {
    const TowerState* tower = towers_.find(id);
    if (!tower || tower->busy || tower->level >= kTopLevel || money_ < price) {
        return false;
    }
    // Worked out before the payment: listeners run during `changeMoney` and could change the tower
    // list, after which `tower` might no longer be valid.
    const int level = tower->level + 1;
    changeMoney(saturatedSum(money_, -static_cast<long long>(price)));
    events_.emit(TowerUpgraded{price, id, level});
    return true;
}

bool BattleModel::sellTower(int id, int sale) {
    if (!towers_.find(id)) {
        return false;
    }
    // Removed before the sale is paid, so listeners to the money find the tile free again.
    removeTower(id);
    earn(sale);
    events_.emit(TowerSold{sale, id});
    return true;
}

bool BattleModel::setTargeting(int id, TargetChoice choice) {
    TowerState* tower = towers_.find(id);
    if (!tower) {
        return false;
    }
    tower->targeting = choice;
    return true;
}

// Levels outside 1 to `kTopLevel` are pulled to the nearer end.
void BattleModel::setTowerLevel(int id, int level) {
    if (TowerState* tower = towers_.find(id)) {
        tower->level = std::clamp(level, 1, kTopLevel);
    }
}

void BattleModel::setTowerTile(int id, const TowerTile& tile) {
    if (TowerState* tower = towers_.find(id)) {
        tower->tile = tile;
    }
}

void BattleModel::setTowerBusy(int id, bool busy) {
    if (TowerState* tower = towers_.find(id)) {
        tower->busy = busy;
    }
}

void BattleModel::setTowerReloading(int id, bool reloading) {
    if (TowerState* tower = towers_.find(id)) {
        tower->reloading = reloading;
    }
}

void BattleModel::removeTower(int id) {
    towers_.remove(id);
}

// Only the medical kit and the money box act on the model, by `amount`. For the other tools in the
// range the answer is just that they may be used, and `amount` is ignored.
bool BattleModel::useTool(int tool, int amount) {
    if (isOver() || tool < kMortar || tool > kMoneyBox) {
        return false;
    }
    if (tool == kMedicalKit) {
        heal(amount);
    } else if (tool == kMoneyBox) {
        earn(amount);
    }
    return true;
}

int BattleModel::addEnemy() {
    return enemies_.add(EnemyState{});
}

void BattleModel::setEnemyHitPoints(int id, float hp) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->hp = hp;
    }
}

void BattleModel::setEnemyMaxHitPoints(int id, float hp) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->maxHp = hp;
    }
}

void BattleModel::setEnemyWalking(int id, bool walking) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->walking = walking;
    }
}

void BattleModel::setEnemyWalk(int id, EnemyWalk walk) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->walk = std::move(walk);
    }
}

// An unknown id gets a default Step, so the caller needs no check of its own before stepping.
EnemyWalk::Step BattleModel::stepEnemyWalk(int id, float dt) {
    EnemyState* enemy = enemies_.find(id);
    return enemy ? enemy->walk.step(dt) : EnemyWalk::Step{};
}

void BattleModel::setEnemyWalkSpeed(int id, float factor) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->walk.setSpeedFactor(factor);
    }
}

void BattleModel::setEnemyPosition(int id, RoadPoint position) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->walk.setPosition(position);
    }
}

void BattleModel::setEnemyAlive(int id, bool alive) {
    if (EnemyState* enemy = enemies_.find(id)) {
        enemy->alive = alive;
    }
}

// Answers true only for the hit that takes the enemy from alive to dying. It pays nothing, emits
// nothing and keeps the record: `enemyDied` and `removeEnemy` are separate calls.
bool BattleModel::hitEnemy(int id, float damage, float armour) {
    EnemyState* enemy = enemies_.find(id);
    if (!enemy) {
        return false;
    }
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative armour.
    if (!(armour > 0)) {
        armour = 0;
    }
    // Armour is subtracted, but a hit that does not exceed it still takes 5: damage 30 against
    // armour 10 takes 20, damage 8 against 10 takes 5.
    const float loss = damage <= armour ? 5.0f : damage - armour;
    float hp = enemy->hp - loss;
    if (hp < 0) {
        hp = 0;
    }
    enemy->hp = hp;
    // A hit on an enemy already dying (a late arrow after a tool's kill) must not begin a
    // second death: that would report the death twice.
    const bool dies = hp <= 0 && enemy->alive;
    if (dies) {
        enemy->alive = false;
    }
    return dies;
}

void BattleModel::removeEnemy(int id) {
    enemies_.remove(id);
}

// The reward is in the purse before EnemyDied goes out, so MoneyChanged is heard first.
void BattleModel::enemyDied(int reward) {
    earn(reward);
    events_.emit(EnemyDied{reward});
}

void BattleModel::goldBarsDropped(int count) {
    goldBars_ = saturatedSum(goldBars_, count);
    events_.emit(GoldBarsDropped{count});
}

void BattleModel::enemyHit(const EnemyHit& hit) {
    events_.emit(hit);
}

void BattleModel::enemyGotThrough(int wave, int kind) {
    events_.emit(EnemyGotThrough{wave, kind});
}

// Answers whether lives remain and leaves ending the battle to the caller: going from 1 to 0 gives
// false, but `lose` is not called here.
bool BattleModel::loseLife() {
    changeLives(lives_ - 1);
    events_.emit(LifeLost{lives_});
    return lives_ >= 1;
}

// Works once per `start`. It does not move the counter, since that already stands at the first
// wave.
bool BattleModel::launchFirstWave() {
    if (wavesStarted_) {
        return false;
    }
    wavesStarted_ = true;
    events_.emit(WaveLaunched{wave_, waveCount_, true});
    return true;
}

// 0 means that no wave is left: at wave 5 of 5 the counter stays at 5.
int BattleModel::nextWave() {
    if (wave_ + 1 > waveCount_) {
        return 0;
    }
    ++wave_;
    announceWave();
    return wave_;
}

// Pays `earlyBonus_` for each enemy still alive, then moves on: 7 alive at 10 each pay 70. A
// negative count pays nothing, yet the wave is still called. The first wave has to be under way
// already.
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

// The outcome is set before the event, so a listener that calls `win` or `lose` in response is
// refused and the battle ends only once.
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
    // Comparing floats exactly is fine here, as `start` and this method assign exactly 1 or 2.
    speed_ = speed_ == 1.0f ? 2.0f : 1.0f;
}

// Whole-number division: were `kLivesPerStar` 5, then 4 lives would give 1 star and 5 lives 2, up
// to the cap.
int BattleModel::starsFor(int lives) {
    return std::min(lives / kLivesPerStar + 1, kMostStars);
}

void BattleModel::changeMoney(int money) {
    const int before = money_;
    money_ = money;
    if (money != before) {
        // Sends the argument rather than `money_`, so the event describes its own change even if a
        // listener changes the money again meanwhile.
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
