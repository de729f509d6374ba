#pragma once

#include "platform/core/Array.h"

// A bought skill is saved with the wallet in one write and reaches its tower kind's data file in
// a second one; a kill between the two leaves the skill owned and the kind unchanged. Each kind's
// file names the skills applied to it, so the ones it lacks are applied again here.
class OwnedSkills {
public:
    // The packaged skill definitions, "data/modelData/Skill1.plist" onwards.
    static platform::Array* loadDefinitions();
    // Applies every owned skill among `skills` that its kind's data file does not name yet.
    static void applyToTowerData(platform::Array* skills);
};
