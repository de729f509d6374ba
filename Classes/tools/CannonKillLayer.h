#pragma once

#include <vector>

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

class TouchPoint;
namespace platform {
class Armature;
class Ref;
class Touch;
} // namespace platform

// The mortar: a crosshair in the middle of the screen follows the player's finger; lifting the
// finger fires nine explosions in a 3 x 3 grid around that point and kills every enemy in a
// square around the map tile beneath it. The layer removes itself 1.9 s after firing. Unlike
// other modal layers it takes touch sets at priority 0 without swallowing, so the HUD and the
// map's pan and zoom see the same touches while the player aims.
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
    // Screen points between neighbouring explosions.
    static constexpr float kExplosionSpacing = 150;
    // Map points from the target tile's centre to the edges of the kill square.
    static constexpr float kKillReach = 128;
    static constexpr float kRemovalDelay = 1.0f;

    static CannonKillLayer* create();
    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    void touchesBegan(const std::vector<platform::Touch*>& touches) override;
    void touchesMoved(const std::vector<platform::Touch*>& touches) override;
    void touchesEnded(const std::vector<platform::Touch*>& touches) override;
    void touchesCancelled(const std::vector<platform::Touch*>& touches) override;

    // Fires: the explosions, the kill and the removal.
    void startKill();
    // One explosion; `index` is a String holding 0 to 8.
    void setExplosion(platform::Ref* index);
    // Kills the enemies in the square around the tile under the release point.
    void enemyDie();
    // The centre of the build-layer tile under a point of the map's parent.
    platform::Point covertPointToTiledCoord(const platform::Point& point);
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

    platform::RefPtr<platform::Armature> windowNode_;
    bool isFired_ = false;
    platform::Point currExplosionPoint_;
};
