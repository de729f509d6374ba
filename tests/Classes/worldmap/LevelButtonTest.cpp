/*
 * Checks how a level button shows its level as locked, newly opened or open with stars, and what
 * it tells its owner. Some tests save wins first, build the whole world map and look the buttons
 * up by level; others give a bare button a definition and a state by hand. The order matters in
 * both: wins must be saved before the map is shown, and a button needs its definition before its
 * state, because setting the state starts the road animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/defs/LevelButtonDef.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/LevelState.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/KoShake.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "WorldMapFixture.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace worldmap_test {
namespace {

using platform::Point;

// Records what a level button tells its owner, with the button's event at that moment.
class Owner : public platform::Ref {
public:
    // The first reference goes to the autorelease pool, so a test that needs the owner for longer
    // must hold a RefPtr to it.
    static Owner* create() {
        auto* owner = new Owner();
        owner->autorelease();
        return owner;
    }
    void onButton(platform::Ref* sender, int /*controlEvent*/) {
        // The event is copied during the call because the button holds just its latest one. The
        // cast relies on level buttons being the only senders.
        events.push_back(static_cast<LevelButton*>(sender)->getEvent());
    }
    std::vector<int> events;
};

class LevelButtonTest : public WorldMapTest {
protected:
    // A definition for level 4 with a road, where only the direction varies; points are given as
    // "{x,y}" strings.
    static LevelButtonDef* roadDef(const char* direction) {
        LevelButtonDef* def = LevelButtonDef::create();
        def->setMapPos(platform::String::create("{300,200}"));
        def->setOpenPathFile(platform::String::create("data/imgs/road_open.png"));
        def->setClosePathFile(platform::String::create("data/imgs/road_close.png"));
        def->setPathPos(platform::String::create("{250,180}"));
        def->setPathDirection(platform::String::create(direction));
        def->setButtonID(platform::String::create("4"));
        return def;
    }
    // A state for the same level 4 with the road animation still due. Given to a button that has
    // its definition, it starts the reveal at once.
    static LevelState* justOpened() {
        LevelState* state = LevelState::create();
        state->setLevelID(4);
        state->setIsComplete(true);
        state->setIsShowPathAnimate(true);
        return state;
    }
    // Null when the button has no reveal.
    static platform::ProgressTimer* reveal(const LevelButton* button) {
        return dynamic_cast<platform::ProgressTimer*>(
            button->getChildByTag(LevelButton::kRevealTag));
    }
    // The drawn road: the picture with the open road's tag besides the locked marker.
    static platform::Node* drawnRoad(const LevelButton* button) {
        // The locked marker can carry the same tag, so a lookup of a single child by tag could
        // return the marker instead of the road.
        for (platform::Node* node : childrenWithTag(button, LevelButton::kOpenRoadTag)) {
            if (node != button->getLockedMarker()) {
                return node;
            }
        }
        return nullptr;
    }
};

