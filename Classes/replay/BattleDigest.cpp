/*
 * Reduces a battle's state to one 32-bit number, and turns that number into text and back. The
 * values are fed one after another into a running checksum, so their order and width are part of
 * the result: adding, dropping or reordering one changes the digests, and those already stored no
 * longer match.
 */
#include "Classes/replay/BattleDigest.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/enemy/EnemyEntity.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

namespace {

class Crc {
public:
    void add(std::uint32_t value) {
        // Lowest byte first, spelled out by shifts, so the result does not depend on the machine's
        // byte order: 258 goes in as 2, 1, 0, 0.
        unsigned char bytes[4] = {
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        crc_ = crc32(crc_, bytes, sizeof bytes);
    }
    void add(int value) { add(static_cast<std::uint32_t>(value)); }
    // The float's bits as they are; memcpy, for toolchains whose library lacks std::bit_cast.
    void add(float value) {
        static_assert(sizeof(float) == sizeof(std::uint32_t));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    std::uint32_t value() const { return static_cast<std::uint32_t>(crc_); }

private:
    uLong crc_ = crc32(0, nullptr, 0);
};

} // namespace

std::uint32_t BattleDigest::of(const GameBLL* battle) {
    Crc crc;
    // A controller without its scene has no battle to speak of.
    if (!battle || !battle->getgameLayer()) {
        // Nothing has been added yet, so this is the checksum of no data, 0.
        return crc.value();
    }
    const BattleModel& model = battle->model();
    crc.add(model.lives());
    crc.add(model.money());
    crc.add(model.wave());

    const auto enemies = battle->getenemys()->snapshot();
    // The count goes in before the entries, which marks where this list ends and the towers begin.
    // The cast picks an overload; a plain size would be ambiguous.
    crc.add(static_cast<int>(enemies.size()));
    for (const auto& item : enemies) {
        // The order is the running wave's; the state, the model's.
        auto* enemy = dynamic_cast<EnemyEntity*>(item.get());
        const EnemyState* state =
            enemy && enemy->standsIn(model) ? model.enemy(enemy->getEnemyId()) : nullptr;
        // An entry without a state in this model still adds a value, 0, so each entry contributes
        // three numbers.
        crc.add(state ? state->hp : 0.0f);
        const RoadPoint at = enemy ? enemy->state().walk.position() : RoadPoint();
        crc.add(at.x);
        crc.add(at.y);
    }

    const std::vector<TowerState>& towers = model.towers();
    crc.add(static_cast<int>(towers.size()));
    for (const TowerState& tower : towers) {
        crc.add(tower.kind);
        crc.add(tower.level);
        crc.add(tower.tile.x);
        crc.add(tower.tile.y);
        // Whom it shoots changes what happens next as much as where it stands.
        crc.add(static_cast<int>(tower.targeting));
    }

    LevelDataDef* level = battle->getlevel();
    crc.add(level && level->getLevelStar() ? level->getLevelStar()->intValue() : 0);
    return crc.value();
}

std::string BattleDigest::text(std::uint32_t digest) {
    // Eight digits and the terminator. Leading zeros are kept, so 0x1a2b becomes "00001a2b", the
    // length parse insists on.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(digest));
    return hex;
}

bool BattleDigest::parse(const std::string& text, std::uint32_t& digest) {
    if (text.size() != 8) {
        return false;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        int nibble = c >= '0' && c <= '9'   ? c - '0'
                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : -1;
        if (nibble < 0) {
            return false;
        }
        // Each digit moves the earlier ones up four bits: "1f" at the end adds 1, then 1 * 16 + 15
        // = 31. Eight digits fill the 32 bits exactly.
        value = value << 4 | static_cast<std::uint32_t>(nibble);
    }
    // Written only after the whole text has passed, so a failed parse leaves the caller's value as
    // it was.
    digest = value;
    return true;
}
