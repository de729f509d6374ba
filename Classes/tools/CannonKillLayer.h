#pragma once

#include <memory>
#include <vector>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

class EnemyRoster;
class KoUIController;
class TouchPoint;
namespace platform {
class Armature;
class Ref;
class Touch;
} // namespace platform

// The mortar: a crosshair in the middle of the screen follows the player's finger, drawn over
// the square it will strike (the tile under the finger and half of each tile around it, as the
// map shows it now); lifting the finger fires nine explosions in a 3 x 3 grid over that square
// and kills every enemy in it. The layer removes itself 1.9 s after firing. Unlike other modal
// layers it takes touch sets at priority 0 without swallowing, so the HUD and the map's pan and
// zoom see the same touches while the player aims; but while the layer is up, one-finger drags
// move the crosshair and not the map (a pinch still zooms).
class CannonKillLayer : public KoPopLayer {
public:
    static constexpr const char* kBombDescription = "data/imgs/boob.ExportJson";
    static constexpr const char* kSightDescription = "data/imgs/gunpaoji.ExportJson";
    static constexpr const char* kSightArmature = "gunpaoji";
    static constexpr const char* kSightMovement = "gunpaoji";
    static constexpr const char* kBombArmature = "boob";
    static constexpr const char* kExplosionMovement = "boobgun";
    static constexpr int kTouchPriority = 0;
    static constexpr int kExplosions = 9;
    // The explosion (counted from 0) with which the enemies die.
    static constexpr int kDeadlyExplosion = 1;
    // Map points from the target tile's centre to the edges of the kill square, which is also
    // the spacing of the explosions.
    static constexpr float kKillReach = 128;
    static constexpr float kRemovalDelay = 1.0f;

    static CannonKillLayer* create();
    bool init() override;
    // The running wave it strikes; without one it strikes nobody.
    void setEnemyRoster(std::shared_ptr<const EnemyRoster> roster) { roster_ = std::move(roster); }
    // The map's pan and zoom, whose one-finger drags stop panning while the player aims.
    void setPanControl(KoUIController* control);
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    void touchesBegan(const std::vector<platform::Touch*>& touches) override;
    void touchesMoved(const std::vector<platform::Touch*>& touches) override;
    void touchesEnded(const std::vector<platform::Touch*>& touches) override;
    void touchesCancelled(const std::vector<platform::Touch*>& touches) override;

    // Fires: the explosions, the kill and the removal.
    void startKill();
    // One explosion; `object` is a String holding its index, 0 to 8.
    void setExplosion(platform::Ref* object);
    // Kills the enemies in the square around the tile under the release point.
    void enemyDie();
    // The centre of the build-layer tile under a point of the map's parent.
    platform::Point covertPointToTiledCoord(const platform::Point& point);
    // The square a release at `point` (screen points) strikes, in this layer's space: the kill
    // square around the tile under it, as the map is placed and zoomed now.
    platform::Rect strikeSquare(const platform::Point& point) const;
    // The centre, in map points, of the tile struck: fixed at the release.
    const platform::Point& getStrikeCentre() const { return strikeCentre_; }
    using platform::Node::removeFromParent;
    void removeFromParent(platform::Ref* object);
    // From low to high - 1, by the game's one random rule.
    int getRand(int low, int high);

    // The crosshair; null once fired.
    platform::Armature* getWindowNode() const { return windowNode_.get(); }
    bool getIsFired() const { return isFired_; }
    // The last touch location, in screen points.
    const platform::Point& getCurrExplosionPoint() const { return currExplosionPoint_; }

    // The marker colour of a touch id; ids beyond the five colours wrap around.
    static platform::Color3B colorForTouch(int id);
    // The marker of a finger that is down, shared by every mortar layer; null when there is none.
    static TouchPoint* markerForTouch(int id);

protected:
    CannonKillLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void aimAt(const platform::Point& location);
    // The kill square around a tile centre (map points), in this layer's space.
    platform::Rect squareAround(const platform::Point& tileCentre) const;
    // One-finger drags pan the battle's map, or do not while the player aims.
    void letDragsPan(bool pans);

    platform::RefPtr<platform::Armature> windowNode_;
    // The crosshair picture's width at scale 1, to size it to the square.
    float sightWidth_ = 0;
    bool isFired_ = false;
    platform::Point currExplosionPoint_;
    platform::Point strikeCentre_;
    std::shared_ptr<const EnemyRoster> roster_;
    platform::RefPtr<KoUIController> panControl_;
};
