#pragma once

#include "platform/core/Geometry.h"

// Where the win and lose popups place what they show besides the stars and their two buttons,
// in the coordinates of their 370 x 400 panel (origin at its bottom left): the side buttons
// stand right of the panel, the statistics panel left of it, the gold bars centred under the
// stars, the lose hint across the lower board, above its empty star slots.
namespace end_popup {
inline const platform::Point kUpperSideButton{489, 230};
inline const platform::Point kLowerSideButton{489, 140};
inline const platform::Point kStatsPanel{-159, 200};
inline const platform::Point kGoldBarsCentre{185, 34};
inline constexpr float kGoldBarsGap = 6;
inline const platform::Point kHintPicture{44, 165};
inline const platform::Point kHintText{214, 165};
inline const platform::Size kHintBox{272, 84};
// Without a picture the hint takes the board's width.
inline const platform::Size kWideHintBox{320, 84};
inline const platform::Point kWideHintText{185, 165};
} // namespace end_popup