TEST_F(LevelButtonTest, FirstRunOpensOnlyLevelOneWithoutStarsOrAnimation) {
    ASSERT_NE(showWorldMap(), nullptr);
    for (int level = 1; level <= LevelBLL::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        LevelButton* shown = button(level);
        ASSERT_NE(shown, nullptr);
        // Exactly one of the two markers shows for each level: the item when it is open, the
        // locked marker when it is not.
        EXPECT_EQ(shown->getButtonItem()->isVisible(), level == 1);
        EXPECT_EQ(shown->getLockedMarker()->isVisible(), level != 1);
        EXPECT_EQ(starPlate(shown), nullptr);
        EXPECT_EQ(reveal(shown), nullptr);
        // The node stays at the origin; its markers carry the map position.
        EXPECT_EQ(shown->getPosition(), Point());
        EXPECT_EQ(shown->getButtonItem()->getPosition(), mapPos(level));
        EXPECT_EQ(shown->getLockedMarker()->getPosition(), mapPos(level));
        // Its number over the marker, open or not.
        ASSERT_NE(shown->getNumberPlate(), nullptr);
        EXPECT_TRUE(shown->getNumberPlate()->isVisible());
        EXPECT_EQ(shown->getNumberPlate()->getPosition(),
                  mapPos(level) + Point(0, LevelButton::kNumberRise));
        EXPECT_GT(shown->getNumberPlate()->getZOrder(), LevelButton::kMenuZOrder);
        EXPECT_EQ(shown->getNumberLabel()->getString(), std::to_string(level));
        EXPECT_EQ(shown->getNumberLabel()->getParent(), shown->getNumberPlate());
    }
    // Level 1 has no road (markers' menu, locked marker and number); level 2 shows only its
    // closed road.
    EXPECT_EQ(button(1)->getChildrenCount(), 3u);
    // Null although a closed road is there, since the helper finds only the open road's tag.
    EXPECT_EQ(drawnRoad(button(2)), nullptr);
}

TEST_F(LevelButtonTest, OpenLevelsShowTheirBestStarsFifteenPointsApart) {
    win(1, LevelLvEasy, 3);
    win(2, LevelLvEasy, 1);
    // Two wins on one level: the plate must show the better result, 2 stars, and not the sum of 3.
    win(2, LevelLvNormal, 2);
    // A win marks the road it opens to be drawn in. Settling the marks lets the map show these
    // roads as already drawn.
    settleRoads();
    ASSERT_NE(showWorldMap(), nullptr);

    // Level 3 is open through the win on level 2 but has not been won itself, so it has no star
    // plate.
    const struct {
        int level;
        std::size_t stars;
    } cases[] = {{1, 3}, {2, 2}, {3, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.level);
        LevelButton* shown = button(expected.level);
        EXPECT_TRUE(shown->getButtonItem()->isVisible());
        EXPECT_FALSE(shown->getLockedMarker()->isVisible());
        // Both sides are booleans, so this demands that they differ: level 1 has no drawn road,
        // levels 2 and 3 have one.
        EXPECT_NE(drawnRoad(shown) != nullptr, expected.level == 1);
        platform::Sprite* plate = starPlate(shown);
        if (expected.stars == 0) {
            EXPECT_EQ(plate, nullptr);
            continue;
        }
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), Point(20, 20)); // the item's centre
        ASSERT_EQ(plate->getChildrenCount(), expected.stars);
        for (std::size_t k = 0; k < expected.stars; ++k) {
            // With three stars the offsets from the first are 0, 15 and 30 points.
            EXPECT_FLOAT_EQ(plate->getChildren()[k]->getPositionX(),
                            0.32f * kPlateWidth + 15.0f * float(k));
            EXPECT_FLOAT_EQ(plate->getChildren()[k]->getPositionY(), 0.28f * kPlateHeight);
        }
    }
    // Level 3 was never won, so level 4 is still closed.
    EXPECT_FALSE(button(4)->getButtonItem()->isVisible());
}

