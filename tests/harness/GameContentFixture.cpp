/*
 * Setup points file lookup at a temporary folder, has the derived fixture fill it, and then purges
 * shared state before the empty scene goes on stage. Teardown detaches the battle and the map,
 * runs the base teardown, purges again and puts the saved root and search paths back.
 */
#include "GameContentFixture.h"

#include "Classes/battle/BattleScreens.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/TextureCache.h"

namespace testing_support {

void GameContentFixture::SetUp() {
    DirectorFixture::SetUp();
    platform::FileUtils& files = platform::FileUtils::shared();
    previousRoot_ = files.getResourceRoot();
    previousSearchPaths_ = files.getSearchPaths();
    files.setResourceRoot(resources_.folder());
    files.setSearchPaths({});
    writeContent();
    // A fatal assertion in writeContent() returns only from that function, so setup has to stop
    // itself here. audio_ is still null then.
    if (HasFatalFailure()) {
        return;
    }

    platform::ArmatureDataManager::shared().removeAll();
    SoundBLL::purgeSharedSound();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    addBattleScreens(*KoSystem::sharedKoSystem());
    runEmptyScene();
}

void GameContentFixture::TearDown() {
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
    platform::FileUtils::shared().setResourceRoot(previousRoot_);
    platform::FileUtils::shared().setSearchPaths(previousSearchPaths_);
    // Drained last, so that objects the earlier steps left in the pool do not live on into the
    // next test.
    platform::AutoreleasePool::shared().drain();
}

} // namespace testing_support
