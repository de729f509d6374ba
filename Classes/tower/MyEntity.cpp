/*
 * Runs what the tower kinds share: it loads the kind's definition, keeps the attack figures of the
 * current level, counts down construction, plays the upgrade effect, paces shots and works out
 * prices. Level, busy, reloading, targeting and tile live in a BattleModel record found by model_
 * and towerId_, so reads go through state() and writes through the model's setters. A kind's init
 * calls initKind, which sets up what the rest relies on; its attack then goes through startShot
 * and its upLevel through raiseLevel. When a body movement ends, the kind's callback derives an
 * idle facing from the movement's name and passes it to returnToIdle.
 */
#include "Classes/tower/MyEntity.h"

#include <utility>

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/KoGeometry.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/ArrowDirection.h"
#include "Classes/tower/TowerDataFile.h"
#include "Classes/towerstats/TowerStatistics.h"
#include "platform/action/Actions.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Array.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

// getPosition returns this by reference while there is no seat, so it has to outlive the call.
const Point kOrigin;
const Point kCountdownOffset(0, 70);
const Point kBodyOnSeat(65, 85);
constexpr int kFacingRight = 2;
constexpr const char* kReadySound = "data/geffect/okbackTouch.mp3";

// A missing text reads as false, so a definition without the flag is treated as one that says no.
bool flagOf(const platform::String* text) {
    return text && text->boolValue();
}

// A new armature from its description, playing its first movement as the movement says; null
// when the content lacks it (the armature store has said why).
platform::Armature* effectArmature(const char* file, const char* name) {
    // The file is registered first because create is given only the armature's name.
    platform::ArmatureDataManager::shared().addArmatureFileInfo(file);
    platform::Armature* armature = platform::Armature::create(name);
    if (armature) {
        armature->getAnimation()->playByIndex(0);
    }
    return armature;
}

} // namespace

std::string MyEntity::createTowerDataFile(MyEntityType kind) {
    return TowerDataFile::path(kind);
}

void MyEntity::updateTowerDataFile(MyEntityType kind, SkillDef* skill) {
    TowerDataFile::applySkill(kind, skill);
}

std::optional<std::set<int>> MyEntity::appliedSkills(MyEntityType kind) {
    return TowerDataFile::appliedSkills(kind);
}

MyEntity::~MyEntity() = default;

bool MyEntity::init() {
    // The tower's state comes with its kind (initKind), in a model of its own.
    return EntityBase::init();
}

// Looks the record up at each call, so a move to another model shows at once. The result may refer
// into the model's own storage: copy it before replacing model_.
const TowerState& MyEntity::state() const {
    // Before its kind is set a tower has no record: it shows the state a new tower starts in.
    static const TowerState kUnplaced;
    const TowerState* tower = model_ ? model_->tower(towerId_) : nullptr;
    return tower ? *tower : kUnplaced;
}

void MyEntity::joinBattle(std::shared_ptr<BattleModel> model, int id) {
    // A copy, not a reference: assigning model_ below can destroy the old model together with the
    // record in it.
    const TowerState before = state();
    model_ = std::move(model);
    towerId_ = id;
    if (model_) {
        // Only these four values are carried over. Kind and tile are not, so the record behind
        // `id` must already have them. With a null model nothing is written and state() falls back
        // to its default.
        model_->setTowerLevel(id, before.level);
        model_->setTowerBusy(id, before.busy);
        model_->setTowerReloading(id, before.reloading);
        model_->setTargeting(id, before.targeting);
    }
}

void MyEntity::leaveBattle() {
    const TowerState before = state();
    auto own = std::make_shared<BattleModel>();
    // The new record gets its kind and tile here; joinBattle then fills in the rest from the state
    // still held in the old model.
    const int id = own->addTower(before.kind, before.tile);
    joinBattle(std::move(own), id);
}

void MyEntity::setTargetChoice(TargetChoice choice) {
    if (model_) {
        model_->setTargeting(towerId_, choice);
    }
}

