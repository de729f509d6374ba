#include "Classes/edgearrows/EdgeArrows.h"

#include "Classes/edgearrows/EdgePlan.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/ui/KoFlash.h"
#include "platform/core/Array.h"
#include "platform/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::Color3B;
using platform::Point;

namespace {

constexpr Color3B kPlain{255, 226, 120};
constexpr Color3B kStrong{255, 72, 48};
// The turn of an enemy's arrow, in degrees: within 2 degrees of the enemy.
constexpr float kTurnStep = 4;

void place(platform::Sprite* sprite, const EdgePlan::Arrow& arrow, bool inSteps) {
    sprite->setPosition(arrow.at);
    // The enemies' arrows turn in steps, so that the renderer's kept turned copies serve the next
    // frames too (an arrow turned by a hair each frame is turned afresh each frame).
    sprite->setRotation(inSteps ? std::round(arrow.degrees / kTurnStep) * kTurnStep
                                : arrow.degrees);
    // A colour set passes down to the children each time: only a change is set.
    const Color3B colour = arrow.strong ? kStrong : kPlain;
    if (sprite->getColor() != colour) {
        sprite->setColor(colour);
    }
    sprite->setScale(arrow.strong ? EdgeArrows::kStrongScale : 1.0f);
}

} // namespace

EdgeArrows* EdgeArrows::create(std::shared_ptr<const EnemyRoster> roster, platform::Node* map,
                               Point endOnMap, const platform::Rect& view) {
    return platform::createWithInit<EdgeArrows>(std::move(roster), map, endOnMap, view);
}

bool EdgeArrows::init(std::shared_ptr<const EnemyRoster> roster, platform::Node* map,
                      Point endOnMap, const platform::Rect& view) {
    if (!Node::init() || !map) {
        return false;
    }
    roster_ = std::move(roster);
    map_ = map;
    endOnMap_ = endOnMap;
    view_ = view;
    endArrow_ = platform::Sprite::create(kPicture);
    if (!endArrow_) {
        return false; // the picture's loader has said why
    }
    endArrow_->setVisible(false);
    addChild(endArrow_, 1);
    scheduleUpdate();
    return true;
}

platform::Sprite* EdgeArrows::arrowAt(std::size_t index) {
    while (arrows_.size() <= index) {
        platform::Sprite* arrow = platform::Sprite::create(kPicture);
        addChild(arrow);
        arrows_.push_back(arrow);
    }
    return arrows_[index];
}

const RoadProgress& EdgeArrows::progressAlong(platform::PointArray* road) {
    for (const auto& [known, progress] : roads_) {
        if (known.get() == road) {
            return progress;
        }
    }
    roads_.emplace_back(road, RoadProgress(road));
    return roads_.back().second;
}

const std::vector<platform::RefPtr<EnemyEntity>>& EdgeArrows::readRoster() {
    platform::Array* list = roster_ ? roster_->list() : nullptr;
    std::vector<platform::RefPtr<EnemyEntity>> read;
    read.reserve(list ? list->count() : 0);
    // In the last frame's list: an entry stays in its place, or moves up past those that left.
    std::size_t last = 0;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        platform::Ref* item = list->objectAtIndex(i);
        bool known = false;
        for (std::size_t k = last; k < std::min(last + kLeftInAFrame + 1, enemies_.size()); ++k) {
            if (static_cast<platform::Ref*>(enemies_[k].get()) == item) {
                read.push_back(std::move(enemies_[k]));
                last = k + 1;
                known = true;
                break;
            }
        }
        if (!known) {
            auto* enemy = dynamic_cast<EnemyEntity*>(item);
            if (!enemy) {
                break; // the end of the roster, as the roster itself reads it
            }
            read.emplace_back(enemy);
        }
    }
    enemies_ = std::move(read);
    return enemies_;
}

void EdgeArrows::update(float /*dt*/) {
    const std::vector<platform::RefPtr<EnemyEntity>>& enemies = readRoster();
    std::vector<EdgePlan::Target> targets;
    targets.reserve(enemies.size());
    // One transform for the whole crowd: the map does not move while its enemies are read.
    const platform::AffineTransform toScreen = map_->nodeToWorldTransform();
    for (const platform::RefPtr<EnemyEntity>& enemy : enemies) {
        const EnemyState& state = enemy->state();
        // Not yet on the road (still waiting to enter), or dying: no arrow.
        if (!state.walking || !state.alive) {
            continue;
        }
        // Where it stands, from the model's records rather than its node, which a crowd's
        // frame would otherwise fetch from all over memory (its armature shows it there).
        const RoadPoint stands = state.walk.position();
        const Point at(stands.x, stands.y);
        const Point onScreen = toScreen.apply(at);
        // One in view gets no arrow: its share of the road is not needed.
        if (view_.containsPoint(onScreen)) {
            continue;
        }
        targets.push_back(
            {onScreen, progressAlong(enemy->getpathArray()).share(state.walk.nextPoint(), at)});
    }
    const std::vector<EdgePlan::Arrow> plan = EdgePlan::plan(view_, kInset, std::move(targets));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        platform::Sprite* arrow = arrowAt(i);
        place(arrow, plan[i], true);
        arrow->setVisible(true);
    }
    for (std::size_t i = plan.size(); i < arrows_.size(); ++i) {
        arrows_[i]->setVisible(false);
    }
    // The flashing arrow follows the view as the map moves.
    if (endArrow_->numberOfRunningActions() > 0) {
        EdgePlan::Arrow towardEnd;
        if (EdgePlan::arrowTowards(view_, kInset, map_->convertToWorldSpace(endOnMap_),
                                   towardEnd)) {
            towardEnd.strong = true;
            place(endArrow_, towardEnd, false);
        }
    }
}

void EdgeArrows::lifeLost() {
    EdgePlan::Arrow towardEnd;
    if (!EdgePlan::arrowTowards(view_, kInset, map_->convertToWorldSpace(endOnMap_), towardEnd)) {
        return; // the end is in view: the map's own flash says it
    }
    towardEnd.strong = true;
    place(endArrow_, towardEnd, false);
    // As the map's red flash does (softer with reduced motion).
    KoFlash::flash(endArrow_, kFlashBlinks);
}

std::vector<const platform::Sprite*> EdgeArrows::arrowsShown() const {
    std::vector<const platform::Sprite*> shown;
    for (const platform::Sprite* arrow : arrows_) {
        if (arrow->isVisible()) {
            shown.push_back(arrow);
        }
    }
    return shown;
}
