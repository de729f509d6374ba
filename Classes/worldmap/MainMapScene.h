#pragma once

#include "Classes/menu/BaseLayer.h"
#include "platform/core/Geometry.h"

class KoUIController;
class LevelDataDef;
namespace platform {
class Armature;
class Array;
class LabelBMFont;
class Ref;
class Sprite;
} // namespace platform

// The level-select screen: a large map picture the player drags around (it pans, never
// zooms), the twelve level buttons and their roads on it, a few ambient animations, and the
// tool store, skill screen and back buttons. A touch on an open level opens its information
// popup; starting the level there closes a door over the map, and the battle follows through
// the scene router.
class MainMapScene : public BaseLayer {
public:
    // The world-map picture; map coordinates ("MapPos", "PathPos") start at its lower-left
    // corner.
    static constexpr const char* kMapPicture = "data/imgs/worldmap.png";
    static constexpr int kMenuZOrder = 4;
    static constexpr int kDoorZOrder = 1999999;
    static constexpr int kCloudZOrder = 1999999;
    static constexpr int kCloudTag = 1999999;
    static constexpr int kFlyZOrder = 1999998;
    static constexpr int kFlyTag = 1999998;
    static constexpr int kLevelInfoZOrder = 2000009;
    static constexpr int kLevelInfoTag = 2000009;
    // The arrow stands this far left of the newest open level.
    static constexpr float kArrowOffsetX = -130.0f;
    // The gold bars owned, in the top left corner, clear of the back button at the right.
    static constexpr const char* kGoldPanelPicture = "data/imgs/qianlan.png";
    static constexpr platform::Point kGoldPanelPlace{0.14f, 0.91f};

    static MainMapScene* create();
    bool init() override;

    // Places the twelve level buttons on the map (index i is level i + 1), points the arrow
    // at the newest open level and brings it into view.
    void loadButtonArray(platform::Array* array);
    // Every level button's touch invocation.
    void touchLevelButton(platform::Ref* sender, int controlEvent);
    // Opens the information popup of level `id` (1 to 12), as a touch on its button does.
    void openLevelInfo(int id);
    // The level information popup's start invocation; the sender is the popup.
    void startGame(platform::Ref* sender, int controlEvent);
    // The door has closed over the map: on to the battle on the chosen level.
    void closeDoolHander(LevelDataDef* level);

    void storeHander(platform::Ref* sender);
    void skillHander(platform::Ref* sender);
    void backMainMenu(platform::Ref* sender);

    // The ambient animations: a cloud and a flying picture cross the map from right to left
    // for ever; the shop drifts once.
    void moveCloud(platform::Sprite* sprite);
    void moveFly(platform::Sprite* sprite);
    void moveShop(platform::Armature* armature);

    platform::Sprite* getMap() const { return map_; }
    // The gold bars owned, as the wallet held them when the map was built.
    platform::LabelBMFont* getGoldLabel() const { return goldLabel_; }
    KoUIController* getController() const { return controller_; }

private:
    // The height, as a fraction of the map's, at which a crossing starts: uniform in
    // [0.6, 1.0) four times in ten, exactly 0.9 otherwise.
    static float crossingHeight();
    void addAmbience();
    void addMenu();
    void addGoldPanel();

    // Children, kept alive by the tree.
    platform::Sprite* map_ = nullptr;
    KoUIController* controller_ = nullptr;
    platform::LabelBMFont* goldLabel_ = nullptr;
};
