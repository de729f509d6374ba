#include <gtest/gtest.h>

#include "TmxFixtures.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/map/TMXDecoding.h"
#include "platform/map/TMXMapInfo.h"
#include "support/TempDir.h"

using platform::TMXMapInfo;
using namespace tmx_fixtures;

namespace {

class TMXMapInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = platform::FileUtils::shared().getResourceRoot();
        platform::FileUtils::shared().setResourceRoot(root.folder());
    }
    void TearDown() override { platform::FileUtils::shared().setResourceRoot(previousRoot); }

    std::unique_ptr<TMXMapInfo> loadText(const std::string& text) {
        root.write("data/maps/test.tmx", text);
        return TMXMapInfo::load("data/maps/test.tmx");
    }

    testing_support::TempDir root;
    std::string previousRoot;
};

class TMXEncodingTest : public TMXMapInfoTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(TMXEncodingTest, EveryEncodingGivesTheSameTileIds) {
    auto map = loadText(tmx_fixtures::map(dataElement(GetParam(), buildGids()),
                                          dataElement(GetParam(), routeGids())));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), platform::Size(4, 3));
    EXPECT_EQ(map->getTileSize(), platform::Size(128, 128));
    ASSERT_EQ(map->getLayers().size(), 2u);

    const platform::TMXLayerInfo* route = map->layerNamed("route");
    ASSERT_TRUE(route);
    EXPECT_EQ(route->width, 4);
    EXPECT_EQ(route->height, 3);
    EXPECT_EQ(route->gids, routeGidsMasked());
    EXPECT_EQ(route->flagsAt(1, 1), platform::kTMXFlippedHorizontally);
    EXPECT_EQ(route->gidAt(1, 1), 2u);
    // Column, row from the top.
    EXPECT_EQ(route->gidAt(1, 2), 3u);
    EXPECT_EQ(route->gidAt(4, 0), 0u) << "outside the layer";
    EXPECT_EQ(map->layerNamed("build")->gids, buildGids());
    EXPECT_EQ(map->layerNamed("nothing"), nullptr);

    ASSERT_EQ(map->getTilesets().size(), 1u);
    EXPECT_EQ(map->getTilesets()[0].imageSource, "data/maps/tiles.png");
}

INSTANTIATE_TEST_SUITE_P(Encodings, TMXEncodingTest,
                         ::testing::Values(Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib,
                                           Encoding::Base64Gzip, Encoding::XmlTiles));

TEST_F(TMXMapInfoTest, ExternalTilesetIsReadRelativeToTheMapAndItsPictureToItself) {
    root.write("data/tilesets/ground.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="ground" tilewidth="64" tileheight="64" spacing="2" margin="1" tilecount="6" columns="3">
 <image source="../imgs/ground.png" width="200" height="134"/>
</tileset>)");
    auto map = loadText(tmx_fixtures::map(
        dataElement(Encoding::Csv, buildGids()), dataElement(Encoding::Csv, routeGidsMasked()),
        R"(<tileset firstgid="1" source="../tilesets/ground.tsx"/>)"));
    ASSERT_TRUE(map);
    const platform::TMXTilesetInfo& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.name, "ground");
    EXPECT_EQ(tileset.imageSource, "data/imgs/ground.png");
    EXPECT_EQ(tileset.tileSize, platform::Size(64, 64));
    EXPECT_EQ(tileset.tileCount, 6);
    // gid 5 is the second tile of the second row: margin 1, spacing 2.
    EXPECT_EQ(tileset.rectForGid(5, tileset.imageSize), platform::Rect(1 + 66, 1 + 66, 64, 64));
}

