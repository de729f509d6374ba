/*
 * Runs one mortar strike from aiming to its own removal. Fingers on the screen move the sight and
 * their coloured markers; the first release fixes the struck tile and starts a timeline of
 * explosions, with the kill at one of them and the layer's removal at the end. From that release
 * on isFired_ turns further touches away. The struck centre and the enemies are compared in the
 * map's coordinates, while squareAround converts to the layer's for drawing. As long as the layer
 * is entered, the pan control is told not to pan on drags.
 */
#include "Classes/tools/CannonKillLayer.h"

#include <map>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/KoLayout.h"
#include "Classes/map/KoTools.h"
#include "Classes/map/MapBLL.h"
#include "Classes/tools/TouchPoint.h"
#include "Classes/ui/KoUIController.h"
#include "platform/action/Actions.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"

using platform::ArmatureAnimation;
using platform::FiniteTimeAction;
using platform::Point;

namespace {

// One marker per finger down, by touch id, whichever mortar layer made it.
std::map<int, platform::RefPtr<TouchPoint>>& markers() {
    // Each entry holds a reference, so a marker would outlive its layer if onExit didn't drop it.
    static std::map<int, platform::RefPtr<TouchPoint>> byTouch;
    return byTouch;
}

constexpr platform::Color3B kTouchColors[] = {
    {255, 255, 0}, // yellow
    {0, 0, 255},   // blue
    {0, 255, 0},   // green
    {255, 0, 0},   // red
    {255, 0, 255}, // magenta
};
constexpr int kTouchColorCount = sizeof(kTouchColors) / sizeof(kTouchColors[0]);

} // namespace

CannonKillLayer* CannonKillLayer::create() {
    return platform::createWithInit<CannonKillLayer>();
}

bool CannonKillLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    // Both descriptions are registered before any armature is created from them; the bomb's is
    // used later, in setExplosion.
    platform::ArmatureDataManager::shared().addArmatureFileInfo(kBombDescription);
    platform::ArmatureDataManager::shared().addArmatureFileInfo(kSightDescription);
    windowNode_ = platform::Armature::create(kSightArmature);
    if (windowNode_) {
        windowNode_->getAnimation()->play(kSightMovement);
        windowNode_->setPosition(KoPointMake(0.5f, 0.5f));
        addChild(windowNode_.get());
        // Measured before aimAt changes the scale, so it stays the base for every later scale. If
        // the sight can't be created the layer still takes touches and strikes, only without a
        // sight.
        sightWidth_ = windowNode_->getBoundingBox().size.width;
    }
    isFired_ = false;
    Point sight = windowNode_ ? windowNode_->getPosition() : Point();
    platform::log("windowNode begin:%f,%f", sight.x, sight.y);
    return true;
}

void CannonKillLayer::onEnter() {
    KoPopLayer::onEnter();
    // The control has to be set before the layer enters, since setPanControl only stores it and
    // tells it nothing.
    letDragsPan(false);
}

void CannonKillLayer::setPanControl(KoUIController* control) {
    panControl_ = control;
}

void CannonKillLayer::letDragsPan(bool pans) {
    if (panControl_) {
        panControl_->setDragPans(pans);
    }
}

void CannonKillLayer::onExit() {
    letDragsPan(true);
    // Markers of fingers still down when the layer goes are not kept for the next mortar.
    for (auto entry = markers().begin(); entry != markers().end();) {
        // erase returns the entry after the removed one, which keeps the loop valid. Markers with
        // another parent stay, as their finger belongs to another layer.
        entry = entry->second->getParent() == this ? markers().erase(entry) : std::next(entry);
    }
    KoPopLayer::onExit();
}

void CannonKillLayer::registerWithTouchDispatcher() {
    platform::Director::getInstance()->getTouchDispatcher()->addMultiTouchHandler(this,
                                                                                  kTouchPriority);
}

void CannonKillLayer::aimAt(const Point& location) {
    if (windowNode_) {
        platform::Rect square = strikeSquare(location);
        windowNode_->setPosition(Point(square.getMidX(), square.getMidY()));
        if (sightWidth_ > 0 && square.size.width > 0) {
            // The scale is worked out from the unscaled width and doesn't build up over calls: a
            // sight 200 wide over a square 100 wide gets 0.5 each time.
            windowNode_->setScale(square.size.width / sightWidth_);
        }
    }
    currExplosionPoint_ = location;
}

