#pragma once

#include <optional>
#include <set>

#include <functional>
#include <memory>
#include <string>

#include "Classes/battlemodel/TowerState.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/enemy/EntityBase.h"
#include "Classes/targeting/Shooter.h"
#include "Classes/targeting/TargetChoice.h"
#include "Classes/tower/MyEntityType.h"
#include "Classes/tower/TowerLook.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureAnimation.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Sprite.h"

class BattleModel;
class Bullet;
class EnemyEntity;
class EnemyRoster;
class SkillDef;

// The base of every tower kind. It holds the kind's definition (with the bought skills) and
// the statistics of the current level, runs the build countdown and the upgrade effect,
// decides whether an enemy can be attacked, paces the attacks and prices upgrades and sales.
// Its game state (kind, level, tile, targeting choice, busy, reloading) is a battle model's
// `TowerState`: the node shows it and changes it through that model.
//
// The tower node itself stays at the map's origin; its seat sprite (and the kind's armature on
// it) carry the tower's map position, and the effects it adds are its children placed in map
// coordinates, so the position accessors answer and move the seat.
class MyEntity : public EntityBase, public Shooter {
public:
    // Depth and tags of the countdown and of the construction and upgrade effects.
    static constexpr int kCountdownZOrder = 201;
    static constexpr int kCountdownTag = 201;
    static constexpr int kEffectZOrder = 202;
    static constexpr int kEffectTag = 202;
    static constexpr int kBodyZOrder = 2;
    static constexpr int kTopLevel = 3;

    // A kind's definition file and the skills written into it (TowerDataFile says how).
    static std::string createTowerDataFile(MyEntityType kind);
    static void updateTowerDataFile(MyEntityType kind, SkillDef* skill);
    static std::optional<std::set<int>> appliedSkills(MyEntityType kind);

    bool init() override;

    virtual TowerDataDef* getData() const;
    virtual void setData(TowerDataDef* data);
    // The building tile the tower stands on, in map coordinates.
    virtual platform::Rect gettileRect() const;
    virtual void settileRect(const platform::Rect& rect);
    virtual float getAttFreq() const;
    virtual void setAttFreq(float seconds);
    virtual float getAttRange() const;
    virtual void setAttRange(float range);
    virtual float getAttPower() const;
    virtual void setAttPower(float power);
    // The playback speed of the body's animation (the game speed); no timing changes.
    virtual void setSpeed(float scale);
    // The statistics of the current level from the definition's bases and per-level factors.
    virtual void upDataTowerArg();
    // The construction countdown: busy and hidden behind the construction effect until
    // "CreateTime" seconds have passed.
    virtual void build();
    virtual void buildComplete();
    // Every kind answers 1; nothing in the game asks.
    virtual int getMyType() const = 0;
    using EntityBase::collision;
    virtual void collision(EnemyEntity* enemy);
    virtual bool butteCollision(const platform::Rect& rect);
    // Whether the tower may attack the enemy now: ready, not busy, able to reach it (flying
    // enemies need "IsSky") and the enemy within range, the boundary included.
    bool isAttack(EnemyEntity* enemy) override;
    // Starts the reload: the next attack waits "attFreq" seconds. The kinds deliver the shot.
    virtual void attack(EnemyEntity* enemy);
    virtual void attackComplete();
    virtual void fire();
    // The upgrade effect; the kinds raise the level first. The new statistics apply when the
    // effect ends.
    virtual void upLevel();
    virtual int getCurrLevel() const;
    // No projectile registers with its tower: both do nothing.
    virtual void addBullet(Bullet* bullet);
    virtual void removeBullet(Bullet* bullet);
    // What a sale pays back and what the next level costs.
    virtual int getSalePrice() const;
    virtual int getUpPrice() const;
    // Neither is used by the game: the first does nothing, the second only plays a sound.
    virtual void fillData(int value);
    virtual void uplevelAnimate();

    // Towers are never hit-tested by rectangle.
    platform::Rect getCollisionRect() const override;
    // The seat's position; (0, 0) before the seat exists.
    const platform::Point& getPosition() const override;
    using EntityBase::setPosition;
    void setPosition(const platform::Point& position) override;

