/*
 * Walks the content pack by loading what the game would load, and collects each problem as a line
 * of text instead of stopping at the first. One Checker gathers the lines: it is fed the
 * manifest's names, kind by kind, then the numbered definition files, whose fields lead on to more
 * pictures, maps and enemies. Armature descriptions have to be loaded before movements are asked
 * for, because both go through the shared ArmatureDataManager. The language and picture-set checks
 * add their lines to the same list last.
 */
#include "Classes/app/ContentCheck.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "Classes/app/ContentManifest.h"
#include "Classes/app/LanguageCheck.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelButtonDef.h"
#include "Classes/defs/LevelButtonDefBLL.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/defs/SkillDef.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/TeachDef.h"
#include "Classes/defs/TeachDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/defs/WaveGroup.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/TileCoordinate.h"
#include "platform/armature/ArmatureData.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioFileProbe.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/particle/ParticleConfig.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/FontRenderer.h"
#include "platform/render/PictureSetCheck.h"
#include "platform/render/Texture.h"

using platform::FileUtils;
using platform::Point;
using platform::String;

namespace {

// The pattern must hold a single integer conversion: "data/modelData/Skill%d.plist" with 5 gives
// "data/modelData/Skill5.plist". The result is a std::string of its own, so it does not depend on
// the life of the String that formatted it.
std::string numbered(const char* pattern, int number) {
    return String::createWithFormat(pattern, number)->getString();
}

// A null field reads as empty text here, so callers can parse, compare or look up a definition's
// value without testing the pointer first.
std::string text(const String* value) {
    return value ? value->getString() : std::string();
}

constexpr const char* kBitmapFontCharacters = "0123456789+";

// Every check appends to the list and carries on, so one run shows all it can find. The checks
// that open a file ask present first and skip the loading when it fails; a missing file is then
// not reported a second time as a broken one.
class Checker {
public:
    std::vector<std::string> faults;

    void fault(const std::string& name, const std::string& what) {
        faults.push_back(name + ": " + what);
    }

    // Reports the missing file itself, so a caller only has to stop when the answer is false.
    bool present(const std::string& name) {
        if (FileUtils::shared().isFileExist(name)) {
            return true;
        }
        fault(name, "missing");
        return false;
    }

    void picture(const std::string& name) {
        // The RefPtr is a temporary: the check's own hold on the texture ends with this condition,
        // so decoded pictures are not collected here as the list is walked.
        if (present(name) && !platform::RefPtr<platform::Texture>(platform::Texture::createWithFile(
                                 FileUtils::shared().fullPathForFilename(name)))) {
            fault(name, "does not decode as a picture");
        }
    }

    void sound(const std::string& name) {
        std::string reason;
        // The order matters: decodes runs only for a file that exists, and it fills in the reason
        // that becomes the fault's text.
        if (present(name) && !platform::AudioFileProbe::decodes(
                                 FileUtils::shared().fullPathForFilename(name), reason)) {
            fault(name, reason);
        }
    }

    void font(const std::string& name) {
        if (!present(name)) {
            return;
        }
        platform::FontRenderer& fonts = platform::FontRenderer::shared();
        // The resolver's answer is compared with the file's own path. Any other answer means that
        // text styled with this name would be drawn with something other than this file, even
        // though drawing itself might work.
        if (fonts.resolveFontFile(name) != FileUtils::shared().fullPathForFilename(name)) {
            fault(name, "does not open as a font");
            return;
        }
        platform::TextStyle style;
        style.font = name;
        style.size = 24;
        // The sample mixes Chinese characters with digits, so a single drawing exercises both.
        if (!fonts.renderText("提示 0123 确定", style)) {
            fault(name, "draws no text");
        }
    }

    void bitmapFont(const std::string& name) {
        if (!present(name)) {
            return;
        }
        platform::LogCapture quiet; // the reader's own line; the fault line says it
        platform::BitmapFont* font = platform::BitmapFont::createWithFile(name);
        // The null test has to stay first, as the two counts are read through the pointer.
        if (!font || font->getPageCount() == 0 || font->getGlyphCount() == 0) {
            fault(name, "is not a bitmap-font description with its pages and characters");
            return;
        }
        // The bitmap-font labels show counts, prices and gold bars won in every language.
        for (char c : std::string_view(kBitmapFontCharacters)) {
            // Each missing character gets a line of its own, so one run names the whole gap in the
            // font.
            if (!font->glyph(char32_t(c))) {
                fault(name, std::string("has no glyph for \"") + c + "\"");
            }
        }
    }

