#pragma once

#include <gtest/gtest.h>

#include "Classes/tutorial/PopGuideLayer.h"
#include "harness/DirectorFixture.h"
#include "harness/RunningBattle.h"
#include "platform/core/Geometry.h"

class GameBLL;
class GameLayer;
class GameUILayer;
namespace platform {
class Node;
class RecordingAudioBackend;
class TMXTiledMap;
} // namespace platform

namespace tutorial_test {

// The content pack's own battles, started as the world map starts them, with audio recorded.
// Tests skip when the content pack is not found.
class TutorialTest : public testing_support::DirectorFixture,
                     protected testing_support::RunningBattle {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends the router's battle event for the level on the difficulty and runs one frame, so
    // the battle scene is on stage.
    void startBattle(int level, int difficulty);
    // Level 1 on easy; the tutorial it opens, or null.
    PopGuideLayer* startTutorial();
    // Level 1 on normal, which shows the same map, with the tutorial added to the HUD as the
    // controller adds it: the tutorial's own behaviour, whoever opens it.
    PopGuideLayer* addTutorial();
    // The tutorial on the HUD (tag 1999999), or null.
    PopGuideLayer* guide() const;

    // The open build or upgrade popup on the map (tag 100000001), or null.
    platform::Node* popup() const;
    // The screen point of a node's centre.
    static platform::Point screenCentreOf(const platform::Node* node);
    // Any touch on an explanation page moves on; this one lands on the HUD's pause button.
    void touchPauseButton();

    // Pages 1 to 3 by touches, to the hands-on page.
    void advanceToTowerPage();
    // The hands-on page done as a player does it, to page 5.
    void buildAndUpgradeTower();

    platform::RecordingAudioBackend& audio() { return *audio_; }

private:
    platform::RecordingAudioBackend* audio_ = nullptr;
};

} // namespace tutorial_test
