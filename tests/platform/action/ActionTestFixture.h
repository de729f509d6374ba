#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/action/ActionInterval.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace action_test {

// A running scene with one node on stage, stepped one frame of 1/60 s at a time through the
// director (the shared headless harness).
class ActionFixture : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = runEmptyScene();
        node_ = addNode();
    }

    platform::Node* addNode() {
        platform::Node* node = platform::Node::create();
        scene_->addChild(node);
        return node;
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            stepFrames(1);
        }
    }
    static platform::Director* director() { return platform::Director::getInstance(); }

    platform::Scene* scene_ = nullptr;
    platform::Node* node_ = nullptr;
    int frame_ = 0; // the frame being run; 1 for the first
};

// A game-style interval action that records what the engine calls on it.
class ProbeAction : public platform::ActionInterval {
public:
    static ProbeAction* create(float duration) {
        auto* probe = new ProbeAction();
        probe->initWithDuration(duration);
        return platform::autoreleased(probe);
    }
    void startWithTarget(platform::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { updates.push_back(t); }
    void stop() override {
        ++stops;
        if (onStop) {
            onStop();
        }
        ActionInterval::stop();
    }

    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
    std::function<void()> onStop;
};

} // namespace action_test