    void particle(const std::string& name) {
        if (!present(name)) {
            return;
        }
        platform::Dictionary* dict = platform::PropertyList::readDictionary(name);
        if (!dict) {
            fault(name, "is not a property list");
            return;
        }
        // The folder keeps its slash: "data/a/b.plist" gives "data/a/". For a name without a slash
        // find_last_of returns npos, and npos + 1 wraps to 0, which gives an empty folder.
        std::string folder = name.substr(0, name.find_last_of('/') + 1);
        platform::ParticleConfig config = platform::ParticleConfig::fromDictionary(*dict, folder);
        // A config that names no texture file leaves no picture to look for, and that is not a
        // fault.
        if (!config.textureFile.empty()) {
            picture(config.textureFile);
        }
    }

    // Besides checking, this registers the description with the shared manager, and movement later
    // looks there.
    void armatureFile(const std::string& name) {
        if (present(name) && !platform::ArmatureDataManager::shared().addArmatureFileInfo(name)) {
            fault(name, "is not a sound armature description");
        }
    }

    // Loads nothing itself: the armature must already be registered by armatureFile. The file in
    // the request serves only to name the culprit in the fault line.
    void movement(const ContentManifest::Movement& wanted) {
        auto armature = platform::ArmatureDataManager::shared().getArmatureData(wanted.armature);
        if (!armature) {
            fault(wanted.file, "describes no armature \"" + wanted.armature + "\"");
        } else if (armature->movementIndex(wanted.movement) < 0) {
            fault(wanted.file, "armature \"" + wanted.armature + "\" has no movement \"" +
                                   wanted.movement + "\"");
        }
    }

    // A missing price is free and already reported as a missing key; a negative one would be
    // refused at every buy.
    void price(const std::string& name, const String* value) {
        if (value && value->intValue() < 0) {
            fault(name, "\"Price\" is negative");
        }
    }

