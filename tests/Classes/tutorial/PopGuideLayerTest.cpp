/*
 * Plays the tutorial over a running battle with simulated touches and stepped time, and checks
 * what it shows, what it keeps from the battle and when it goes away. Pages 1 to 3 and the enemy
 * page turn on a touch; the tower page between them moves through steps 2 to 6 by building and
 * upgrading a tower in the battle's own popups; the war page ends with a touch on its start
 * window. Later pages are reached by calling advanceToTowerPage and then buildAndUpgradeTower, in
 * that order. The last group of tests replaces single page records with ones written to a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/battle/PopUpLayer.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/MyEntity.h"
#include "TutorialFixture.h"
#include "platform/armature/Armature.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Array.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"

namespace tutorial_test {
namespace {

using platform::Point;

// Both points are in screen coordinates, the space that taps use. A tower's own position is in map
// coordinates and has to go through the map's convertToWorldSpace before it can be compared with
// kTile.
const Point kTile(PopGuideLayer::kTileX, PopGuideLayer::kTileY);
const Point kButton(PopGuideLayer::kButtonX, PopGuideLayer::kButtonY);
constexpr const char* kLaser = "data/geffect/laser.wav";

// Tests compare the returned pointer with a sprite's texture. That identifies the picture because
// the shared cache keeps one texture per file name.
platform::Texture* picture(const std::string& name) {
    return platform::TextureCache::shared().addImage(name);
}

// Positions reached through timed actions, to a hundredth of a point.
void expectAt(const Point& actual, const Point& expected) {
    // The axes are checked separately. Positions built up from fractional time steps carry
    // rounding, so exact equality would be too strict after a timed move.
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// Counts over the whole recording. A caller that follows earlier plays takes the count first and
// then checks the difference, as the explanation pages test does.
int effectsPlayed(platform::RecordingAudioBackend& audio, const std::string& file) {
    int count = 0;
    for (const auto& start : audio.effectStarts()) {
        count += start.file == file ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- when the tutorial opens

struct Battle {
    int level;
    int difficulty;
    // Whether the tutorial is expected to open for this level and difficulty.
    bool tutorial;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one TutorialTest already has.
class TutorialTrigger : public TutorialTest, public ::testing::WithParamInterface<Battle> {};

TEST_P(TutorialTrigger, OnlyLevelOneOnEasyOpensIt) {
    const Battle battle = GetParam();
    startBattle(battle.level, battle.difficulty);
    ASSERT_NE(game(), nullptr);
    PopGuideLayer* layer = guide();
    // Comparing two booleans checks presence and absence with one line: for {1, 1} the layer must
    // exist, for {1, 2} it must be null.
    EXPECT_EQ(layer != nullptr, battle.tutorial);
    // Without the tutorial the start marker waits for the first wave; with it, page 5 shows it.
    EXPECT_EQ(mapLayer()->getStartMarker()->isVisible(), !battle.tutorial);
    // The cases without a tutorial have a null layer here, and that is their expected result, so
    // this is a branch and not an assertion.
    if (layer) {
        EXPECT_EQ(layer->getZOrder(), GameBLL::kGuideZOrder);
        EXPECT_EQ(layer->getPage(), 1);
    }
}

// Level and difficulty are varied one at a time from {1, 1}, so a rule that looked at just one of
// them would fail a case: {1, 2} and {1, 3} keep the level, {2, 1} and {12, 1} keep the
// difficulty.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialTrigger,
                         ::testing::Values(Battle{1, 1, true}, Battle{1, 2, false},
                                           Battle{1, 3, false}, Battle{2, 1, false},
                                           Battle{12, 1, false}),
                         [](const ::testing::TestParamInfo<Battle>& info) {
                             // Test names have to be unique and made of letters and digits, hence
                             // no separator: {12, 1} becomes Level12Difficulty1.
                             return "Level" + std::to_string(info.param.level) + "Difficulty" +
                                    std::to_string(info.param.difficulty);
                         });

TEST_F(TutorialTest, ReplayingLevelOneOnEasyShowsItAgain) {
    PopGuideLayer* first = startTutorial();
    ASSERT_NE(first, nullptr);
    // Moving on to page 2 first makes the final check meaningful: page 1 after the replay can then
    // come from a fresh tutorial and not from the old layer left in place.
    touchPauseButton();
    ASSERT_EQ(first->getPage(), 2);
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay);
    // The replay is given a frame to take effect. From the event on, the test looks the layer up
    // again and leaves the old pointer alone, since the old battle may be gone.
    stepFrames(1);
    PopGuideLayer* again = guide();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPage(), 1);
}

// ---------------------------------------------------------------- the explanation pages

struct ExplanationPage {
    // What one page must show. The three points are compared with getPosition, so they are in the
    // layer's coordinates; on these pages the underline stands 36 points below the window's
    // position, as in 603 - 567.
    int page;
    const char* window;
    Point windowAt;
    const char* tip;
    Point tipAt;
    Point lineAt;
};

// One layer is carried through the whole table, and the touch at the end of each round turns it to
// the next row's page, so the rows must stay in page order.
TEST_F(TutorialTest, ExplanationPagesDrawTheirUnderlineThenShowTheirTip) {
    const ExplanationPage pages[] = {
        {1,
         "data/teach/window_life.png",
         {128, 603},
         "data/teach/tip1.png",
         {520, 440},
         {128, 567}},
        {2,
         "data/teach/window_money.png",
         {130, 555},
         "data/teach/tip2.png",
         {520, 420},
         {130, 519}},
        {3,
         "data/teach/window_wave.png",
         {218, 603},
         "data/teach/tip3.png",
         {540, 450},
         {218, 567}},
    };
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    for (const ExplanationPage& page : pages) {
        SCOPED_TRACE("page " + std::to_string(page.page));
        ASSERT_EQ(layer->getPage(), page.page);
        platform::Sprite* window = layer->getWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTexture(), picture(page.window));
        EXPECT_EQ(window->getPosition(), page.windowAt);
        EXPECT_EQ(window->getParent(), layer);
        // The window picture has two jobs: it is drawn as a child of the layer and it is the
        // clip's stencil. With the clip inverted, the darkness is drawn where the stencil is not,
        // which leaves a hole in the window's shape.
        EXPECT_EQ(layer->getClip()->getStencil(), window);
        EXPECT_TRUE(layer->getClip()->isInverted());
        EXPECT_TRUE(layer->getOverlay()->isVisible());
        EXPECT_GT(window->numberOfRunningActions(), 0u); // the pulse

        platform::Sprite* tip = layer->getTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getTexture(), picture(page.tip));
        EXPECT_EQ(tip->getPosition(), page.tipAt);
        EXPECT_FALSE(tip->isVisible());

        platform::ProgressTimer* line = layer->getLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getPosition(), page.lineAt);
        // Midpoint (0, 0) with change rate (1, 0) makes the bar grow sideways from its left edge
        // at full height.
        EXPECT_EQ(line->getMidpoint(), Point(0, 0));
        EXPECT_EQ(line->getBarChangeRate(), Point(1, 0));
        // Taken anew on each page because the earlier pages' sounds stay in the recording.
        int lasers = effectsPlayed(audio(), kLaser);
        // Page 1 may have run a frame already, the frame that put the battle on stage.
        stepSeconds(0.45);
        // The samples fall at 0.45, 1.0 and 1.55 seconds and must read 0, 50 and 100 percent. That
        // fits a line that waits half a second and then draws for one second; the 0.05 second
        // margins and the 2 percent tolerance absorb a stray frame.
        EXPECT_NEAR(line->getPercentage(), 0, 0.01);
        stepSeconds(0.55);
        EXPECT_NEAR(line->getPercentage(), 50, 2);
        EXPECT_FALSE(tip->isVisible());
        stepSeconds(0.55);
        EXPECT_FLOAT_EQ(line->getPercentage(), 100);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_GT(tip->numberOfRunningActions(), 0u);
        // Exactly one more play: neither a page without its sound nor one that repeats it passes.
        EXPECT_EQ(effectsPlayed(audio(), kLaser), lasers + 1);
        touchPauseButton();
    }
    EXPECT_EQ(layer->getPage(), PopGuideLayer::kTowerPage);
}

// Where a node is drawn on the screen: its content rectangle through its whole transform.
platform::Rect screenBox(const platform::Node* node) {
    // Two opposite corners are enough while the node is upright, flipped or turned by a quarter,
    // and min and abs put swapped corners in order. At other angles the box would be wrong: a 100
    // by 100 node turned by 45 degrees would come out with no width or no height.
    Point low = node->convertToWorldSpace(Point(0, 0));
    Point high = node->convertToWorldSpace(
        Point(node->getContentSize().width, node->getContentSize().height));
    return platform::Rect(std::min(low.x, high.x), std::min(low.y, high.y),
                          std::abs(high.x - low.x), std::abs(high.y - low.y));
}

// Where a tower is drawn on the screen: its seat and its body together.
platform::Rect towerBox(const MyEntity* tower) {
    platform::Rect box = screenBox(tower->getSeatSprite());
    const platform::Armature* body = tower->getBodyArmature();
    // The armature's bounding box is already in its parent's coordinates, so its corners are
    // converted through the parent. Converting them through the armature itself would apply its
    // transform twice.
    platform::Rect local = body->getBoundingBox();
    Point low = body->getParent()->convertToWorldSpace(Point(local.getMinX(), local.getMinY()));
    Point high = body->getParent()->convertToWorldSpace(Point(local.getMaxX(), local.getMaxY()));
    // From here on the result is the smallest rectangle around both boxes: the lower left corner
    // is the smaller of each pair, and the size is measured from it to the larger far edges.
    float left = std::min(box.getMinX(), low.x);
    float bottom = std::min(box.getMinY(), low.y);
    return platform::Rect(left, bottom, std::max(box.getMaxX(), high.x) - left,
                          std::max(box.getMaxY(), high.y) - bottom);
}

// Every page's tip stays off the HUD's buttons and off the counters' board, and after the
// hands-on page off the tower just built; each underline stands just under the window it
// marks, clear of the buttons too.
TEST_F(TutorialTest, EveryPagesMarksStayOnTheirWindowAndOffTheButtons) {
    PopGuideLayer* layer = startTutorial();
    ASSERT_NE(layer, nullptr);
    // The boxes are measured once, before the first page is checked, and are copies: a control
    // that moved later would still be checked at its old place.
    std::vector<std::pair<std::string, platform::Rect>> covered = {
        {"speed button", screenBox(hud()->getSpeedButton())},
        {"pause button", screenBox(hud()->getPauseButton())},
        {"start button", screenBox(hud()->getStartButton())},
        {"counters board", screenBox(hud()->getLifeIcon()->getParent())},
    };
    for (const auto& tool : hud()->getToolMenu()->getChildren()) {
        covered.emplace_back("tool " + std::to_string(tool->getTag()), screenBox(tool.get()));
    }
    // The lambda holds the list by reference, so an entry added between calls counts from the next
    // call on. A failing ASSERT inside it leaves the lambda, not the test.
    auto checkPage = [&](int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_EQ(layer->getPage(), page);
        platform::Rect tip = screenBox(layer->getTip());
        for (const auto& [name, box] : covered) {
            EXPECT_FALSE(tip.intersectsRect(box)) << "the tip covers the " << name;
        }
        platform::ProgressTimer* line = layer->getLine();
        // These two pages have no underline, so once the tip has been checked there is nothing
        // more to measure.
        if (page == PopGuideLayer::kTowerPage || page == PopGuideLayer::kWarPage) {
            EXPECT_EQ(line, nullptr);
            return;
        }
        ASSERT_NE(line, nullptr);
        ASSERT_NE(layer->getWindow(), nullptr);
        layer->getWindow()->stopAllActions(); // measured at its own size, not mid-pulse
        layer->getWindow()->setScale(1);
        platform::Rect window = screenBox(layer->getWindow());
        platform::Rect mark = screenBox(line);
        // The underline may reach 10 points past the window on the left and 20 on the right. Its
        // top must lie between 12 points below and 2 above the window's lower edge: for an edge at
        // 500, from 488 to 502.
        EXPECT_GE(mark.getMinX(), window.getMinX() - 10);
        EXPECT_LE(mark.getMaxX(), window.getMaxX() + 20);
        EXPECT_LE(mark.getMaxY(), window.getMinY() + 2) << "under the window";
        EXPECT_GE(mark.getMaxY(), window.getMinY() - 12) << "right under it";
        for (const auto& [name, box] : covered) {
            if (name != "counters board") { // the first lines underline counters on it
                EXPECT_FALSE(mark.intersectsRect(box)) << "the underline crosses the " << name;
            }
        }
    };
    for (int page = 1; page <= 3; ++page) {
        checkPage(page);
        touchPauseButton();
    }
    checkPage(PopGuideLayer::kTowerPage);
    // A plain touch does not turn the tower page; it is left by building and upgrading.
    buildAndUpgradeTower();
    ASSERT_EQ(game()->getmys()->count(), 1u);
    // The tower exists from this point, so its box is checked against the tips and underlines of
    // the enemy and war pages and not against the earlier ones.
    covered.emplace_back("tower just built", towerBox(game()->getmys()->objectAs<MyEntity>(0)));
    checkPage(PopGuideLayer::kEnemyPage);
    touchPauseButton();
    checkPage(PopGuideLayer::kWarPage);
}

TEST_F(TutorialTest, ATouchDuringTheUnderlineSkipsToTheNextPage) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    // Inside the drawing time: the line has started but is not full, so its tip and sound are
    // still to come when the touch arrives.
    stepSeconds(0.8);
    // The reference keeps the line alive after the page drops it. With a plain pointer the checks
    // on its parent and its actions could read a deleted node.
    platform::RefPtr<platform::ProgressTimer> firstLine = layer->getLine();
    touchPauseButton();
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_EQ(firstLine->getParent(), nullptr);
    EXPECT_EQ(firstLine->numberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getLine()->getPosition(), Point(130, 519));
    EXPECT_EQ(layer->getWindow()->getTexture(), picture("data/teach/window_money.png"));
    // Long enough for both underlines to have ended had the first gone on, in which case the count
    // below would be 2.
    stepSeconds(1.6); // only page 2's underline finishes
    EXPECT_EQ(effectsPlayed(audio(), kLaser), 1);
}

// While it is present nothing beneath it can be touched: the HUD's buttons, the map's taps,
// the pan of the map. Each touch only turns the page.
TEST_F(TutorialTest, TouchesNeverReachTheBattleBeneath) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    // Noted before any touch, so the drag further down can be shown to have left the map where it
    // was.
    Point mapAt = map()->getPosition();

    // The touch lands right on the start button. The page turns, yet the button stays visible and
    // no enemy appears, so the button did not get it.
    tap(screenCentreOf(hud()->getStartButton()));
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_TRUE(hud()->getStartButton()->isVisible());
    EXPECT_TRUE(game()->getenemys()->empty());

    touchPauseButton();
    EXPECT_EQ(layer->getPage(), 3);
    EXPECT_EQ(hud()->getChildByTag(GameUILayer::kPauseTag), nullptr);

    // A press, a move of 200 points sideways and 100 down, and a release count as one touch: the
    // page goes from 3 to 4, no further.
    press(Point(600, 300));
    moveTo(Point(400, 200));
    release(Point(400, 200));
    EXPECT_EQ(layer->getPage(), 4);
    EXPECT_EQ(map()->getPosition(), mapAt);
    EXPECT_EQ(popup(), nullptr);
}

// ---------------------------------------------------------------- the hands-on page

TEST_F(TutorialTest, TowerPageHasNoWindowOnlyItsTipAndASquareOverTheTile) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    ASSERT_EQ(layer->getPage(), PopGuideLayer::kTowerPage);
    EXPECT_EQ(layer->getWindow(), nullptr);
    EXPECT_EQ(layer->getLine(), nullptr);
    ASSERT_NE(layer->getTip(), nullptr);
    EXPECT_EQ(layer->getTip()->getTexture(), picture("data/teach/tip4.png"));
    EXPECT_EQ(layer->getTip()->getPosition(), Point(700, 400));
    EXPECT_TRUE(layer->getTip()->isVisible());
    // The tower page is entered at step 2, the step that waits for the tap on the tile.
    EXPECT_EQ(layer->getStep(), 2);

    // On this page the hole comes from a separate node and not from a window picture; the same
    // node is moved between the tile and the popup button as the steps advance.
    platform::Node* square = layer->getClip()->getStencil();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getPosition(), kTile);
    EXPECT_TRUE(layer->getClip()->isInverted());
    platform::Sprite* arrow = layer->getArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), layer);
    EXPECT_TRUE(arrow->isFlipY());
    EXPECT_EQ(arrow->getTexture(), picture("data/teach/jiantou.png"));
    EXPECT_EQ(arrow->getPosition(), kTile + Point(0, 40));
    // The arrow swings with a period of one second: 50 points up in the first half, from 40 to 90
    // above the tile, and back in the second.
    stepSeconds(0.5);
    expectAt(arrow->getPosition(), kTile + Point(0, 90));
    stepSeconds(0.5);
    expectAt(arrow->getPosition(), kTile + Point(0, 40));
}

// The darkness covers the screen except the square over the building tile.
TEST_F(TutorialTest, TheSquareIsCutOutOfTheDarkness) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(target, nullptr);
    // The director now draws into a target that this test owns. It has to get the usual renderer
    // back before the test ends, because the target is destroyed then.
    platform::Director::getInstance()->setRenderer(target.get());
    auto pixels = [&] {
        // A frame has to be drawn first, otherwise the pixels would still show the state before
        // the last change of visibility. The pixel row counts from the top, so 640 - 190 is 190
        // points above the bottom.
        stepFrames(1);
        // Inside the square, and outside it on the map below the tile (clear of the arrow).
        return std::pair(target->pixelAt(460, 640 - 190), target->pixelAt(460, 640 - 120));
    };
    // With the arrow and the tip hidden in both samples, the overlay is the one thing the test
    // switches between them.
    layer->getArrow()->setVisible(false);
    layer->getTip()->setVisible(false);
    auto [insideDark, outsideDark] = pixels();
    layer->getOverlay()->setVisible(false);
    auto [insideClear, outsideClear] = pixels();
    platform::Director::getInstance()->setRenderer(&renderer());

    // Inside the square the overlay must change nothing, so the channels are equal. Outside, the
    // sum of the channels must drop by more than 60: a clear sum of 300 needs a dark one below
    // 240.
    EXPECT_EQ(insideDark.r, insideClear.r);
    EXPECT_EQ(insideDark.g, insideClear.g);
    EXPECT_EQ(insideDark.b, insideClear.b);
    EXPECT_LT(outsideDark.r + outsideDark.g + outsideDark.b,
              outsideClear.r + outsideClear.g + outsideClear.b - 60);
}

// Each step acts on a touch within 30 points of the square only.
TEST_F(TutorialTest, TowerStepsActOnlyOnTouchesNearTheSquare) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    // The distance is measured straight, not per axis: (22, 22) is out of reach although both
    // parts are below 30. The touch that acts comes last because it opens the popup and moves on
    // to step 3, after which the tile is no longer the target.
    const struct {
        Point offset;
        bool acts;
    } touches[] = {
        {{31, 0}, false},   {{0, -30.5f}, false}, {{22, 22}, false}, // 31.1 away
        {{-60, 40}, false}, {{21, 21}, true},                        // 29.7 away
    };
    for (const auto& touch : touches) {
        SCOPED_TRACE(std::to_string(touch.offset.x) + "," + std::to_string(touch.offset.y));
        tap(kTile + touch.offset);
        EXPECT_EQ(layer->getStep(), touch.acts ? 3 : 2);
        EXPECT_EQ(popup() != nullptr, touch.acts);
    }
    EXPECT_EQ(layer->getPage(), PopGuideLayer::kTowerPage);
}

TEST_F(TutorialTest, TowerPageBuildsAndUpgradesThroughTheRealPopups) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    platform::Sprite* arrow = layer->getArrow();
    platform::Node* square = layer->getClip()->getStencil();
    // The later price checks are differences from this amount, so they do not depend on what the
    // level starts with.
    const int money = mapLayer()->getCurrMoney();

    // Step 2: the tap on the tile goes to the HUD, which opens the build popup.
    tap(kTile + Point(10, -10));
    EXPECT_TRUE(capturedLog().contains("[448.000000,192.000000]"));
    auto* builder = dynamic_cast<PopBuilderLayer*>(popup());
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(layer->getStep(), 3);
    EXPECT_FALSE(layer->isAccepting());
    EXPECT_FALSE(layer->getTip()->isVisible());
    EXPECT_FALSE(layer->getOverlay()->isVisible());
    // The popup's first button stands where the tutorial points next.
    stepSeconds(0.2);
    // The tutorial points at a fixed place and accepts touches around it, while the tower is built
    // by the popup's own button. The two must lie within reach of each other or a tap on kButton
    // would miss the button.
    EXPECT_LT(builder->getTowerButton(1)->convertToWorldSpaceAR(Point()).distance(kButton),
              PopGuideLayer::kReach);

    // Touches while the arrow travels are swallowed and do nothing.
    tap(kButton);
    // One tap on the coming target and one on the old one: the step, the popup and the empty tower
    // list must all stay as they were.
    tap(kTile);
    EXPECT_EQ(layer->getStep(), 3);
    EXPECT_EQ(popup(), builder);
    EXPECT_TRUE(game()->getmys()->empty());
    EXPECT_FALSE(layer->isAccepting());
    // Together with the 0.2 seconds above this makes 1.3 seconds since the tap, the same time that
    // is allowed for the arrow's second trip in step 4.
    stepSeconds(1.1); // the arrow has arrived
    EXPECT_TRUE(layer->isAccepting());
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    expectAt(arrow->getPosition(), Point(550, 340));
    EXPECT_TRUE(layer->getOverlay()->isVisible());
    EXPECT_EQ(square->getPosition(), kButton);

    // Step 3: the first tower kind is built and paid for.
    tap(kButton);
    EXPECT_EQ(popup(), nullptr);
    ASSERT_EQ(game()->getmys()->count(), 1u);
    auto* tower = game()->getmys()->objectAs<MyEntity>(0);
    EXPECT_EQ(tower->getMyType(), 1);
    // The square stood centred on the building plate the tower now stands on.
    expectAt(map()->convertToWorldSpace(tower->getPosition()), kTile);
    EXPECT_EQ(mapLayer()->getCurrMoney(), money - 100);
    EXPECT_EQ(layer->getStep(), 4);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(layer->getOverlay()->isVisible());
    // Just short of the three seconds. Taps on both places are still ignored, so neither an
    // upgrade popup nor a build popup can open early.
    stepSeconds(2.9);
    tap(kButton);
    tap(kTile);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(layer->isAccepting());
    stepSeconds(0.1); // three seconds after the build
    EXPECT_TRUE(layer->isAccepting());
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), kTile + Point(100, 0));
    EXPECT_EQ(square->getPosition(), kTile);
    EXPECT_TRUE(layer->getOverlay()->isVisible());

    // Step 4: the tap on the tower opens the upgrade popup.
    tap(kTile);
    auto* upgrade = dynamic_cast<PopUpLayer*>(popup());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->getEntity(), tower);
    EXPECT_EQ(layer->getStep(), 5);
    EXPECT_FALSE(layer->getOverlay()->isVisible());
    EXPECT_FALSE(layer->isAccepting());
    stepSeconds(1.3);
    EXPECT_TRUE(layer->isAccepting());
    expectAt(arrow->getPosition(), Point(550, 340));
    EXPECT_EQ(square->getPosition(), kButton);

    // Step 5: upgrade, then three seconds to watch it, then page 5.
    int upPrice = tower->getUpPrice();
    tap(kButton);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(tower->getCurrLevel(), 2);
    EXPECT_EQ(mapLayer()->getCurrMoney(), money - 100 - upPrice);
    EXPECT_EQ(layer->getStep(), 6);
    EXPECT_FALSE(arrow->isVisible());
    // The two waits enclose the three seconds: the tower page is still there at 2.9 and the enemy
    // page has come by 3.1.
    stepSeconds(2.9);
    EXPECT_EQ(layer->getPage(), PopGuideLayer::kTowerPage);
    stepSeconds(0.2);
    EXPECT_EQ(layer->getPage(), PopGuideLayer::kEnemyPage);
}

// ---------------------------------------------------------------- the last two pages

TEST_F(TutorialTest, EnemyPageShowsTheStartMarkerAndUnderlinesIt) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    // Hidden from the start of the tutorial; the enemy page is the one that reveals it, as the
    // check after the upgrade shows.
    EXPECT_FALSE(mapLayer()->getStartMarker()->isVisible());
    advanceToTowerPage();
    buildAndUpgradeTower();
    ASSERT_EQ(layer->getPage(), PopGuideLayer::kEnemyPage);
    EXPECT_TRUE(mapLayer()->getStartMarker()->isVisible());
    EXPECT_TRUE(layer->getOverlay()->isVisible());
    ASSERT_NE(layer->getWindow(), nullptr);
    EXPECT_EQ(layer->getWindow()->getTexture(), picture("data/teach/window_enemy.png"));
    EXPECT_EQ(layer->getWindow()->getPosition(), Point(64, 320));
    EXPECT_EQ(layer->getClip()->getStencil(), layer->getWindow());
    ASSERT_NE(layer->getLine(), nullptr);
    // This underline stands 84 points below the window's position (320 - 236), not 36 as on the
    // first three pages, and its picture is flipped.
    EXPECT_EQ(layer->getLine()->getPosition(), Point(64, 236));
    EXPECT_TRUE(layer->getLine()->getSprite()->isFlipY());
    EXPECT_FALSE(layer->getTip()->isVisible());
    // The same timing as on the explanation pages: by 1.55 seconds the line is full and the tip is
    // out.
    stepSeconds(1.55);
    EXPECT_TRUE(layer->getTip()->isVisible());
    EXPECT_EQ(layer->getTip()->getTexture(), picture("data/teach/tip5.png"));
    touchPauseButton();
    EXPECT_EQ(layer->getPage(), PopGuideLayer::kWarPage);
}

TEST_F(TutorialTest, OnlyATouchOnTheStartWindowStartsTheWarAndEndsTheTutorial) {
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    buildAndUpgradeTower();
    touchPauseButton();
    ASSERT_EQ(layer->getPage(), PopGuideLayer::kWarPage);

    platform::Sprite* window = layer->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTexture(), picture("data/teach/window_start.png"));
    EXPECT_EQ(layer->getClip()->getStencil(), window);
    EXPECT_TRUE(layer->getOverlay()->isVisible());
    EXPECT_TRUE(layer->getTip()->isVisible());
    EXPECT_EQ(layer->getTip()->getTexture(), picture("data/teach/tip6.png"));
    platform::Sprite* arrow = layer->getArrow();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), Point(90, 170));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 0);
    // The window stands over the HUD's wave-start button.
    Point start = hud()->getStartButton()->convertToWorldSpaceAR(Point());
    // An assertion because the rest depends on it: the tap is aimed at the window, but the wave is
    // started by the HUD button beneath, so the two must be close together.
    ASSERT_LT(start.distance(window->getPosition()), PopGuideLayer::kReach);

    // One touch 31 points to the side of (77, 70), one in the middle of the screen and one on the
    // pause button. Unlike on the pages before, none of them may move the tutorial on.
    for (Point away :
         {Point(77 + 31, 70), Point(480, 320), screenCentreOf(hud()->getPauseButton())}) {
        tap(away);
    }
    EXPECT_EQ(guide(), layer);
    EXPECT_TRUE(game()->getenemys()->empty());
    EXPECT_TRUE(hud()->getStartButton()->isVisible());

    // A touch 29 points off the centre is still within reach. One frame later the layer is gone,
    // the start button is hidden and enemies are on the field.
    tap(window->getPosition() + Point(0, -29));
    stepFrames(1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(hud()->getStartButton()->isVisible());
    EXPECT_FALSE(game()->getenemys()->empty());
    EXPECT_EQ(effectsPlayed(audio(), "data/geffect/19.wav"), 1);

    // The battle is now played as usual: the pause button answers.
    touchPauseButton();
    EXPECT_NE(hud()->getChildByTag(GameUILayer::kPauseTag), nullptr);
}

// ---------------------------------------------------------------- pages made by the content

class TutorialPagesTest : public TutorialTest {
protected:
    // The base fixture runs first because it may skip the test. A skip leaves just the function it
    // happens in, so it has to be asked for here before going on.
    void SetUp() override {
        TutorialTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Records are looked up in the temporary folder, so a test has to call writePage before it
        // adds the tutorial.
        platform::FileUtils::shared().setSearchPaths({pages_.folder()});
    }
    // Page `page` as the content writes it, with its own window picture.
    void writePage(int page, const std::string& window,
                   const std::string& linePlace = "{128,567}") {
        // A second call for the same page replaces the first record. The window and the line place
        // go into the XML as they are, so they must not contain characters such as & or <; an
        // empty argument gives an empty string element.
        pages_.write("data/modelData/Teach" + std::to_string(page) + ".plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                     "<key>TipFile</key><string>data/teach/tip1.png</string>\n"
                     "<key>TeachID</key><string>1</string>\n"
                     "<key>TipPos</key><string>{470,470}</string>\n"
                     "<key>ArrowDirection</key><string>0</string>\n"
                     "<key>ArrowFile</key><string>data/teach/jiantou.png</string>\n"
                     "<key>WindowPos</key><string>{128,603}</string>\n"
                     "<key>Name</key><string>page</string>\n"
                     "<key>WindowsFile</key><string>" +
                         window +
                         "</string>\n"
                         "<key>ArrowPos</key><string>" +
                         linePlace +
                         "</string>\n"
                         "<key>TeachDes</key><string>page</string>\n"
                         "</dict>\n</plist>\n");
    }

private:
    // Belongs to the fixture, and each test gets a new fixture, so records do not leak from one
    // test into the next.
    testing_support::TempDir pages_;
};

// An empty "WindowsFile" shows only the tip: nothing is cut out of the darkness, and the page
// still turns.
TEST_F(TutorialPagesTest, AnEmptyWindowShowsOnlyTheTip) {
    writePage(1, "");
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWindow(), nullptr);
    // With no window there is no stencil either, so the darkness stays whole while the overlay is
    // shown.
    EXPECT_EQ(layer->getClip()->getStencil(), nullptr);
    EXPECT_TRUE(layer->getOverlay()->isVisible());
    stepSeconds(1.55);
    EXPECT_TRUE(layer->getTip()->isVisible());
    EXPECT_EQ(layer->getTip()->getTexture(), picture("data/teach/tip1.png"));
    // An empty name is a valid choice and must log no assertion, in contrast to a name whose
    // picture cannot be found.
    EXPECT_TRUE(capturedLog().assertions().empty());
    touchPauseButton();
    EXPECT_EQ(layer->getPage(), 2);
    // Page 2 brings its own window again, so the missing stencil of page 1 must not carry over.
    EXPECT_EQ(layer->getClip()->getStencil(), layer->getWindow());
}

// The page's "ArrowPos" places its underline; a page whose record leaves it empty keeps the
// underline's built-in place.
TEST_F(TutorialPagesTest, TheUnderlineStandsWhereThePageSaysOrAtItsOwnPlace) {
    const struct {
        const char* linePlace;
        Point expected;
    } cases[] = {{"{200,480}", {200, 480}}, {"", {330, 560}}};
    // The first case gives a place and gets it, {200,480}; the second leaves it empty and gets the
    // built-in {330, 560}.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.linePlace);
        writePage(1, "data/teach/window_life.png", entry.linePlace);
        PopGuideLayer* layer = addTutorial();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getLine(), nullptr);
        EXPECT_EQ(layer->getLine()->getPosition(), entry.expected);
        // Removes the layer so that the next case starts from a battle without a tutorial and
        // reads the rewritten record.
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(TutorialPagesTest, AMissingWindowPictureIsReportedAndThePageGoesOn) {
    writePage(1, "data/teach/no_such_window.png");
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    // The whole list is compared, so the one missing picture must raise this assertion once and no
    // other.
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"window not NULL"});
    bool reported = false;
    for (const std::string& line : capturedLog().errorLines()) {
        // One matching error line is enough, wherever it stands among the others; the function and
        // line are matched as literal text.
        reported |=
            line.find("Classes/PopGuideLayer function:showTeachPage line:132") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    // The tip still comes on time and a touch still turns the page, so the missing picture costs
    // the page its window and nothing else checked here.
    stepSeconds(1.55);
    EXPECT_TRUE(layer->getTip()->isVisible());
    touchPauseButton();
    EXPECT_EQ(layer->getPage(), 2);
}

// A last page without its window still lets the player start the battle, from the start
// button itself.
TEST_F(TutorialPagesTest, ALastPageWithoutAWindowStillStartsTheWarFromTheStartButton) {
    // Page 6 is the war page. Its record is written before the tutorial is added, although the
    // page is reached much later.
    writePage(6, "");
    PopGuideLayer* layer = addTutorial();
    ASSERT_NE(layer, nullptr);
    advanceToTowerPage();
    buildAndUpgradeTower();
    touchPauseButton();
    ASSERT_EQ(layer->getPage(), PopGuideLayer::kWarPage);
    EXPECT_EQ(layer->getWindow(), nullptr);
    // A touch far from the start button must still be refused: without a window the page does not
    // start the war from just anywhere.
    tap(Point(480, 320));
    EXPECT_EQ(guide(), layer);
    // With no window to aim at, the button's own centre is the target, and the touch must both end
    // the tutorial and bring out the enemies.
    tap(screenCentreOf(hud()->getStartButton()));
    stepFrames(1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(game()->getenemys()->empty());
}

} // namespace
} // namespace tutorial_test
