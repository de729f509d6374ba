/*
 * Plays a one-second warning on a node and leaves it hidden: hard blinks normally, or a single
 * soft fade with reduced motion, after which the node gets its own opacity back.
 */
#include "Classes/ui/KoFlash.h"

#include <cstdint>

#include "Classes/preferences/Preferences.h"
#include "platform/action/Actions.h"
#include "platform/scene/Node.h"

void KoFlash::flash(platform::Node* node, int times) {
    if (!node) {
        return;
    }
    if (!Preferences::reducedMotion()) {
        node->runAction(platform::Sequence::create(
            platform::Show::create(),
            platform::Blink::create(kSeconds, static_cast<unsigned>(times)),
            platform::Hide::create()));
        return;
    }
    if (node->getActionByTag(kSoftActionTag)) {
        return; // the warning is already showing, and the fade knows the opacity to go back to
    }
    const std::uint8_t full = node->getOpacity();
    node->setOpacity(0);
    // An opacity of 200 fades up to 100 and down to 0. Hide comes before the callback that
    // restores 200, so the jump back is not seen.
    platform::Action* soft = platform::Sequence::create(
        platform::Show::create(),
        platform::FadeTo::create(kSeconds / 2, static_cast<std::uint8_t>(full / 2)),
        platform::FadeTo::create(kSeconds / 2, 0), platform::Hide::create(),
        platform::CallFunc::create([node, full] { node->setOpacity(full); }));
    soft->setTag(kSoftActionTag);
    node->runAction(soft);
}
