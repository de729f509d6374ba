/*
 * Gives screen tests an isolated world: a temporary resource root with placeholder sounds, fresh
 * sound and save singletons, an audio engine that records, and an empty scene. Texture cache,
 * resource root and audio engine are shared by the whole process, so TearDown puts back or clears
 * what SetUp and addPicture changed there.
 */
#include "ScreenFixture.h"

#include <cstdint>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"

namespace app_test {

void ScreenTest::SetUp() {
    DirectorFixture::SetUp();
    previousRoot_ = platform::FileUtils::shared().getResourceRoot();
    platform::FileUtils::shared().setResourceRoot(resources_.folder());
    for (const char* sound :
         {"data/geffect/okbackTouch.mp3", "data/geffect/doorclose.mp3", "data/music/mainbg.mp3"}) {
        resources_.write(sound, "stand-in audio");
    }
    // Purged before the scene runs, so that whatever asks for these singletons gets ones made
    // under the new resource root.
    SoundBLL::purgeSharedSound();
    LevelBLL::purgeSharedLevelBLL();
    PlayerBLL::purgeSharePlayerBLL();
    platform::AudioEngine::shared().shutdown();
    audio_ = &platform::AudioEngine::shared().useRecordingBackend();
    scene_ = runEmptyScene();
}

void ScreenTest::TearDown() {
    // The director goes down first, while the textures and singletons its scene may use still
    // exist.
    DirectorFixture::TearDown();
    for (const std::string& name : pictures_) {
        platform::TextureCache::shared().removeTextureForKey(name);
    }
    SoundBLL::purgeSharedSound();
    LevelBLL::purgeSharedLevelBLL();
    PlayerBLL::purgeSharePlayerBLL();
    LanguageBLL::purgeSharedLanguage();
    platform::AudioEngine::shared().shutdown();
    platform::FileUtils::shared().setResourceRoot(previousRoot_);
}

void ScreenTest::addPicture(const std::string& name, float width, float height) {
    int w = int(width);
    int h = int(height);
    // Four bytes a pixel, all 255, is opaque white: 10 by 20 takes 800 bytes. Fractions of a size
    // were cut off above.
    std::vector<std::uint8_t> pixels(std::size_t(w * h * 4), 255);
    platform::TextureCache::shared().addTexture(
        platform::Texture::createWithPixels(pixels.data(), w, h), name);
    pictures_.push_back(name);
}

platform::Point ScreenTest::onScreen(const platform::Node* node) {
    const platform::Node* parent = node->getParent();
    // A position is given in the parent's space, so the parent converts it.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::vector<std::string> ScreenTest::effectFiles() const {
    std::vector<std::string> files;
    for (const auto& start : audio_->effectStarts()) {
        files.push_back(start.file);
    }
    return files;
}

std::vector<float> ScreenTest::effectVolumes() const {
    std::vector<float> volumes;
    for (const auto& start : audio_->effectStarts()) {
        volumes.push_back(start.volume);
    }
    return volumes;
}

} // namespace app_test
