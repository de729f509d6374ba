/*
 * Each frame update() scales the foreground to the enemy's hit points, moves the bar and makes
 * sure an overlay hangs on the enemy's parent. Drawing takes two passes: visit() in the enemy's
 * turn only queues the bar with its transform, then the overlay's visit() calls the bar's visit()
 * again with drawingOnOverlay_ set, and that call draws it. The bar must be the child of an
 * EnemyEntity before reset() or the first update().
 */
#include "Classes/enemy/HealthBarCompoment.h"

#include <algorithm>

#include "Classes/enemy/EnemyEntity.h"
#include "platform/armature/Armature.h"
#include "platform/core/Log.h"
#include "platform/scene/NodeCreation.h"

using platform::Point;

HealthBarCompoment* HealthBarCompoment::create(const char* picture) {
    HealthBarCompoment* bar = platform::autoreleasedIfInitialised(
        new HealthBarCompoment(),
        [picture](HealthBarCompoment& made) { return made.initWithFile(picture); });
    if (bar) {
        bar->Sprite::setVisible(false);
        bar->scheduleUpdate();
    }
    return bar;
}

HealthBarCompoment::~HealthBarCompoment() {
    unscheduleUpdate();
}

platform::Sprite* HealthBarCompoment::getspriteHP() const {
    return spriteHP_.get();
}

void HealthBarCompoment::setspriteHP(platform::Sprite* foreground) {
    if (foreground == spriteHP_.get()) {
        return;
    }
    // The old foreground leaves while spriteHP_ still refers to it; assigning first would lose the
    // pointer that removeChild() needs.
    if (spriteHP_) {
        removeChild(spriteHP_.get(), true);
    }
    spriteHP_ = foreground;
    if (foreground) {
        // Anchored at its left edge, the foreground shrinks from the right when its horizontal
        // scale drops.
        foreground->setAnchorPoint(Point(0, 0));
        foreground->setPosition(Point(0, 0));
        addChild(foreground);
    }
}

EnemyEntity* HealthBarCompoment::parentEnemy() const {
    auto* enemy = dynamic_cast<EnemyEntity*>(getParent());
    PLATFORM_ASSERT(enemy != nullptr, "EnemyEntity not NULL");
    return enemy;
}

void HealthBarCompoment::reset() {
    parentEnemy();
    setVisible(true);
    setScaleX(1);
}

void HealthBarCompoment::setVisible(bool visible) {
    Sprite::setVisible(visible);
    if (spriteHP_) {
        spriteHP_->setVisible(visible);
    }
}

void HealthBarCompoment::update(float /*dt*/) {
    EnemyEntity* enemy = parentEnemy();
    if (!enemy || !spriteHP_) {
        return;
    }
    if (enemy->getIsVisiable()) {
        float current = enemy->getCurrHp() < 0 ? 0.0f : enemy->getCurrHp();
        // An enemy without hit points in its definition shows an empty bar.
        float maximum = enemy->getMaxHp();
        // With 30 of 120 hit points the scale is 0.25; hit points below zero were raised to 0
        // above, so the scale is never negative.
        spriteHP_->setScaleX(maximum > 0 ? current / maximum : 0.0f);
        // Nothing in update() shows the bar again after this; that takes reset() or
        // setVisible(true).
        if (current <= 0) {
            setVisible(false);
        }
    }
    platform::Size size = enemy->getEnemyContentSize();
    // A flyer's wings reach higher in one picture than in the next: the bar keeps the least
    // clear margin its enemy has shown alive, so that it does not jump with them.
    platform::Armature* armature = enemy->getArmature();
    if (armature && drawnTop_.lookAgain(*armature) && enemy->getIsCollision()) {
        if (std::optional<float> clear = drawnTop_.clearAbove()) {
            // Margins of 12, 9 and 15 leave 12, 9 and 9 here.
            clearAbove_ = std::min(clearAbove_.value_or(*clear), *clear);
        }
    }
    // For a height of 60 and a margin of 9 the offset is 60 - 9 + 7 = 58; before the first margin
    // it is 67.
    setPosition(enemy->getPosition() +
                Point(0, size.height - clearAbove_.value_or(0.0f) + kAboveTheCreature));
    keepOverlay(enemy);
}

void HealthBarCompoment::keepOverlay(const EnemyEntity* enemy) {
    platform::Node* units = enemy->getParent();
    if (!units || (overlay_ && overlay_->getParent() == units)) {
        return;
    }
    // Made here, between frames, never while the units are being drawn.
    overlay_ = dynamic_cast<Overlay*>(units->getChildByTag(kOverlayTag));
    // The tag lets all bars under one parent share the overlay that the first of them made.
    if (!overlay_) {
        overlay_ = Overlay::create();
        units->addChild(overlay_.get(), kOverlayZOrder, kOverlayTag);
    }
}

void HealthBarCompoment::visit(platform::RenderContext& context,
                               const platform::AffineTransform& parentToPixels) {
    if (!isVisible()) {
        return;
    }
    const platform::Node* enemy = getParent();
    bool overlayShown =
        overlay_ && enemy && overlay_->getParent() == enemy->getParent() && overlay_->isVisible();
    // Without the flag, a bar visited by the overlay would queue itself again and never be drawn.
    if (drawingOnOverlay_ || !overlayShown) {
        Sprite::visit(context, parentToPixels);
        return;
    }
    overlay_->defer(this, parentToPixels);
}

HealthBarCompoment::Overlay* HealthBarCompoment::Overlay::create() {
    return platform::createWithInit<Overlay>();
}

void HealthBarCompoment::Overlay::defer(HealthBarCompoment* bar,
                                        const platform::AffineTransform& parentToPixels) {
    // The transform is kept because the bar is drawn later, outside its enemy's visit.
    deferred_.emplace_back(bar, parentToPixels);
}

void HealthBarCompoment::Overlay::visit(platform::RenderContext& context,
                                        const platform::AffineTransform& /*parentToPixels*/) {
    // Taken first: a bar drawn now must not find itself still waiting at the next turn.
    auto bars = std::move(deferred_);
    // A moved-from vector is valid but not guaranteed to be empty, hence the clear.
    deferred_.clear();
    for (auto& [bar, parentToPixels] : bars) {
        bar->drawingOnOverlay_ = true;
        bar->visit(context, parentToPixels);
        bar->drawingOnOverlay_ = false;
    }
}
