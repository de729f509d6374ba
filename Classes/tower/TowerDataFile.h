#pragma once

#include <optional>
#include <set>
#include <string>

#include "Classes/tower/MyEntityType.h"

class SkillDef;

// A tower kind's definition as the player's skills have rewritten it: where it is read from, a
// skill written into it, and which skills it holds. `MyEntity`'s static methods of the same
// purpose answer through it.
class TowerDataFile {
public:
    // The writable copy with the bought skills once one exists, else the packaged
    // "data/modelData/TowerData%d.plist".
    static std::string path(MyEntityType kind);
    // Applies one bought skill ("key|operator|value", operators "=", "+" and "*") to the
    // kind's definition and writes the whole definition to "TowerData%d.plist" in the writable
    // directory. The new value is stored as a whole number. The same write adds the skill's id
    // to the file's "AppliedSkills", so that a purchase cut short before this write can be told
    // apart from one that reached it.
    static void applySkill(MyEntityType kind, SkillDef* skill);
    // The ids of the skills applied to the kind's writable copy: none when there is no copy;
    // nullopt for a copy written before the file named them, to which every skill of that kind
    // the player owns had been applied.
    static std::optional<std::set<int>> appliedSkills(MyEntityType kind);
};
