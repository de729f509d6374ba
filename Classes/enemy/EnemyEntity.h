#pragma once

#include <memory>
#include <string>

#include "Classes/battlemodel/EnemyState.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/LevelRank.h"
#include "Classes/enemy/EntityBase.h"
#include "Classes/ui/Invocation.h"
#include "platform/core/PointArray.h"
#include "platform/core/RefPtr.h"

namespace platform {
class Armature;
}
class BattleModel;
class HealthBarCompoment;
class MyEntity;
class ShadowCompoment;

// One walking unit of a wave. The enemy node stays at the map's origin; its armature shows the
// creature and carries its map position, with the shadow and the health bar beside it. It
// walks the path it is given as one chain of timed moves, takes damage, and tells its owner
// through three stored callbacks that it reached the end, began dying and finished dying. Its
// game state (hit points, whether it walks, whether it is alive, its walk along the road) is a
// battle model's `EnemyState`: the node shows it and changes it through that model. The
// armature takes its map position from the model's walk, stepped each frame by a driver action
// that sits where the walk's timed moves used to run.
class EnemyEntity : public EntityBase {
public:
    // Depth and tags of the enemy's children and of its walk.
    static constexpr int kShadowZOrder = -1;
    static constexpr int kShadowTag = -1;
    static constexpr int kArmatureZOrder = 2;
    static constexpr int kHealthBarZOrder = 301;
    static constexpr int kHealthBarTag = 301;
    static constexpr int kWalkActionTag = 301;
    static constexpr int kSplashZOrder = 100;
    static constexpr int kSplashTag = 100;

    // A new enemy from a definition file ("data/modelData/EnemyData%d.plist"); null when it
    // cannot be built.
    static EnemyEntity* createByData(const char* file);

    EnemyEntity();
    ~EnemyEntity() override;
    bool initByData(const char* file);

    // Starts the walk along the path after `delay` seconds hidden. `direction` (the start
    // tile's edge) does not change the walk.
    virtual void moveTo(platform::PointArray* path, int direction, float delay);
    using EntityBase::moveTo;
    // The splash of an arrow hit: blood for creatures, sparks for machines.
    virtual void beating();
    // The armature's current bounding-box size.
    virtual platform::Size getEnemyContentSize();

    virtual EnemyDataDef* getData() const;
    virtual void setData(EnemyDataDef* data);
    virtual Invocation* getDieBeginInvoke() const;
    virtual void setDieBeginInvoke(Invocation* invocation);
    virtual Invocation* getDieInvoin() const;
    virtual void setDieInvoin(Invocation* invocation);
    virtual Invocation* getMoveInvoin() const;
    virtual void setMoveInvoin(Invocation* invocation);
    virtual platform::PointArray* getpathArray() const;
    virtual void setpathArray(platform::PointArray* path);
    virtual float getMaxHp() const;
    virtual void setMaxHp(float hp);
    virtual float getCurrHp() const;
    virtual void setCurrHp(float hp);
    virtual bool getisBeginMove() const;
    virtual void setisBeginMove(bool begun);

    using EntityBase::collision;
    virtual void collision(MyEntity* tower);
    virtual void die();
    virtual void dieComplete();
    virtual void relive();

    // The battle controller calls it every frame; the enemy has nothing to do in it.
    void update(float dt) override;
    const platform::Point& getPosition() const override;
    bool getIsVisiable() const override;
    void setIsVisiable(bool visible) override;
    using EntityBase::setPosition;
    void setPosition(const platform::Point& position) override;
    void moveComplete() override;
    void setPause(bool pause) override;
    platform::Point EntityCenter() const override;

    // Hit-point scaling: by the wave's level (factory) and by the difficulty (controller).
    void setCurrLevelRank(LevelRank rank);
    void setLv(int lv);
    // The game speed: the armature's playback and the running walk.
    void setSpeed(float factor);
    // Whether the battle's tower-against-enemy test considers it: alive, not dying.
    bool getIsCollision() const override;
    void setIsCollision(bool isCollision) override;
    bool isLive() const;
    // A hit: armour is taken off, every hit costs at least 5, and 0 hit points kill. `tower` is
    // the number of the tower that fired it (0 for none); the hit is told through the hit
    // invocation, before the death it may begin. A hit on a dying enemy counts for nothing.
    void subCurrHp(float damage, int tower = 0);
    struct Hit {
        int tower = 0;
        float damage = 0; // the hit points taken off, no more than were left
        bool killed = false;
    };
    const Hit& getLastHit() const { return lastHit_; }
    void setHitInvoin(Invocation* invocation) { hitInvoin_ = invocation; }
    // The wave the enemy came with (1-based; 0 until it is launched).
    int getWave() const { return wave_; }
    void setWave(int wave) { wave_ = wave; }
    // Where towers aim.
    platform::Point enemyCenter() const;
    void shadowVisible(bool visible);

    // The enemy's state and the model that holds it. An enemy made alone has a model of its
    // own; the battle moves it into the battle's model as it launches it, and out again, with
    // the state it has, when it leaves the running wave (a late shot may still find it).
    const EnemyState& state() const;
    int getEnemyId() const { return enemyId_; }
    bool standsIn(const BattleModel& model) const { return model_.get() == &model; }
    void joinBattle(std::shared_ptr<BattleModel> model, int id);
    void leaveBattle();

    platform::Armature* getArmature() const { return armature_.get(); }
    HealthBarCompoment* getHealthBar() const { return healthBar_.get(); }
    ShadowCompoment* getShadow() const { return shadow_.get(); }

private:
    // The delay is over: the enemy is on its path.
    void beginMoveCallFun();
    // One frame of the walk the model keeps, shown on the armature; true once it is over.
    bool stepWalk(float dt);
    // The hit flash: red and back to white.
    void isAttack();
    int enemyId() const;

    platform::RefPtr<EnemyDataDef> data_;
    platform::RefPtr<Invocation> dieBeginInvoke_;
    platform::RefPtr<Invocation> dieInvoin_;
    platform::RefPtr<Invocation> moveInvoin_;
    platform::RefPtr<Invocation> hitInvoin_;
    Hit lastHit_;
    int wave_ = 0;
    platform::RefPtr<platform::PointArray> pathArray_;
    std::shared_ptr<BattleModel> model_;
    int enemyId_ = 0;
    platform::RefPtr<ShadowCompoment> shadow_;
    platform::RefPtr<HealthBarCompoment> healthBar_;
    platform::RefPtr<platform::Armature> armature_;
    std::string walkMovement_;
    std::string dieMovement_;
    platform::Size contentSize_;
};
