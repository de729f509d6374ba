/*
 * Gives the popup tests their pictures, sounds and a few readings of the battle. The base fixture
 * is set up first; then plain white pictures go into the shared texture cache under the names of
 * the popups' image files, and the win and defeat sounds are written as resources. The remaining
 * methods read back what a test checks: screen positions, started sound files, the running scene
 * and the scheduler's speed.
 */
#include "BattlePopupFixture.h"

#include <cstdint>

#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scheduler.h"

namespace battle_test {

void BattlePopupTest::addPicture(const std::string& name, float width, float height) {
    int w = int(width);
    int h = int(height);
    // Four bytes a pixel, all 255, make opaque white; a 200 by 50 button takes 40000 bytes.
    std::vector<std::uint8_t> pixels(std::size_t(w * h * 4), 255);
    platform::TextureCache::shared().addTexture(
        platform::Texture::createWithPixels(pixels.data(), w, h), name);
}

void BattlePopupTest::SetUp() {
    BattleTest::SetUp();
    addPicture("data/imgs/youxixuanxiang.png", kPausePanelWidth, kPausePanelHeight);
    addPicture("data/imgs/winjiemian.png", kEndPanelWidth, kEndPanelHeight);
    addPicture("data/imgs/winjiemian_2.png", kEndPanelWidth, kEndPanelHeight);
    for (const char* button :
         {"data/imgs/jxyx_1.png", "data/imgs/lkbg_1.png", "data/imgs/cxks_1.png",
          "data/imgs/jixugame_1.png", "data/imgs/chongxingame_1.png",
          "data/imgs/shibailikaibenguan_1.png"}) {
        addPicture(button, 200, 50);
    }
    addPicture("data/imgs/winxingxing.png", 40, 40);
    addPicture("data/imgs/popuplayer/pop_button1.png", 190, 70);
    addPicture("data/imgs/jieshaok.png", 270, 380);
    addPicture("data/imgs/xiaogold.png", 48, 32);
    addPicture("data/imgs/warlight.png", 300, 300);
    for (const char* sound : {"data/geffect/win.mp3", "data/geffect/over.mp3"}) {
        resources().write(sound, "sound");
    }
}

platform::Point BattlePopupTest::onScreen(const platform::Node* node) {
    // A position is given in the parent's space, so the parent converts it; the node must
    // therefore have one.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

std::vector<std::string> BattlePopupTest::effectFiles() {
    std::vector<std::string> files;
    for (const auto& start : audio().effectStarts()) {
        files.push_back(start.file);
    }
    return files;
}

platform::Scene* BattlePopupTest::sceneAfterAFrame() {
    stepFrames(1);
    return platform::Director::getInstance()->getRunningScene();
}

float BattlePopupTest::timeScale() const {
    return platform::Director::getInstance()->getScheduler()->getTimeScale();
}

} // namespace battle_test
