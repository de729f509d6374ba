#pragma once

#include "Classes/ui/KoPopLayer.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

class Invocation;
namespace platform {
class ClippingNode;
class DrawNode;
class Layer;
class LayerColor;
class ProgressTimer;
class Ref;
class Sprite;
class Touch;
} // namespace platform

// The guided tour of the first battle. It darkens the screen, cuts a window out of the
// darkness over what is being explained and shows a tip picture, over six pages: lives,
// battle money and waves; building a tower and upgrading it through the real build and
// upgrade popups; where the enemies come from; and the start of the first wave, after which
// it removes itself. While it is present it takes every touch, so the battle is played only
// through it.
class PopGuideLayer : public KoPopLayer {
public:
    // Before the battle's menus and popups (-128), so nothing beneath is touched directly.
    static constexpr int kTouchPriority = -512;
    static constexpr int kOverlayTag = 101;
    static constexpr int kArrowTag = 102;
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 6;
    static constexpr int kTowerPage = 4;
    static constexpr int kEnemyPage = 5;
    static constexpr int kWarPage = 6;
    // A touch this close to the window's (or the square's) position acts on it.
    static constexpr float kReach = 30.0f;
    // The hands-on page: where the tower is built (the building plate's centre, unless the
    // page's record places its square by "WindowPos"), and where the popups show their first
    // button. Level 1's map as first shown and the popups' layout match these points.
    static constexpr float kTileX = 448, kTileY = 192;
    static constexpr float kButtonX = 450, kButtonY = 340;
    static constexpr float kSquareHalfSide = 50;

    static PopGuideLayer* create();

    bool init() override;
    bool touchBegan(platform::Touch* touch) override;
    // Nothing in the game sets it; kept for whoever wants to hear of the tutorial.
    virtual Invocation* getInvoke() const;
    virtual void setInvoke(Invocation* invoke);

    // Builds page `page`; past the last page the tutorial removes itself.
    void showTeachPage(int page);
    // Pages 1 to 3: the window pulses while the underline is drawn, then the tip shows.
    void progressTip();
    // The hands-on page, one step per touch near the square (none for the first step).
    void createTowerTeach(platform::Touch* touch);
    // A hands-on step has finished animating: ready for the next touch.
    void createTowerTeachEnd();
    // Page 5: the enemies' start marker.
    void createTipInEmemy();
    // Page 6: the window over the wave-start button.
    void createTipWarBegin();
    // The underline is drawn: the tip shows, with a sound.
    void finishPathAnimate(platform::Ref* sender);
    // A tap at `point` (design points, y up) handed straight to the layer's single-touch
    // handlers: began, then ended.
    static void sendTouchEvent(platform::Layer* layer, const platform::Point& point);

    int getPage() const { return page_; }
    int getStep() const { return step_; }
    bool isAccepting() const { return accepting_; }
    platform::Sprite* getWindow() const { return window_; }
    platform::Sprite* getTip() const { return tip_; }
    platform::ProgressTimer* getLine() const { return line_; }
    platform::ClippingNode* getClip() const { return clip_; }
    platform::LayerColor* getOverlay() const { return overlay_; }
    // The pointing arrow of pages 4 and 6, or null before page 4.
    platform::Sprite* getArrow() const;

protected:
    PopGuideLayer() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::Sprite* arrowOrNew();
    void startUnderline(const platform::Point& position, bool flipped);
    // The first button of the open popup: the first tower kind, or the upgrade.
    void pressPopupButton();
    void waitThenEndStep();
    platform::Point stencilPosition() const;
    bool withinReach(const platform::Touch* touch, const platform::Point& target) const;
    // Page 6: the wave starts and the tutorial goes.
    void startWar();

    platform::RefPtr<Invocation> invoke_;
    int page_ = 0;
    int step_ = 0;
    bool accepting_ = false;
    // Children of this layer (or, for the overlay, of the clip), kept alive by their parents.
    platform::Sprite* window_ = nullptr;
    platform::Sprite* tip_ = nullptr;
    platform::ProgressTimer* line_ = nullptr;
    // The current page's underline place ("ArrowPos"), when its record gives one.
    platform::Point linePlace_;
    bool lineFromContent_ = false;
    // The hands-on page's square over the building plate: its record's "WindowPos" (the page
    // has no window of its own), else the plate's fixed point.
    platform::Point tilePlace_{kTileX, kTileY};
    platform::ClippingNode* clip_ = nullptr;
    platform::LayerColor* overlay_ = nullptr;
    // The square stencil of the hands-on page; the clip holds it while it is the stencil.
    platform::RefPtr<platform::DrawNode> square_;
};
