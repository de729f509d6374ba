/*
 * Plays the airstrike as one chain of actions that the first onEnter() starts. The plane's
 * sequence ends by calling flyComplete(), which builds one long sequence on the layer itself:
 * delays, bomb callbacks, the kill callback and finally the layer's own removal. The bombs are
 * created up front as hidden children, and bomb() reveals each one when its callback runs. The
 * roster is read only when the kill callback fires, so it may be set at any time before that.
 */
#include "Classes/tools/FullScreenKillLayer.h"

#include <vector>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/map/KoLayout.h"
#include "Classes/map/KoTools.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/action/Actions.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/scene/Sprite.h"

using platform::ArmatureAnimation;
using platform::FiniteTimeAction;

FullScreenKillLayer* FullScreenKillLayer::create() {
    return platform::createWithInit<FullScreenKillLayer>();
}

bool FullScreenKillLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    plane_ = platform::Sprite::create(kPlanePicture);
    plane_->setPosition(KoPointMake(1.5f, 0.5f));
    addChild(plane_);
    // flyComplete() creates its bombs from this description, so it has to be registered before the
    // plane's pass ends.
    platform::ArmatureDataManager::shared().addArmatureFileInfo(kBombDescription);
    return true;
}

void FullScreenKillLayer::onEnter() {
    KoPopLayer::onEnter();
    // One pass per use, even if the layer were taken off the stage and put back.
    if (!started_) {
        started_ = true;
        startKill();
    }
}

void FullScreenKillLayer::startKill() {
    SoundBLL::sharedSound()->playEffect(kPlaneSound);
    plane_->runAction(platform::Sequence::create(
        platform::MoveTo::create(kFlightSeconds, KoPointMake(-0.2f, 0.5f)),
        platform::Hide::create(), platform::CallFunc::create([this] { flyComplete(); })));
}

void FullScreenKillLayer::flyComplete() {
    std::vector<FiniteTimeAction*> timeline;
    for (int volley = 0; volley < kVolleys; ++volley) {
        // Delays in a sequence add up: waits of 0.1, 0.3, 0.5 and 0.7 s start the volleys 0.1,
        // 0.4, 0.9 and 1.6 s after the pass, so the kill in volley 1 comes at 0.4 s.
        timeline.push_back(platform::DelayTime::create(static_cast<float>(0.2 * volley + 0.1)));
        // The upper bound is excluded: a volley has 4 or 5 bombs, and the coordinates below run
        // from 0.1 to 0.8.
        int bombs = getRand(4, 6);
        for (int i = 0; i < bombs; ++i) {
            float fx = getRand(1, 9) / 10.0f;
            float fy = getRand(1, 9) / 10.0f;
            platform::Armature* armature = platform::Armature::create(kBombArmature);
            if (!armature) {
                continue; // the description is missing: logged once, the volley stays silent
            }
            armature->setPosition(KoPointMake(fx, fy));
            // Laid out now, shown only when its turn comes, whatever its default pose shows.
            armature->setVisible(false);
            addChild(armature);
            timeline.push_back(
                platform::CallFuncO::create([this](platform::Ref* a) { bomb(a); }, armature));
        }
        if (volley == kDeadlyVolley) {
            timeline.push_back(platform::CallFunc::create([this] { enemyDie(); }));
        }
    }
    timeline.push_back(platform::RemoveSelf::create(true));
    runAction(platform::Sequence::create(timeline));
}

void FullScreenKillLayer::bomb(platform::Ref* object) {
    SoundBLL::sharedSound()->playEffect(kBombSound);
    auto* armature = dynamic_cast<platform::Armature*>(object);
    if (!armature) {
        return;
    }
    armature->setVisible(true);
    armature->getAnimation()->play(kBombMovement, ArmatureAnimation::kUseMovementSetting,
                                   ArmatureAnimation::kUseMovementSetting, 0);
}

void FullScreenKillLayer::enemyDie() {
    if (!roster_) {
        return;
    }
    for (const platform::RefPtr<EnemyEntity>& enemy : roster_->enemies()) {
        enemy->die();
    }
}

int FullScreenKillLayer::getRand(int low, int high) {
    return KoTools::getRand(low, high);
}
