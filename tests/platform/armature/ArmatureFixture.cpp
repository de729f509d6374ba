/*
 * Sets up the surroundings the armature tests run in: a temporary resource root holding the hero
 * description, sprite frames for its pictures, and emptied managers. The managers, the director
 * and the resource root are shared by the whole process, so TearDown has to undo what SetUp
 * changed.
 */
#include "ArmatureFixture.h"

#include <vector>

#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/render/Texture.h"
#include "platform/scene/Director.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/SpriteFrameCache.h"

namespace armature_fixture {

// The text is built on the first call and lives until the program ends, so callers may keep the
// reference. It needs no fixture, and the mutation test uses it without one.
const std::string& heroDescription() {
    static const std::string text = R"({
  "armatures": [
    {
      "name": "hero",
      "bones": [
        { "name": "body", "pictures": ["body.png"], "pose": { "y": 20 } },
        { "name": "arm", "parent": "body",
          "pictures": [ { "name": "arm.png", "anchorX": 0.5, "anchorY": 0 }, "arm_fire.png" ],
          "pose": { "x": 5, "y": 10 } }
      ],
      "movements": [
        { "name": "walk", "frameRate": 24, "length": 12, "loop": true,
          "bones": { "body": [ { "frame": 0, "x": 0 }, { "frame": 12, "x": 12 } ] } },
        { "name": "shoot", "length": 10,
          "bones": { "arm": [
            { "frame": 0, "rotation": 0, "x": 0, "picture": 1, "easing": "in" },
            { "frame": 10, "rotation": 90, "x": 10, "picture": 0, "opacity": 55, "scaleX": 2, "scaleY": 2 } ] } },
        { "name": "blend", "length": 4, "loop": true, "durationTo": 6,
          "bones": { "body": [ { "frame": 0, "y": 30 }, { "frame": 4, "y": 30 } ] } }
      ]
    },
    { "name": "spark", "bones": [ { "name": "dot", "pictures": ["body.png"] } ] }
  ]
})";
    return text;
}

namespace {

void registerFrame(const std::string& name, int width, int height) {
    // Four bytes per pixel, all 255, make an opaque white picture: 20 x 40 needs 3200 bytes.
    std::vector<std::uint8_t> pixels(std::size_t(width * height * 4), 255);
    platform::Texture* texture = platform::Texture::createWithPixels(pixels.data(), width, height);
    platform::SpriteFrameCache::shared().addSpriteFrame(
        platform::SpriteFrame::createWithTexture(texture), name);
}

} // namespace

void ArmatureTest::SetUp() {
    // Must come before the root is changed, or the old value would be lost and TearDown could not
    // restore it.
    previousRoot = platform::FileUtils::shared().getResourceRoot();
    platform::FileUtils::shared().setResourceRoot(root.folder());
    root.write("data/imgs/hero.ExportJson", heroDescription());
    registerFrame("body.png", 20, 40);
    registerFrame("arm.png", 10, 30);
    registerFrame("arm_fire.png", 10, 30);
    platform::ArmatureDataManager::shared().removeAll();
    platform::Director::getInstance()->reset();
}

void ArmatureTest::TearDown() {
    // The order matters: resetting the director lets go of the running scene, and draining the
    // pool releases objects still waiting there. After that the descriptions and frames can be
    // dropped without armatures from the test still relying on them.
    platform::Director::getInstance()->reset();
    platform::AutoreleasePool::shared().drain();
    platform::ArmatureDataManager::shared().removeAll();
    platform::SpriteFrameCache::shared().removeSpriteFrames();
    platform::FileUtils::shared().setResourceRoot(previousRoot);
}

} // namespace armature_fixture
