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

// All of them, for the checks that every language has each.
std::span<const UiText> all();
} // namespace ui_text