    // Loads a definition file, turning every missing-key report into a fault; null when the
    // file is missing.
    template <class Load> auto definition(const std::string& name, Load load) {
        // Gives the null the loader's own pointer type. The return type is deduced, and a plain
        // nullptr in one return would clash with the record pointer in the other. The load inside
        // decltype is never run.
        decltype(load("")) none = nullptr;
        if (!present(name)) {
            return none;
        }
        // The capture must exist before the load, since the missing-key reports are made while
        // loading. The record is handed back even when keys were missing, so callers have to
        // expect null fields in it.
        platform::LogCapture capture;
        auto* record = load(name.c_str());
        for (const std::string& message : capture.assertions()) {
            fault(name, message);
        }
        return record;
    }
};

// Adds the enemy ids its waves use to enemyIds, for checkDefinitions to follow up. Where later
// steps need an earlier result, a failure ends this level's check: without a record, a map, its
// two layers or readable start and end tiles there is nothing further to test.
void checkLevel(Checker& check, int level, std::set<int>& enemyIds) {
    std::string name = numbered("data/modelData/LevelData%d.plist", level);
    LevelDataDef* record = check.definition(
        name, [](const char* path) { return LevelDataDefBLL::create()->createWithFile(path); });
    if (!record) {
        return;
    }
    if (String::parseInt(text(record->getLevelID())) != level) {
        check.fault(name, "\"LevelID\" is not " + std::to_string(level));
    }
    check.picture(text(record->getTitlePathFile()));

    platform::Array* waves = KoResolveArray::createEnemy(record->getEnemys());
    for (std::size_t w = 0; w < waves->count(); ++w) {
        int enemies = 0;
        waves->objectAs<platform::Array>(w)->forEach<String>([&](String* text) {
            std::string fault;
            std::optional<WaveGroup> group = WaveGroup::read(text->getString(), fault);
            if (!group) {
                check.fault(name, "wave " + std::to_string(w + 1) + ": " + fault);
            } else if (group->count > 0) {
                enemyIds.insert(group->enemyId);
                enemies += group->count;
            }
        });
        // Neither an unreadable group nor one with count 0 adds to the sum. A wave whose only
        // group is unreadable therefore gets two lines, the group's own and this one. Waves are
        // counted from 1 in the text, while w starts at 0.
        if (enemies == 0) {
            check.fault(name, "wave " + std::to_string(w + 1) + " makes no enemies");
        }
    }

    std::string mapFile = text(record->getMapPathFile());
    if (!check.present(mapFile)) {
        return;
    }
    platform::RefPtr<platform::TMXTiledMap> map = platform::TMXTiledMap::create(mapFile);
    if (!map) {
        check.fault(mapFile, "is not a readable tiled map");
        return;
    }
    platform::TMXLayer* route = map->layerNamed("route");
    platform::TMXLayer* build = map->layerNamed("build");
    if (!route || !build) {
        check.fault(mapFile, "lacks its \"route\" or \"build\" layer");
        return;
    }
    platform::Size size = map->getContentSize();
    // Both sides have to fit the 960 x 640 design resolution for this to be a fault: 960 x 640
    // itself is reported, 1200 x 640 passes.
    if (size.width <= 960 && size.height <= 640) {
        check.fault(mapFile, "is no larger than the screen");
    }
    // This size is in tiles, not in points like the map's content size above. It bounds the
    // reading of both layers and gives the last row and column for the edge test below.
    platform::Size tiles = route->getLayerSize();
    for (int r = 0; r < static_cast<int>(tiles.height); ++r) {
        for (int c = 0; c < static_cast<int>(tiles.width); ++c) {
            Point tile(static_cast<float>(c), static_cast<float>(r));
            // GID 0 is an empty cell in a TMX layer, so a tile that is filled in both layers is a
            // building place lying on the route.
            if (route->tileGIDAt(tile) != 0 && build->tileGIDAt(tile) != 0) {
                check.fault(mapFile, "building place on the route at (" + std::to_string(c) + "," +
                                         std::to_string(r) + ")");
            }
        }
    }
    std::optional<Point> startRead = TileCoordinate::read(record->getMapStartPos(), "MapStartPos");
    std::optional<Point> endRead = TileCoordinate::read(record->getMapEndPos(), "MapEndPos");
    // Both values are read before either is judged, but one line is written: when both are bad it
    // names MapStartPos.
    if (!startRead || !endRead) {
        check.fault(name, std::string("\"") + (startRead ? "MapEndPos" : "MapStartPos") +
                              "\" is not a tile of any map");
        return;
    }
    Point start = *startRead;
    Point end = *endRead;
    // Tile coordinates start at 0, so on a map 30 tiles wide the edge columns are 0 and 29.
    bool onEdge =
        start.x == 0 || start.y == 0 || start.x == tiles.width - 1 || start.y == tiles.height - 1;
    if (!onEdge) {
        check.fault(mapFile, "start tile is not on the map's edge");
    }
    MapBLL* queries = MapBLL::sharedMapBLL();
    {
        platform::LogCapture quiet; // the search reports its limit; the fault line says it
        if (queries->readTileMapPath(map.get(), start, end)->count() == 0) {
            check.fault(mapFile, "no path from the start tile to the end tile within the limit");
        }
    }
    // The MapBLL is shared and outlives this function's map, so its map is cleared before the
    // local one goes.
    queries->settileMap(nullptr);
}

// The levels go first because they fill enemyIds. As a set it names each enemy once, however many
// waves use it, so an enemy's faults are not repeated per wave.
void checkDefinitions(Checker& check) {
    std::set<int> enemyIds;
    for (int level = 1; level <= 12; ++level) {
        checkLevel(check, level, enemyIds);
    }
    for (int id : enemyIds) {
        std::string name = numbered("data/modelData/EnemyData%d.plist", id);
        EnemyDataDef* enemy = check.definition(
            name, [](const char* path) { return EnemyDataDefBLL::create()->createWithFile(path); });
        if (!enemy) {
            continue;
        }
        std::string stem = text(enemy->getArmPathFile());
        // The enemies' movements are looked up in one armature, e1_b1, under the enemy's stem: a
        // stem "a" needs "a_xz" and "a_sw". The armature has to be registered by then, which is
        // why run goes through the armature files before the definitions.
        check.movement({"data/imgs/e1_b1.ExportJson", "e1_b1", stem + "_xz"});
        check.movement({"data/imgs/e1_b1.ExportJson", "e1_b1", stem + "_sw"});
    }
    for (int kind = 1; kind <= 4; ++kind) {
        // The tower record itself is not used: loading it is enough to turn its missing keys into
        // faults.
        check.definition(numbered("data/modelData/TowerData%d.plist", kind), [](const char* path) {
            return TowerDataDefBLL::create()->createWithFile(path);
        });
        std::string toolName = numbered("data/modelData/Tools%d.plist", kind);
        ToolsDef* tool = check.definition(
            toolName, [](const char* path) { return ToolsDefBLL::create()->createWithFile(path); });
        if (tool) {
            check.price(toolName, tool->getPrice());
        }
    }
    for (int button = 1; button <= 12; ++button) {
        std::string name = numbered("data/modelData/LevelButton%d.plist", button);
        LevelButtonDef* def = check.definition(name, [](const char* path) {
            return LevelButtonDefBLL::create()->createWithFile(path);
        });
        // A button without an open picture is accepted, and its closed picture is then not looked
        // at either.
        if (def && !text(def->getOpenPathFile()).empty()) {
            check.picture(text(def->getOpenPathFile()));
            check.picture(text(def->getClosePathFile()));
        }
    }
    for (int skill = 1; skill <= 16; ++skill) {
        std::string name = numbered("data/modelData/Skill%d.plist", skill);
        SkillDef* def = check.definition(
            name, [](const char* path) { return SkillDefBLL::create()->createWithFile(path); });
        if (!def) {
            continue;
        }
        check.picture(text(def->getIconPath()));
        check.price(name, def->getPrice());
        platform::Array* rule = KoResolveArray::towerSplit(def->getSkillFunc());
        // Any count of parts but three leaves op empty, so a rule of the wrong shape and one with
        // an unknown operator end in the same fault below.
        std::string op = rule->count() == 3 ? rule->objectAs<String>(1)->getString() : "";
        if (op != "=" && op != "+" && op != "*") {
            check.fault(name, "\"SkillFunc\" is not key|operator|value");
        }
        int kind = String::parseInt(text(def->getType()));
        // Skills belong to tower kinds in runs of four: skills 1 to 4 give kind 1, skill 5 gives
        // (5 - 1) / 4 + 1 = 2, and skill 16 gives 15 / 4 + 1 = 4, by integer division.
        if (kind != (skill - 1) / 4 + 1) {
            check.fault(name, "\"Type\" is not tower kind " + std::to_string((skill - 1) / 4 + 1));
        }
    }
    for (int page = 1; page <= 6; ++page) {
        std::string name = numbered("data/modelData/Teach%d.plist", page);
        TeachDef* def = check.definition(
            name, [](const char* path) { return TeachDefBLL::create()->createWithFile(path); });
        if (!def) {
            continue;
        }
        check.picture(text(def->getTipFile()));
        // WindowsFile may be left empty, while the tip picture above is asked for on every page.
        if (!text(def->getWindowsFile()).empty()) {
            check.picture(text(def->getWindowsFile()));
        }
    }
}

} // namespace

