/*
 * Flies a bomb armature from the tower to a fixed spot and deals area damage there.
 * startWithTarget() adds the bomb to the tower and gives it its own sequence, whose last step
 * calls buttelEnd() for the blast; animationEvent() hides the bomb once the blast movement has
 * played. The bomb runs beside this action, so a duration under 0.89 s (hang plus flight) would
 * let stop() remove it before it lands.
 */
#include "Classes/tower/CatapultsRangeBullet.h"

#include <algorithm>

#include "Classes/defs/EnemyDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/KoGeometry.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/MyEntity.h"
#include "platform/action/Actions.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"

using platform::Point;

namespace {

constexpr double kLowestArc = 400;
constexpr double kHighestArc = 800;
const char* const kFlightMovements[] = {"lg_d4", "sl_d4", "zd_d4"};

bool flies(const EnemyEntity& enemy) {
    const platform::String* isFly = enemy.getData() ? enemy.getData()->getIsFly() : nullptr;
    return isFly && isFly->boolValue();
}

} // namespace

CatapultsRangeBullet* CatapultsRangeBullet::create(EntityBase* target, platform::Array* enemies,
                                                   const Point& start, float duration) {
    auto* action = new CatapultsRangeBullet();
    action->initWithDuration(duration);
    action->enemy_ = target;
    action->enemies_ = enemies;
    action->start_ = start;
    return platform::autoreleased(action);
}

platform::BezierConfig CatapultsRangeBullet::arcTo(const Point& start, const Point& end) {
    double x0 = start.x;
    double y0 = start.y;
    double dx = end.x - x0;
    double dy = end.y - y0;
    // The distance sets the height within its limits. From (0, 0) to (1000, 0) the distance 1000
    // is cut to 800, giving control points (200, 800) and (650, 480); a target 100 away still gets
    // a height of 400.
    double height =
        std::clamp(static_cast<double>(KoDistance(start, end)), kLowestArc, kHighestArc);
    platform::BezierConfig arc;
    arc.controlPoint1 =
        Point(static_cast<float>(x0 + 0.2 * dx), static_cast<float>(y0 + 0.5 * dy + height));
    arc.controlPoint2 =
        Point(static_cast<float>(x0 + 0.65 * dx), static_cast<float>(y0 + 0.5 * dy + 0.6 * height));
    arc.endPosition = end;
    return arc;
}

void CatapultsRangeBullet::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    auto* tower = dynamic_cast<MyEntity*>(target);
    // Keeps level - 1 inside kFlightMovements, so raising kTopLevel needs a further entry there.
    int level = std::clamp(tower ? tower->getCurrLevel() : 1, 1, MyEntity::kTopLevel);

    platform::ArmatureDataManager::shared().addArmatureFileInfo("data/imgs/baoza.ExportJson");
    bomb_ = platform::Armature::create("baoza");
    // Without a bomb or a target nothing is launched, buttelEnd() is never scheduled and the
    // action merely runs out its time.
    if (!bomb_ || !enemy_) {
        return;
    }
    bomb_->getAnimation()->setMovementEventCallFunc(
        [this](platform::Armature* armature, platform::MovementEventType type,
               const std::string& movement) { animationEvent(armature, type, movement); });
    bomb_->getAnimation()->play(kFlightMovements[level - 1]);
    bomb_->setPosition(start_);
    bomb_->setVisible(false);
    target->addChild(bomb_.get());

    // Where the target stands now: the bomb does not follow it.
    platform::BezierConfig arc = arcTo(start_, enemy_->getPosition());
    bomb_->runAction(platform::Sequence::create(
        platform::DelayTime::create(kHangTime), platform::Show::create(),
        platform::EaseInOut::create(platform::BezierTo::create(kFlightTime, arc), kArcEaseRate),
        platform::CallFunc::create([this] { buttelEnd(); })));
}

void CatapultsRangeBullet::buttelEnd() {
    auto* tower = dynamic_cast<MyEntity*>(getTarget());
    if (!bomb_ || !tower) {
        return;
    }
    SoundBLL::sharedSound()->playEffect("data/geffect/bomb1.mp3");
    bomb_->getAnimation()->play("baoza1");

    // Power is read at landing, not at launch, and loses its fraction: 37.9 deals 37.
    auto damage = static_cast<float>(static_cast<int>(tower->getAttPower()));
    const platform::String* attTarget =
        tower->getData() ? tower->getData()->getAttTarget() : nullptr;
    int most = attTarget ? attTarget->intValue() : 0;
    float radius = most <= kMostTargetsForSmallRadius ? kSmallRadius : kLargeRadius;
    Point centre = bomb_->getPosition();

    int hit = 0;
    // Walks a snapshot that holds references, so damage that changes the enemy list cannot disturb
    // the loop.
    for (const platform::RefPtr<platform::Ref>& item : enemies_->snapshot()) {
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        if (!enemy) {
            break;
        }
        if (!enemy->isLive() || flies(*enemy)) {
            continue;
        }
        if (KoDistance(enemy->getPosition(), centre) <= radius) {
            // Tested before the hit is counted, so most = 3 lets four enemies through and stops at
            // the fifth. A missing "AttTarget" gives 0, which still hits one. Dead, flying and
            // distant enemies use up no place.
            if (hit > most) {
                break;
            }
            enemy->subCurrHp(damage, tower->getBattleNumber());
            ++hit;
        }
    }
}

void CatapultsRangeBullet::animationEvent(platform::Armature* armature,
                                          platform::MovementEventType type,
                                          const std::string& movement) {
    // Dropping the last character turns "baoza1" into "baoza", while a flight movement such as
    // "lg_d4" becomes "lg_d" and is ignored, so the bomb stays visible as its flight movement
    // loops.
    if (type != platform::MovementEventType::LOOP_COMPLETE || movement.empty() ||
        movement.substr(0, movement.size() - 1) != "baoza") {
        return;
    }
    armature->stopAllActions();
    armature->setVisible(false);
}

void CatapultsRangeBullet::stop() {
    // The bomb's callbacks capture this action, so its sequence must not outlive it; stopping
    // early therefore also cancels a blast that has not happened yet.
    if (bomb_) {
        bomb_->stopAllActions();
        bomb_->removeFromParentAndCleanup(true);
        bomb_ = nullptr;
    }
    ActionInterval::stop();
}
