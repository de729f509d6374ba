#pragma once

// Loads the battle's armature descriptions ahead of time, when the door has closed, so that
// building the battle scene does not stall. Registering is idempotent: every user also
// registers its own file before creating its armature.
class ProLoad {
public:
    static void gameLoadRes();
};
