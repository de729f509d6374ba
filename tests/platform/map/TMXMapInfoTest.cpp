/*
 * Small TMX maps are written as text into a temporary resource folder, loaded through TMXMapInfo,
 * and checked field by field. The fixture's loadText carries nearly every case: a test builds the
 * XML, often with the shared map and dataElement helpers, and gets back either a map or null.
 * Tests of refused or doubtful input also hold a LogCapture, which has to exist before the load so
 * that it sees the lines the load writes. The last two tests call the base64 and inflate functions
 * directly, without a map.
 */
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

// Points the shared FileUtils at a temporary folder for the length of one test. That root is state
// of the whole process, so the old value is kept and put back, or later tests would look for their
// files in a folder that is gone.
class TMXMapInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = platform::FileUtils::shared().getResourceRoot();
        platform::FileUtils::shared().setResourceRoot(root.folder());
    }
    void TearDown() override { platform::FileUtils::shared().setResourceRoot(previousRoot); }

    // Every call writes to the same path, so a second load in one test replaces the first map's
    // text. The path matters to the expectations: relative sources resolve from data/maps, and log
    // lines name data/maps/test.tmx. A refused map comes back as null.
    std::unique_ptr<TMXMapInfo> loadText(const std::string& text) {
        root.write("data/maps/test.tmx", text);
        return TMXMapInfo::load("data/maps/test.tmx");
    }

    testing_support::TempDir root;
    std::string previousRoot;
};

// Adds the encoding as a parameter while keeping loadText and the temporary root of the base
// fixture.
class TMXEncodingTest : public TMXMapInfoTest, public ::testing::WithParamInterface<Encoding> {};

// The expected values do not depend on the parameter, so an encoding that loses a flag bit, a byte
// order or a row shows up as a difference from the same fixed ids.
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
    // A flipped tile carries its flip flags in the high bits of the written id. The layer keeps
    // the two apart: gids holds bare ids, ready for a tileset lookup, and flagsAt gives the flags
    // of the same cell.
    EXPECT_EQ(route->gids, routeGidsMasked());
    EXPECT_EQ(route->flagsAt(1, 1), platform::kTMXFlippedHorizontally);
    EXPECT_EQ(route->gidAt(1, 1), 2u);
    // Column, row from the top.
    EXPECT_EQ(route->gidAt(1, 2), 3u);
    // Column 4 is one past the last. Without a check of the column, index 0 * 4 + 4 would quietly
    // give the first cell of the next row.
    EXPECT_EQ(route->gidAt(4, 0), 0u) << "outside the layer";
    EXPECT_EQ(map->layerNamed("build")->gids, buildGids());
    EXPECT_EQ(map->layerNamed("nothing"), nullptr);

    ASSERT_EQ(map->getTilesets().size(), 1u);
    // The picture's path is resolved against the map's own folder, so it can be opened from the
    // resource root.
    EXPECT_EQ(map->getTilesets()[0].imageSource, "data/maps/tiles.png");
}

// Runs the test once per encoding. A new Encoding value is not covered until it is listed here.
INSTANTIATE_TEST_SUITE_P(Encodings, TMXEncodingTest,
                         ::testing::Values(Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib,
                                           Encoding::Base64Gzip, Encoding::Base64Zstd,
                                           Encoding::XmlTiles));

// Two relative steps are at work. From data/maps, "../tilesets/ground.tsx" leads to data/tilesets,
// and from there "../imgs/ground.png" leads to data/imgs. Resolving the picture from the map's
// folder would give the same answer here, because both folders lie side by side under data.
TEST_F(TMXMapInfoTest, ExternalTilesetIsReadRelativeToTheMapAndItsPictureToItself) {
    root.write("data/tilesets/ground.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="ground" tilewidth="64" tileheight="64" spacing="2" margin="1" tilecount="6" columns="3">
 <image source="../imgs/ground.png" width="200" height="134"/>
</tileset>)");
    auto map = loadText(tmx_fixtures::map(
        dataElement(Encoding::Csv, buildGids()), dataElement(Encoding::Csv, routeGidsMasked()),
        R"(<tileset firstgid="1" source="../tilesets/ground.tsx"/>)"));
    ASSERT_TRUE(map);
    // The rectangle checked at the end follows from the local id: 5 - 1 = 4, which in 3 columns is
    // column 1, row 1. Each step is 64 + 2 = 66 pixels after a margin of 1, so the corner is at
    // 67, 67.
    const platform::TMXTilesetInfo& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.name, "ground");
    EXPECT_EQ(tileset.imageSource, "data/imgs/ground.png");
    EXPECT_EQ(tileset.tileSize, platform::Size(64, 64));
    EXPECT_EQ(tileset.tileCount, 6);
    // gid 5 is the second tile of the second row: margin 1, spacing 2.
    EXPECT_EQ(tileset.rectForGid(5, tileset.imageSize), platform::Rect(1 + 66, 1 + 66, 64, 64));
}

