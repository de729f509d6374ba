#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "Classes/enemy/ShadowCompoment.h"
#include "harness/DirectorFixture.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

constexpr int kWide = 960;
constexpr int kHigh = 640;

class DrawnTopTest : public testing_support::DirectorFixture {
protected:
    void TearDown() override {
        platform::Director::getInstance()->setRenderer(&renderer());
        DirectorFixture::TearDown();
        platform::ArmatureDataManager::shared().removeAll();
    }
};

// The highest row of the picture that is not the backdrop, between two columns; kHigh for none.
int highestDrawnRow(platform::OffscreenRenderer& target, platform::Color4B backdrop, int left,
                    int right) {
    for (int row = 0; row < kHigh; ++row) {
        for (int column = left; column < right; ++column) {
            if (target.pixelAt(column, row) != backdrop) {
                return row;
            }
        }
    }
    return kHigh;
}

// Every kind of the content pack, found in the drawn pixels over a walk: the bar stands just
// above the highest the creature reaches, never on it and no more than its 7 points above it.
// (A hound's pictures leave a quarter of their canvas clear above its ears, and a bar over the
// canvas floated 30 points above it.)
TEST_F(DrawnTopTest, EveryKindsBarStandsJustAboveWhatItsPicturesDraw) {
    platform::Scene* scene = runEmptyScene();
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(kWide, kHigh);
    ASSERT_NE(target, nullptr);
    platform::Director::getInstance()->setRenderer(target.get());
    stepFrames(1);
    const platform::Color4B backdrop = target->pixelAt(0, 0);
    const Point feet(480, 200);
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::string file = "data/modelData/EnemyData" + std::to_string(kind) + ".plist";
        EnemyEntity* enemy = EnemyEntity::createByData(file.c_str());
        ASSERT_NE(enemy, nullptr);
        scene->addChild(enemy);
        enemy->setPosition(feet);
        enemy->setisBeginMove(true);
        enemy->setIsVisiable(true);
        // Only the creature is drawn; the bar still follows it.
        enemy->getHealthBar()->setVisible(false);
        enemy->getShadow()->setVisible(false);
        float leastGap = 1e9f;
        // A second and a half: every picture of the walk, at every height it lifts to.
        for (int frame = 0; frame < 90; ++frame) {
            stepFrames(1);
            const int row = highestDrawnRow(*target, backdrop, 380, 580);
            ASSERT_LT(row, kHigh) << "the creature is drawn";
            const float drawnTop = float(kHigh - row);
            leastGap = std::min(leastGap, enemy->getHealthBar()->getPosition().y - drawnTop);
        }
        EXPECT_GE(leastGap, 0.0f) << "the bar stands on the creature";
        EXPECT_LE(leastGap, HealthBarCompoment::kAboveTheCreature + 0.5f)
            << "the bar floats above the creature";
        enemy->removeFromParent();
    }
}

} // namespace
