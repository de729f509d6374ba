#pragma once

#include <string>
#include <utility>

#include "harness/DirectorFixture.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace testing_support {

// The base of the tests that run the game over its own content pack: the headless director
// under the resource root, with the pack's "data/Resourcess" search path, the game's shared
// objects (sounds, progress, wallet, the router's battle, the map helper's map) and the
// armature cache reset before and after each test, and sounds recorded. A test is skipped
// when the file it names to probe for the pack is not there.
class PackedContentFixture : public DirectorFixture {
protected:
    explicit PackedContentFixture(std::string probeFile) : probeFile_(std::move(probeFile)) {}

    void SetUp() override;
    void TearDown() override;

    platform::RecordingAudioBackend& audio() { return *audio_; }

private:
    std::string probeFile_;
    platform::RecordingAudioBackend* audio_ = nullptr;
};

} // namespace testing_support
