/*
 * Builds one enemy from its definition and keeps its pictures in step with the state a battle
 * model holds for it. Hit points, the alive and walking flags and the walk are read through
 * `state()` and written through the model. The walk runs as an action on the armature: each frame
 * steps the model, then shows the result. A killing hit goes from `subCurrHp` to `die`, whose
 * timed sequence ends in `dieComplete`.
 */
#include "Classes/enemy/EnemyEntity.h"

#include <utility>
#include <vector>

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/enemy/EnemyWalkDriver.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "Classes/enemy/ShadowCompoment.h"
#include "Classes/map/KoTools.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/AnimationHelper.h"
#include "platform/action/Animate.h"
#include "platform/action/AppearanceActions.h"
#include "platform/action/DelayTime.h"
#include "platform/action/InstantActions.h"
#include "platform/action/Sequence.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/Sprite.h"

using platform::ArmatureAnimation;
using platform::Point;

namespace {

// Every enemy kind shares one animation description; the kinds differ by movement names.
constexpr const char* kArmatureFile = "data/imgs/e1_b1.ExportJson";
constexpr const char* kArmatureName = "e1_b1";
constexpr const char* kHealthBarPicture = "data/imgs/HPdown.png";
constexpr const char* kHealthBarForeground = "data/imgs/heath.png";
constexpr const char* kShadowPicture = "data/imgs/shadow.png";

// A missing definition value reads as 0, like malformed text does.
float decimalOf(const platform::String* value) {
    return value ? value->floatValue() : 0.0f;
}

std::string textOf(const platform::String* value) {
    return value ? value->getString() : std::string();
}

// Kinds 1 to 8 get the blood splash and a death cry. All others, including the 0 that stands for a
// missing definition, get sparks and die without a cry.
bool bleeds(int enemyId) {
    return enemyId >= 1 && enemyId <= 8;
}

} // namespace

