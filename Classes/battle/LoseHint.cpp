/*
 * Turns the battle's worst leak into a hint. The leaked kind picks an enemy definition file, that
 * file's flight, defence and speed values pick the advice, and the leak sentence and the advice
 * are joined as two lines. Null records or fields do not stop it: they count as empty text or
 * zero, and a kind without a name gets a wording that leaves the name out.
 */
#include "Classes/battle/LoseHint.h"

#include <string>
#include <vector>

#include "Classes/battlestats/BattleStats.h"
#include "Classes/battlestats/StopAdvice.h"
#include "Classes/defs/EnemyDataDef.h"
#include "Classes/defs/EnemyDataDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/lang/UiText.h"
#include "platform/core/String.h"

namespace {

std::string textOf(const platform::String* value) {
    return value ? value->getString() : std::string();
}

float decimalOf(const platform::String* value) {
    return value ? value->floatValue() : 0.0f;
}

// Numbers leaves the switch for the shared return below, so a value outside the listed cases also
// gets a text.
const UiText& adviceText(StopAdvice advice) {
    switch (advice) {
    case StopAdvice::Flyers:
        return ui_text::kAdviceFlyers;
    case StopAdvice::Armour:
        return ui_text::kAdviceArmour;
    case StopAdvice::Speed:
        return ui_text::kAdviceSpeed;
    case StopAdvice::Numbers:
        break;
    }
    return ui_text::kAdviceNumbers;
}

} // namespace

std::optional<LoseHint> LoseHint::of(const BattleStats& stats) {
    const std::optional<BattleStats::Leak> worst = stats.worstLeak();
    if (!worst) {
        return std::nullopt;
    }
    // Kind 7 gives the stem "EnemyData7" and the file "data/modelData/EnemyData7.plist"; the stem
    // alone is used again below to look up the translated name.
    const std::string stem = "EnemyData" + std::to_string(worst->kind);
    const std::string file = "data/modelData/" + stem + ".plist";
    const EnemyDataDef* enemy = EnemyDataDefBLL::create()->createWithFile(file.c_str());
    EnemyTraits traits;
    traits.flies = enemy && enemy->getIsFly() && enemy->getIsFly()->intValue() != 0;
    traits.armour = enemy ? decimalOf(enemy->getDefence()) : 0.0f;
    traits.secondsPerTile = enemy ? decimalOf(enemy->getSpeed()) : 0.0f;

    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    LoseHint hint;
    hint.picture = enemy ? textOf(enemy->getHeadPathFile()) : std::string();
    // A null record counts as unnamed, so the named branch below can read the enemy's name without
    // testing the pointer again.
    hint.unnamed = !enemy || textOf(enemy->getEnemyName()).empty();
    const std::string wave = std::to_string(worst->wave);
    const std::string count = std::to_string(worst->count);
    // The two patterns take different arguments: the count is the second value without a name and
    // the third with one.
    const std::string leak =
        hint.unnamed
            ? TextPattern::fill(language->text(ui_text::kHintLeakUnnamed), {wave, count})
            : TextPattern::fill(
                  language->text(ui_text::kHintLeak),
                  {wave, language->contentText(stem, "EnemyName", enemy->getEnemyName()), count});
    hint.text = leak + "\n" + language->text(adviceText(stopAdviceFor(traits)));
    return hint;
}