    bool isTopLevel() const;
    // The tower's number in its battle (1 for the first built), which its hits carry; 0 until
    // the battle gives it one.
    int getBattleNumber() const { return battleNumber_; }
    void setBattleNumber(int number) { battleNumber_ = number; }
    // The price of reaching `level` (building, for level 1).
    int getLevelPrice(int level) const;
    // True while the countdown or the upgrade effect runs.
    bool isBusy() const { return state().busy; }
    // Whether the reload is over.
    bool canAttack() const { return !state().reloading; }
    // Not reloading and not busy (building or upgrading): only then may any enemy be attacked,
    // so the battle asks nothing else of a tower that is not ready.
    virtual bool isReadyToAttack() const {
        const TowerState& tower = state();
        return !tower.reloading && !tower.busy;
    }

    // Whom the tower shoots among the enemies it may attack; its own, kept through upgrades.
    TargetChoice getTargetChoice() const override { return state().targeting; }
    void setTargetChoice(TargetChoice choice);

    // The tower's state and the model that holds it. A tower made alone has a model of its own;
    // the battle moves it into the battle's model, under the id that model gave it, as it builds
    // it (what the tower was, level, busy, reloading and targeting, comes along).
    const TowerState& state() const;
    int getTowerId() const { return towerId_; }
    bool standsIn(const BattleModel& model) const { return model_.get() == &model; }
    void joinBattle(std::shared_ptr<BattleModel> model, int id);
    // Back into a model of its own, with the state it has: a sold tower's shots still on their
    // way read its level.
    void leaveBattle();
    // The running wave, for a shot that reaches more enemies than its target; the battle hands
    // it over as it builds the tower. Without one, such a shot meets no other enemy.
    const std::shared_ptr<const EnemyRoster>& getEnemyRoster() const { return enemyRoster_; }
    void setEnemyRoster(std::shared_ptr<const EnemyRoster> roster) {
        enemyRoster_ = std::move(roster);
    }

    template <class T> void addShootHander(T* target, void (T::*callback)(platform::Ref*)) {
        shootHandler_ = [target, callback](platform::Ref* tower) { (target->*callback)(tower); };
    }

    platform::Armature* getBodyArmature() const { return bodyArmature_.get(); }
    platform::Sprite* getSeatSprite() const { return seatSprite_.get(); }

protected:
    MyEntity() = default;
    ~MyEntity() override;

    // The kinds' initialisation after the base's: definition, statistics, seat and body (its
    // movement events going to `onBodyEvent`), facing right.
    void initKind(const TowerLook& look, platform::MovementEventCallback onBodyEvent);
    // The number in the movement names at the current level.
    int movementNumber() const;
    void playIdle(int facing);
    // The common start of an attack: the reload, then the shooting movement turned towards
    // the enemy's centre. Answers the muzzle point.
    platform::Point startShot(EnemyEntity* enemy);
    void playLevelSound() const;
    // The body's shooting movement has ended: back to the idle movement of that facing,
    // 0 leaving it as it is.
    void returnToIdle(platform::Armature* armature, int facing);
    // The two characters that end a movement name, which tell a shot's facing.
    static std::string movementEnding(const std::string& movement);
    // The idle facing after a shot of the eight-facing kinds ("b1" to "b8"): the diagonals
    // face sideways. 0 for any other ending.
    static int foldedIdleFacing(const std::string& ending);
    // The idle facing after a shot of the four-facing kinds: the same facing, 1 to 4, named
    // by the shot movements' letter ("b1" to "b4" for `shotLetter` 'b'). 0 for any other ending.
    static int directIdleFacing(const std::string& ending, char shotLetter);
    // The kinds' level step: up by one, then the effect, unless the top level was passed.
    void raiseLevel();

private:
    void setBodyShown(bool shown);
    void setBusy(bool busy);
    void onUpgradeEvent(platform::Armature* armature, platform::MovementEventType type);
    float floatValue(platform::String* (TowerDataDef::*get)() const) const;

    platform::RefPtr<TowerDataDef> data_;
    float attFreq_ = 0;
    float attRange_ = 0;
    float attPower_ = 0;
    platform::RefPtr<platform::Armature> bodyArmature_;
    platform::RefPtr<platform::Sprite> seatSprite_;
    std::function<void(platform::Ref*)> shootHandler_;
    const TowerLook* look_ = nullptr;
    std::shared_ptr<BattleModel> model_;
    int towerId_ = 0;
    std::shared_ptr<const EnemyRoster> enemyRoster_;
    int battleNumber_ = 0;
};
