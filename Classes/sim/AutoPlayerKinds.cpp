// The players by name, apart from the interface that each of them includes.
#include "Classes/sim/AutoPlayer.h"

#include "Classes/sim/GreedyPlayer.h"
#include "Classes/sim/IdlePlayer.h"
#include "Classes/sim/NovicePlayer.h"
#include "Classes/sim/PlannerPlayer.h"

// Names must match exactly, capitals included. Each call makes a new player, which the caller
// owns.
std::unique_ptr<AutoPlayer> AutoPlayer::create(const std::string& name) {
    if (name == "idle") {
        return std::make_unique<IdlePlayer>();
    }
    if (name == "novice") {
        return std::make_unique<NovicePlayer>();
    }
    if (name == "greedy") {
        return std::make_unique<GreedyPlayer>();
    }
    if (name == "planner") {
        return std::make_unique<PlannerPlayer>();
    }
    return nullptr;
}

const std::vector<std::string>& AutoPlayer::names() {
    // Has to list the same names that create compares with. The list is built at the first call
    // and then stays, so the returned reference remains valid.
    static const std::vector<std::string> all = {"idle", "novice", "greedy", "planner"};
    return all;
}
