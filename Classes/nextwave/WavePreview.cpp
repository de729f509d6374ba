/*
 * Turns a wave's group texts into a list of kinds with their total counts and what is known of
 * their looks. read parses each text and either adds its count to a kind already listed or appends
 * a new one, which describe fills in from the definition file. Since describe runs only when a
 * kind first appears, one call looks up each kind's file once.
 */
#include "Classes/nextwave/WavePreview.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Classes/defs/WaveGroup.h"
#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"

namespace {

// What the definition file of the kind says of flying and of the head picture; read without
// the definition loader, whose reports of missing keys are the enemy's business when it is
// made.
void describe(WavePreview::Kind& kind) {
    platform::FileUtils& files = platform::FileUtils::shared();
    const std::string file =
        platform::String::createWithFormat("data/modelData/EnemyData%d.plist", kind.enemyId)
            ->getString();
    if (!files.isFileExist(file)) {
        // Leaving early keeps the defaults: not known, not flying, no head.
        return;
    }
    platform::Dictionary* values = platform::PropertyList::readDictionary(file);
    if (!values) {
        return;
    }
    kind.known = true;
    const platform::String* fly = values->valueForKey("IsFly");
    // A file without the key counts as a kind that walks.
    kind.flies = fly && fly->boolValue();
    const platform::String* head = values->valueForKey("HeadPathFile");
    if (head && !head->getString().empty() && files.isFileExist(head->getString())) {
        kind.head = head->getString();
    }
}

} // namespace

std::string WavePreview::Kind::countText() const {
    // 9999 shows as it is; 10000 shows as "9999+".
    return count > kMostShown ? std::to_string(kMostShown) + "+" : std::to_string(count);
}

std::vector<WavePreview::Kind> WavePreview::read(const platform::Array* wave) {
    std::vector<Kind> kinds;
    if (!wave) {
        return kinds;
    }
    for (const platform::RefPtr<platform::Ref>& item : wave->snapshot()) {
        auto* text = dynamic_cast<platform::String*>(item.get());
        std::string fault;
        std::optional<WaveGroup> group =
            text ? WaveGroup::read(text->getString(), fault) : std::nullopt;
        // An entry that is not a string, a text that gives no group and a group with no enemies
        // are all passed over, so every listed count is at least 1.
        if (!group || group->count <= 0) {
            continue;
        }
        auto same = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const Kind& kind) { return kind.enemyId == group->enemyId; });
        if (same != kinds.end()) {
            // Groups of 5 of kind 3, 2 of kind 7 and 4 of kind 3 give kind 3 with 9, then kind 7
            // with 2.
            same->count += group->count;
            continue;
        }
        Kind kind;
        kind.enemyId = group->enemyId;
        kind.count = group->count;
        describe(kind);
        kinds.push_back(kind);
    }
    return kinds;
}
