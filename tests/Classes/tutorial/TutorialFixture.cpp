/*
 * Puts a level of the content pack on stage with the tutorial over its HUD and drives it by taps
 * and stepped time. SetUp drops the shared sound, player and level objects and registers the
 * battle screens; startTutorial or addTutorial then starts a battle, and the page helpers carry
 * the guide on from page 1. The guide and the popups are looked up by tag at every call, so a null
 * answer means that none is open.
 */
#include "TutorialFixture.h"

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/BattleScreens.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/FileUtils.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/MenuItem.h"

namespace tutorial_test {

using platform::Point;

void TutorialTest::SetUp() {
    DirectorFixture::SetUp();
    // Skipping returns from SetUp at once, so audio_ stays null, but gtest still runs TearDown.
    if (!platform::FileUtils::shared().isFileExist("data/modelData/Teach1.plist")) {
        GTEST_SKIP() << "the content pack is not under "
                     << platform::FileUtils::shared().getResourceRoot();
    }
    SoundBLL::purgeSharedSound();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    addBattleScreens(*KoSystem::sharedKoSystem());
    runEmptyScene();
}

void TutorialTest::TearDown() {
    // The shared pointers to the battle and its map are cleared before the base tears down; the
    // caches are emptied after it.
    KoSystem::sharedKoSystem()->setgameBLL(nullptr);
    MapBLL::sharedMapBLL()->settileMap(nullptr);
    DirectorFixture::TearDown();
    platform::ArmatureDataManager::shared().removeAll();
    platform::BitmapFont::purgeCachedFonts();
    platform::TextureCache::shared().removeAllTextures();
    SoundBLL::purgeSharedSound();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    platform::AudioEngine::shared().shutdown();
    platform::FileUtils::shared().setSearchPaths({});
}

void TutorialTest::startBattle(int level, int difficulty) {
    startBattleQuickly(level, difficulty);
    stepFrames(1);
}

PopGuideLayer* TutorialTest::startTutorial() {
    startBattle(1, 1);
    return guide();
}

PopGuideLayer* TutorialTest::addTutorial() {
    startBattle(1, 2);
    // The tag is the one guide() searches for, so the page helpers work on this guide too.
    hud()->addChild(PopGuideLayer::create(), GameBLL::kGuideZOrder, GameBLL::kGuideTag);
    return guide();
}

PopGuideLayer* TutorialTest::guide() const {
    // hud() is asked only once a game exists, so guide() can be called before a battle.
    GameUILayer* layer = game() ? hud() : nullptr;
    return layer ? dynamic_cast<PopGuideLayer*>(layer->getChildByTag(GameBLL::kGuideTag)) : nullptr;
}

platform::Node* TutorialTest::popup() const {
    return map()->getChildByTag(GameBLL::kBuilderWindowTag);
}

Point TutorialTest::screenCentreOf(const platform::Node* node) {
    platform::Size size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

void TutorialTest::touchPauseButton() {
    tap(screenCentreOf(hud()->getPauseButton()));
}

void TutorialTest::advanceToTowerPage() {
    // With the tower page as page 4, this makes three touches.
    for (int page = 1; page < PopGuideLayer::kTowerPage; ++page) {
        touchPauseButton();
    }
}

void TutorialTest::buildAndUpgradeTower() {
    const Point tile(PopGuideLayer::kTileX, PopGuideLayer::kTileY);
    const Point button(PopGuideLayer::kButtonX, PopGuideLayer::kButtonY);
    // Each wait outlasts the guide's own by 0.1 s, so the next tap is not made too early.
    tap(tile);        // the build popup opens; the arrow travels for 1.3 s
    stepSeconds(1.4); //
    tap(button);      // the first tower kind; 3 s to watch it being built
    stepSeconds(3.1); //
    tap(tile);        // the upgrade popup opens
    stepSeconds(1.4); //
    tap(button);      // upgrade; 3 s, then page 5
    stepSeconds(3.1);
}

} // namespace tutorial_test
