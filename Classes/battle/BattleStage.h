#pragma once

#include <memory>
#include <vector>

#include "platform/core/Geometry.h"

class BattleHud;
class BattleModel;
class EnemyRoster;
class GameLayer;
class LevelDataDef;
class MyEntity;
namespace platform {
class Array;
class PointArray;
class Ref;
} // namespace platform

// What the parts of one battle see of it and may ask of it: the map layer, the HUD's share,
// the level, its waves and path, the running wave and the towers, the model, and the few steps
// the controller keeps (an enemy's report, a wave's end, the units' speed). The controller
// implements it, so that a part never includes the controller, nor the controller's HUD.
class BattleStage {
public:
    // Depth and tags on the map node and the HUD.
    static constexpr int kDepthBase = 100000;
    static constexpr int kNewTowerZOrder = 100000;
    static constexpr int kNewTowerTag = 100000;
    static constexpr int kBuilderWindowZOrder = 1073741824;
    static constexpr int kBuilderWindowTag = 100000001;
    static constexpr int kGuideZOrder = 1999999;
    static constexpr int kGuideTag = 1999999;
    static constexpr int kEndPopupZOrder = 2000000;
    static constexpr int kEndPopupTag = 2000000;
    // A sold tower's money rises from its tile as a drop does, from a little above its centre.
    static constexpr float kSaleRise = 40.0f;
    static constexpr const char* kSalePicture = "data/imgs/qian.png";

    // Null until the battle scene is made.
    virtual GameLayer* getgameLayer() const = 0;
    virtual BattleHud* hud() const = 0;
    virtual LevelDataDef* getlevel() const = 0;
    virtual platform::Array* getEnemyData() const = 0;
    virtual void setEnemyData(platform::Array* waves) = 0;
    virtual platform::PointArray* getEnemyPath() const = 0;
    virtual void setEnemyPath(platform::PointArray* path) = 0;
    virtual const std::shared_ptr<EnemyRoster>& getEnemyRoster() const = 0;
    virtual platform::Array* getenemys() const = 0;
    virtual void setenemys(platform::Array* enemies) = 0;
    virtual platform::Array* getmys() const = 0;
    virtual BattleModel& model() = 0;
    virtual const BattleModel& model() const = 0;
    // The model for a unit to hold, as its state lives there: a tower keeps it past the battle's
    // end while its scene is still on stage.
    virtual const std::shared_ptr<BattleModel>& sharedModel() const = 0;

    virtual MyEntity* alreadybuildMyEntity(const platform::Rect& tileRect) = 0;
    // The callback every enemy of a wave holds three times, with its three report codes.
    virtual void enemyEventHander(platform::Ref* sender, int code) = 0;
    virtual void attackFinish(int n) = 0;
    virtual void setGameSpeed(float speed) = 0;

protected:
    ~BattleStage() = default;
};
