#pragma once

#include <vector>

#include "Classes/battlemodel/BattleEvents.h"

// The sounds of a battle's end: the win's fanfare and the defeat's, played as the model
// announces the outcome, once per battle (the model decides a battle once).
class BattleEndSounds {
public:
    static constexpr const char* kWinSound = "data/geffect/win.mp3";
    static constexpr const char* kLoseSound = "data/geffect/over.mp3";

    explicit BattleEndSounds(BattleEvents& events);

private:
    std::vector<BattleSubscription> heard_;
};
