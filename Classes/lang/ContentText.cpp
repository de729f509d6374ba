/*
 * Expands a small table of file stems, file counts and keys into a flat list of text fields,
 * numbering each kind's files from 1 and pairing every file with every key of its kind. The table
 * yields 24 + 12 + 32 + 8 + 10 = 86 entries.
 */
#include "Classes/lang/ContentText.h"

#include <initializer_list>

namespace {

struct Kind {
    const char* stem;
    int count;
    // A view of an array that lives as long as the table entry; copying a Kind does not copy the
    // keys.
    std::initializer_list<const char*> keys;
};

// The counts are the game's own: 12 levels, 4 tower kinds, 16 skills, 4 tools; and the content
// pack's 10 enemy kinds.
const Kind kKinds[] = {
    {"LevelData", 12, {"LevelName", "LevelDesc"}},
    {"TowerData", 4, {"TowerName", "Name", "DescText"}},
    {"Skill", 16, {"Name", "Des"}},
    {"Tools", 4, {"Name", "Des"}},
    {"EnemyData", 10, {"EnemyName"}},
};

} // namespace

std::string ContentText::idOf(const char* kind, int number, const char* key) {
    return std::string(kind) + std::to_string(number) + "." + key;
}

std::vector<ContentText> ContentText::all() {
    std::vector<ContentText> texts;
    for (const Kind& kind : kKinds) {
        for (int number = 1; number <= kind.count; ++number) {
            for (const char* key : kind.keys) {
                texts.push_back(
                    {"data/modelData/" + std::string(kind.stem) + std::to_string(number) + ".plist",
                     key, idOf(kind.stem, number, key)});
            }
        }
    }
    return texts;
}
