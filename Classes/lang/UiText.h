#pragma once

#include <span>

// A text the game's code shows the player: its stable id in the language catalogues and its
// Chinese, which every language falls back to.
struct UiText {
    const char* id;
    const char* chinese;
};

// Every text of the code, by what it says.
namespace ui_text {
inline constexpr UiText kExitTitle{"prompt.exit.title", "提示"};
inline constexpr UiText kExitQuestion{"prompt.exit.question", "是否确定退出游戏?"};
inline constexpr UiText kOk{"prompt.ok", "确定"};
inline constexpr UiText kCancel{"prompt.cancel", "取消"};
// Stands in the level popup until the level's description replaces it.
inline constexpr UiText kLevelPlaceholder{"levelinfo.placeholder", "关卡"};
// Family name, tower name, damage, range, armour piercing and description, in this order;
// each "%s" takes the next.
inline constexpr UiText kTowerStatistics{"skill.statistics",
                                         "%s：%s\n伤害：%s\n范围：%s\n破甲：%s\n%s"};

// Whom a tower shoots, as its upgrade ring names the choice.
inline constexpr UiText kTargetFirst{"target.first", "最前"};
inline constexpr UiText kTargetLast{"target.last", "最后"};
inline constexpr UiText kTargetStrongest{"target.strongest", "最强"};
inline constexpr UiText kTargetClosest{"target.closest", "最近"};
// A tower's statistics on its rings; the figures stand beside the captions.
inline constexpr UiText kStatDamage{"stats.damage", "伤害"};
inline constexpr UiText kStatRange{"stats.range", "范围"};
inline constexpr UiText kStatRate{"stats.rate", "每秒攻击"};
// The HUD's look at the wave to come: its caption, a kind's count ("%s" the number), and the
// caption while the last wave runs.
inline constexpr UiText kPreviewNext{"preview.next", "下一波"};
inline constexpr UiText kPreviewCount{"preview.count", "×%s"};
inline constexpr UiText kPreviewFinal{"preview.final", "最后一波"};
// The settings screen: its title and the captions of its rows.
inline constexpr UiText kSettingsTitle{"settings.title", "设置"};
inline constexpr UiText kSettingsMusic{"settings.music", "音乐音量"};
inline constexpr UiText kSettingsEffects{"settings.effects", "音效音量"};
inline constexpr UiText kSettingsFullscreen{"settings.fullscreen", "全屏"};
inline constexpr UiText kSettingsLanguage{"settings.language", "语言"};
inline constexpr UiText kSettingsMotion{"settings.motion", "减少动态效果"};
// The main menu's offer to carry on a battle that was cut short: its title, what it was ("%s"
// the level's number, its difficulty and its wave), the two answers, the names of the
// difficulties, and why one cannot be carried on.
inline constexpr UiText kContinueTitle{"continue.title", "继续战斗"};
inline constexpr UiText kContinueQuestion{"continue.question",
                                          "上次的战斗被中断了：\n第%s关，%s，第%s波。\n是否继续？"};
inline constexpr UiText kContinueYes{"continue.yes", "继续"};
inline constexpr UiText kContinueNo{"continue.no", "放弃"};
inline constexpr UiText kDifficultyEasy{"difficulty.easy", "简单"};
inline constexpr UiText kDifficultyNormal{"difficulty.normal", "普通"};
inline constexpr UiText kDifficultyHard{"difficulty.hard", "困难"};
inline constexpr UiText kContinueOtherVersion{"continue.other_version",
                                              "上次中断的战斗来自另一个版本的游戏，无法继续。"};
inline constexpr UiText kContinueOtherContent{"continue.other_content",
                                              "上次中断的战斗使用了另一套游戏内容，无法继续。"};
inline constexpr UiText kContinueFailed{"continue.failed", "上次中断的战斗无法重现，无法继续。"};
// The win and lose popups.
// The win popup's way straight on to the next level, and both end popups' statistics button.
inline constexpr UiText kNextLevel{"popup.next_level", "下一关"};
inline constexpr UiText kStatistics{"popup.statistics", "统计"};
// The lose popup's hint: the wave, the enemy kind's name and how many got through; without a
// name, its picture stands beside the words of the second.
inline constexpr UiText kHintLeak{"popup.hint.leak", "第%s波：%s突破最多（%s个）"};
inline constexpr UiText kHintLeakUnnamed{"popup.hint.leak_unnamed",
                                         "第%s波：这种敌人突破最多（%s个）"};
// What stops the kind that got through most.
inline constexpr UiText kAdviceFlyers{"popup.advice.flyers",
                                      "它会飞：只有箭塔和机枪塔能打到飞行的敌人。"};
inline constexpr UiText kAdviceArmour{"popup.advice.armour",
                                      "它有重甲：电塔和炮塔的重击能击穿护甲。"};
inline constexpr UiText kAdviceSpeed{"popup.advice.speed", "它跑得快：沿整条道路布置防御塔。"};
inline constexpr UiText kAdviceNumbers{"popup.advice.numbers", "多建几座防御塔，并升级它们。"};
// The statistics panel: its two headings, a tower's line (its name, its number, kills and
// damage), an enemy kind's line (the wave, the count), and what stands under an empty heading.
inline constexpr UiText kStatsTowers{"popup.stats.towers", "防御塔"};
inline constexpr UiText kStatsTowerLine{"popup.stats.tower_line", "%s %s：击杀 %s，伤害 %s"};
inline constexpr UiText kStatsThrough{"popup.stats.through", "突破的敌人"};
inline constexpr UiText kStatsThroughLine{"popup.stats.through_line", "第%s波 ×%s"};
inline constexpr UiText kStatsNoTower{"popup.stats.no_tower", "没有建造防御塔"};
inline constexpr UiText kStatsNoneThrough{"popup.stats.none_through", "没有敌人突破"};
// The battle's keys, as the pause popup lists them: its caption and what each key does.
inline constexpr UiText kKeysTitle{"keys.title", "键盘"};
inline constexpr UiText kKeysWave{"keys.wave", "开始或提前下一波"};
inline constexpr UiText kKeysPause{"keys.pause", "暂停或继续"};
inline constexpr UiText kKeysSpeed{"keys.speed", "切换速度"};
inline constexpr UiText kKeysBuild{"keys.build", "建造环上的塔"};
inline constexpr UiText kKeysUpgrade{"keys.upgrade", "升级塔"};
inline constexpr UiText kKeysSell{"keys.sell", "出售塔"};
inline constexpr UiText kKeysTarget{"keys.target", "切换攻击目标"};

// All of them, for the checks that every language has each.
std::span<const UiText> all();
} // namespace ui_text