TEST_F(LevelButtonTest, NewlyOpenedRoadIsDrawnInThenTheButtonBouncesAndTheRoadStaysDrawn) {
    win(1, LevelLvEasy, 3);
    win(2, LevelLvEasy, 3);
    // Settled before the win on level 3, so that level 4's road is the only one left to animate.
    settleRoads();
    win(3, LevelLvEasy, 2); // opens level 4 and marks its road
    ASSERT_NE(showWorldMap(), nullptr);

    LevelButton* opened = button(4);
    platform::ProgressTimer* timer = reveal(opened);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getZOrder(), LevelButton::kRevealZOrder);
    EXPECT_EQ(timer->getPosition(), roadPos(4));
    // While the reveal is pending, the button still looks locked and the finished road is absent.
    EXPECT_EQ(drawnRoad(opened), nullptr);
    EXPECT_FALSE(opened->getButtonItem()->isVisible());
    EXPECT_TRUE(opened->getLockedMarker()->isVisible());

    // The checks fit a wait of 1.5 s followed by a fill of 1.5 s: at 1.4 s nothing is drawn, at
    // 2.25 s the fill has run 0.75 s and stands near 50 percent, and at 3.05 s it is complete.
    stepSeconds(1.4);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f); // still waiting
    stepSeconds(0.85);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 2.0f);
    EXPECT_FALSE(opened->getButtonItem()->isVisible());

    stepSeconds(0.8); // 3.05 s after the map was built
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);
    EXPECT_TRUE(opened->getButtonItem()->isVisible());
    EXPECT_FALSE(opened->getLockedMarker()->isVisible());
    EXPECT_GT(opened->getButtonItem()->getScale(), 1.0f); // bouncing
    // The saved mark is cleared when the animation ends, so showing the map again below finds no
    // reveal to play.
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->readPathAnimate(), 0);
    // The map answered the notice without opening the popup.
    EXPECT_EQ(opened->getEvent(), kLevelButtonEventPathAnimateEnd);
    EXPECT_EQ(levelInfo(), nullptr);

    // The bounces take 1.2 s and began just before the last check, so 1.3 s more is enough for the
    // scale to return to 1.
    stepSeconds(1.3); // three bounces of 0.4 s
    EXPECT_FLOAT_EQ(opened->getButtonItem()->getScale(), 1.0f);

    ASSERT_NE(showWorldMap(), nullptr);
    EXPECT_EQ(reveal(button(4)), nullptr);
    EXPECT_NE(drawnRoad(button(4)), nullptr);
    EXPECT_TRUE(button(4)->getButtonItem()->isVisible());
}

TEST_F(LevelButtonTest, ARunningRoadAnimationKeepsTheLevelFromBeingTouched) {
    win(1, LevelLvEasy, 3); // opens level 2 and marks its road
    ASSERT_NE(showWorldMap(), nullptr);
    waitForDoor();

    // The road is still being drawn and the item is hidden, so this touch must not open the popup.
    // The same level opens it once the animation is over.
    tap(mapPos(2)); // the map is not scrolled: level 2 is inside the window
    stepFrames(1);
    EXPECT_EQ(levelInfo(), nullptr);

    stepSeconds(2.5);
    tapNode(button(2)->getButtonItem());
    stepFrames(1);
    ASSERT_NE(levelInfo(), nullptr);
    EXPECT_EQ(levelInfo()->getLevel()->getLevelID()->intValue(), 2);
}

// A closed level answers a touch with the click and a small shake of its marker, which ends
// where it began however often it is touched; nothing opens.
TEST_F(LevelButtonTest, ATouchOnAClosedLevelClicksAndShakesItsMarker) {
    ASSERT_NE(showWorldMap(), nullptr);
    waitForDoor();
    platform::Sprite* marker = button(2)->getLockedMarker();
    ASSERT_TRUE(marker->isVisible());
    // Sounds made while the map opened are dropped, so the count at the end covers the two taps
    // alone.
    audio().clear();

    tap(mapPos(2));
    // A fifth of the way in, the marker is off its place. The second tap then starts from a
    // displaced marker, and a shake that took the current position as home would end in the wrong
    // spot.
    stepSeconds(KoShake::kSeconds / 5);
    EXPECT_NE(marker->getPosition(), mapPos(2)) << "shaking";
    tap(mapPos(2)); // again, mid-shake
    // Counted from the second tap, with 0.1 s to spare.
    stepSeconds(KoShake::kSeconds + 0.1);
    EXPECT_EQ(marker->getPosition(), mapPos(2));
    EXPECT_EQ(levelInfo(), nullptr);
    std::vector<std::string> effects = effectsPlayed();
    // Two clicks for two taps: the one made during the shake is answered as well.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "data/geffect/okbackTouch.mp3"), 2);
}

