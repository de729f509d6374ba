/*
 * Opens the popup for a tower that already stands and checks its upgrade and sell buttons, the
 * prices it takes from the tower's level, its answers to touches and its hold on the tower.
 * towerAtLevel() prepares the tower and openPopup() puts the popup on stage with an invocation
 * that reports to the recorder. Answers arrive as tags: 1 for upgrade, 2 for sell and -1 for a
 * dismissal. The price test creates popups without a stage or a callback, as the labels are filled
 * on creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battle/PopUpLayer.h"
#include "Classes/tower/TowerObject.h"
#include "Classes/ui/Invocation.h"
#include "PlacementFixture.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace battle_test {
namespace {

using platform::Point;

// The upgrade popup on its own over an empty screen, for an arrow tower of the content pack
// (price 100, upgrade factor 0.8, sales at 0.6: upgrades cost 80 and 160, sales pay 60, 108
// and 204).
class PopUpLayerTest : public ContentPlacementTest {
protected:
    static constexpr Point kAt{480, 300};

    // Raises a new tower step by step, so it carries what real upgrades leave behind. The loop
    // ends once the asked level is reached, so that level must be one the tower can have; the
    // tests ask for 1 to 3.
    static TowerObject* towerAtLevel(int level) {
        TowerObject* tower = TowerObject::create();
        while (tower->getCurrLevel() < level) {
            tower->upLevel();
        }
        return tower;
    }
    PopUpLayer* openPopup(MyEntity* tower) {
        PopUpLayer* popup =
            PopUpLayer::create(tower, Invocation::create(&answers, &PopupAnswers::answer, 3));
        popup->setPosition(kAt);
        platform::Director::getInstance()->getRunningScene()->addChild(popup);
        // About 0.167 s, enough for the frame to settle at scale 1.0, which the layout test reads.
        stepFrames(10); // the pop-in
        return popup;
    }

    // The invocation holds this member's address, so it has to last for as long as popups can
    // answer.
    PopupAnswers answers;
};

TEST_F(PopUpLayerTest, ShowsUpgradeAndSellButtonsOnItsFrame) {
    PopUpLayer* popup = openPopup(towerAtLevel(1));
    EXPECT_EQ(popup->getTouchPriority(), -128);
    EXPECT_EQ(popup->getContentSize(), platform::Size(0, 0));
    platform::Sprite* frame = popup->getFrame();
    EXPECT_EQ(frame->getContentSize(), platform::Size(424, 424)); // BuilderFrame02.png
    EXPECT_EQ(frame->getPosition(), kAt);
    // As with the building popup, the layer stays at the origin while the frame takes the given
    // place. The overload with an argument, used next, reports the frame.
    EXPECT_EQ(popup->getPosition(), Point(0, 0));
    Point reported;
    popup->getPosition(reported);
    EXPECT_EQ(reported, kAt);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f) << "popped in";

    // One table for both buttons, so size, plate and font are checked alike and just the tag and
    // the height differ.
    const struct {
        platform::MenuItem* button;
        platform::LabelTTF* price;
        int tag;
        float fy;
    } buttons[] = {
        {popup->getUpgradeButton(), popup->getUpgradePriceLabel(), PopUpLayer::kUpgrade, 0.85f},
        {popup->getSellButton(), popup->getSalePriceLabel(), PopUpLayer::kSell, 0.2f},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(b.button, nullptr);
        EXPECT_EQ(b.button->getTag(), b.tag);
        EXPECT_EQ(b.button->getContentSize(), platform::Size(96, 96));
        // Both buttons stand on the frame's middle line: upgrade at 360.4 points, sell at 84.8.
        EXPECT_EQ(b.button->getPosition(), Point(212, 424 * b.fy));
        ASSERT_NE(b.price->getParent(), nullptr); // its plate, on the button's foot
        EXPECT_EQ(b.price->getParent()->getParent(), b.button);
        // Half of the button's 96 points across and a twentieth up, which is (48, 4.8).
        EXPECT_EQ(b.price->getParent()->getPosition(), Point(48, 96 * 0.05f));
        EXPECT_EQ(b.price->getFontName(), "data/font/mini.ttf");
        EXPECT_FLOAT_EQ(b.price->getFontSize(), 20);
    }
    EXPECT_EQ(effectFiles().back(), "data/geffect/touchMapPop.mp3");
}

TEST_F(PopUpLayerTest, PricesFollowTheTowersLevel) {
    const struct {
        int level;
        const char* upgrade;
        bool canUpgrade;
        const char* sale;
    } cases[] = {{1, "80", true, "60"}, {2, "160", true, "108"}, {3, "", false, "204"}};
    for (const auto& c : cases) {
        // No callback and no stage are needed here, because nothing is tapped and the labels have
        // their text at once.
        PopUpLayer* popup = PopUpLayer::create(towerAtLevel(c.level), nullptr);
        EXPECT_EQ(popup->getUpgradePriceLabel()->getString(), c.upgrade) << "level " << c.level;
        EXPECT_EQ(popup->getUpgradeButton()->isEnabled(), c.canUpgrade) << "level " << c.level;
        EXPECT_EQ(popup->getSalePriceLabel()->getString(), c.sale) << "level " << c.level;
    }
}

// The owner removes the popup from its callback, as the battle does; nothing registered
// before the popup at its priority sees the touches.
TEST_F(PopUpLayerTest, ButtonsAnswerUpgradeOrSellAndOtherTouchesDismiss) {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    TouchProbe* beneath = TouchProbe::createSingle(-128);
    scene->addChild(beneath);
    // Each answered popup is taken off the stage, so the next one opened stands alone and gets the
    // next touch.
    answers.removeAnsweredPopup = true;

    PopUpLayer* popup = openPopup(towerAtLevel(1));
    tapNode(popup->getUpgradeButton());
    PopUpLayer* second = openPopup(towerAtLevel(1));
    tapNode(second->getSellButton());
    PopUpLayer* third = openPopup(towerAtLevel(1));
    tap(Point(900, 600));
    // At the top level the upgrade button takes no press: the touch dismisses.
    PopUpLayer* fourth = openPopup(towerAtLevel(3));
    // The same tap as the first one, but on a disabled button: it counts as a touch beside the
    // buttons and gives the last -1 below.
    tapNode(fourth->getUpgradeButton());

    EXPECT_EQ(answers.tags, (std::vector<int>{1, 2, -1, -1}));
    // One popup for each answer and in the order of opening, so no touch reached a popup that had
    // been answered before.
    EXPECT_EQ(answers.popups, (std::vector<platform::Node*>{popup, second, third, fourth}));
    EXPECT_EQ(answers.events, (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(beneath->began, 0);
    EXPECT_EQ(beneath->ended, 0);
    std::vector<std::string> clicks;
    // The list also holds the opening sound of the four popups, so the clicks have to be picked
    // out before they are counted.
    for (const std::string& file : effectFiles()) {
        if (file == "data/geffect/okbackTouch.mp3") {
            clicks.push_back(file);
        }
    }
    EXPECT_EQ(clicks.size(), 2u) << "only the two presses click";
}

TEST_F(PopUpLayerTest, KeepsItsTowerAliveWhileOpen) {
    TowerObject* tower = TowerObject::create();
    // The popup is held by a reference of its own, as it is on no stage and the drain below would
    // otherwise destroy it.
    platform::RefPtr<PopUpLayer> popup(PopUpLayer::create(tower, nullptr));
    platform::AutoreleasePool::shared().drain();
    // Draining gives up the pool's reference to the tower. The single one left is the popup's, and
    // without it `tower` would already point to a destroyed object.
    EXPECT_EQ(tower->getReferenceCount(), 1u);
    EXPECT_EQ(popup->getEntity(), tower);
    // With a count of 1, a setter that let go of the old tower before taking the new one would
    // destroy the very tower it is given.
    popup->setEntity(tower);
    EXPECT_EQ(tower->getReferenceCount(), 1u) << "the same tower again changes nothing";
}

} // namespace
} // namespace battle_test