// With no tilecount the picture decides: 256 / 128 = 2 columns by 384 / 128 = 3 rows gives tileset
// "a" 6 tiles, gids 1 to 6. Tileset "b" holds one tile, gid 7, so 8 belongs to nobody. Gid 0 marks
// an empty cell and has no tileset either.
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

// Shortens the many calls below where the encoding is not what is being tested.
std::string csv(const std::vector<std::uint32_t>& gids) {
    return dataElement(Encoding::Csv, gids);
}

// A level whose layers a designer put into folders: "build" in the folder "level", "route"
// in the folder "paths" inside it, and "top" outside every folder after them.
std::string groupedMap() {
    // The two folders have different offsets and both have an opacity of 0.5, so a folder that is
    // skipped or counted twice changes the result. The layers also use different encodings within
    // one map.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="128" tileheight="128" infinite="0" nextlayerid="7" nextobjectid="1">
 )" + embeddedTileset() +
           R"(
 <group id="3" name="level" offsetx="10" offsety="-4" opacity="0.5">
  <layer id="1" name="build" width="4" height="3" offsetx="0.25">
   )" + dataElement(Encoding::Csv, buildGids()) +
           R"(
  </layer>
  <group id="4" name="paths" visible="0" opacity="0.5" offsety="2.5">
   <layer id="2" name="route" width="4" height="3">
    )" + dataElement(Encoding::Base64Zlib, routeGids()) +
           R"(
   </layer>
  </group>
 </group>
 <layer id="5" name="top" width="4" height="3" opacity="0.8">
  )" + dataElement(Encoding::Csv, std::vector<std::uint32_t>(12, 2)) +
           R"(
 </layer>
</map>
)";
}

// Folders do not appear in the result. What they set is folded into each layer below them: offsets
// add up, opacities multiply, and one hidden folder hides everything inside it. Layers keep their
// order in the document.
TEST_F(TMXMapInfoTest, LayersInGroupFoldersReadAsFlatWithTheFoldersCombinedIn) {
    auto map = loadText(groupedMap());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->getLayers().size(), 3u);
    EXPECT_EQ(map->getLayers()[0].name, "build");
    EXPECT_EQ(map->getLayers()[1].name, "route");
    EXPECT_EQ(map->getLayers()[2].name, "top");

    // One folder deep: the x offset is 10 + 0.25, y is the folder's -4, and the opacity is 0.5 *
    // 1.
    const platform::TMXLayerInfo* build = map->layerNamed("build");
    EXPECT_EQ(build->gids, buildGids());
    EXPECT_TRUE(build->visible);
    EXPECT_FLOAT_EQ(build->opacity, 0.5f);
    EXPECT_EQ(build->offset, platform::Point(10.25f, -4));

    // Two folders deep: the opacity is 0.5 * 0.5 = 0.25 and the y offset is -4 + 2.5 = -1.5, while
    // x comes from the outer folder alone.
    const platform::TMXLayerInfo* route = map->layerNamed("route");
    EXPECT_EQ(route->gids, routeGidsMasked());
    EXPECT_FALSE(route->visible) << "its folder is hidden";
    EXPECT_FLOAT_EQ(route->opacity, 0.25f);
    EXPECT_EQ(route->offset, platform::Point(10, -1.5f));

    // This layer follows the closed folders, so any offset, opacity or hiding left over from them
    // would show here.
    const platform::TMXLayerInfo* top = map->layerNamed("top");
    EXPECT_TRUE(top->visible);
    EXPECT_FLOAT_EQ(top->opacity, 0.8f);
    EXPECT_EQ(top->offset, platform::Point(0, 0));
}

