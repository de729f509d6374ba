/*
 * Feeds thousands of randomly damaged TMX texts to the map reader and checks that each is either
 * refused or turned into a map that stays consistent. The damage starts from one intact map per
 * layer-data encoding, and the fixed seed hands the mutator the same random sequence in each run.
 * Accepted maps are then queried cell by cell, through the layer first and then through the
 * tileset that owns the id.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TmxFixtures.h"
#include "platform/core/Log.h"
#include "platform/map/TMXMapInfo.h"
#include "support/TextMutation.h"

using namespace tmx_fixtures;

namespace {

// XML- and number-significant characters for the mutants.
const std::string kSignificant = "<>/=\"&;, 0123456789-+=AZaz\n";

TEST(TMXMutationTest, CorruptedMapsNeverCrashTheReader) {
    std::vector<std::string> goodMaps;
    for (Encoding encoding : {Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib,
                              Encoding::Base64Gzip, Encoding::Base64Zstd, Encoding::XmlTiles}) {
        goodMaps.push_back(tmx_fixtures::map(dataElement(encoding, buildGids()),
                                             dataElement(encoding, routeGids())));
    }
    std::minstd_rand random(1969);
    platform::LogCapture quiet; // thousands of refusals are expected here
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Takes the six intact maps in turn, so each encoding gets 666 or 667 of the 4000 rounds.
        const std::string& good = goodMaps[std::size_t(round) % goodMaps.size()];
        auto map = platform::TMXMapInfo::parse(
            testing_support::corruptText(good, kSignificant, random), "mutant.tmx", "data/maps/");
        if (!map) {
            continue;
        }
        ++accepted;
        // Whatever was accepted must answer every question within its bounds.
        for (const platform::TMXLayerInfo& layer : map->getLayers()) {
            ASSERT_EQ(layer.gids.size(), std::size_t(layer.width) * std::size_t(layer.height));
            // Rows and columns run from -1 to the size itself, which adds a ring of cells just
            // outside the layer; a lookup there must also return an id without flag bits.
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
    // Without this the test would also pass if the reader refused every mutant, and the checks
    // above would never run.
    EXPECT_GT(accepted, 0);
}

} // namespace
