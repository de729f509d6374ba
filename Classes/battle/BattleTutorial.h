#pragma once

namespace platform {
class Node;
}

// The guided tour that the first battle opens over its HUD. Declared here, where the battle
// calls it, and defined by the tutorial (Classes/tutorial/), which is built into the battle's
// library: this one function is all the battle knows of it.
platform::Node* createBattleTutorial();