TEST_F(TMXMapInfoTest, FoldersNestedBeyondTheLimitAreRefused) {
    // Builds one layer inside the given number of folders. Each folder moves it by 1, so the
    // layer's final x offset counts the folders that were applied.
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<group name=\"g" + std::to_string(i) + "\" offsetx=\"1\">";
            close += "</group>";
        }
        return R"(<map orientation="orthogonal" width="4" height="3" tilewidth="128" tileheight="128">)" +
               embeddedTileset() + open + R"(<layer name="route" width="4" height="3">)" +
               dataElement(Encoding::Csv, routeGidsMasked()) + "</layer>" + close + "</map>";
    };
    // Exactly the limit is still allowed, and all of its folders must have counted.
    auto deep = loadText(nested(platform::kTMXMaxGroupDepth));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->layerNamed("route")->offset.x, float(platform::kTMXMaxGroupDepth));

    // Made only after the good load, so the single line it holds belongs to the refused one.
    platform::LogCapture capture;
    EXPECT_EQ(loadText(nested(platform::kTMXMaxGroupDepth + 1)), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("nested deeper than"));
}

// An image collection (firstgid 5) whose tiles have the ids 0, 3 and 7, after a 2 x 2 tileset.
std::string collectionTileset() {
    // The tiles are listed as 7, 0, 3 on purpose, to tell document order from id order. Their gids
    // are 5 + 0 = 5, 5 + 3 = 8 and 5 + 7 = 12. Tile 3 has its properties before its image, so the
    // image cannot be taken to be the first child.
    return R"(<tileset firstgid="1" name="ground" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>
 <tileset firstgid="5" name="props" tilewidth="256" tileheight="192" tilecount="3" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="7"><image width="64" height="32" source="../imgs/tree.png"/></tile>
  <tile id="0"><image width="256" height="192" source="rock.png"/></tile>
  <tile id="3" type="bush"><properties><property name="solid" type="bool" value="true"/></properties><image width="128" height="128" source="bush.png"/></tile>
 </tileset>)";
}

// The written tilecount of 3 does not give the range of gids here, because the ids have gaps. Gid
// 12 is valid although it lies past 5 + 3, and gid 6 is not although it lies before it.
TEST_F(TMXMapInfoTest, ImageCollectionTilesAreItsRealIdsWithTheirOwnPictures) {
    platform::LogCapture capture;
    // Build holds the collection's three tiles (gids 5, 8 and 12); route holds gid 6, a gap.
    auto map =
        loadText(tmx_fixtures::map(csv({5, 0, 8, 0, 0, 12, 0, 0, 0, 0, 0, 1}),
                                   csv({0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 4}), collectionTileset()));
    ASSERT_TRUE(map);
    // Gid 6 is at index 5 of a layer 4 wide, which is column 1, row 1. The map still loads.
    ASSERT_EQ(capture.lines().size(), 1u) << "only the gap is outside every tileset";
    EXPECT_TRUE(capture.contains("layer \"route\" has tile id 6 at (1, 1)"));

    // The pictures of all tilesets form one list. Within the collection they run by tile id (0, 3,
    // 7), not in the order written.
    EXPECT_EQ(map->getPictureSources(),
              (std::vector<std::string>{"data/maps/tiles.png", "data/maps/rock.png",
                                        "data/maps/bush.png", "data/imgs/tree.png"}));
    const platform::TMXTilesetInfo& props = map->getTilesets()[1];
    EXPECT_TRUE(props.isImageCollection());
    EXPECT_FALSE(map->getTilesets()[0].isImageCollection());
    // One gid with the tileset that should own it and its index in the list of pictures above.
    struct Case {
        std::uint32_t gid;
        const char* tileset; // null: outside every tileset
        int picture;
    };
    // Covers both sides of each edge: 4 is the last tile of the ground, 5 the first of the
    // collection, 6 a gap in it, and 13 one past its highest id.
    for (const Case& c : {Case{4, "ground", 0}, Case{5, "props", 1}, Case{6, nullptr, -1},
                          Case{8, "props", 2}, Case{12, "props", 3}, Case{13, nullptr, -1}}) {
        SCOPED_TRACE(c.gid);
        const platform::TMXTilesetInfo* tileset = map->tilesetForGid(c.gid);
        // Both sides turn null into "none", so a missing tileset is compared as text and never
        // dereferenced.
        EXPECT_EQ(tileset ? tileset->name : "none", c.tileset ? c.tileset : "none");
        if (tileset) {
            EXPECT_EQ(tileset->pictureForGid(c.gid), c.picture);
        }
    }
    // A collection tile is its whole picture, whatever size it was loaded at.
    EXPECT_EQ(props.rectForGid(12, platform::Size(64, 32)), platform::Rect(0, 0, 64, 32));
    // This size is the one written in the map, which is known before any picture is loaded.
    EXPECT_EQ(props.tileImageForGid(12)->size, platform::Size(64, 32));
}

