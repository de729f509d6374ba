#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/sim/PlayerMove.h"

class BattleView;

// An automatic player: looks at the battle and decides its next move, which the hands carry
// out by touching the screen. It is asked whenever the hands are free (and the tutorial, if
// any, is over); no move means it waits. A player keeps what it learns between two calls.
class AutoPlayer {
public:
    virtual ~AutoPlayer() = default;
    virtual std::optional<PlayerMove> nextMove(const BattleView& battle) = 0;

    // The players there are, by the names the command line takes; null for another name.
    static std::unique_ptr<AutoPlayer> create(const std::string& name);
    static const std::vector<std::string>& names();
};
