#include "Classes/lang/UiText.h"

namespace ui_text {

std::span<const UiText> all() {
    static constexpr UiText texts[] = {kExitTitle, kExitQuestion, kOk, kCancel, kLevelPlaceholder, kTowerStatistics, kTargetFirst, kTargetLast, kTargetStrongest, kTargetClosest, kStatDamage, kStatRange, kStatRate, kPreviewNext, kPreviewCount, kPreviewFinal, kSettingsTitle, kSettingsMusic, kSettingsEffects, kSettingsFullscreen, kSettingsLanguage, kSettingsMotion, kContinueTitle, kContinueQuestion, kContinueYes, kContinueNo, kDifficultyEasy, kDifficultyNormal, kDifficultyHard, kContinueOtherVersion, kContinueOtherContent, kContinueFailed, kNextLevel, kStatistics, kHintLeak, kHintLeakUnnamed, kAdviceFlyers, kAdviceArmour, kAdviceSpeed, kAdviceNumbers, kStatsTowers, kStatsTowerLine, kStatsThrough, kStatsThroughLine, kStatsNoTower, kStatsNoneThrough};
    return texts;
}

} // namespace ui_text
