/*
 * Gives popups two entrances that differ in who starts them: popIn runs its action itself, while
 * dropIn only places the node and leaves running the returned action to the caller.
 */
#include "Classes/ui/PopMotion.h"

#include "platform/action/EaseActions.h"
#include "platform/action/MoveActions.h"
#include "platform/action/Sequence.h"
#include "platform/action/TransformActions.h"
#include "platform/scene/Node.h"

void PopMotion::popIn(platform::Node* node) {
    // The scale is overwritten, so the node ends at 1 whatever it had before.
    node->setScale(0.5f);
    node->runAction(platform::Sequence::create(platform::ScaleTo::create(0.07f, 1.1f),
                                               platform::ScaleTo::create(0.05f, 1.0f)));
}

platform::ActionInterval* PopMotion::dropIn(platform::Node* node, const platform::Point& from,
                                            const platform::Point& to, float seconds) {
    node->setPosition(from);
    return platform::EaseBounceIn::create(platform::MoveTo::create(seconds, to));
}
