#pragma once

#include <string>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Geometry.h"
#include "support/TempDir.h"

namespace platform {
class Node;
class Scene;
} // namespace platform

namespace app_test {

// The headless director with what the frame's screens load: the sounds they play (so the
// recording backend sees them start) and pictures of known sizes standing in for the content
// pack (layouts follow picture sizes, and a button without a picture cannot be touched).
// Progress and wallet start afresh in the fixture's save folder.
class ScreenTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain picture of that size under the resource name.
    void addPicture(const std::string& name, float width, float height);
    // Where a node's anchor lies on the screen.
    static platform::Point onScreen(const platform::Node* node);
    // The files of the effects started so far, in order, and their volumes.
    std::vector<std::string> effectFiles() const;
    std::vector<float> effectVolumes() const;

    platform::RecordingAudioBackend& audio() { return *audio_; }
    platform::Scene* scene() const { return scene_; }

private:
    testing_support::TempDir resources_;
    std::string previousRoot_;
    std::vector<std::string> pictures_;
    platform::RecordingAudioBackend* audio_ = nullptr;
    platform::Scene* scene_ = nullptr;
};

} // namespace app_test
