/*
 * Drives menus with simulated touches and checks who receives them, when an item counts as pressed
 * and when its callback runs. A layer beneath the menu claims whatever the menu lets through, so
 * its counter shows whether a touch was swallowed. The activated items are collected in senders,
 * in order. Further tests cover toggles, picture items and the layout helpers, which place items
 * around the menu's origin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "harness/DirectorFixture.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"

namespace {

using namespace platform;

// A swallowing single-touch layer that claims every touch, standing for the screen beneath.
class ClaimingLayer : public Layer {
public:
    static ClaimingLayer* create(int priority) {
        auto* layer = new ClaimingLayer();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch; the counter rises once for each touch that gets this far.
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTouchTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene = runEmptyScene();
        // The layer has the menu's own priority, so the number alone can't settle who is asked
        // first. It joins the scene before the menu's branch and therefore lies under it.
        beneath = ClaimingLayer::create(Menu::kTouchPriority);
        scene->addChild(beneath);
        item = MenuItem::create([this](Ref* sender) { senders.push_back(sender); });
        item->setContentSize(Size(100, 50));
        item->setPosition(Point(200, 200)); // spans 150..250 x 175..225
        // A plain node between scene and menu, so that tests can hide or remove an ancestor of the
        // menu rather than the menu itself.
        holder = Node::create();
        menu = Menu::create({item});
        holder->addChild(menu);
        scene->addChild(holder);
    }

    Scene* scene = nullptr;
    ClaimingLayer* beneath = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    std::vector<Ref*> senders;
};

TEST_F(MenuTouchTest, ATapOnAnItemActivatesItAndNothingBeneathSeesIt) {
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    // Near the item's upper right corner, which is at (250, 225), to check the extent and not just
    // the centre.
    tap({240, 220});
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
    EXPECT_EQ(beneath->began, 0);
    EXPECT_FALSE(item->isSelected());

    tap({260, 200}); // just off the item: the menu does not claim it
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_EQ(beneath->began, 1);
}

TEST_F(MenuTouchTest, TouchesAreRefusedUnlessItemMenuAndAncestorsAreShownAndEnabled) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> restore;
    };
    // Each spoil has a restore that undoes exactly that change, so the cases don't affect one
    // another.
    const Case cases[] = {
        {"hidden item", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"disabled item", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"hidden menu", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"hidden ancestor", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
        {"disabled menu", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer's counter runs on across the cases, so each one compares with its own starting
        // value.
        int beneathBefore = beneath->began;
        c.spoil();
        tap({200, 200});
        EXPECT_TRUE(senders.empty());
        EXPECT_EQ(beneath->began, beneathBefore + 1); // not claimed, so it went on
        c.restore();
        // The tap after restoring proves that the refusal came from the spoiled state. The senders
        // are then cleared, because the next case expects none.
        tap({200, 200});
        EXPECT_EQ(senders.size(), 1u);
        senders.clear();
    }
}

TEST_F(MenuTouchTest, AnItemIsActivatedOnlyWhenTheFingerIsLiftedOnIt) {
    press({200, 200});
    EXPECT_TRUE(item->isSelected());
    // Leaving the item deselects it but doesn't give the touch up.
    moveTo({400, 400});
    EXPECT_FALSE(item->isSelected());
    release({400, 400});
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(beneath->began, 0); // the menu kept the touch to the end

    press({200, 200});
    moveTo({400, 400});
    // Coming back onto the item selects it again, so the release counts as an activation.
    moveTo({210, 190});
    EXPECT_TRUE(item->isSelected());
    release({210, 190});
    EXPECT_EQ(senders.size(), 1u);

    press({200, 200});
    // The release position is checked by itself. If the last move alone decided, this would
    // activate the item.
    release({600, 600}); // lifted elsewhere without a move in between
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_FALSE(item->isSelected());

    press({200, 200});
    // A cancelled touch clears the selection but runs no callback, even though the finger is on
    // the item.
    cancel({200, 200});
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_FALSE(item->isSelected());
}

// A press held long enough on one item is a long press: it is told at once, and its release
// activates nothing. A shorter press, or one that moves the slop on either axis first (a
// drag), is what it always was.
TEST_F(MenuTouchTest, APressHeldLongEnoughIsALongPressAndItsReleaseActivatesNothing) {
    std::vector<MenuItem*> held;
    // Half a second of holding, with a slop of 20 points.
    menu->setLongPress(0.5f, 20, [&](MenuItem* pressed) { held.push_back(pressed); });

    press({200, 200});
    stepSeconds(0.45);
    EXPECT_TRUE(held.empty());
    release({200, 200});
    EXPECT_EQ(senders.size(), 1u) << "a short press is a tap";

    press({200, 200});
    stepSeconds(0.55);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0], item);
    // The state lasts as long as the finger stays down, which is what lets the release know to do
    // nothing. Holding on for another second doesn't report the press again.
    EXPECT_TRUE(menu->isLongPressed());
    stepSeconds(1);
    EXPECT_EQ(held.size(), 1u) << "told once";
    release({200, 200});
    EXPECT_EQ(senders.size(), 1u) << "its release activates nothing";
    EXPECT_FALSE(item->isSelected());

    // A move of exactly 20 on one axis already counts as a drag, in either direction. All three
    // points still lie on the item, so each release activates it: 1 + 3 = 4 senders.
    for (Point moved : {Point(220, 200), Point(200, 220), Point(180, 180)}) {
        press({200, 200});
        moveTo(moved);
        stepSeconds(1);
        release(moved);
    }
    EXPECT_EQ(held.size(), 1u) << "a drag is no long press";
    EXPECT_EQ(senders.size(), 4u) << "released on the item, it is activated as before";

    press({200, 200});
    // 19 points on each axis is about 27 in a straight line, so this also shows that the slop is
    // measured per axis and not as a distance.
    moveTo({219, 181}); // inside the slop on both axes
    stepSeconds(0.55);
    release({219, 181});
    EXPECT_EQ(held.size(), 2u);
    EXPECT_EQ(senders.size(), 4u);
}

TEST_F(MenuTouchTest, TheTouchAreaFollowsTheItemsScale) {
    item->setScale(2); // spans 100..300 x 150..250
    // Outside the unscaled item, which ends at (250, 225), so the tap works only if the scale is
    // taken into account.
    tap({290, 240});
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTouchTest, ACallbackMayTakeTheMenuOffTheStage) {
    // The branch with the menu and the item is removed from inside the item's own callback, while
    // the menu is still handling the release.
    item->setCallback([this](Ref*) { holder->removeFromParent(); });
    tap({200, 200});
    EXPECT_EQ(holder->getParent(), nullptr);
    tap({200, 200}); // the menu is gone: the layer beneath gets it
    // One, not two: the first tap was still swallowed by the menu, although the menu left the
    // stage during it.
    EXPECT_EQ(beneath->began, 1);
}

TEST_F(MenuTouchTest, TheToggleSwitchesBeforeItsCallbackRuns) {
    std::vector<unsigned> seen;
    MenuItem* on = MenuItem::create();
    on->setContentSize(Size(60, 60));
    MenuItem* off = MenuItem::create();
    off->setContentSize(Size(40, 40));
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&seen](Ref* sender) {
            // The sender is the toggle itself, not the item shown in it, so the callback can ask
            // it for the new index.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {on, off});
    toggle->setPosition(Point(600, 300));
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    menu->addChild(toggle);

    tap({600, 300});
    tap({600, 300});
    // The index starts at 0, so a first entry of 1 shows that the switch came before the callback.
    // The second tap wraps round to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->setSelectedIndex(1); // as screens set the saved state: no callback
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(toggle->selectedItem(), off);
    // The chosen item alone is attached as a child. The toggle takes over its size and centres it:
    // half of 40 x 40 is (20, 20).
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 40));
    EXPECT_EQ(off->getPosition(), Point(20, 20));
}

TEST_F(MenuTouchTest, APictureItemShowsItsSelectedPictureWhilePressed) {
    std::string normal = saveFolder().file("normal.png");
    std::string selected = saveFolder().file("selected.png");
    ASSERT_TRUE(
        drawing_test::writePng(normal, 80, 40, [](int, int) { return drawing_test::kRed; }));
    ASSERT_TRUE(
        drawing_test::writePng(selected, 80, 40, [](int, int) { return drawing_test::kBlue; }));
    MenuItemImage* button =
        MenuItemImage::create(normal, selected, [this](Ref* s) { senders.push_back(s); });
    button->setPosition(Point(500, 500));
    menu->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());

    // The button is centred on (500, 500) and 80 x 40, so it spans 460..540 by 480..520 and the
    // press is inside.
    press({530, 510});
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    release({530, 510});
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_EQ(senders.size(), 1u);

    // Selected from a callback (the chosen difficulty, the chosen tab) stays selected.
    button->selected();
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    // Disabling overrides the selected look: the normal picture returns although nothing called
    // for a deselection.
    button->setEnabled(false); // no disabled picture: the normal one
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
}

TEST_F(MenuTouchTest, AlignHelpersLineItemsUpThroughTheOrigin) {
    Menu* row = Menu::create();
    std::vector<MenuItem*> items;
    // Heights are half the widths, 50, 25 and 15, so the same items have different extents in the
    // two layouts.
    for (float width : {100.0f, 50.0f, 30.0f}) {
        MenuItem* each = MenuItem::create();
        each->setContentSize(Size(width, width / 2));
        row->addChild(each);
        items.push_back(each);
    }
    // The row runs from -100 to 100. The first item is centred at -100 + 50 = -50; the second
    // starts at 10 and is centred at 35; the third starts at 70 and is centred at 85.
    row->alignItemsHorizontallyWithPadding(10); // 200 points in all
    EXPECT_EQ(items[0]->getPosition(), Point(-50, 0));
    EXPECT_EQ(items[1]->getPosition(), Point(35, 0));
    EXPECT_EQ(items[2]->getPosition(), Point(85, 0));

    // Goes down from 55, first item on top: 55 - 25 = 30, then -5 - 12.5 = -17.5, then -40 - 7.5 =
    // -47.5. The x positions left by the horizontal layout go back to 0.
    row->alignItemsVerticallyWithPadding(10); // 50 + 25 + 15 + 20 = 110 points
    EXPECT_EQ(items[0]->getPosition(), Point(0, 30));
    EXPECT_EQ(items[1]->getPosition(), Point(0, -17.5f));
    EXPECT_EQ(items[2]->getPosition(), Point(0, -47.5f));
}

} // namespace
