#pragma once

#include "Classes/defs/LevelButtonDef.h"
#include "Classes/ui/Invocation.h"
#include "Classes/worldmap/LevelButtonEvent.h"
#include "Classes/worldmap/LevelButtonState.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

class LevelState;
namespace platform {
class LabelBMFont;
class Menu;
class MenuItem;
class MenuItemImage;
class ProgressTimer;
class Sprite;
} // namespace platform

// One level on the world map: the star marker the player touches when the level is open, the
// dark marker shown while it is closed (a touch on it clicks and shakes it), the stars won, and the
// road leading into the level, which is drawn in by an animation right after the level has been
// opened.
//
// The node itself stays at the map's origin; its children carry map coordinates ("MapPos" for
// the markers, "PathPos" for the road), so `setPosition` moves the markers, not the node.
class LevelButton : public platform::Node {
public:
    static constexpr int kOpenRoadZOrder = 100;
    static constexpr int kOpenRoadTag = 100;
    static constexpr int kRevealZOrder = 90;
    static constexpr int kRevealTag = 90;
    static constexpr int kLockedZOrder = 100;
    static constexpr int kLockedTag = 100;
    static constexpr int kMenuZOrder = 101;
    static constexpr int kMenuTag = 101;
    // The level's number on its plate, over the marker, whether the level is open or not.
    static constexpr int kNumberZOrder = 102;
    static constexpr float kNumberRise = 50.0f;
    // The road waits this long after the map is built, then is drawn in over as long again.
    static constexpr float kRevealDelay = 1.5f;
    static constexpr float kRevealDuration = 1.5f;

    static LevelButton* create();

    bool init() override;
    using platform::Node::setPosition;
    void setPosition(const platform::Point& point) override;
    virtual Invocation* getTouchInvoin() const { return touchInvoin_.get(); }
    virtual void setTouchInvoin(Invocation* invocation) { touchInvoin_ = invocation; }
    virtual LevelButtonState getButtonState() const { return buttonState_; }
    virtual void setButtonState(LevelButtonState state) { buttonState_ = state; }
    virtual LevelButtonEvent getEvent() const { return event_; }
    virtual void setEvent(LevelButtonEvent event) { event_ = event; }

    LevelButtonDef* getLevelButtonDef() const { return buttonDef_.get(); }
    // Also shows the definition's "ButtonID" as the level's number (no number without one).
    void setLevelButtonDef(LevelButtonDef* def);

    // Shows the level's progress; called once, right after the definition is set.
    void setBtnState(LevelState* state);
    // Puts the star plate with n stars on the button item; nothing when n < 1.
    void setStar(int n);
    // The button item's callback: tells the owner the button was touched.
    void buttonCallback(platform::Ref* sender);
    // The end of the road animation: the level becomes touchable and the road stays drawn.
    void finishPathAnimate(LevelState* state);

    platform::MenuItemImage* getButtonItem() const { return buttonItem_; }
    platform::Sprite* getLockedMarker() const { return lockedMarker_; }
    platform::Sprite* getNumberPlate() const { return numberPlate_; }
    platform::LabelBMFont* getNumberLabel() const { return numberLabel_; }
    // Touched while the level is closed: the click, and the locked marker shakes.
    void lockedCallback();

private:
    // Tells the owner, if it has given an invocation, why it is being called.
    void notify(LevelButtonEvent event);
    void invokeOwner();
    void startPathAnimate(LevelState* state, const platform::Point& roadPosition);
    // The locked marker and its touch area, or the open button item.
    void showLocked(bool locked);

    platform::RefPtr<Invocation> touchInvoin_;
    LevelButtonState buttonState_ = kLevelButtonStateNone;
    LevelButtonEvent event_ = kLevelButtonEventNone;
    platform::RefPtr<LevelButtonDef> buttonDef_;
    // Children, kept alive by the tree.
    platform::MenuItemImage* buttonItem_ = nullptr;
    platform::Sprite* lockedMarker_ = nullptr;
    platform::MenuItem* lockedItem_ = nullptr;
    platform::Sprite* numberPlate_ = nullptr;
    platform::LabelBMFont* numberLabel_ = nullptr;
    platform::Point markerPlace_;
};
