/*
 * Splits a group text at its dashes, checks the id and count while they are still doubles, and
 * only then converts them to int. For example, "3-5-2" gives id 3, count 5 and level 2.
 */
#include "Classes/defs/WaveGroup.h"

#include <cmath>
#include <vector>

#include "Classes/defs/StringHelper.h"
#include "platform/core/String.h"

std::optional<WaveGroup> WaveGroup::read(const std::string& text, std::string& fault) {
    std::string groupText = text;
    std::string delimiter = "-";
    std::vector<std::string> fields;
    StringHelper::split(groupText, delimiter, &fields);
    // Read in double: a float cannot tell 2147483647 from 2147483648.
    auto field = [&](std::size_t index) {
        // A missing field reads as 0, so "3" alone is id 3 with no enemies.
        return index < fields.size() ? std::trunc(platform::String::parseDouble(fields[index]))
                                     : 0.0;
    };
    const double id = field(0);
    const double count = field(1);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(id >= -2147483648.0 && id <= 2147483647.0)) {
        fault = "enemy id of \"" + text + "\" is not an enemy id";
        return std::nullopt;
    }
    if (count > kMostEnemies) {
        fault = "count of \"" + text + "\" is above " + std::to_string(kMostEnemies);
        return std::nullopt;
    }
    WaveGroup group;
    group.enemyId = static_cast<int>(id);
    group.count = count > 0 ? static_cast<int>(count) : 0;
    group.level = StringHelper::indexFloatValue(2, fields);
    return group;
}
