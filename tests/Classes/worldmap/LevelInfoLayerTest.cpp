/*
 * Exercises the level popup on a scene of its own, with no world map behind it: which difficulties
 * it offers, what a touch on a locked one does, how its stars appear, and what the start and close
 * items do. Progress is written with win() before openPopup() builds the popup, since the choice
 * of difficulties depends on the save. After that the tests tap nodes at their places on screen
 * and step the clock, so the waits are tied to the popup's animations. The listener kept in
 * listener_ collects the start invocations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/KoNotice.h"
#include "Classes/ui/KoShake.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "WorldMapFixture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace worldmap_test {
namespace {

using platform::Point;

// Stands in for the world map: counts the start invocations and keeps their sender.
class StartListener : public platform::Ref {
public:
    // Handed out autoreleased, so whoever needs the listener beyond the current frame must hold a
    // reference, as listener_ does.
    static StartListener* create() {
        auto* listener = new StartListener();
        listener->autorelease();
        return listener;
    }
    // Both vectors grow together, so entry i of each belongs to the same invocation.
    void onStart(platform::Ref* sender, int controlEvent) {
        senders.push_back(sender);
        events.push_back(controlEvent);
    }
    std::vector<platform::Ref*> senders;
    std::vector<int> events;
};

class LevelInfoLayerTest : public WorldMapTest {
protected:
    // The popup for level `level` on a scene of its own, dropped in.
    LevelInfoLayer* openPopup(int level) {
        platform::Scene* scene = platform::Scene::create();
        platform::Director::getInstance()->replaceScene(scene);
        std::string path = "data/modelData/LevelData" + std::to_string(level) + ".plist";
        LevelInfoLayer* popup = LevelInfoLayer::create();
        // The record and the invocation are in place before the popup joins the scene, so its
        // first frame already has both.
        popup->setLevelInfo(LevelDataDefBLL::create()->createWithFile(path.c_str()));
        listener_ = StartListener::create();
        popup->setInvoke(Invocation::create(listener_.get(), &StartListener::onStart, 0));
        scene->addChild(popup);
        // The drop-in has come to rest after 0.2 s, so 0.25 s leaves the popup settled; a tap
        // aimed at a node while it still moved could miss.
        stepFrames(1);
        stepSeconds(0.25);
        return popup;
    }
    // A locked difficulty carries kLockedTagBase plus its number as its tag, which keeps it out of
    // the range 1 to 3. The tags come back in menu order, so comparing the result with {1, 2, 3}
    // checks the order as well.
    static std::vector<int> openDifficulties(const LevelInfoLayer* popup) {
        std::vector<int> tags;
        for (const auto& child : popup->getDifficultyMenu()->getChildren()) {
            if (child->getTag() >= 1 && child->getTag() <= 3) {
                tags.push_back(child->getTag());
            }
        }
        return tags;
    }
    // Gives null for a difficulty that is still locked, because that one sits under another tag.
    // Callers use the result unchecked, so ask only for an open one.
    static platform::MenuItem* difficulty(const LevelInfoLayer* popup, int tag) {
        return dynamic_cast<platform::MenuItem*>(popup->getDifficultyMenu()->getChildByTag(tag));
    }
    // The plate holds its stars from the moment of the choice and reveals them one by one, so the
    // number of children would not tell how many are showing.
    static int visibleStars(const LevelInfoLayer* popup) {
        const auto& stars = popup->getStarPlate()->getChildren();
        return int(std::count_if(stars.begin(), stars.end(),
                                 [](const auto& star) { return star->isVisible(); }));
    }
    long touchSounds() const {
        std::vector<std::string> effects = effectsPlayed();
        return std::count(effects.begin(), effects.end(), "data/geffect/okbackTouch.mp3");
    }

    // Keeps the listener alive across frames. Each openPopup() replaces it, so the recorded
    // invocations start from none for every popup.
    platform::RefPtr<StartListener> listener_;
};

TEST_F(LevelInfoLayerTest, OffersOnlyTheOpenDifficultiesAndChoosesTheHighest) {
    const struct {
        const char* progress;
        // A plain function pointer is enough because the lambdas capture nothing; win() is static
        // and needs no fixture object.
        void (*play)();
        std::vector<int> open;
    } cases[] = {
        {"never won", [] {}, {1}},
        {"won on easy", [] { win(1, LevelLvEasy, 3); }, {1, 2}},
        {"won on normal",
         [] {
             win(1, LevelLvEasy, 3);
             win(1, LevelLvNormal, 2);
         },
         {1, 2, 3}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.progress);
        // The file and the shared object both hold progress. Removing only the file would let the
        // wins of the previous case live on in memory.
        std::filesystem::remove(saveFolder().file("kLevelData.plist"));
        LevelBLL::purgeSharedLevelBLL();
        entry.play();
        // From here on, the only touch sounds counted are those that opening the popup plays
        // itself.
        audio().clear();

        LevelInfoLayer* popup = openPopup(1);
        EXPECT_EQ(openDifficulties(popup), entry.open);
        // Open and locked items always add up to three: with no win, one open and two locked.
        EXPECT_EQ(popup->getDifficultyMenu()->getChildrenCount(), 3u); // the rest locked
        int highest = entry.open.back();
        EXPECT_EQ(popup->getChosenDifficulty(), highest);
        // Selection is exclusive: only the highest open difficulty may be marked.
        for (int tag : entry.open) {
            EXPECT_EQ(difficulty(popup, tag)->isSelected(), tag == highest);
        }
        // The highest difficulty is never won yet here.
        EXPECT_EQ(popup->getStarPlate()->getChildrenCount(), 0u);
        // No tap has happened, yet one touch sound per open difficulty is expected, for example
        // two after a win on easy.
        EXPECT_EQ(touchSounds(), long(entry.open.size()));
        EXPECT_EQ(popup->getDescriptionLabel()->getString(), "About level 1");
    }
}

// A locked difficulty shows its own name greyed beside the padlock and cannot be chosen; a
// touch on it clicks and shakes it back to its place and says, under the panel, what opens it.
TEST_F(LevelInfoLayerTest, ATouchOnALockedDifficultyShakesItAndSaysWhatOpensIt) {
    const struct {
        const char* progress;
        bool wonEasy;
        int tag;
        const char* picture;
        const char* hint;
    } cases[] = {
        {"never won", false, LevelInfoLayer::kNormalTag, "data/imgs/normalbtn1_3.png",
         "data/imgs/lockhint2.png"},
        {"never won", false, LevelInfoLayer::kHardTag, "data/imgs/hardbtn1_3.png",
         "data/imgs/lockhint3.png"},
        {"won on easy", true, LevelInfoLayer::kHardTag, "data/imgs/hardbtn1_3.png",
         "data/imgs/lockhint3.png"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.progress) + ", " + entry.hint);
        std::filesystem::remove(saveFolder().file("kLevelData.plist"));
        LevelBLL::purgeSharedLevelBLL();
        if (entry.wonEasy) {
            win(1, LevelLvEasy, 3);
        }
        LevelInfoLayer* popup = openPopup(1);
        auto* locked = dynamic_cast<platform::MenuItemSprite*>(
            popup->getDifficultyMenu()->getChildByTag(LevelInfoLayer::kLockedTagBase + entry.tag));
        ASSERT_NE(locked, nullptr);
        auto* picture = dynamic_cast<platform::Sprite*>(locked->getNormalImage());
        ASSERT_NE(picture, nullptr);
        // Comparing texture pointers works because the cache hands back the same texture for the
        // same path.
        EXPECT_EQ(picture->getTexture(), platform::TextureCache::shared().addImage(entry.picture));
        EXPECT_EQ(popup->getBackground()->getChildByTag(KoNotice::kTag), nullptr);

        // Taken before the touch, as the shake must bring the item back to exactly this place.
        Point place = locked->getPosition();
        audio().clear();
        tapNode(locked);
        EXPECT_EQ(touchSounds(), 1);
        auto* hint =
            dynamic_cast<platform::Sprite*>(popup->getBackground()->getChildByTag(KoNotice::kTag));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getTexture(), platform::TextureCache::shared().addImage(entry.hint));
        // Under the panel, its left edge under the difficulties', clear of the start button.
        EXPECT_LT(hint->getPositionY() + hint->getContentSize().height / 2, 0);
        // The hint is 300 wide and the item 100, so the hint's centre must lie 100 to the right of
        // the item's. The item's place is in the menu's space and the hint's in the panel's, so
        // the two agree only while the menu sits at the panel's origin.
        EXPECT_FLOAT_EQ(hint->getPositionX() - hint->getContentSize().width / 2,
                        place.x - locked->getContentSize().width / 2);
        // A fifth of the way in, the item must be off its place; a further full kSeconds is then
        // enough for the shake to end.
        stepSeconds(KoShake::kSeconds / 5);
        EXPECT_NE(locked->getPosition(), place) << "shaking";
        stepSeconds(KoShake::kSeconds);
        EXPECT_EQ(locked->getPosition(), place);
        // The touch leaves the earlier choice alone: easy with no win, normal after a win on easy.
        EXPECT_EQ(popup->getChosenDifficulty(), entry.wonEasy ? 2 : 1);
        EXPECT_TRUE(listener_->senders.empty());
        // The extra 0.2 s lets the removal that follows the fade take place.
        stepSeconds(KoNotice::kShownSeconds + KoNotice::kFadeSeconds + 0.2);
        EXPECT_EQ(popup->getBackground()->getChildByTag(KoNotice::kTag), nullptr) << "gone";
    }
}

TEST_F(LevelInfoLayerTest, ChoosingEasyPopsItsStarsInAndStartingWritesLevelLv) {
    // With easy won the popup opens on normal, so choosing easy below is a real change and easy
    // has three stars to show.
    win(1, LevelLvEasy, 3);
    LevelInfoLayer* popup = openPopup(1);
    ASSERT_EQ(popup->getChosenDifficulty(), 2);

    tapNode(difficulty(popup, LevelInfoLayer::kEasyTag));
    EXPECT_EQ(popup->getChosenDifficulty(), 1);
    EXPECT_TRUE(difficulty(popup, LevelInfoLayer::kEasyTag)->isSelected());
    EXPECT_FALSE(difficulty(popup, LevelInfoLayer::kNormalTag)->isSelected());
    ASSERT_EQ(popup->getStarPlate()->getChildrenCount(), 3u);
    // The stars stand at x 25, 63 and 101, all at y 25.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(popup->getStarPlate()->getChildren()[k]->getPosition(),
                  Point(25.0f + 38.0f * float(k), 25.0f));
    }
    // Counted from the choice, the checks fall at about 0, 0.15, 0.4 and 0.85 s, with one more
    // star showing each time.
    EXPECT_EQ(visibleStars(popup), 0);
    stepSeconds(0.15);
    EXPECT_EQ(visibleStars(popup), 1);
    stepSeconds(0.25);
    EXPECT_EQ(visibleStars(popup), 2);
    stepSeconds(0.45);
    EXPECT_EQ(visibleStars(popup), 3);
    EXPECT_FLOAT_EQ(popup->getStarPlate()->getChildren()[2]->getScale(), 1.0f);

    tapNode(popup->getStartItem());
    EXPECT_EQ(popup->getLevel()->getLevelLv()->getString(), "1");
    // The sender is the popup itself, which lets the receiver read the chosen record from it.
    EXPECT_EQ(listener_->senders, std::vector<platform::Ref*>{popup});
    EXPECT_EQ(listener_->events, std::vector<int>{0});
}

TEST_F(LevelInfoLayerTest, DropsInFromAboveTheScreen) {
    // Built by hand because openPopup() would already have stepped past the drop this test
    // watches.
    platform::Scene* scene = platform::Scene::create();
    platform::Director::getInstance()->replaceScene(scene);
    LevelInfoLayer* popup = LevelInfoLayer::create();
    scene->addChild(popup);
    stepFrames(1);
    Point where;
    popup->getPosition(where);
    // The resting height is 320, half of the 640 high screen, so anything greater is still on the
    // way down.
    EXPECT_GT(where.y, 320.0f);
    stepSeconds(0.2);
    popup->getPosition(where);
    EXPECT_EQ(where, Point(480, 320));
    EXPECT_EQ(popup->getBackground()->getPosition(), Point(480, 320));
}

TEST_F(LevelInfoLayerTest, CloseRemovesThePopupAndChangesNothingElse) {
    LevelInfoLayer* popup = openPopup(1);
    // Holding a reference keeps the record readable after the popup that supplied it has been
    // removed.
    platform::RefPtr<LevelDataDef> record = popup->getLevel();
    // The parent has to be fetched before the tap, since the popup must not be used once it is
    // closed.
    platform::Node* scene = popup->getParent();

    tapNode(popup->getCloseItem());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(listener_->senders.empty());
    EXPECT_EQ(record->getLevelLv()->getString(), "1");
}

} // namespace
} // namespace worldmap_test
