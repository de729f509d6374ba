#pragma once

#include "platform/core/Geometry.h"

class BattleStage;
class MyEntity;
class PopBuilderLayer;
class PopUpLayer;
namespace platform {
class Node;
class Touch;
} // namespace platform

// The build and upgrade rings of one battle: a tap on a building tile opens the build ring, or
// the upgrade ring of the tower standing there (unless it is still being built or upgraded),
// slid into view; a tap anywhere else hides the range circle. The rings' answers build,
// upgrade, sell or aim through the battle model's commands. At most one ring is open, on the
// map under BattleStage::kBuilderWindowTag.
class BattleRings {
public:
    explicit BattleRings(BattleStage& battle);

    void tap(platform::Touch* touch);
    // The open ring, or null; closing it outright; dismissing it as a touch outside it does
    // (true when one was open).
    platform::Node* open() const;
    void clear();
    bool dismiss();

    // A kind to build (or dismissed); upgrade, sell, the next targeting choice (or dismissed).
    void answerBuilder(PopBuilderLayer& popup, int kind);
    void answerUpgrade(PopUpLayer& popup, int answer);

private:
    // Slides the map so that a ring just opened is wholly usable.
    void bringIntoView(platform::Node* ring, platform::Node* frame);
    // A new tower of kind 1 to 4, not yet built; null for any other kind.
    static MyEntity* createTower(int kind);
    // The tower's id in the battle's model; 0 (no tower) when it stands in no model of this
    // battle.
    int towerIdOf(const MyEntity& tower) const;

    BattleStage& battle_;
};
