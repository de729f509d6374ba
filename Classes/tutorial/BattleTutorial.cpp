/*
 * Gives the battle its tutorial as a plain node.
 */
#include "Classes/battle/BattleTutorial.h"

#include "Classes/tutorial/PopGuideLayer.h"

platform::Node* createBattleTutorial() {
    return PopGuideLayer::create();
}
