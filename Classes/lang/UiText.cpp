/*
 * Gathers text constants from the header into one array and hands it out as a span, so that a
 * caller can walk them without naming each.
 */
#include "Classes/lang/UiText.h"

namespace ui_text {

std::span<const UiText> all() {
    // Static because a span owns nothing: over an ordinary local array it would dangle as soon as
    // the function returned.
    static constexpr UiText texts[] = {kExitTitle,       kExitQuestion,       kOk,
                                       kCancel,          kLevelPlaceholder,   kTowerStatistics,
                                       kTargetFirst,     kTargetLast,         kTargetStrongest,
                                       kTargetClosest,   kStatDamage,         kStatRange,
                                       kStatRate,        kPreviewNext,        kPreviewCount,
                                       kPreviewFinal,    kSettingsTitle,      kSettingsMusic,
                                       kSettingsEffects, kSettingsFullscreen, kSettingsLanguage,
                                       kSettingsMotion,  kKeysTitle,          kKeysWave,
                                       kKeysPause,       kKeysSpeed,          kKeysBuild,
                                       kKeysUpgrade,     kKeysSell,           kKeysTarget};
    return texts;
}

} // namespace ui_text
