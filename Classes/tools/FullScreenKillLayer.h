#pragma once

#include <memory>

#include "Classes/ui/KoPopLayer.h"

class EnemyRoster;
namespace platform {
class Ref;
class Sprite;
} // namespace platform

// The airstrike: a plane's shadow crosses the screen from right to left, then bombs go off at
// random points in four volleys, and the second volley kills the whole running wave. The layer
// removes itself with the last volley. While it is up it swallows every touch (-1024), so
// nothing beneath it can be touched.
class FullScreenKillLayer : public KoPopLayer {
public:
    static constexpr const char* kPlanePicture = "data/imgs/flyyinying.png";
    static constexpr const char* kBombDescription = "data/imgs/boob.ExportJson";
    static constexpr const char* kBombArmature = "boob";
    static constexpr const char* kBombMovement = "boobfiy";
    static constexpr const char* kPlaneSound = "data/geffect/fly.mp3";
    static constexpr const char* kBombSound = "data/geffect/flybomb.mp3";
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr int kVolleys = 4;
    // The volley (counted from 0) that kills the wave.
    static constexpr int kDeadlyVolley = 1;

    static FullScreenKillLayer* create();
    bool init() override;
    // The running wave it strikes; without one it strikes nobody.
    void setEnemyRoster(std::shared_ptr<const EnemyRoster> roster) { roster_ = std::move(roster); }
    // The attack starts by itself once the layer is on the stage.
    void onEnter() override;

    // The plane's pass.
    void startKill();
    // The pass is over: every bomb is laid out (hidden) and the volleys are scheduled.
    void flyComplete();
    // Sets off one bomb armature (`object`).
    void bomb(platform::Ref* object);
    // Sends every enemy of the running wave into its death.
    void enemyDie();
    // From low to high - 1, by the game's one random rule.
    int getRand(int low, int high);

    platform::Sprite* getPlane() const { return plane_; }

protected:
    FullScreenKillLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::Sprite* plane_ = nullptr; // a child, kept alive by the layer
    std::shared_ptr<const EnemyRoster> roster_;
    bool started_ = false;
};