// The tileset's offset and the layer's offset are separate values, and neither is added to the
// other. The fractions and the minus signs must survive reading.
TEST_F(TMXMapInfoTest, TilesetOffsetsAndFractionalLayerOffsetsAreKept) {
    std::string text = tmx_fixtures::map(
        csv(buildGids()), csv(routeGidsMasked()),
        R"(<tileset firstgid="1" name="ground" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <tileoffset x="-16" y="24"/>
  <image source="tiles.png" width="256" height="256"/>
 </tileset>)");
    // 12 is the length of name="route" with its quotes. If the fixture stopped containing that
    // text, find would give npos and replace would throw, so the test could not pass by leaving
    // the map unchanged.
    text.replace(text.find("name=\"route\""), 12,
                 "name=\"route\" offsetx=\"3.5\" offsety=\"-0.75\"");
    auto map = loadText(text);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getTilesets()[0].tileOffset, platform::Point(-16, 24));
    EXPECT_EQ(map->layerNamed("route")->offset, platform::Point(3.5f, -0.75f));
    EXPECT_EQ(map->layerNamed("build")->offset, platform::Point(0, 0));
}

// Each kind of layer has its own list and its own lookup by name. The object group sits in a
// hidden, shifted folder to show that folders act on it as they do on tile layers.
TEST_F(TMXMapInfoTest, ObjectGroupsAndImageLayersAreKeptAndFoundByName) {
    auto map = loadText(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" width="4" height="3" tilewidth="128" tileheight="128" infinite="0">
 )" + embeddedTileset() +
                        R"(
 <imagelayer id="1" name="sky" offsetx="-12" offsety="6.5">
  <image source="../imgs/sky.png" width="1024" height="512"/>
 </imagelayer>
 <layer id="2" name="route" width="4" height="3">)" +
                        csv(routeGidsMasked()) + R"(</layer>
 <group id="5" name="extras" offsetx="100" visible="0">
  <objectgroup id="3" name="spawns" offsety="8">
   <properties><property name="wave" type="int" value="2"/></properties>
   <object id="7" name="gate" type="entry" x="64.5" y="128" width="128" height="64">
    <properties>
     <property name="delay" type="float" value="1.5"/>
     <property name="note">two
lines</property>
    </properties>
   </object>
   <object id="9" x="10" y="20"><point/></object>
  </objectgroup>
 </group>
