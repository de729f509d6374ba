/*
 * Reads a tower kind's plist definition and folds bought skills into it. Reading prefers the
 * writable copy and falls back to the packaged file, while writing goes to the writable copy
 * alone, so skills build on one another and the packaged file stays as it is. Applying a skill
 * loads the definition, changes one key, adds the skill's id and writes the whole dictionary back.
 */
#include "Classes/tower/TowerDataFile.h"

#include <cmath>
#include <limits>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/SkillDef.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/tower/AppliedSkills.h"
#include "Classes/tower/KoFile.h"
#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"

namespace {

// Null becomes an empty string, because a null pointer must not reach the log's %s.
const char* textOf(const platform::String* text) {
    return text ? text->getCString() : "";
}

std::string writableDataFile(MyEntityType kind) {
    return KoFile::getLocalWritePath(
        platform::String::createWithFormat("TowerData%d.plist", static_cast<int>(kind))
            ->getCString());
}

// The stored whole number: the fraction is cut off, and a result beyond the range of a whole
// number (a huge operand) is held at its end rather than wrapped into nonsense.
int truncatedValue(float value) {
    // NaN compares false with both limits below, and converting it to int is undefined, so it is
    // caught first.
    if (std::isnan(value)) {
        return 0;
    }
    // As a float the largest int rounds up to 2147483648, one past the range, hence >= rather than
    // >: that value itself must not reach the cast.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    // The cast cuts toward zero: 62.5 becomes 62 and -2.7 becomes -2.
    return static_cast<int>(value);
}

} // namespace

std::string TowerDataFile::path(MyEntityType kind) {
    std::string written = writableDataFile(kind);
    if (KoFile::isFileExist(written.c_str())) {
        return written;
    }
    return platform::String::createWithFormat("data/modelData/TowerData%d.plist",
                                              static_cast<int>(kind))
        ->getString();
}

void TowerDataFile::applySkill(MyEntityType kind, SkillDef* skill) {
    PLATFORM_ASSERT(skill, "skillObj not NULL");
    if (!skill) {
        return;
    }
    const platform::String* type = skill->getType();
    PLATFORM_ASSERT(type && type->intValue() == static_cast<int>(kind), "skillObj->m_Type==type");

    TowerDataDefBLL* loader = TowerDataDefBLL::create();
    loader->createWithFile(path(kind).c_str());
    platform::Dictionary* dict = loader->dict.get();
    // The loader hands back an empty dictionary when the file yields none; writing that back
    // with one key would replace the kind's whole definition.
    bool loaded = dict && dict->count() > 0;
    PLATFORM_ASSERT(loaded, "Tower Dict Not NULL");
    if (!loaded) {
        return;
    }

    platform::Array* items = KoResolveArray::towerSplit(skill->getSkillFunc());
    PLATFORM_ASSERT(items->count() == 3, "skill func must 3");
    if (items->count() != 3) {
        return;
    }
    const std::string& key = items->objectAs<platform::String>(0)->getString();
    const std::string& op = items->objectAs<platform::String>(1)->getString();
    const platform::String* operandText = items->objectAs<platform::String>(2);
    platform::log("塔属性：key:%s,value:%s", key.c_str(), operandText->getCString());
    platform::log("塔的功能:%s,Funcs=%s", textOf(skill->getFuncDes()),
                  textOf(skill->getSkillFunc()));

    const platform::String* old = dict->valueForKey(key);
    PLATFORM_ASSERT(old, "塔的属性 towerKey 未找到");
    // "=" never reads the old value; "+" and "*" start from it, so without one they return before
    // anything is written.
    bool needsOld = op == "+" || op == "*";
    if (!old && needsOld) {
        return;
    }

    float operand = operandText->floatValue();
    float value = 0;
    if (op == "=") {
        value = operand;
    } else if (op == "+") {
        value = old->floatValue() + operand;
    } else if (op == "*") {
        value = old->floatValue() * operand;
    } else {
        PLATFORM_ASSERT(false, "运算符未找到。");
    }
    // With 50 stored, "*" and 1.25 give 62.5, written as the text "62". The next skill on this key
    // starts from 62, so the order of skills can change the result.
    dict->setObject(platform::String::createWithFormat("%d", truncatedValue(value)), key);
    std::set<int> applied = appliedSkills(kind).value_or(std::set<int>{});
    applied.insert(skill->getSkillID() ? skill->getSkillID()->intValue() : 0);
    AppliedSkills::write(*dict, applied);
    platform::PropertyList::writeDictionary(*dict, writableDataFile(kind));
}

std::optional<std::set<int>> TowerDataFile::appliedSkills(MyEntityType kind) {
    // Asks for the writable copy directly, not through path, so the packaged file is never
    // searched for ids.
    return AppliedSkills::readFile(writableDataFile(kind));
}
