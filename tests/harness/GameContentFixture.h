#pragma once

#include <string>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "support/TempDir.h"

namespace testing_support {

// The base of the game's screen and battle fixtures: the headless director over a resource
// folder of the test's own (no search paths), with the game's shared objects (sounds,
// progress, wallet, the router's battle, the map helper's map) and the engine's caches
// (armatures, fonts, textures) reset before and after each test, so that no test sees
// another's content or state. Sounds are recorded. A fixture writes its files in
// writeContent(); an empty scene is on stage when SetUp returns.
class GameContentFixture : public DirectorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual void writeContent() = 0;

    const TempDir& resources() const { return resources_; }
    platform::RecordingAudioBackend& audio() { return *audio_; }
    const platform::RecordingAudioBackend& audio() const { return *audio_; }

private:
    TempDir resources_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
    platform::RecordingAudioBackend* audio_ = nullptr;
};

} // namespace testing_support