// An enemy that fails to build is deleted directly, as it is not in the autorelease pool yet. One
// that succeeds belongs to the pool, so the caller must retain it or add it to a parent to keep
// it.
EnemyEntity* EnemyEntity::createByData(const char* file) {
    auto* enemy = new EnemyEntity();
    if (!enemy->initByData(file)) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

// The enemy has a model and a record from the start, so the hit point setters work before any
// battle takes it. `enemyId_` is drawn from `model_`, which relies on the header declaring
// `model_` first.
EnemyEntity::EnemyEntity() : model_(std::make_shared<BattleModel>()), enemyId_(model_->addEnemy()) {
    healthBar_ = HealthBarCompoment::create(kHealthBarPicture);
    if (healthBar_) {
        healthBar_->setspriteHP(platform::Sprite::create(kHealthBarForeground));
        addChild(healthBar_.get(), kHealthBarZOrder, kHealthBarTag);
        healthBar_->reset();
    }
    shadow_ = ShadowCompoment::create(kShadowPicture);
    if (shadow_) {
        shadow_->setshadowChange(true);
        addChild(shadow_.get(), kShadowZOrder, kShadowTag);
        shadow_->reset();
    }
}

EnemyEntity::~EnemyEntity() {
    // The walk and the dying sequence call back into this enemy; they must not outlive it.
    if (armature_) {
        armature_->stopAllActions();
    }
}

bool EnemyEntity::initByData(const char* file) {
    if (!EntityBase::init()) {
        return false;
    }
    EnemyDataDef* record = EnemyDataDefBLL::create()->createWithFile(file);
    PLATFORM_ASSERT(record != nullptr, "Enemy data not NULL!");
    setData(record);
    // Should execution pass the assertion with no record, the enemy has 0 hit points and an empty
    // movement stem.
    float hp = data_ ? decimalOf(data_->getHp()) : 0.0f;
    setCurrHp(hp);
    setMaxHp(hp);

    std::string stem = data_ ? textOf(data_->getArmPathFile()) : std::string();
    // Both movement names come from one stem: "abc" walks with "abc_xz" and dies with "abc_sw".
    walkMovement_ = stem + "_xz";
    dieMovement_ = stem + "_sw";

    // Registered before the armature is created, because `create` is given only a name.
    platform::ArmatureDataManager::shared().addArmatureFileInfo(kArmatureFile);
    armature_ = platform::Armature::create(kArmatureName);
    if (!armature_) {
        return false; // the armature store has said why
    }
    armature_->getAnimation()->play(walkMovement_);
    armature_->setPosition(Point(0, 0));
    // The anchor is the middle of the bottom edge, so the armature's position is the point the
    // creature stands on.
    armature_->setAnchorPoint(Point(0.5f, 0));
    addChild(armature_.get(), kArmatureZOrder);
    return true;
}

// --- the walk

void EnemyEntity::moveTo(platform::PointArray* path, int /*direction*/, float delay) {
    // Tested again after the assertion, since `points.front()` is undefined on an empty path.
    const bool hasPoints = path && path->count() > 0;
    PLATFORM_ASSERT(hasPoints, "path must > 0");
    if (!hasPoints || !armature_) {
        return;
    }
    const float speed = data_ ? decimalOf(data_->getSpeed()) : 0.0f;
    setpathArray(path);

    const std::vector<Point>& points = path->points();
    const Point& first = points.front();
    // With a single point the first leg has no length, and the enemy starts on that point.
    const Point& second = points.size() > 1 ? points[1] : points.front();
    // A second walk replaces the first rather than fighting it.
    armature_->stopActionByTag(kWalkActionTag);
    // Mirrors the second point across the first, so the enemy comes in from one leg before the
    // path: (100, 50) followed by (140, 50) starts it at (60, 50).
    const Point from = first + (first - second);
    armature_->setPosition(from);
    // The armature comes back when a step reports `shown`, the health bar when one reports
    // `begun`.
    setIsVisiable(false);

    std::vector<RoadPoint> road;
    road.reserve(points.size());
    for (const Point& point : points) {
        road.push_back({point.x, point.y});
    }
    // A new walk starts at the normal pace; the battle sets the game speed after launching it.
    model_->setEnemyWalk(enemyId_, EnemyWalk(std::move(road), {from.x, from.y}, speed, delay));
    // The driver holds a bare `this` and no reference, so it must not run on anything but the
    // enemy's own armature, whose actions the destructor stops.
    auto* walk = EnemyWalkDriver::create([this](float dt) { return stepWalk(dt); });
    walk->setTag(kWalkActionTag);
    armature_->runAction(walk);
}

// The order is the walk's: hidden, shown and started, then the leg's facing and place, and the
// arrival last, since the owner usually takes the enemy off the map there.
bool EnemyEntity::stepWalk(float dt) {
    const EnemyWalk::Step step = model_->stepEnemyWalk(enemyId_, dt);
    // Tested before `shown`, so a step that reports both leaves the armature visible.
    if (step.hidden) {
        armature_->setVisible(false);
    }
    if (step.shown) {
        armature_->setVisible(true);
    }
    if (step.begun) {
        beginMoveCallFun();
    }
    // Without a new facing the armature keeps its last one. Facing right mirrors the pictures; any
    // other facing shows them as drawn.
    if (step.facing != EnemyWalk::kNoFacing) {
        armature_->setScaleX(step.facing == EnemyWalk::kFacingRight ? -1.0f : 1.0f);
    }
    const RoadPoint at = state().walk.position();
    armature_->setPosition(Point(at.x, at.y));
    // Read before `moveComplete`, whose callback may let the enemy go; after that call only this
    // local is used.
    const bool over = state().walk.isOver();
    if (step.arrived) {
        moveComplete();
    }
    return over;
}

void EnemyEntity::beginMoveCallFun() {
    setisBeginMove(true);
    if (healthBar_) {
        healthBar_->setVisible(true);
    }
}

void EnemyEntity::moveComplete() {
    // The owner usually takes the enemy off the map from inside the callback.
    platform::RefPtr<EnemyEntity> keepAlive(this);
    if (moveInvoin_) {
        moveInvoin_->invoke(this);
    }
}

// Playback and walk take the same factor, so the legs keep pace with the ground covered. `moveTo`
// stores a fresh walk, so the factor must be given again after it.
void EnemyEntity::setSpeed(float factor) {
    if (!armature_) {
        return;
    }
    armature_->getAnimation()->setSpeedScale(factor);
    model_->setEnemyWalkSpeed(enemyId_, factor);
}

// --- hit points

void EnemyEntity::setLv(int lv) {
    // Each level above 1 adds a tenth: level 6 gives 1.5, turning 200 hit points into 300. The
    // factor applies to the present maximum, so a second call compounds it.
    const float factor = static_cast<float>(1.0 + (lv - 1) * 0.1);
    const float hp = getMaxHp() * factor;
    setMaxHp(hp);
    setCurrHp(hp);
}

// Scales whatever maximum is set by now, so it stacks with `setLv`: 300 becomes 240 on easy and
// 360 on hard.
void EnemyEntity::setCurrLevelRank(LevelRank rank) {
    float hp = getMaxHp();
    switch (rank) {
    case LevelRankNotSet:
        PLATFORM_ASSERT(false, "level rank not init");
        break;
    case LevelRankEasy:
        hp = static_cast<float>(static_cast<double>(hp) * 0.8);
        break;
    case LevelRankHard:
        hp = static_cast<float>(static_cast<double>(hp) * 1.2);
        break;
    default:
        break;
    }
    // Reached for the unscaled ranks too, so the call always refills the enemy to its maximum.
    setMaxHp(hp);
    setCurrHp(hp);
}

// Goes by hit points alone; `getIsCollision` reads the separate alive flag, which `die` clears.
bool EnemyEntity::isLive() const {
    return getCurrHp() > 0;
}

void EnemyEntity::subCurrHp(float damage, int tower) {
    const float armour = data_ ? decimalOf(data_->getDefence()) : 0.0f;
    // A copy, not a reference: `state()` refers to the model's own record, which the hit is about
    // to change.
    const EnemyState before = state();
    const bool dies = model_->hitEnemy(enemyId_, damage, armour);
    isAttack();
    // A hit on an enemy already dying counts for no tower.
    if (before.alive) {
        const float hp = state().hp;
        // The damage told is the drop seen in the record, so armour and the hit points left are
        // accounted for: 50 down to 20 is 30. It is stored before the invocation, which passes
        // only the enemy and leaves the listener to ask `getLastHit`.
        lastHit_ = Hit{tower, before.hp > hp ? before.hp - hp : 0.0f, dies};
        if (hitInvoin_) {
            hitInvoin_->invoke(this);
        }
    }
    if (dies) {
        die();
    }
}

// Despite its name it answers nothing: it starts a flash of 0.1 seconds to red and 0.1 back,
// running beside the walk.
void EnemyEntity::isAttack() {
    if (!armature_) {
        return;
    }
    armature_->runAction(platform::Sequence::create(platform::TintTo::create(0.1f, 255, 0, 0),
                                                    platform::TintTo::create(0.1f, 255, 255, 255)));
}

// --- hits and death

int EnemyEntity::enemyId() const {
    // The kind number from the definition, not to be confused with `enemyId_`, which names the
    // record in the model.
    return data_ && data_->getEnemyID() ? data_->getEnemyID()->intValue() : 0;
}

void EnemyEntity::beating() {
    if (!armature_) {
        return;
    }
    const char* prefix = bleeds(enemyId()) ? "data/imgs/xuewu_" : "data/imgs/huohua_";
    platform::Animation* animation = AnimationHelper::animationWithFile(prefix, 4, 0.13f);
    platform::Sprite* splash = platform::Sprite::create(std::string(prefix) + "1.png");
    splash->setPosition(Point(0, 0));
    armature_->addChild(splash, kSplashZOrder, kSplashTag);
    // The splash removes itself after its animation, so repeated hits do not pile up sprites on
    // the armature.
    splash->runAction(platform::Sequence::create(platform::Animate::create(animation),
                                                 platform::RemoveSelf::create()));
}

// The alive flag is cleared and the bar and shadow hidden before the owner is told, so its
// callback meets an enemy already out of the collision test. `dieComplete` follows after 2
// seconds, one of waiting and one of fading.
void EnemyEntity::die() {
    if (bleeds(enemyId())) {
        int cry = KoTools::getRand(1, 4);
        SoundBLL::sharedSound()->playEffect(
            platform::String::createWithFormat("data/geffect/die%d.mp3", cry)->getCString());
    }
    setIsCollision(false);
    if (Node* bar = getChildByTag(kHealthBarTag)) {
        bar->setVisible(false);
    }
    shadowVisible(false);
    if (armature_) {
        // Ends the walk, so a dying enemy neither moves on nor arrives. It has to come before the
        // dying sequence, which it would otherwise stop as well.
        armature_->stopAllActions();
        armature_->getAnimation()->play(dieMovement_, ArmatureAnimation::kUseMovementSetting,
                                        ArmatureAnimation::kUseMovementSetting, 0, 1);
        // Outside the speed-controlled walk, so fast-forward does not shorten dying.
        armature_->runAction(platform::Sequence::create(
            platform::DelayTime::create(1.0f), platform::FadeOut::create(1.0f),
            platform::CallFunc::create([this] { dieComplete(); })));
    }
    platform::RefPtr<EnemyEntity> keepAlive(this);
    if (dieBeginInvoke_) {
        dieBeginInvoke_->invoke(this);
    }
}

void EnemyEntity::dieComplete() {
    if (armature_) {
        armature_->setVisible(false);
    }
    platform::RefPtr<EnemyEntity> keepAlive(this);
    if (dieInvoin_) {
        dieInvoin_->invoke(this);
    }
}

// Only raises the alive flag; hit points and visibility stay as they are.
void EnemyEntity::relive() {
    setIsCollision(true);
}

void EnemyEntity::collision(MyEntity* /*tower*/) {}

void EnemyEntity::shadowVisible(bool visible) {
    if (shadow_) {
        shadow_->setVisible(visible);
    }
}

// --- position, visibility and size

void EnemyEntity::update(float /*dt*/) {}

const Point& EnemyEntity::getPosition() const {
    // Static because the method returns a reference, which must stay valid when there is no
    // armature.
    static const Point origin;
    return armature_ ? armature_->getPosition() : origin;
}

// Both places are written: `stepWalk` copies the model's position onto the armature, so a move
// made on the armature alone would be lost at the next step.
void EnemyEntity::setPosition(const Point& position) {
    if (armature_) {
        armature_->setPosition(position);
    }
    model_->setEnemyPosition(enemyId_, {position.x, position.y});
}

bool EnemyEntity::getIsVisiable() const {
    return armature_ && armature_->isVisible();
}

void EnemyEntity::setIsVisiable(bool visible) {
    if (armature_) {
        armature_->setVisible(visible);
    }
    if (shadow_) {
        shadow_->setVisible(visible);
    }
    if (healthBar_) {
        healthBar_->setVisible(visible);
    }
}

void EnemyEntity::setPause(bool /*pause*/) {}

platform::Size EnemyEntity::getEnemyContentSize() {
    contentSize_ = armature_ ? armature_->getBoundingBox().size : platform::Size();
    return contentSize_;
}

// A point 45% up the armature's content height: at (40, 20) with a height of 100 it is (40, 65),
// while `EntityCenter` gives (40, 75).
Point EnemyEntity::enemyCenter() const {
    float height = armature_ ? armature_->getContentSize().height : 0.0f;
    return getPosition() + Point(0, 0.45f * height);
}

Point EnemyEntity::EntityCenter() const {
    float height = armature_ ? armature_->getContentSize().height : 0.0f;
    return getPosition() + Point(0, 0.55f * height);
}

// --- fields

EnemyDataDef* EnemyEntity::getData() const {
    return data_.get();
}

void EnemyEntity::setData(EnemyDataDef* data) {
    data_ = data;
}

Invocation* EnemyEntity::getDieBeginInvoke() const {
    return dieBeginInvoke_.get();
}

void EnemyEntity::setDieBeginInvoke(Invocation* invocation) {
    dieBeginInvoke_ = invocation;
}

Invocation* EnemyEntity::getDieInvoin() const {
    return dieInvoin_.get();
}

void EnemyEntity::setDieInvoin(Invocation* invocation) {
    dieInvoin_ = invocation;
}

Invocation* EnemyEntity::getMoveInvoin() const {
    return moveInvoin_.get();
}

void EnemyEntity::setMoveInvoin(Invocation* invocation) {
    moveInvoin_ = invocation;
}

platform::PointArray* EnemyEntity::getpathArray() const {
    return pathArray_.get();
}

void EnemyEntity::setpathArray(platform::PointArray* path) {
    pathArray_ = path;
}

float EnemyEntity::getMaxHp() const {
    return state().maxHp;
}

void EnemyEntity::setMaxHp(float hp) {
    model_->setEnemyMaxHitPoints(enemyId_, hp);
}

float EnemyEntity::getCurrHp() const {
    return state().hp;
}

// Does not begin a death, even at 0; a hit through `subCurrHp` does that.
void EnemyEntity::setCurrHp(float hp) {
    model_->setEnemyHitPoints(enemyId_, hp);
}

bool EnemyEntity::getisBeginMove() const {
    return state().walking;
}

void EnemyEntity::setisBeginMove(bool begun) {
    model_->setEnemyWalking(enemyId_, begun);
}

bool EnemyEntity::getIsCollision() const {
    return state().alive;
}

void EnemyEntity::setIsCollision(bool isCollision) {
    model_->setEnemyAlive(enemyId_, isCollision);
}

// --- the state's home

const EnemyState& EnemyEntity::state() const {
    // The model always holds this enemy while the node is in it; a record gone by some other
    // hand reads as an enemy without hit points that nothing takes.
    static const EnemyState kGone{0, 0, 0, false, false, EnemyWalk()};
    // The answer refers to the model's record or to the static one, so a caller that needs the old
    // values after a change must copy them first.
    const EnemyState* enemy = model_->enemy(enemyId_);
    return enemy ? *enemy : kGone;
}

// `id` must already name a record in the new model. The state is copied before the switch because
// `state()` reads through `model_` and `enemyId_`, and dropping the old model may destroy its
// record.
void EnemyEntity::joinBattle(std::shared_ptr<BattleModel> model, int id) {
    const EnemyState before = state();
    model_ = std::move(model);
    enemyId_ = id;
    model_->setEnemyMaxHitPoints(id, before.maxHp);
    model_->setEnemyHitPoints(id, before.hp);
    model_->setEnemyWalking(id, before.walking);
    model_->setEnemyAlive(id, before.alive);
    // The walk moves over with its progress. A running driver carries on without a restart, since
    // `stepWalk` looks up the model and id afresh each frame.
    model_->setEnemyWalk(id, before.walk);
}

void EnemyEntity::leaveBattle() {
    auto own = std::make_shared<BattleModel>();
    // Taken before `own` is moved away, as the order in which call arguments are evaluated is not
    // fixed.
    const int id = own->addEnemy();
    joinBattle(std::move(own), id);
}
