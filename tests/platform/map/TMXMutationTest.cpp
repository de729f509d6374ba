#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TmxFixtures.h"
#include "platform/core/Log.h"
#include "platform/map/TMXMapInfo.h"

using namespace tmx_fixtures;

namespace {

// Deterministic damage to a good map: a byte changed, dropped or doubled, an XML- or
// number-significant character put in, the text cut short, or a slice repeated.
std::string corrupt(const std::string& good, std::minstd_rand& random) {
    static const std::string significant = "<>/=\"&;, 0123456789-+=AZaz\n";
    std::string text = good;
    auto at = [&](std::size_t size) {
        return std::size_t(random() % std::max<std::size_t>(size, 1));
    };
    int edits = 1 + int(random() % 3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t pos = at(text.size());
        switch (random() % 6) {
        case 0:
            text[pos] = char(random() % 256);
            break;
        case 1:
            text.erase(pos, 1 + at(8));
            break;
        case 2:
            text.insert(pos, 1, significant[at(significant.size())]);
            break;
        case 3:
            text.resize(pos);
            break;
        case 4:
            text.insert(pos, text.substr(at(text.size()), at(64)));
            break;
        default:
            text.insert(pos, 1, text[pos]);
            break;
        }
    }
    return text;
}

TEST(TMXMutationTest, CorruptedMapsNeverCrashTheReader) {
    std::vector<std::string> goodMaps;
    for (Encoding encoding : {Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib,
                              Encoding::Base64Gzip, Encoding::XmlTiles}) {
        goodMaps.push_back(tmx_fixtures::map(dataElement(encoding, buildGids()),
                                             dataElement(encoding, routeGids())));
    }
    std::minstd_rand random(1969);
    platform::LogCapture quiet; // thousands of refusals are expected here
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string& good = goodMaps[std::size_t(round) % goodMaps.size()];
        auto map = platform::TMXMapInfo::parse(corrupt(good, random), "mutant.tmx", "data/maps/");
        if (!map) {
            continue;
        }
        ++accepted;
        // Whatever was accepted must answer every question within its bounds.
        for (const platform::TMXLayerInfo& layer : map->getLayers()) {
            ASSERT_EQ(layer.gids.size(), std::size_t(layer.width) * std::size_t(layer.height));
            for (int row = -1; row <= layer.height; ++row) {
                for (int column = -1; column <= layer.width; ++column) {
                    std::uint32_t gid = layer.gidAt(column, row);
                    ASSERT_EQ(gid & platform::kTMXFlagBits, 0u);
                    if (const platform::TMXTilesetInfo* tileset = map->tilesetForGid(gid)) {
                        tileset->rectForGid(gid, platform::Size(256, 256));
                    }
                }
            }
        }
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
