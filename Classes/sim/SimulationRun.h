#pragma once

#include "Classes/sim/SimulationRequest.h"

// `--simulate`: plays the requested battles one after another with the requested player and
// speed, nothing drawn and nothing heard, and prints the report (table or JSON) on standard
// output; the broken preconditions the game reported go to the error stream, each once.
class SimulationRun {
public:
    // The exit status: 0 (a lost or stopped battle is a result, not a failure).
    static int run(const SimulationRequest& request);
};
