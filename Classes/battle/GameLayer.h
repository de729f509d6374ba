#pragma once

#include <memory>

#include "Classes/battlemodel/BattleEvents.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Layer.h"

class BattleModel;
class EnemyRoster;
class KoUIController;
class LevelDataDef;
class MyEntity;
namespace platform {
class LayerColor;
class Sprite;
class TMXTiledMap;
} // namespace platform

// The lower layer of the battle scene. It holds the level's tiled map, to which every battle
// unit is added so that panning and zooming the map moves them all. The battle counters
// (lives, battle money, wave count, current wave) are the battle model's; the layer passes them
// through for its callers. It also shows the battle's small signals: the start marker, the end
// icon, the tower range circle, the no-money warning and the red flash when a life is lost.
class GameLayer : public platform::Layer {
public:
    static constexpr int kFlashZOrder = 2000009;
    static constexpr int kFlashTag = 2000009;
    // The same numbers as the flash layer's: find a tool layer by its type, not its tag.
    static constexpr int kToolLayerZOrder = 2000009;
    static constexpr int kToolLayerTag = 2000009;
    static constexpr int kStartMarkerZOrder = 3;
    static constexpr int kStartMarkerTag = 10;
    static constexpr int kEndIconZOrder = 3;
    static constexpr int kEndIconTag = 1000000001;
    static constexpr int kRangeCircleZOrder = 10001;
    static constexpr int kRangeCircleTag = 1009;
    static constexpr int kNoMoneyZOrder = 1999999;
    // The range circle's picture shows a range of this many points at scale 1.
    static constexpr float kRangeCirclePoints = 150.0f;

    static GameLayer* create();
    bool init() override;
    // The battle is left with its scene: the map helper lets go of this battle's map, or it
    // would keep the map and everything on it until the next battle.
    void onExit() override;

    // The map is a child of this layer, which keeps it alive; the setter stores it plainly.
    virtual platform::TMXTiledMap* getcurrMap() const { return currMap_; }
    virtual void setcurrMap(platform::TMXTiledMap* map) { currMap_ = map; }
    // The start tile's centre in map points, where the view is brought when the battle starts.
    virtual const platform::Point& getMapBeginPos() const { return mapBeginPos_; }
    virtual void setMapBeginPos(const platform::Point& position) { mapBeginPos_ = position; }
    virtual int getCurrLive() const;
    virtual void setCurrLive(int lives);
    virtual int getCurrMoney() const;
    virtual void setCurrMoney(int money);
    virtual int getMaxAttackNum() const;
    virtual void setMaxAttackNum(int waves);
    virtual int getCurrAttackNum() const;
    virtual void setCurrAttackNum(int wave);

    // The battle this layer shows (a layer made alone has an empty one of its own); a life lost
    // flashes the layer red, unless it was the last.
    void setModel(std::shared_ptr<BattleModel> model);
    BattleModel& model() const { return *model_; }
    // What the tools are handed as they start: the running wave they strike, and the map's pan
    // and zoom, which the mortar holds still while the player aims.
    void setEnemyRoster(std::shared_ptr<const EnemyRoster> roster);
    void setPanControl(KoUIController* control);

    // Map, the model's starting figures, start marker, end icon, range circle and music of the
    // level.
    void loadLevel(LevelDataDef* level);
    // The start marker doubles as the tip that waits for the first wave.
    void showAttackTip(bool show);
    // Shows the tower's range circle at `point` (map points), or hides it, leaving its scale
    // and position as they were. Hiding needs no tower.
    void setRangeShow(MyEntity* tower, const platform::Point& point, bool show);
    // A picture that pulses in the middle of the screen for a few seconds. Each call adds one.
    void showNoMoneyWarning();
    // The airstrike runs by itself once on stage; the mortar waits for the player's aim.
    void showAllKillGuide();
    void showCannonKillGuide();
    // Whether the airstrike or the mortar is on the screen (aiming, striking or fading out).
    bool isToolUp() const;
    // The red flash: shown, blinked `times` times over a second, hidden.
    void layerBlink(int times);

    platform::LayerColor* getFlashLayer() const { return flashLayer_; }
    platform::Sprite* getStartMarker() const { return startMarker_; }

protected:
    GameLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void addMarkers(LevelDataDef* level);

    platform::TMXTiledMap* currMap_ = nullptr;
    platform::Point mapBeginPos_;
    std::shared_ptr<BattleModel> model_;
    BattleSubscription lifeLost_;
    std::shared_ptr<const EnemyRoster> roster_;
    platform::RefPtr<KoUIController> panControl_;
    // Children of this layer and of the map, kept alive by their parents.
    platform::LayerColor* flashLayer_ = nullptr;
    platform::Sprite* startMarker_ = nullptr;
};