TEST_F(LevelButtonTest, RevealGrowsFromTheEdgeTheDefinitionNames) {
    // The midpoint is the place the bar grows from, and the rate names the axes that grow. For
    // "1", the midpoint at y = 1 and the rate (0, 1) keep the full width and extend the picture
    // downwards from its top edge.
    const struct {
        const char* direction;
        Point midpoint;
        Point rate;
    } cases[] = {
        {"0", {0, 0}, {0, 1}},       // bottom to top
        {"1", {0, 1}, {0, 1}},       // top to bottom
        {"2", {1, 0}, {1, 0}},       // right to left
        {"3", {0, 0}, {1, 0}},       // left to right
        {"7", {0.5f, 0.5f}, {1, 1}}, // the timer's own defaults
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.direction);
        // No scene or stepped frame is needed, because setting the state adds the timer
        // immediately. A new button for each case keeps the directions apart.
        LevelButton* shown = LevelButton::create();
        shown->setLevelButtonDef(roadDef(expected.direction));
        shown->setBtnState(justOpened());
        platform::ProgressTimer* timer = reveal(shown);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getMidpoint(), expected.midpoint);
        EXPECT_EQ(timer->getBarChangeRate(), expected.rate);
    }
}

TEST_F(LevelButtonTest, OwnerHearsTheStartAndEndOfTheRoadAnimationThenTouches) {
    platform::Scene* scene = platform::Scene::create();
    platform::Director::getInstance()->replaceScene(scene);
    platform::RefPtr<Owner> owner = Owner::create(); // invocations do not keep their target
    LevelButton* shown = LevelButton::create();
    shown->setLevelButtonDef(roadDef("3"));
    // Set before the state, because the begin notice is sent from inside setBtnState and would
    // otherwise reach nobody; the check below finds it before any frame has run.
    shown->setTouchInvoin(Invocation::create(owner.get(), &Owner::onButton, 0));
    shown->setBtnState(justOpened());
    shown->setPosition(Point(300, 200));
    scene->addChild(shown);
    EXPECT_EQ(owner->events, std::vector<int>{kLevelButtonEventPathAnimateBegin});

    stepFrames(1);
    // With the frame before it, this covers the wait and the fill, so the end notice has arrived.
    stepSeconds(3.0);
    EXPECT_EQ(owner->events, (std::vector<int>{kLevelButtonEventPathAnimateBegin,
                                               kLevelButtonEventPathAnimateEnd}));

    // Lets the bounces finish before the tap.
    stepSeconds(1.3);
    tap(Point(300, 200));
    EXPECT_EQ(owner->events.back(), kLevelButtonEventTouched);
    // Begin, end and one touch make three, so the bounces sent no notice of their own.
    EXPECT_EQ(owner->events.size(), 3u);
}

TEST_F(LevelButtonTest, StateWithoutDefinitionIsReportedAndShowsNoRoad) {
    LevelButton* shown = LevelButton::create();
    // The state asks for an animation and 2 stars. Without a definition the open item and the
    // stars still appear, while the parts that need the definition, the road and the number, are
    // left out.
    LevelState* state = justOpened();
    state->setStarNum(2);
    shown->setBtnState(state);
    // The whole list is compared, so a second assertion would fail the test too.
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"m_buttonDef Not NULL"});
    // The function name and the line number belong to the expected text, so a change to that
    // message must be made here as well.
    EXPECT_TRUE(capturedLog().errorLines().back().find("Classes/LevelButton function:setBtnState "
                                                       "line:56") != std::string::npos);
    EXPECT_TRUE(shown->getButtonItem()->isVisible());
    EXPECT_NE(starPlate(shown), nullptr);
    EXPECT_EQ(reveal(shown), nullptr);
    EXPECT_FALSE(shown->getNumberPlate()->isVisible()) << "no number without a definition";
}

} // namespace
} // namespace worldmap_test
