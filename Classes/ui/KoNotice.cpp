/*
 * Shows one short-lived message picture per parent, found again by its tag, which removes itself
 * when its action sequence ends.
 */
#include "Classes/ui/KoNotice.h"

#include "platform/action/Actions.h"
#include "platform/core/Log.h"
#include "platform/scene/Sprite.h"

platform::Sprite* KoNotice::show(platform::Node* parent, const char* picture,
                                 platform::Point position, int zOrder) {
    if (!parent) {
        return nullptr;
    }
    // The old notice goes before the new picture is loaded, so a failed load leaves none showing.
    if (platform::Node* old = parent->getChildByTag(kTag)) {
        parent->removeChild(old, true);
    }
    platform::Sprite* notice = platform::Sprite::create(picture);
    if (!notice) {
        platform::log("KoNotice: no picture %s", picture);
        return nullptr;
    }
    notice->setPosition(position);
    // Grows from half size past full size, then settles; the whole run takes 0.08 + 0.06 + 1.5 +
    // 0.3 = 1.94 seconds.
    notice->setScale(0.5f);
    parent->addChild(notice, zOrder, kTag);
    notice->runAction(platform::Sequence::create(
        platform::ScaleTo::create(0.08f, 1.1f), platform::ScaleTo::create(0.06f, 1.0f),
        platform::DelayTime::create(kShownSeconds), platform::FadeOut::create(kFadeSeconds),
        platform::RemoveSelf::create()));
    return notice;
}