platform::Rect CannonKillLayer::strikeSquare(const Point& point) const {
    // Without a map the square has no size, so aimAt moves the sight to the finger itself and
    // leaves its scale alone.
    if (!MapBLL::sharedMapBLL()->gettileMap()) {
        return platform::Rect(point, platform::Size());
    }
    return squareAround(MapBLL::sharedMapBLL()->getTiledCenterInMapBuildLayeAt(point));
}

platform::Rect CannonKillLayer::squareAround(const Point& centre) const {
    platform::TMXTiledMap* map = MapBLL::sharedMapBLL()->gettileMap();
    if (!map) {
        return platform::Rect(centre, platform::Size());
    }
    // Both corners go from the map through world space into this layer, so the square follows the
    // map's pan and zoom. On a map at scale 0.5, with nothing else scaled, its side is kKillReach
    // instead of twice that.
    Point low =
        convertToNodeSpace(map->convertToWorldSpace(centre - Point(kKillReach, kKillReach)));
    Point high =
        convertToNodeSpace(map->convertToWorldSpace(centre + Point(kKillReach, kKillReach)));
    return platform::Rect(low, platform::Size(high.x - low.x, high.y - low.y));
}

void CannonKillLayer::touchesBegan(const std::vector<platform::Touch*>& touches) {
    if (isFired_) {
        return;
    }
    for (platform::Touch* touch : touches) {
        TouchPoint* marker = TouchPoint::touchPointWithParent(this);
        marker->setTouchPoint(touch->getLocation());
        marker->setStrikeSquare(strikeSquare(touch->getLocation()));
        marker->setTouchColor(colorForTouch(touch->getId()));
        addChild(marker);
        // The index operator creates an empty entry for a new id, which is how the test below
        // tells a new finger from a restarted one.
        platform::RefPtr<TouchPoint>& entry = markers()[touch->getId()];
        // A touch restarted without an end would otherwise leave its old marker drawn.
        if (entry) {
            entry->removeFromParentAndCleanup(true);
        }
        entry = marker;
        // With several fingers in one event, the last in the list decides where the sight ends up.
        aimAt(touch->getLocation());
    }
}

void CannonKillLayer::touchesMoved(const std::vector<platform::Touch*>& touches) {
    if (isFired_) {
        return;
    }
    for (platform::Touch* touch : touches) {
        // A finger without a marker, such as one already down before the layer took touches, still
        // moves the sight.
        if (TouchPoint* marker = markerForTouch(touch->getId())) {
            marker->setTouchPoint(touch->getLocation());
            marker->setStrikeSquare(strikeSquare(touch->getLocation()));
        }
        aimAt(touch->getLocation());
    }
}

void CannonKillLayer::touchesEnded(const std::vector<platform::Touch*>& touches) {
    if (isFired_) {
        return;
    }
    // Any finger lifted fires the mortar, even with others still down. If several lift in one
    // event, the last one's location is the target.
    for (platform::Touch* touch : touches) {
        auto entry = markers().find(touch->getId());
        if (entry != markers().end()) {
            // Wherever it is drawn: another mortar layer may have made it.
            entry->second->removeFromParentAndCleanup(true);
            markers().erase(entry);
        }
        currExplosionPoint_ = touch->getLocation();
    }
    if (windowNode_) {
        removeChild(windowNode_.get(), true);
        windowNode_ = nullptr;
    }
    // Must be set before the timeline starts, because the explosions and the kill read it while
    // they run. The map may be panned by then, and a centre in map coordinates stays on the same
    // tile.
    strikeCentre_ = covertPointToTiledCoord(currExplosionPoint_);
    startKill();
    isFired_ = true;
}

void CannonKillLayer::touchesCancelled(const std::vector<platform::Touch*>& touches) {
    // A cancelled touch fires the strike just as a lifted finger does.
    touchesEnded(touches);
}