</map>)");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getLayers().size(), 1u) << "only tile layers are tile layers";

    const platform::TMXImageLayerInfo* sky = map->imageLayerNamed("sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->imageSource, "data/imgs/sky.png");
    EXPECT_EQ(sky->imageSize, platform::Size(1024, 512));
    EXPECT_EQ(sky->offset, platform::Point(-12, 6.5f));
    // A name is looked up within one kind only, so an object group's name finds no image layer.
    // The last line of this test checks the reverse.
    EXPECT_EQ(map->imageLayerNamed("spawns"), nullptr);

    const platform::TMXObjectGroupInfo* spawns = map->objectGroupNamed("spawns");
    ASSERT_TRUE(spawns);
    // The folder gives 100 in x and the group gives 8 in y. The group itself says nothing about
    // visibility, so being hidden comes from the folder.
    EXPECT_EQ(spawns->offset, platform::Point(100, 8));
    EXPECT_FALSE(spawns->visible);
    // Property values stay text whatever type the map declares, so "2" is not turned into a
    // number.
    EXPECT_EQ(spawns->properties.at("wave"), "2");
    ASSERT_EQ(spawns->objects.size(), 2u);
    const platform::TMXObjectInfo* gate = spawns->objectNamed("gate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->id, 7);
    EXPECT_EQ(gate->type, "entry");
    EXPECT_EQ(gate->position, platform::Point(64.5f, 128));
    EXPECT_EQ(gate->size, platform::Size(128, 64));
    // A value may stand in the value attribute or, when it has several lines, as the element's
    // text. Both end up in the same map, with the line break kept.
    EXPECT_EQ(gate->properties,
              (platform::TMXProperties{{"delay", "1.5"}, {"note", "two\nlines"}}));
    // This object has no name, so it is reached by index, and its missing width and height read as
    // 0.
    EXPECT_EQ(spawns->objects[1].id, 9);
    EXPECT_EQ(spawns->objects[1].position, platform::Point(10, 20));
    EXPECT_EQ(spawns->objects[1].size, platform::Size(0, 0));
    EXPECT_EQ(map->objectGroupNamed("sky"), nullptr);
}

// One map that has to be refused. The label also becomes the test's name, so labels must stay
// distinct.
struct BadInput {
    const char* label;
    std::string text;
    const char* logged; // part of the one log line
};

class TMXBadInputTest : public TMXMapInfoTest, public ::testing::WithParamInterface<BadInput> {};

// Three things hold for every bad map: load gives null, it logs exactly one line, and that line
// names both the fault and the map file. The file name is required even when the fault lies in an
// external tileset, since the map is what someone has to open.
TEST_P(TMXBadInputTest, IsRefusedWithOneLogLine) {
    platform::LogCapture capture;
    EXPECT_EQ(loadText(GetParam().text), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u) << GetParam().label;
    EXPECT_TRUE(capture.contains(GetParam().logged)) << capture.lines()[0];
    EXPECT_TRUE(capture.contains("data/maps/test.tmx")) << capture.lines()[0];
}

// Replaces only the first match of each, which is the map element's own size, because the root
// element comes before its layers. The layers keep 4 x 3. The values are strings so that negative
// and oversized numbers can be written.
std::string withMapSize(const std::string& width, const std::string& height) {
    std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
    text.replace(text.find("width=\"4\""), 9, "width=\"" + width + "\"");
    text.replace(text.find("height=\"3\""), 10, "height=\"" + height + "\"");
    return text;
}

// One id short of the 4 x 3 = 12 a layer needs. As raw bytes that is 44 instead of 48. The
// compressed forms are refused while unpacking, as broken data, because the unpacked size must
// match exactly; plain base64 and CSV are refused when the ids are counted.
const std::vector<std::uint32_t> kElevenIds(11, 1);

// The size cases hit different limits. A width of 1000000000 is refused by itself, while 30000 x
// 30000 has sides that pass and a product of 900 million that does not.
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
        BadInput{"too many tiles in all layers together",
                 [] {
                     // Two layers of 2048 x 1100 tiles: each allowed, not both.
                     const std::string layer =
                         dataElement(Encoding::Base64Zlib, std::vector<std::uint32_t>(2048 * 1100));
                     // Each layer holds 2,252,800 tiles and the two together 4,505,600, so the
                     // limit for the whole map has to lie between those numbers for this case to
                     // work. All ids are 0, which keeps the compressed text short.
                     return R"(<map orientation="orthogonal" width="2048" height="1100" tilewidth="128" tileheight="128">)" +
                            embeddedTileset() + R"(<layer name="build" width="2048" height="1100">)" +
                            layer + R"(</layer><layer name="route" width="2048" height="1100">)" +
                            layer + "</layer></map>";
                 }(),
                 "too many tiles in all layers together"},
        BadInput{"negative height", withMapSize("4", "-3"), "bad height"},
        BadInput{"missing external tileset",
                 tmx_fixtures::map(csv(buildGids()), csv(routeGids()),
                                   "<tileset firstgid=\"1\" source=\"nowhere.tsx\"/>"),
                 "cannot read the tileset \"data/maps/nowhere.tsx\""},
        BadInput{"broken zstd data",
                 tmx_fixtures::map(csv(buildGids()),
                                   "<data encoding=\"base64\" compression=\"zstd\">" +
                                       base64(zstdCompress(littleEndian(kElevenIds))) + "</data>"),
                 "zstd data is broken"},
        BadInput{"zstd data cut short",
                 tmx_fixtures::map(csv(buildGids()),
                                   "<data encoding=\"base64\" compression=\"zstd\">" +
                                       base64(zstdCompress(littleEndian(routeGids())).substr(0, 12)) +
                                       "</data>"),
                 "zstd data is broken"},
        BadInput{"offset that is not a number",
                 [] {
                     // The C library's number parsing accepts "nan" as a value, so a check that
                     // the text parses is not enough to refuse this.
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("name=\"route\""), 12, "name=\"route\" offsetx=\"nan\"");
                     return text;
                 }(),
                 "bad offsetx"},
        BadInput{"infinite",
                 [] {
                     // Only the flag changes. The rest is a good map, so the refusal can come from
                     // nothing else.
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("infinite=\"0\""), 12, "infinite=\"1\"");
                     return text;
                 }(),
                 "infinite maps are not supported"},
        BadInput{"hexagonal",
                 [] {
                     // The orientation is swapped in an otherwise good map, and the log line has
                     // to quote the one it found.
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("orthogonal"), 10, "hexagonal");
                     return text;
                 }(),
                 "\"hexagonal\" is not supported"},
        BadInput{"staggered",
                 [] {
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("orthogonal"), 10, "staggered");
                     return text;
                 }(),
                 "\"staggered\" is not supported"},
        BadInput{"isometric",
                 [] {
                     std::string text = tmx_fixtures::map(csv(buildGids()), csv(routeGids()));
                     text.replace(text.find("orthogonal"), 10, "isometric");
                     return text;
                 }(),
                 "not supported"}),
    [](const ::testing::TestParamInfo<BadInput>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so "csv
        // with a word" becomes csv_with_a_word. Two labels that differ only in punctuation would
        // collide.
        std::string name = info.param.label;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

// A missing map follows the same rule as a bad one: null and a single line with its path.
TEST_F(TMXMapInfoTest, MissingFileIsOneLogLine) {
    platform::LogCapture capture;
    EXPECT_EQ(TMXMapInfo::load("data/maps/nowhere.tmx"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("data/maps/nowhere.tmx"));
}

// An unknown id is a warning, not a refusal, and it stays in the layer. The build layer has two of
// them, 9 at (2, 0) and 99 at (3, 2), but only the first is reported, so a map with the wrong
// tileset does not flood the log.
TEST_F(TMXMapInfoTest, TileIdsBeyondEveryTilesetAreKeptAndReportedOncePerLayer) {
    platform::LogCapture capture;
    auto map = loadText(
        tmx_fixtures::map(csv({0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 99}), csv(routeGidsMasked())));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layerNamed("build")->gidAt(2, 0), 9u);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("layer \"build\" has tile id 9 at (2, 0)"));
}

