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
