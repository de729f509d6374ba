/*
 * Runs the game's start-up entry and router events against the real content pack and checks the
 * running scene, the battle controller and the save files. The fixture resets the shared save and
 * sound objects around each test, because they outlive a single test. Tests that send an event
 * step a frame before looking at the result, and screen() then finds the new screen among the
 * running scene's children.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/app/AppStartup.h"
#include "Classes/app/RouterScreens.h"
#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/worldmap/MainMapScene.h"
#include "harness/DirectorFixture.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/String.h"
#include "platform/render/DrawingView.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Director;

namespace {

// The router with the game's screens, on the real content pack, over a fresh save folder.
class GameRoutingTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::AudioEngine::shared().useRecordingBackend();
        platform::FileUtils::shared().setResourceRoot(std::string(RAMPARTS_SOURCE_DIR) + "/");
        // Dropping the shared objects makes the test start from its own save folder and not from
        // data an earlier test left in memory.
        LevelBLL::purgeSharedLevelBLL();
        PlayerBLL::purgeSharePlayerBLL();
        addGameScreens(*KoSystem::sharedKoSystem());
    }
    void TearDown() override {
        // The controller is let go first and a frame runs while the shared save and sound objects
        // are still there; only then are those purged.
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        stepFrames(1);
        LevelBLL::purgeSharedLevelBLL();
        PlayerBLL::purgeSharePlayerBLL();
        SoundBLL::purgeSharedSound();
        // The start-up entry sets a search path, which would otherwise carry over into later
        // tests.
        platform::FileUtils::shared().setSearchPaths({});
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        platform::AudioEngine::shared().shutdown();
        DirectorFixture::TearDown();
    }
    // Answers the first direct child of the running scene that is a T, or null when no scene runs
    // or no child matches. It does not look deeper than the scene's own children.
    template <class T> static T* screen() {
        platform::Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (const auto& child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Loads a level record from the content pack and sets its difficulty, which the record holds
    // as text: level(1, 1) reads LevelData1.plist and sets "1".
    static LevelDataDef* level(int number, int difficulty) {
        std::string path = "data/modelData/LevelData" + std::to_string(number) + ".plist";
        LevelDataDef* record = LevelDataDefBLL::create()->createWithFile(path.c_str());
        record->setLevelLv(platform::String::createWithFormat("%d", difficulty));
        return record;
    }
};

} // namespace

TEST_F(GameRoutingTest, StartUpShowsTheMainMenuAndAComebackTouchesNothing) {
    platform::RefPtr<platform::DrawingView> view = platform::DrawingView::create();
    // The view is made current before the start-up entry runs, since the director is later
    // expected to hold this same view.
    platform::DrawingView::setCurrent(view.get());
    // What a save killed before its rename left behind, beside a whole save.
    saveFolder().write(".kLevelData.plist.Ab12Cd", "<?xml version=\"1.0\"?><pli");
    // The complete save is compared as text after start-up, so even a rewrite with the same
    // meaning but other formatting would fail the test.
    const std::string wallet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                               "<dict><key>kMoney</key><string>7</string></dict></plist>\n";
    saveFolder().write("kPlayBaseData2.plist", wallet);
    appStartupEntry(960, 640);
    EXPECT_FALSE(std::filesystem::exists(saveFolder().file(".kLevelData.plist.Ab12Cd")));
    EXPECT_EQ(saveFolder().read("kPlayBaseData2.plist"), wallet);
    Director* director = Director::getInstance();
    EXPECT_EQ(platform::FileUtils::shared().getSearchPaths(),
              std::vector<std::string>{"data/Resourcess"});
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getDrawingView(), view.get());
    ASSERT_NE(screen<MainMenuScene>(), nullptr);
    // Kept to show that the second start-up call leaves the same scene running and does not build
    // another menu.
    platform::Scene* menu = director->getRunningScene();

    int comebacks = 0;
    platform::NotificationCenter::shared().addObserver(view.get(), "event_come_to_foreground",
                                                       [&](platform::Ref*) { ++comebacks; });
    appStartupEntry(960, 640); // the drawing context came back with the process alive
    stepFrames(2);
    EXPECT_EQ(comebacks, 1);
    EXPECT_EQ(director->getRunningScene(), menu);
    // The observer captures a local counter by reference, so it has to go before the test returns.
    platform::NotificationCenter::shared().removeAllObservers(view.get());

    platform::Application::getInstance()->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    platform::Application::getInstance()->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    // Unset before the local reference to the view ends.
    platform::DrawingView::setCurrent(nullptr);
}

TEST_F(GameRoutingTest, ReplayStartsTheSameLevelAndDifficultyWithAFreshController) {
    runEmptyScene();
    startBattleQuickly(2, 3);
    stepFrames(1);
    GameBLL* first = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_NE(first, nullptr);
    LevelDataDef* record = first->getlevel();
    int startingLives = first->getgameLayer()->getCurrLive();
    // Changing the lives makes the later comparison meaningful: the starting value can only
    // reappear if the replay set up its own count.
    first->getgameLayer()->setCurrLive(1);

    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
    stepFrames(1);
    GameBLL* second = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The replay is expected to reuse the very same level record, with its difficulty still "3",
    // under a different controller.
    EXPECT_EQ(second->getlevel(), record);
    EXPECT_EQ(second->getlevel()->getLevelLv()->getString(), "3");
    EXPECT_EQ(second->getgameLayer()->getCurrLive(), startingLives);
    EXPECT_EQ(second->getmys()->count(), 0u);
    EXPECT_NE(screen<GameLayer>(), nullptr);
}

TEST_F(GameRoutingTest, LevelFinishedStoresTheResultAndShowsTheNewProgress) {
    runEmptyScene();
    platform::RefPtr<LevelDataDef> won = level(1, 1); // the battle holds it in the game
    // The stars are text in the record and come back as the number 3 for level 1 on the easy
    // difficulty.
    won->setLevelStar(platform::String::create("3"));
    KoSystem::sharedKoSystem()->sendEvent(kEventLevelFinished, won.get());
    stepFrames(1);
    EXPECT_NE(screen<MainMapScene>(), nullptr);
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->getLevelComplete(1, LevelLvEasy), 3);
    std::string saved = saveFolder().read("kLevelData.plist");

    // Sending the same result twice must neither alter the save file nor move progress further:
    // after level 1 is won, currCompleteLevel stays at 2.
    KoSystem::sharedKoSystem()->sendEvent(kEventLevelFinished, won.get()); // continue stores again
    stepFrames(1);
    EXPECT_EQ(saveFolder().read("kLevelData.plist"), saved);
    EXPECT_EQ(LevelBLL::sharedLevelBLL()->currCompleteLevel(), 2);
}