void CannonKillLayer::startKill() {
    std::vector<FiniteTimeAction*> timeline;
    for (int i = 0; i < kExplosions; ++i) {
        // The steps run one after another, so the waits add up: draws of 1 and then 2 put the
        // first explosion at 0.1 s and the second at 0.3 s. Dividing by a float keeps the
        // fraction, which whole numbers would cut to 0.
        timeline.push_back(platform::DelayTime::create(getRand(1, 2) / 10.0f));
        timeline.push_back(
            platform::CallFuncO::create([this](platform::Ref* index) { setExplosion(index); },
                                        platform::String::createWithFormat("%d", i)));
        // The kill directly follows the appearance of this explosion. The index has to be below
        // kExplosions, or no enemy would die.
        if (i == kDeadlyExplosion) {
            timeline.push_back(platform::CallFunc::create([this] { enemyDie(); }));
        }
    }
    // Counted from the last explosion. The explosions are children of this layer and vanish with
    // it, so this wait is the time the last one has to be seen.
    timeline.push_back(platform::DelayTime::create(kRemovalDelay));
    timeline.push_back(
        platform::CallFuncN::create([this](platform::Node* self) { removeFromParent(self); }));
    runAction(platform::Sequence::create(timeline));
}

void CannonKillLayer::setExplosion(platform::Ref* object) {
    auto* index = dynamic_cast<platform::String*>(object);
    int i = index ? index->intValue() : 0;
    platform::Armature* explosion = platform::Armature::create(kBombArmature);
    if (!explosion) {
        return; // the description is missing: logged once
    }
    explosion->getAnimation()->play(kExplosionMovement, ArmatureAnimation::kUseMovementSetting,
                                    ArmatureAnimation::kUseMovementSetting, 0);
    // Over the struck square as the map shows it, so that what blows up is what dies.
    const platform::Rect square = squareAround(strikeCentre_);
    // Half the side puts three explosions along each edge. Indexes fill columns from the left,
    // each from getMaxY downwards: 0 is a corner, 4 gives column 1 and row 1, the centre, and 5
    // the spot below it. An index of 9 or more would land outside the square.
    const float step = square.size.width / 2;
    explosion->setPosition(
        Point(square.getMinX() + (i / 3) * step, square.getMaxY() - (i % 3) * step));
    if (platform::TMXTiledMap* map = MapBLL::sharedMapBLL()->gettileMap()) {
        explosion->setScale(map->getScale());
    }
    addChild(explosion);
}

Point CannonKillLayer::covertPointToTiledCoord(const Point& point) {
    return MapBLL::sharedMapBLL()->getTiledCenterInMapBuildLayeAt(point);
}

void CannonKillLayer::enemyDie() {
    // The tile marked at the release, wherever the map has gone since.
    const Point& centre = strikeCentre_;
    // The same reach squareAround draws, but left in map coordinates like the enemies' positions,
    // so the zoom doesn't change who is hit.
    Point low = centre - Point(kKillReach, kKillReach);
    Point high = centre + Point(kKillReach, kKillReach);
    platform::log("currExplosionPoint:%f,%f", currExplosionPoint_.x, currExplosionPoint_.y);
    // Without a roster the explosions still play and nobody dies.
    if (!roster_) {
        return;
    }
    for (const platform::RefPtr<EnemyEntity>& enemy : roster_->enemies()) {
        const Point& at = enemy->getPosition();
        // An enemy is judged by its position alone, not by the size of its picture, and one
        // exactly on the border is hit.
        if (at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y) {
            enemy->die();
        }
    }
}

void CannonKillLayer::removeFromParent(platform::Ref* /*object*/) {
    removeFromParentAndCleanup(true);
}

int CannonKillLayer::getRand(int low, int high) {
    return KoTools::getRand(low, high);
}

platform::Color3B CannonKillLayer::colorForTouch(int id) {
    // In C++ the remainder keeps the sign of the left side, so a negative id needs the extra
    // addition: -1 gives -1 + 5 = 4, magenta, and 7 gives 2, green.
    int wrapped = ((id % kTouchColorCount) + kTouchColorCount) % kTouchColorCount;
    return kTouchColors[wrapped];
}

TouchPoint* CannonKillLayer::markerForTouch(int id) {
    // Uses find because the index operator would add an empty entry for an unknown id, and onExit
    // dereferences every entry.
    auto entry = markers().find(id);
    return entry == markers().end() ? nullptr : entry->second.get();
}
