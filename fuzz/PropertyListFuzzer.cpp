// The property-list reader, a write and read of what it gave back, and each definition loader
// fed the file with the readers the game applies to the records' values (the waves as the
// factory and the HUD's preview read them, the early bonus, the tiles).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/defs/EarlyBonus.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelButtonDefBLL.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/TeachDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/defs/WaveGroup.h"
#include "Classes/map/TileCoordinate.h"
#include "Classes/nextwave/WavePreview.h"
#include "FuzzSupport.h"
#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "support/ValueDump.h"

namespace {

// What the HUD shows of a wave to come: one entry per kind, each with enemies, a count that
// fits its place, and a picture only for a kind whose definition was read.
void previewWave(platform::Array* wave) {
    std::vector<WavePreview::Kind> kinds = WavePreview::read(wave);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const WavePreview::Kind& kind = kinds[i];
        if (kind.count < 1 || kind.countText().size() > 5) {
            fuzz_support::fail("a previewed kind must have enemies and a short count");
        }
        if (!kind.head.empty() && !kind.known) {
            fuzz_support::fail("an unknown kind must show no picture");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kinds[j].enemyId == kind.enemyId) {
                fuzz_support::fail("a kind must be previewed once");
            }
        }
    }
}

void readWaves(LevelDataDef* level) {
    platform::Array* waves = KoResolveArray::createEnemy(level->getEnemys());
    waves->forEach<platform::Array>([](platform::Array* wave) {
        wave->forEach<platform::String>([](platform::String* group) {
            std::string fault;
            if (!WaveGroup::read(group->getString(), fault) && fault.empty()) {
                fuzz_support::fail("a refused wave group must say why");
            }
        });
        previewWave(wave);
    });
    {
        platform::LogCapture said;
        if (EarlyBonus::read(level->getEarlyBonus()) < 0 || said.lines().size() > 1) {
            fuzz_support::fail("an early bonus reads 0 or more, with at most one log line");
        }
    }
    for (platform::String* point : {level->getMapStartPos(), level->getMapEndPos()}) {
        std::optional<platform::Point> tile = TileCoordinate::read(point, "MapStartPos");
        if (tile && !TileCoordinate::fits(*tile)) {
            fuzz_support::fail("an accepted tile coordinate must fit");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    platform::LogCapture capture;
    platform::Dictionary* dictionary = platform::PropertyList::parseDictionary(xml, "fuzz.plist");
    if (!dictionary) {
        if (capture.lines().size() != 1) {
            fuzz_support::fail("a refused property list must say so in one log line");
        }
    } else {
        if (!capture.lines().empty()) {
            fuzz_support::fail("an accepted property list must log nothing");
        }
        // What was read is written and read back unchanged: a save survives its own round trip.
        std::string written = platform::PropertyList::serialize(*dictionary);
        std::string reason;
        platform::Dictionary* again = platform::PropertyList::tryParseDictionary(written, reason);
        if (!again || testing_support::dumpValue(again) != testing_support::dumpValue(dictionary)) {
            fuzz_support::fail("a property list changed on its way through the writer");
        }
    }

    const std::string file = fuzz_support::scratchFolder() + "definition.plist";
    fuzz_support::writeFile(file, xml);
    const char* path = file.c_str();
    TowerDataDefBLL::create()->createWithFile(path);
    EnemyDataDefBLL::create()->createWithFile(path);
    readWaves(LevelDataDefBLL::create()->createWithFile(path));
    LevelButtonDefBLL::create()->createWithFile(path);
    SkillDefBLL::create()->createWithFile(path);
    ToolsDefBLL::create()->createWithFile(path);
    TeachDefBLL::create()->createWithFile(path);
    platform::AutoreleasePool::shared().drain();
    return 0;
}