TEST_F(TMXMapInfoTest, TilesetTileCountFollowsFromThePictureWhenNotWritten) {
    auto map = loadText(tmx_fixtures::map(
        dataElement(Encoding::Csv, buildGids()), dataElement(Encoding::Csv, routeGidsMasked()),
        R"(<tileset firstgid="1" name="a" tilewidth="128" tileheight="128"><image source="a.png" width="256" height="384"/></tileset>
 <tileset firstgid="7" name="b" tilewidth="128" tileheight="128"><image source="b.png" width="128" height="128"/></tileset>)"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getTilesets()[0].tileCount, 6);
    EXPECT_EQ(map->tilesetForGid(6)->name, "a");
    EXPECT_EQ(map->tilesetForGid(7)->name, "b");
    EXPECT_EQ(map->tilesetForGid(8), nullptr);
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
}

struct BadInput {
    const char* label;
    std::string text;
    const char* logged; // part of the one log line
};

class TMXBadInputTest : public TMXMapInfoTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(TMXBadInputTest, IsRefusedWithOneLogLine) {
    platform::LogCapture capture;
    EXPECT_EQ(loadText(GetParam().text), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u) << GetParam().label;
    EXPECT_TRUE(capture.contains(GetParam().logged)) << capture.lines()[0];
    EXPECT_TRUE(capture.contains("data/maps/test.tmx")) << capture.lines()[0];
}

std::string csv(const std::vector<std::uint32_t>& gids) {
    return dataElement(Encoding::Csv, gids);
}

std::string withMapSize(const std::string& width, const std::string& height) {
    std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
    text.replace(text.find("width=\"4\""), 9, "width=\"" + width + "\"");
    text.replace(text.find("height=\"3\""), 10, "height=\"" + height + "\"");
    return text;
}

const std::vector<std::uint32_t> kElevenIds(11, 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, TMXBadInputTest,
    ::testing::Values(
        BadInput{"not xml", "<map width=", "not XML"},
        BadInput{"no map", "<?xml version=\"1.0\"?><tileset/>", "no <map>"},
        BadInput{"broken base64",
                 tmx_fixtures::map(csv(buildGids()), "<data encoding=\"base64\">AAAA*AAA</data>"),
                 "base64 data is broken"},
        BadInput{"bad zlib data",
                 tmx_fixtures::map(csv(buildGids()),
                                   "<data encoding=\"base64\" compression=\"zlib\">" +
                                       base64("this is not a zlib stream at all") + "</data>"),
                 "zlib data is broken"},
        BadInput{"gzip data holding too few ids",
                 tmx_fixtures::map(csv(buildGids()),
                                   "<data encoding=\"base64\" compression=\"gzip\">" +
                                       base64(gzipCompress(littleEndian(kElevenIds))) + "</data>"),
                 "gzip data is broken"},
        BadInput{"base64 data holding too few ids",
                 tmx_fixtures::map(csv(buildGids()), dataElement(Encoding::Base64, kElevenIds)),
                 "does not hold 12"},
        BadInput{"csv with too few ids", tmx_fixtures::map(csv(buildGids()), csv(kElevenIds)),
                 "does not hold 12"},
        BadInput{"csv with a word",
                 tmx_fixtures::map(csv(buildGids()),
                                   "<data encoding=\"csv\">1,2,3,4,5,6,7,8,9,10,11,x</data>"),
                 "csv data"},
        BadInput{"a billion tiles", withMapSize("1000000000", "1"), "bad width"},
        BadInput{"too many tiles in all", withMapSize("30000", "30000"), "too large"},
        BadInput{"negative height", withMapSize("4", "-3"), "bad height"},
        BadInput{"missing external tileset",
                 tmx_fixtures::map(csv(buildGids()), csv(routeGids()),
                                   "<tileset firstgid=\"1\" source=\"nowhere.tsx\"/>"),
                 "cannot read the tileset \"data/maps/nowhere.tsx\""},
        BadInput{"isometric",
                 [] {
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("orthogonal"), 10, "isometric");
                     return text;
                 }(),
                 "not supported"}),
    [](const ::testing::TestParamInfo<BadInput>& info) {
        std::string name = info.param.label;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST_F(TMXMapInfoTest, MissingFileIsOneLogLine) {
    platform::LogCapture capture;
    EXPECT_EQ(TMXMapInfo::load("data/maps/nowhere.tmx"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("data/maps/nowhere.tmx"));
}

TEST_F(TMXMapInfoTest, TileIdsBeyondEveryTilesetAreKeptAndReportedOncePerLayer) {
    platform::LogCapture capture;
    auto map = loadText(
        tmx_fixtures::map(csv({0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 99}), csv(routeGidsMasked())));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layerNamed("build")->gidAt(2, 0), 9u);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("layer \"build\" has tile id 9 at (2, 0)"));
}

TEST(TMXDecodingTest, Base64RejectsMisplacedPaddingAndForeignCharacters) {
    EXPECT_EQ(platform::tmx::decodeBase64("QUJD"), "ABC");
    EXPECT_EQ(platform::tmx::decodeBase64(" QU\nI= "), "AB");
    EXPECT_FALSE(platform::tmx::decodeBase64("QU=D"));
    EXPECT_FALSE(platform::tmx::decodeBase64("QUJ"));
    EXPECT_FALSE(platform::tmx::decodeBase64("Q==="));
    EXPECT_FALSE(platform::tmx::decodeBase64("QU-D"));
}

TEST(TMXDecodingTest, InflateRefusesAStreamHoldingMoreThanExpected) {
    std::string plain(4096, 'x');
    std::string packed = zlibCompress(plain);
    EXPECT_EQ(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Zlib, 4096), plain);
    EXPECT_FALSE(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Zlib, 16));
    EXPECT_FALSE(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Gzip, 4096));
    EXPECT_FALSE(platform::tmx::inflateExactly(packed.substr(0, packed.size() / 2),
                                               platform::tmx::Compression::Zlib, 4096));
}

} // namespace