// Spaces and line breaks are skipped, as map files indent their data. The refused texts are, in
// turn: a character after padding, a group of three, a single character with three pads (6 bits,
// less than a byte), and "-", which belongs to the URL alphabet of base64.
TEST(TMXDecodingTest, Base64RejectsMisplacedPaddingAndForeignCharacters) {
    EXPECT_EQ(platform::tmx::decodeBase64("QUJD"), "ABC");
    EXPECT_EQ(platform::tmx::decodeBase64(" QU\nI= "), "AB");
    EXPECT_FALSE(platform::tmx::decodeBase64("QU=D"));
    EXPECT_FALSE(platform::tmx::decodeBase64("QUJ"));
    EXPECT_FALSE(platform::tmx::decodeBase64("Q==="));
    EXPECT_FALSE(platform::tmx::decodeBase64("QU-D"));
}

// The expected size is both a limit and a demand. A run of equal bytes packs very small, so the
// packed length says little about how much comes out.
TEST(TMXDecodingTest, InflateRefusesAStreamHoldingMoreThanExpected) {
    std::string plain(4096, 'x');
    std::string packed = zlibCompress(plain);
    EXPECT_EQ(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Zlib, 4096), plain);
    // A stream that holds more than 16 bytes is refused, not cut to 16. The next two fail because
    // a zlib stream has no gzip header, and because half a stream never reaches its end.
    EXPECT_FALSE(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Zlib, 16));
    EXPECT_FALSE(platform::tmx::inflateExactly(packed, platform::tmx::Compression::Gzip, 4096));
    EXPECT_FALSE(platform::tmx::inflateExactly(packed.substr(0, packed.size() / 2),
                                               platform::tmx::Compression::Zlib, 4096));
}

} // namespace
