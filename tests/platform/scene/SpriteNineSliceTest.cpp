#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/SpriteFrame.h"
#include "support/TempDir.h"

namespace {

using namespace platform;
using namespace drawing_test;

// 30 x 30: red 10 x 10 corners, green edges, blue centre.
Color4B nineParts(int x, int y) {
    bool edgeX = x < 10 || x >= 20;
    bool edgeY = y < 10 || y >= 20;
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
}

class SpriteNineSliceTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
    testing_support::TempDir folder;
    Stage stage;
};

TEST_F(SpriteNineSliceTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    std::string file = folder.file("panel.png");
    ASSERT_TRUE(writePng(file, 30, 30, nineParts));
    // Given insets, and the default middle third, cut the same picture the same way.
    Scale9Sprite* withInsets = Scale9Sprite::create(file, Rect(10, 10, 10, 10));
    Scale9Sprite* byDefault = Scale9Sprite::create(file);
    // The same picture at twice the pixels (a sharp copy) is cut at the same points.
    Texture* sharp = makeTexture(60, 60, [](int x, int y) { return nineParts(x / 2, y / 2); });
    sharp->setPictureScale(2);
    Scale9Sprite* sharpPanel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(sharp), Rect(10, 10, 10, 10));
    for (Scale9Sprite* panel : {withInsets, byDefault, sharpPanel}) {
        EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
        panel->setPreferredSize(Size(200, 100));
        panel->setPosition(Point(300, 300)); // spans 200..400 and 250..350
        EXPECT_EQ(panel->getContentSize(), Size(200, 100));
        stage.draw(panel);
        const std::pair<Point, Color4B> probes[] = {
            {{205, 345}, kRed},   // top-left corner
            {{215, 345}, kGreen}, // past the 10-point corner: top edge
            {{205, 335}, kGreen}, // left edge
            {{385, 345}, kGreen}, // top edge near the other corner
            {{395, 255}, kRed},   // bottom-right corner
            {{300, 300}, kBlue},  // centre
            {{195, 300}, kBlack}, // outside
        };
        for (const auto& [probe, expect] : probes) {
            EXPECT_TRUE(near(stage.at(probe), expect))
                << probe.x << "," << probe.y << ": " << describe(stage.at(probe));
        }
    }
}

TEST_F(SpriteNineSliceTest, AMissingPictureDrawsNothing) {
    Scale9Sprite* panel = Scale9Sprite::create(folder.file("missing.png"));
    ASSERT_NE(panel, nullptr);
    panel->setContentSize(Size(100, 100));
    panel->setPosition(Point(300, 300));
    stage.draw(panel);
    EXPECT_TRUE(near(stage.at({300, 300}), kBlack));
}

} // namespace
