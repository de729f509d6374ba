/*
 * Swings a node sideways about a given home position in five equal moves, or only puts it there
 * with reduced motion.
 */
#include "Classes/ui/KoShake.h"

#include "Classes/preferences/Preferences.h"
#include "platform/action/Actions.h"
#include "platform/scene/Node.h"

using platform::Point;

void KoShake::shake(platform::Node* node, Point home) {
    if (!node) {
        return;
    }
    // The old shake stops first, or its remaining moves would pull against the new ones.
    node->stopActionByTag(kActionTag);
    node->setPosition(home);
    if (Preferences::reducedMotion()) {
        return; // the click alone says the touch was heard
    }
    // Each move takes 0.06 s: 8 right, 8 left, 4 right, 4 left, home.
    constexpr float step = kSeconds / 5;
    platform::Action* shake =
        platform::Sequence::create(platform::MoveTo::create(step, home + Point(kReach, 0)),
                                   platform::MoveTo::create(step, home + Point(-kReach, 0)),
                                   platform::MoveTo::create(step, home + Point(kReach / 2, 0)),
                                   platform::MoveTo::create(step, home + Point(-kReach / 2, 0)),
                                   platform::MoveTo::create(step, home));
    shake->setTag(kActionTag);
    node->runAction(shake);
}