void MyEntity::setBusy(bool busy) {
    if (model_) {
        model_->setTowerBusy(towerId_, busy);
    }
}

TowerDataDef* MyEntity::getData() const {
    return data_.get();
}

void MyEntity::setData(TowerDataDef* data) {
    data_ = data;
}

platform::Rect MyEntity::gettileRect() const {
    const TowerTile& tile = state().tile;
    return platform::Rect(tile.x, tile.y, tile.width, tile.height);
}

void MyEntity::settileRect(const platform::Rect& rect) {
    if (model_) {
        model_->setTowerTile(
            towerId_, TowerTile{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    }
}

float MyEntity::getAttFreq() const {
    return attFreq_;
}

void MyEntity::setAttFreq(float seconds) {
    attFreq_ = seconds;
}

float MyEntity::getAttRange() const {
    return attRange_;
}

void MyEntity::setAttRange(float range) {
    attRange_ = range;
}

float MyEntity::getAttPower() const {
    return attPower_;
}

void MyEntity::setAttPower(float power) {
    attPower_ = power;
}

void MyEntity::setSpeed(float scale) {
    if (bodyArmature_) {
        bodyArmature_->getAnimation()->setSpeedScale(scale);
    }
}

// Reads one number of the definition through the getter passed in. A missing definition or text
// gives 0, which makes a price 0 or a countdown zero seconds long.
float MyEntity::floatValue(platform::String* (TowerDataDef::*get)() const) const {
    const platform::String* text = data_ ? (data_.get()->*get)() : nullptr;
    return text ? text->floatValue() : 0.0f;
}

// The figures are cached in members and do not follow the level by themselves, so this has to run
// after each level change. Each one is set twice: first to its base, then to value(), which is
// what stays.
void MyEntity::upDataTowerArg() {
    // The rings show the same figures (TowerStatistics), so what they say is what this does.
    const TowerStatistics stats = TowerStatistics::of(data_.get(), getCurrLevel());

    setAttFreq(stats.interval.base);
    platform::log("Freq=%f,Freq rote=%f", stats.interval.base, stats.interval.increment);
    setAttFreq(stats.interval.value());
    platform::log("Result Freq=%f", attFreq_);

    setAttRange(stats.range.base);
    platform::log("Range=%f,rote=%f", stats.range.base, stats.range.increment);
    setAttRange(stats.range.value());
    platform::log("result range=%f", attRange_);

    setAttPower(stats.power.base);
    platform::log("Power=%f,Power rote=%f", stats.power.base, stats.power.increment);
    setAttPower(stats.power.value());
    platform::log("Result Power=%f", attPower_);
}

// Hides the seat and the body rather than the tower node, because the countdown and the effects
// are children of the node and must stay visible meanwhile.
void MyEntity::setBodyShown(bool shown) {
    if (bodyArmature_) {
        bodyArmature_->setVisible(shown);
    }
    if (seatSprite_) {
        seatSprite_->setVisible(shown);
    }
}

void MyEntity::build() {
    setBusy(true);
    platform::Sprite* countdown = platform::Sprite::create("data/imgs/CDdown.png");
    countdown->setPosition(getPosition() + kCountdownOffset);
    addChild(countdown, kCountdownZOrder, kCountdownTag);

    platform::ProgressTimer* bar =
        platform::ProgressTimer::create(platform::Sprite::create("data/imgs/CDline.png"));
    bar->setType(platform::ProgressTimerType::Bar);
    bar->setPercentage(0);
    // With the midpoint at the left edge and change along x only, the bar fills from left to
    // right.
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    const platform::Size& size = countdown->getContentSize();
    // The bar is a child of the countdown picture, so half the picture's size centres it, and
    // removing the countdown removes the bar as well.
    bar->setPosition(Point(size.width / 2, size.height / 2));
    countdown->addChild(bar);
    // The countdown holds the tower until it has run out, so its end never finds it gone.
    platform::RefPtr<MyEntity> self(this);
    // The bar's percentage is the clock: with a create time of 10 seconds it gains 10 percent a
    // second, and buildComplete runs once it reaches 100.
    bar->runAction(platform::Sequence::create(
        platform::ProgressTo::create(floatValue(&TowerDataDef::getCreateTime), 100),
        platform::CallFunc::create([self] { self->buildComplete(); })));

    setBodyShown(false);
    if (platform::Armature* works =
            effectArmature("data/imgs/tajianzhao.ExportJson", "tajianzhao")) {
        works->setPosition(getPosition());
        addChild(works, kEffectZOrder, kEffectTag);
    }
}

// Undoes what build set up: the tower is free again, the countdown and effect go by their tags,
// and seat and body reappear.
void MyEntity::buildComplete() {
    setBusy(false);
    removeChildByTag(kCountdownTag, true);
    removeChildByTag(kEffectTag, true);
    setBodyShown(true);
    SoundBLL::sharedSound()->playEffect(kReadySound);
}

void MyEntity::collision(EnemyEntity* /*enemy*/) {}

bool MyEntity::butteCollision(const platform::Rect& /*rect*/) {
    return false;
}

// The distance test is a negated <=, so a distance that is not a number is turned away too, which
// a plain > would let through. With a range of 150, an enemy at exactly 150 passes.
bool MyEntity::isAttack(EnemyEntity* enemy) {
    // The range first: a crowd's scan asks about every enemy before the first in range, and
    // the distance is the cheapest answer (the others read records and parse flags).
    if (!enemy || !(KoDistance(enemy->getPosition(), getPosition()) <= attRange_) ||
        !isReadyToAttack()) {
        return false;
    }
    // An enemy without a definition counts as a ground unit, and ground units pass here. A flying
    // one needs the tower's own flag, so a tower without a definition cannot attack it.
    bool flies = enemy->getData() && flagOf(enemy->getData()->getIsFly());
    return !flies || flagOf(data_ ? data_->getIsSky() : nullptr);
}

void MyEntity::attack(EnemyEntity* /*enemy*/) {
    if (model_) {
        model_->setTowerReloading(towerId_, true);
    }
    // attFreq_ is read as the shot starts: an upgrade that ends during this wait shortens or
    // lengthens the next reload, not the running one.
    runAction(platform::Sequence::create(platform::DelayTime::create(attFreq_),
                                         platform::CallFunc::create([this] { attackComplete(); })));
}

void MyEntity::attackComplete() {
    if (model_) {
        model_->setTowerReloading(towerId_, false);
    }
}

void MyEntity::fire() {
    if (shootHandler_) {
        shootHandler_(this);
    }
}

void MyEntity::upLevel() {
    // Busy keeps isAttack from accepting enemies until onUpgradeEvent clears it, so each way out
    // of this method has to lead there.
    setBusy(true);
    setBodyShown(false);
    platform::Armature* effect = effectArmature("data/imgs/tashengji.ExportJson", "tashengji");
    if (!effect) {
        // Without its effect the upgrade would never end: it takes effect at once instead.
        onUpgradeEvent(nullptr, platform::MovementEventType::LOOP_COMPLETE);
        return;
    }
    effect->setPosition(getPosition());
    effect->getAnimation()->setMovementEventCallFunc(
        [this](platform::Armature* armature, platform::MovementEventType type,
               const std::string& /*movement*/) { onUpgradeEvent(armature, type); });
    addChild(effect, kEffectZOrder, kEffectTag);
}

// Ends the upgrade at the effect's first completed loop and ignores its other events. `armature`
// is null when upLevel had no effect to play, and then there is nothing to remove.
void MyEntity::onUpgradeEvent(platform::Armature* armature, platform::MovementEventType type) {
    if (type != platform::MovementEventType::LOOP_COMPLETE) {
        return;
    }
    if (armature) {
        armature->getAnimation()->stop();
        armature->removeFromParentAndCleanup(true);
    }
    setBodyShown(true);
    // The level was raised before the effect began, so this picks up the new level's figures. Busy
    // is cleared after it, so the tower does not become ready with the old ones.
    upDataTowerArg();
    setIsCollision(true);
    setBusy(false);
    SoundBLL::sharedSound()->playEffect(kReadySound);
}

int MyEntity::getCurrLevel() const {
    return state().level;
}

void MyEntity::addBullet(Bullet* /*bullet*/) {}

void MyEntity::removeBullet(Bullet* /*bullet*/) {}

// True from level 3 on, the same limit as kTopLevel; the two have to change together.
bool MyEntity::isTopLevel() const {
    return getCurrLevel() > 2;
}

// Level 1 costs the base price; a higher level costs (level - 1) * factor * base, cut to a whole
// number. With a base of 100 and a factor of 1.5, level 2 costs 150 and level 3 costs 300.
int MyEntity::getLevelPrice(int level) const {
    auto firstPrice = static_cast<int>(floatValue(&TowerDataDef::getLevelPrice));
    if (level == 1) {
        return firstPrice;
    }
    float price = static_cast<float>(level - 1) * floatValue(&TowerDataDef::getUpLevelPrice) *
                  static_cast<float>(firstPrice);
    return static_cast<int>(price);
}

// Applies no upper limit: at level 3 it still answers a figure for level 4, so ask isTopLevel
// first.
int MyEntity::getUpPrice() const {
    return getLevelPrice(getCurrLevel() + 1);
}

// Adds up the prices of the levels reached and pays back the definition's share of them. At level
// 3 with prices of 100, 150 and 300, the sum is 550, and a share of 0.5 returns 275.
int MyEntity::getSalePrice() const {
    int spent = 0;
    for (int level = 1; level <= getCurrLevel(); ++level) {
        spent += getLevelPrice(level);
    }
    return static_cast<int>(static_cast<float>(spent) *
                            floatValue(&TowerDataDef::getSaleRotePrice));
}

void MyEntity::fillData(int /*value*/) {}

void MyEntity::uplevelAnimate() {
    SoundBLL::sharedSound()->playEffect("Effect/levelup.mp3");
}

platform::Rect MyEntity::getCollisionRect() const {
    return platform::Rect();
}

const Point& MyEntity::getPosition() const {
    return seatSprite_ ? seatSprite_->getPosition() : kOrigin;
}

void MyEntity::setPosition(const Point& position) {
    if (seatSprite_) {
        seatSprite_->setPosition(position);
    }
    EntityBase::setPosition(position);
}

// --- the kinds' shared steps

void MyEntity::initKind(const TowerLook& look, platform::MovementEventCallback onBodyEvent) {
    // Only the address is kept, so the look must outlive the tower; the kinds pass file-level
    // constants.
    look_ = &look;
    model_ = std::make_shared<BattleModel>();
    // The record comes before upDataTowerArg, which reads the level from it. The tile stays empty
    // until settileRect or a move to another model.
    towerId_ = model_->addTower(look.kind, TowerTile{});
    TowerDataDefBLL* loader = TowerDataDefBLL::create();
    setData(loader->createWithFile(createTowerDataFile(look.kind).c_str()));
    upDataTowerArg();

    seatSprite_ = platform::Sprite::create("data/imgs/towerseat.png");
    addChild(seatSprite_.get());

    platform::ArmatureDataManager::shared().addArmatureFileInfo(look.armatureFile);
    bodyArmature_ = platform::Armature::create(look.armatureName);
    if (bodyArmature_) {
        // The body hangs on the seat, so this offset is relative to the seat, and moving the seat
        // carries the body along.
        bodyArmature_->setPosition(kBodyOnSeat);
        bodyArmature_->getAnimation()->setMovementEventCallFunc(std::move(onBodyEvent));
        seatSprite_->addChild(bodyArmature_.get(), kBodyZOrder);
    }
    playIdle(kFacingRight);
}

// Level 2 gives 2 with an offset of 0, 5 with 3 and 8 with 6.
int MyEntity::movementNumber() const {
    return getCurrLevel() + (look_ ? look_->movementOffset : 0);
}

void MyEntity::playIdle(int facing) {
    if (bodyArmature_ && look_) {
        // The look's format must take two integers, number then facing: "t%d_a%d" with 4 and 2
        // names "t4_a2".
        bodyArmature_->getAnimation()->play(
            platform::String::createWithFormat(look_->idleMovement, movementNumber(), facing)
                ->getString());
    }
}

Point MyEntity::startShot(EnemyEntity* enemy) {
    // Named with its class so that the reload starts without entering the kind's override, which
    // calls startShot itself and would recurse.
    MyEntity::attack(enemy);
    Point muzzle = getPosition() + Point(0, look_ ? look_->muzzleHeight : 0);
    if (bodyArmature_ && look_) {
        // The angle is taken from the muzzle, not the seat, so the raised starting point counts in
        // choosing the facing.
        int facing = ArrowDirection::create()->getDegreeIndex(muzzle, enemy->enemyCenter(),
                                                              look_->facingStep);
        bodyArmature_->getAnimation()->play(
            platform::String::createWithFormat(look_->shotMovement, movementNumber(), facing)
                ->getString());
    }
    return muzzle;
}

void MyEntity::playLevelSound() const {
    const int level = getCurrLevel();
    // The level indexes a table of one sound per level, so anything outside 1 to kTopLevel is
    // turned away first. A null entry means a silent level.
    if (!look_ || level < 1 || level > kTopLevel) {
        return;
    }
    if (const char* sound = look_->levelSounds[level - 1]) {
        SoundBLL::sharedSound()->playEffect(sound);
    }
}

void MyEntity::returnToIdle(platform::Armature* armature, int facing) {
    // Idle movements report to the same callback. A name such as "t4_a2" yields facing 0 and stops
    // here, so an idle movement does not restart itself.
    if (facing == 0 || !armature) {
        return;
    }
    armature->stopAllActions();
    playIdle(facing);
}

std::string MyEntity::movementEnding(const std::string& movement) {
    // "t4_b7" gives "b7". The length check keeps size() - 2 from wrapping around on names shorter
    // than two characters.
    return movement.size() < 2 ? movement : movement.substr(movement.size() - 2);
}

int MyEntity::foldedIdleFacing(const std::string& ending) {
    if (ending == "b1") {
        return 1;
    }
    if (ending == "b2" || ending == "b3" || ending == "b4") {
        return 2;
    }
    if (ending == "b5") {
        return 3;
    }
    if (ending == "b6" || ending == "b7" || ending == "b8") {
        return 4;
    }
    return 0;
}

int MyEntity::directIdleFacing(const std::string& ending, char shotLetter) {
    // The size is tested first so that both characters exist. With the letter 'd', "d3" gives 3,
    // while "b3" or "d5" falls through to 0.
    if (ending.size() == 2 && ending[0] == shotLetter && ending[1] >= '1' && ending[1] <= '4') {
        return ending[1] - '0';
    }
    return 0;
}

void MyEntity::raiseLevel() {
    // From level 2 this gives 3 and goes ahead; from level 3 it gives 4 and returns with nothing
    // changed.
    const int level = getCurrLevel() + 1;
    if (level > kTopLevel) {
        return;
    }
    if (model_) {
        // The level is stored before the effect starts: without an effect, upLevel recalculates
        // the figures at once and must already see it.
        model_->setTowerLevel(towerId_, level);
    }
    // The qualified call avoids the kind's override, which leads straight back here. The idle
    // movement is then replayed because its name contains the level.
    MyEntity::upLevel();
    playIdle(kFacingRight);
}
