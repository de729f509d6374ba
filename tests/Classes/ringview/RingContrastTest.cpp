#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/PlacementFixture.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/ringview/RingPrice.h"
#include "platform/core/String.h"
#include "platform/map/TMXMapInfo.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"

namespace ringview_test {
namespace {

using battle_test::ContentPlacementTest;
using platform::Color4B;
using platform::Point;
using platform::Rect;

// The relative luminance of an sRGB colour, as the accessibility guidelines define it.
double luminance(Color4B c) {
    auto channel = [](std::uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color4B a, Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Build rings drawn over each map theme of the content (the ground picture a level's map
// draws with), with money for the two cheapest towers only, so that prices of both kinds show.
class RingContrastTest : public ContentPlacementTest {
protected:
    static constexpr int kMoney = 120;

    // The level's ground picture, which names its theme.
    std::string themeOf(int level) {
        startBattle(level, 2);
        auto info = platform::TMXMapInfo::load(game()->getlevel()->getMapPathFile()->getString());
        if (!info || info->getTilesets().empty()) {
            return "";
        }
        return info->getTilesets().front().imageSource;
    }
    static Rect onScreen(const platform::Node* node) {
        return node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox());
    }
    // The target's pixel under a screen point (pixels count rows from the top).
    static Color4B pixelOf(platform::OffscreenRenderer& target, Point at) {
        return target.pixelAt(int(at.x), 639 - int(at.y));
    }
    // The contrast between a price's digits and its plate as drawn: the plate's colour beside
    // the digits, against the digits' pixel that stands out from it most.
    static double priceContrast(platform::OffscreenRenderer& target,
                                const platform::LabelTTF* price) {
        const Rect plate = onScreen(price->getParent());
        const Rect digits = onScreen(price);
        const Color4B ground = pixelOf(target, Point(plate.getMaxX() - 7, plate.getMidY()));
        double best = 1;
        for (float y = digits.getMinY() + 1; y < digits.getMaxY() - 1; y += 1) {
            for (float x = digits.getMinX() + 1; x < digits.getMaxX() - 1; x += 1) {
                best = std::max(best, contrast(ground, pixelOf(target, Point(x, y))));
            }
        }
        return best;
    }
};

TEST_F(RingContrastTest, PricesReadOnTheirPlatesOnEveryMapTheme) {
    std::map<std::string, int> themes; // picture -> first level with it
    for (int level = 1; level <= 12; ++level) {
        themes.emplace(themeOf(level), level);
    }
    themes.erase("");
    ASSERT_GE(themes.size(), 3u) << "grass, sand and snow at least";

    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(target, nullptr);
    platform::Director::getInstance()->setRenderer(target.get());
    for (const auto& [theme, level] : themes) {
        startBattle(level, 2);
        mapLayer()->setCurrMoney(kMoney);
        PopBuilderLayer* ring = nullptr;
        for (Tile tile : buildingTiles()) {
            bringIntoView(tile);
            ring = dynamic_cast<PopBuilderLayer*>(openPopupOn(tile));
            if (ring) {
                break;
            }
        }
        ASSERT_NE(ring, nullptr) << theme;
        stepSeconds(0.4); // popped in, slid, drawn
        double affordable = 100, unaffordable = 100;
        for (int kind = 1; kind <= PopBuilderLayer::kTowerKinds; ++kind) {
            const platform::LabelTTF* price = ring->getPriceLabel(kind);
            const int cost = std::stoi(price->getString());
            const double ratio = priceContrast(*target, price);
            EXPECT_GE(ratio, 4.5) << theme << " kind " << kind;
            double& worst = cost <= kMoney ? affordable : unaffordable;
            worst = std::min(worst, ratio);
        }
        EXPECT_LT(affordable, 100) << theme << ": some price is affordable";
        EXPECT_LT(unaffordable, 100) << theme << ": some price is not";
        // RAMPARTS_RING_SCREENSHOTS names a folder to keep the pictures in, to look at.
        if (const char* folder = std::getenv("RAMPARTS_RING_SCREENSHOTS")) {
            const std::string name = theme.substr(theme.rfind('/') + 1);
            EXPECT_TRUE(target->savePng(std::string(folder) + "/ring-" + name));
        }
        // The figures for the record.
        std::printf("contrast on %s (level %d): affordable %.1f:1, unaffordable %.1f:1\n",
                    theme.c_str(), level, affordable, unaffordable);
        game()->dismissBuilderWindow();
    }
    platform::Director::getInstance()->setRenderer(nullptr);
}

} // namespace
} // namespace ringview_test
