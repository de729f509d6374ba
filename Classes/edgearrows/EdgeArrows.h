#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Classes/edgearrows/RoadProgress.h"
#include "platform/core/Geometry.h"
#include "platform/core/PointArray.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

class EnemyEntity;
class EnemyRoster;
namespace platform {
class Sprite;
}

// Arrows at the screen's edge for the enemies of the running wave that are out of view, each
// pointing at its enemy (one for a group close together), marked stronger (red, larger) for
// those in the last third of their road. A life lost while the road's end is out of view
// flashes the arrow towards the end. The enemies are read from the battle's roster, their
// places through the map node (which pans and zooms); the arrows stand in screen points, so
// this node belongs on the HUD, at its origin. It takes no touches.
class EdgeArrows : public platform::Node {
public:
    static constexpr const char* kPicture = "data/imgs/edgearrow.png";
    // The arrows' distance from the screen's edge, to their centres.
    static constexpr float kInset = 26;
    static constexpr float kStrongScale = 1.3f;
    static constexpr int kFlashBlinks = 4;

    // `view` is the screen, in points; `endOnMap` the road's end in the map's points.
    static EdgeArrows* create(std::shared_ptr<const EnemyRoster> roster, platform::Node* map,
                              platform::Point endOnMap, const platform::Rect& view);
    // Once a frame: the arrows follow the enemies and the view.
    void update(float dt) override;
    // A life was lost: the arrow towards the road's end flashes, when the end is out of view.
    void lifeLost();

    // What shows now: the enemies' arrows, and the flashing arrow towards the end.
    std::vector<const platform::Sprite*> arrowsShown() const;
    const platform::Sprite* endArrow() const { return endArrow_; }

protected:
    EdgeArrows() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
    using platform::Node::init;
    bool init(std::shared_ptr<const EnemyRoster> roster, platform::Node* map,
              platform::Point endOnMap, const platform::Rect& view);

private:
    // Enemies that may leave the roster between two frames and still be looked past.
    static constexpr std::size_t kLeftInAFrame = 2;

    platform::Sprite* arrowAt(std::size_t index);
    // The roster's enemies, in its order and up to its first entry that is no enemy. An entry
    // met where it was in the last frame (or a few places on, past those that left) is not
    // cast again: the enemies are held from one frame to the next, so that an address met
    // again is still the same enemy.
    const std::vector<platform::RefPtr<EnemyEntity>>& readRoster();
    // The lengths of one of the battle's roads, measured the first time an enemy walks it.
    const RoadProgress& progressAlong(platform::PointArray* road);

    std::shared_ptr<const EnemyRoster> roster_;
    platform::RefPtr<platform::Node> map_;
    platform::Point endOnMap_;
    platform::Rect view_;
    // Children of this node, kept alive by it; reused from frame to frame.
    std::vector<platform::Sprite*> arrows_;
    platform::Sprite* endArrow_ = nullptr;
    std::vector<platform::RefPtr<EnemyEntity>> enemies_;
    // Held, so that a road's address stays its own while its lengths are kept.
    std::vector<std::pair<platform::RefPtr<platform::PointArray>, RoadProgress>> roads_;
};