std::vector<std::string> ContentCheck::run() {
    return run(ContentManifest::game());
}

// The manifest decides only the files checked by name and the localized pictures. The definitions
// and the picture sets are checked whatever manifest is given, so even an empty one can yield
// faults.
std::vector<std::string> ContentCheck::run(const ContentManifest& manifest) {
    Checker check;
    for (const std::string& name : manifest.pictures) {
        check.picture(name);
    }
    for (const std::string& name : manifest.armatureFiles) {
        check.armatureFile(name);
    }
    for (const ContentManifest::Movement& movement : manifest.movements) {
        check.movement(movement);
    }
    for (const std::string& name : manifest.sounds) {
        check.sound(name);
    }
    for (const std::string& name : manifest.fonts) {
        check.font(name);
    }
    for (const std::string& name : manifest.bitmapFonts) {
        check.bitmapFont(name);
    }
    for (const std::string& name : manifest.particles) {
        check.particle(name);
    }
    checkDefinitions(check);
    // Appends straight to the Checker's list, so its lines keep their place between the
    // definitions' and the picture sets'.
    LanguageCheck::run(manifest.localizedPictures, check.faults);
    // The bitmap fonts' pages have no sharp copy: the font step draws them in one size. Nor do
    // the desktop's icons: each size is a file of its own, read by the shell and the installer,
    // never through a picture set.
    for (const std::string& fault : platform::PictureSetCheck::run(
             FileUtils::shared().getResourceRoot(), {"font/", "icons/"})) {
        check.faults.push_back(fault);
    }
    // Lets go of the autoreleased objects the loaders made during the run. No record pointer may
    // be used after this; the faults are plain strings and stay valid.
    platform::AutoreleasePool::shared().drain();
    return check.faults;
}
