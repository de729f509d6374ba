/*
 * Setup skips the test unless the probe file is found, then sets the pack's search path, purges
 * shared state and puts the empty scene on stage. Teardown detaches the battle and the map, runs
 * the base teardown, purges again and clears the search paths.
 */
#include "PackedContentFixture.h"

#include "Classes/battle/BattleScreens.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"

namespace testing_support {

void PackedContentFixture::SetUp() {
    DirectorFixture::SetUp();
    if (!platform::FileUtils::shared().isFileExist(probeFile_)) {
        // This returns from SetUp before audio_ is set; the test body does not run, but TearDown
        // still does, so its steps must work without the rest of setup.
        GTEST_SKIP() << "the content pack is not under "
                     << platform::FileUtils::shared().getResourceRoot();
    }
    platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    SoundBLL::purgeSharedSound();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    platform::ArmatureDataManager::shared().removeAll();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    addBattleScreens(*KoSystem::sharedKoSystem());
    runEmptyScene();
}

void PackedContentFixture::TearDown() {
    KoSystem::sharedKoSystem()->setgameBLL(nullptr);
    MapBLL::sharedMapBLL()->settileMap(nullptr);
    DirectorFixture::TearDown();
    platform::ArmatureDataManager::shared().removeAll();
    SoundBLL::purgeSharedSound();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    platform::AudioEngine::shared().shutdown();
    platform::FileUtils::shared().setSearchPaths({});
}

} // namespace testing_support
