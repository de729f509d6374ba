#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Classes/enemy/DrawnTop.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Sprite.h"

class EnemyEntity;

// An enemy's health bar: this sprite is the background, the foreground bar is a child whose
// horizontal scale shows the share of hit points left. It follows its parent enemy by itself
// every frame, standing centred 7 points above what the creature's pictures draw (not above
// their box, which holds the clear rows above a low creature too).
//
// The units on the battle map are drawn by depth, the nearer over the farther, so a bar drawn
// with its enemy would vanish under any unit standing in front of it. Bars are drawn after
// every unit instead: each bar keeps an `Overlay` on its enemy's parent (one per parent,
// above the units and below the drops and popups), puts itself on it when its enemy is drawn,
// and the overlay draws them all, in the units' order, when its own turn comes.
class HealthBarCompoment : public platform::Sprite {
public:
    static constexpr int kOverlayTag = 3010301;
    static constexpr int kOverlayZOrder = 5000000;
    static constexpr float kAboveTheCreature = 7;

    // Draws, at its own turn, the bars put on it since its last turn, where their enemies
    // stood. A bar whose enemy's parent has no overlay (before the bar's first frame) is
    // drawn with its enemy.
    class Overlay : public platform::Node {
    public:
        static Overlay* create();
        void defer(HealthBarCompoment* bar, const platform::AffineTransform& parentToPixels);
        void visit(platform::RenderContext& context,
                   const platform::AffineTransform& parentToPixels) override;

    private:
        std::vector<std::pair<platform::RefPtr<HealthBarCompoment>, platform::AffineTransform>>
            deferred_;
    };

    // Null when the picture cannot be loaded.
    static HealthBarCompoment* create(const char* picture);

    virtual platform::Sprite* getspriteHP() const;
    virtual void setspriteHP(platform::Sprite* foreground);

    // Shows the bar at scale 1; the bar must already be a child of its enemy.
    void reset();
    // The background and the foreground together.
    void setVisible(bool visible) override;
    void update(float dt) override;
    // Puts the bar on its overlay, or draws it now when there is none.
    void visit(platform::RenderContext& context,
               const platform::AffineTransform& parentToPixels) override;

    ~HealthBarCompoment() override;

protected:
    HealthBarCompoment() = default;

private:
    // The enemy this bar belongs to; reports the broken precondition when there is none.
    EnemyEntity* parentEnemy() const;
    // The overlay on the enemy's parent, made there when it has none yet.
    void keepOverlay(const EnemyEntity* enemy);

    platform::RefPtr<platform::Sprite> spriteHP_;
    platform::RefPtr<Overlay> overlay_;
    // True while the overlay draws this bar.
    bool drawingOnOverlay_ = false;
    // The least clear margin above the drawing seen while the enemy was alive; none yet.
    std::optional<float> clearAbove_;
    DrawnTop drawnTop_;
};
