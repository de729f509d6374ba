/*
 * Opens the tower-building popup on a bare screen and checks its layout, its pop-in, how it
 * answers touches and how it fills its price labels. openPopup() builds a popup whose invocation
 * reports to the fixture's recorder, sets it on the running scene and steps past the pop-in. The
 * tests then tap nodes or screen points and read what the recorder, the popup's tag and the sound
 * list hold. The popup leaves the stage just when its owner removes it, so a test that opens
 * several in turn must see each one removed before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/ui/Invocation.h"
#include "PlacementFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace battle_test {
namespace {

using platform::Point;

// The build popup on its own, over an empty screen with the content pack's pictures and
// definitions, answering a recorder.
class PopBuilderLayerTest : public ContentPlacementTest {
protected:
    static constexpr Point kAt{480, 300};

    // A popup on stage at kAt; its answers go to `answers` unless told otherwise.
    PopBuilderLayer* openPopup(bool withCallback = true) {
        // The 7 is the event number that comes back in answers.events. With no callback wanted,
        // the popup gets a null invocation, which has its own test below.
        PopBuilderLayer* popup = PopBuilderLayer::create(
            withCallback ? Invocation::create(&answers, &PopupAnswers::answer, 7) : nullptr);
        popup->setPosition(kAt);
        platform::Director::getInstance()->getRunningScene()->addChild(popup);
        // Ten frames are about 0.167 s, beyond the 0.12 s of the whole pop-in, so the frame stands
        // at full scale and taps land where the buttons finally are.
        stepFrames(10); // the pop-in
        return popup;
    }
    // Reads the expected price from the content pack itself, so a change of prices in the data
    // does not break the test. Kind 2, for example, is read from data/modelData/TowerData2.plist.
    static std::string packagedPrice(int kind) {
        std::string file = "data/modelData/TowerData" + std::to_string(kind) + ".plist";
        return TowerDataDefBLL::create()
            ->createWithFile(file.c_str())
            ->getLevelPrice()
            ->getString();
    }
    // Builds `count` records priced from "1001" upwards, so a label's text tells which record
    // filled it: "1003" can come from the third one alone.
    platform::Array* records(int count) {
        platform::Array* array = platform::Array::create();
        for (int i = 1; i <= count; ++i) {
            TowerDataDef* record = TowerDataDef::create();
            record->setLevelPrice(platform::String::create(std::to_string(1000 + i)));
            array->addObject(record);
        }
        return array;
    }

    // The invocation is given this member's address, so the recorder has to live as long as a
    // popup may still answer. As a fixture member it lasts for the whole test body.
    PopupAnswers answers;
};

TEST_F(PopBuilderLayerTest, ShowsTheFourKindsOnItsFrameWithThePackagedPrices) {
    PopBuilderLayer* popup = openPopup();
    EXPECT_EQ(popup->getTouchPriority(), -128);
    // The zero size shows that the layer does not size itself to its frame; the frame has a size
    // of its own, checked below.
    EXPECT_EQ(popup->getContentSize(), platform::Size(0, 0));
    platform::Sprite* frame = popup->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), platform::Size(424, 424)); // BuilderFrame.png
    EXPECT_EQ(frame->getPosition(), kAt);
    EXPECT_EQ(popup->getPosition(), Point(0, 0)) << "the layer stays where it is";
    // The two overloads differ here: the one returning a value gives the layer's own place, the
    // one filling an argument gives the frame's. Code that wants to know where the popup appears
    // needs the second.
    Point reported;
    popup->getPosition(reported);
    EXPECT_EQ(reported, kAt);
    platform::Node* area = frame->getChildByTag(-1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getZOrder(), -1) << "behind the frame's picture";
    EXPECT_EQ(area->getContentSize(), platform::Size(128, 128)); // BuilderArea.png
    EXPECT_EQ(area->getPosition(), Point(212, 212));

    // Shares of the frame's width and height, in the order of the kinds: top, right, bottom, left.
    // On a 424 point frame kind 1 lands at (212, 360.4) and kind 4 at (72.08, 220.48).
    const Point places[] = {{0.5f, 0.85f}, {0.85f, 0.52f}, {0.5f, 0.2f}, {0.17f, 0.52f}};
    // Kinds count from 1 while the array counts from 0, hence the kind - 1 below.
    for (int kind = 1; kind <= PopBuilderLayer::kTowerKinds; ++kind) {
        platform::MenuItem* button = popup->getTowerButton(kind);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), kind);
        EXPECT_EQ(button->getContentSize(), platform::Size(104, 104)) << "t" << kind << ".png";
        EXPECT_EQ(button->getPosition(), Point(424 * places[kind - 1].x, 424 * places[kind - 1].y));
        platform::LabelTTF* price = popup->getPriceLabel(kind);
        ASSERT_NE(price, nullptr);
        // On its plate, which stands on the button's foot.
        ASSERT_NE(price->getParent(), nullptr);
        EXPECT_EQ(price->getParent()->getParent(), button);
        EXPECT_TRUE(price->getParent()->isVisible());
        // Half of the button's 104 points across and a twentieth of them up, which is (52, 5.2).
        EXPECT_EQ(price->getParent()->getPosition(), Point(52, 104 * 0.05f));
        EXPECT_EQ(price->getString(), packagedPrice(kind));
        EXPECT_EQ(price->getFontName(), "data/font/mini.ttf");
        EXPECT_FLOAT_EQ(price->getFontSize(), 20);
    }
    // The kinds next to either end of the range 1 to 4 answer null instead of reaching past the
    // buttons.
    EXPECT_EQ(popup->getTowerButton(0), nullptr);
    EXPECT_EQ(popup->getTowerButton(5), nullptr);
    // Comparing the whole list also proves that opening makes one sound and no more.
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/touchMapPop.mp3"});
}

// Half size, up to 1.1 over 0.07 s, back to 1.0 over 0.05 s.
TEST_F(PopBuilderLayerTest, TheFramePopsInWhenThePopupEnters) {
    PopBuilderLayer* popup = PopBuilderLayer::create(nullptr);
    platform::Director::getInstance()->getRunningScene()->addChild(popup);
    platform::Sprite* frame = popup->getFrame();
    // Read before a frame is stepped: the small scale is set as the popup enters the stage, not by
    // the first step of the action.
    EXPECT_FLOAT_EQ(frame->getScale(), 0.5f);
    const double frameTime = kFrameStep;
    stepFrames(4);
    // Four frames are about 0.0667 s, still inside the first phase, so the scale has climbed 0.6 *
    // 0.0667 / 0.07 above 0.5, to about 1.071.
    EXPECT_NEAR(frame->getScale(), 0.5 + 0.6 * (4 * frameTime / 0.07), 1e-4);
    stepFrames(3);
    // Seven frames are about 0.1167 s, so 0.0467 s of the second phase have run and the scale has
    // come down from 1.1 to about 1.007.
    EXPECT_NEAR(frame->getScale(), 1.1 - 0.1 * ((7 * frameTime - 0.07) / 0.05), 1e-4);
    // The eighth frame passes 0.12 s. The action has to end on exactly 1.0 and not carry on below
    // it.
    stepFrames(1);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
}

// The owner removes the popup from its callback, as the battle does. Beneath it, a handler
// registered before at the same priority (as the HUD is) and a touch-set handler (as the
// pan-and-zoom controller is) never see a touch begin.
TEST_F(PopBuilderLayerTest, AButtonAnswersWithItsKindAndAnyOtherTouchDismisses) {
    struct Case {
        const char* what;
        int expected;
    };
    // The texts do more than name a case: for an expected -1 the loop looks for "outside" in them
    // to choose the point to tap, so rewording one can change what is tested.
    const Case cases[] = {{"kind 1", 1},
                          {"kind 2", 2},
                          {"kind 3", 3},
                          {"kind 4", 4},
                          {"outside the frame", -1},
                          {"inside the frame, off the buttons", -1}};
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    // Both probes join the scene before a popup opens, so the popup gets no help from having
    // registered first.
    TouchProbe* beneath = TouchProbe::createSingle(-128);
    TouchProbe* panner = TouchProbe::createMulti(0);
    scene->addChild(beneath);
    scene->addChild(panner);
    answers.removeAnsweredPopup = true;
    for (const Case& c : cases) {
        answers.tags.clear();
        PopBuilderLayer* popup = openPopup();
        // The callback takes the popup off the stage during the tap. This reference keeps it alive
        // for the checks of its tag and parent afterwards.
        platform::RefPtr<PopBuilderLayer> held(popup);
        // Counted after opening, so the opening sound is left out and the difference is what the
        // tap alone added.
        const std::size_t soundsBefore = effectFiles().size();
        if (c.expected > 0) {
            tapNode(popup->getTowerButton(c.expected));
        } else if (std::string(c.what).find("outside") != std::string::npos) {
            tap(Point(900, 600));
        } else {
            // The middle is free of buttons: kind 3 reaches up to about y 137 within the frame and
            // kind 1 starts at about 308, while the tap falls at 212.
            tap(kAt); // the frame's middle
        }
        // An assertion that stops the test, since the back() calls below would read an empty list
        // had no answer come. Equality also rules out a second answer to the same touch.
        ASSERT_EQ(answers.tags, std::vector<int>{c.expected}) << c.what;
        EXPECT_EQ(answers.popups.back(), popup) << c.what;
        EXPECT_EQ(answers.events.back(), 7) << c.what;
        EXPECT_EQ(popup->getTag(), c.expected) << c.what;
        EXPECT_EQ(popup->getParent(), nullptr) << c.what;
        const std::vector<std::string> sounds = effectFiles();
        if (c.expected > 0) {
            ASSERT_EQ(sounds.size(), soundsBefore + 1) << c.what;
            EXPECT_EQ(sounds.back(), "data/geffect/okbackTouch.mp3") << c.what;
        } else {
            EXPECT_EQ(sounds.size(), soundsBefore) << c.what;
        }
    }
    // Read after the six rounds, so a touch slipping through in a single one of them would show up
    // here.
    EXPECT_EQ(beneath->began, 0);
    EXPECT_EQ(beneath->ended, 0);
    EXPECT_EQ(panner->began, 0);
}

// The typed answer carries the kind itself and takes the invocation's place.
TEST_F(PopBuilderLayerTest, ATypedAnswerHearsTheKindOrTheDismissalInsteadOfTheInvocation) {
    // The dismissal value stands in the same list as the kinds; it is not positive, which is how
    // the branch below tells a tap on a button from one outside.
    for (int expected : {2, 4, PopBuilderLayer::kDismissed}) {
        PopBuilderLayer* popup = openPopup();
        std::vector<int> heard;
        // The lambda captures `popup` and `heard` by reference. Both belong to this round of the
        // loop, and the popup is removed before the round ends.
        popup->setAnswer([&](PopBuilderLayer& from, int kind) {
            EXPECT_EQ(&from, popup);
            heard.push_back(kind);
        });
        if (expected > 0) {
            tapNode(popup->getTowerButton(expected));
        } else {
            tap(Point(900, 600));
        }
        EXPECT_EQ(heard, std::vector<int>{expected});
        EXPECT_TRUE(answers.tags.empty()) << "the invocation is not called as well";
        // The typed answer leaves the popup on stage. Left there, it would stand beneath the one
        // opened in the next round.
        popup->removeFromParent();
    }
}

TEST_F(PopBuilderLayerTest, WithoutACallbackButtonsOnlyClickAndTouchesChangeNothing) {
    PopBuilderLayer* popup = openPopup(false);
    tapNode(popup->getTowerButton(3));
    EXPECT_EQ(effectFiles().back(), "data/geffect/okbackTouch.mp3");
    // The tag takes the pressed kind even when nobody is told, so it can be read from the popup
    // itself.
    EXPECT_EQ(popup->getTag(), 3);
    // The same point dismisses a popup that has an owner. Here the tag stays at 3 instead of
    // turning to -1.
    tap(Point(900, 600));
    EXPECT_EQ(popup->getTag(), 3) << "no dismissal without an owner";
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(answers.tags.empty());
}

TEST_F(PopBuilderLayerTest, PricesNeedFourRecordsAndFillWhatTheyAreGiven) {
    PopBuilderLayer* popup = openPopup();
    // Four records are the expected count, so this first call sets the baseline: labels filled and
    // nothing logged.
    popup->setTowerPrice(records(4));
    EXPECT_TRUE(capturedLog().assertions().empty());
    EXPECT_EQ(popup->getPriceLabel(4)->getString(), "1004");

    popup->setTowerPrice(records(3)); // labels 1 to 3 change, 4 keeps its price
    EXPECT_EQ(popup->getPriceLabel(3)->getString(), "1003");
    EXPECT_EQ(popup->getPriceLabel(4)->getString(), "1004");
    // The wrong count is logged as an assertion and the call goes on to fill the labels it has
    // records for.
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"数组大小必须为4"});
    ASSERT_FALSE(capturedLog().errorLines().empty());
    // rfind with position 0 finds a match at the very start or nowhere, so this tests the prefix
    // and leaves the line number after it open.
    EXPECT_EQ(capturedLog().errorLines().back().rfind(
                  "Classes/PopBuilderLayer function:setTowerPrice line:", 0),
              0u);

    platform::Array* five = records(5);
    // A price different from the "1001" already shown makes it visible that label 1 was filled
    // again by this call.
    five->objectAs<TowerDataDef>(0)->setLevelPrice(platform::String::create("77"));
    popup->setTowerPrice(five); // only four labels to fill
    EXPECT_EQ(capturedLog().assertions().size(), 2u);
    EXPECT_EQ(popup->getPriceLabel(1)->getString(), "77");
    // The fourth record still goes to the fourth label, and the fifth, priced "1005", appears on
    // none.
    EXPECT_EQ(popup->getPriceLabel(4)->getString(), "1004");
}

} // namespace
} // namespace battle_test
