#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The save files that shape a battle: the wallet "kPlayBaseData2.plist" (the tools the player
// may use) and the per-kind tower data files "TowerData%d.plist" (the skills bought). A
// recording carries them as they were when the battle began, so that its replay starts from
// the same towers and stock; progress and sound settings play no part in a battle.
class BattleSaves {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>; // in file order
    using Files = std::map<std::string, Entries>;                     // by file name

    // The only names a recording may carry: nothing else is ever written from one.
    static const std::vector<std::string>& fileNames();
    static bool isBattleSave(const std::string& name);

    // Those of the files that exist in the writable folder now, their string values in order.
    static Files capture();
    // Writes each file into the writable folder as a property list. False, with `error` set,
    // when a name is not one of fileNames() or a file cannot be written.
    static bool restore(const Files& files, std::string& error);
};
