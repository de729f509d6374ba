#pragma once

#include <string>

#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

namespace platform {
class Sprite;
}

// The gold-bar drop: a small gold-bar picture with "+count" beside it pops, rises and fades
// out on the node the action runs on. The picture goes when the action is destroyed. The same
// rise with another picture shows other gains, such as the money a sold tower returns.
class AppearDiamondAction : public platform::ActionInterval {
public:
    static constexpr int kGoldZOrder = 10000000;
    static constexpr int kCountLabelTag = 10001;
    static constexpr int kCountLabelZOrder = -1;

    static constexpr const char* kGoldPicture = "data/imgs/xiaogold.png";

    // `position` is in the space of the node the action will run on.
    static AppearDiamondAction* create(int count, platform::Point position, float duration);
    // The same with `picture` in place of the gold bar.
    static AppearDiamondAction* createWithPicture(int count, platform::Point position,
                                                  float duration, const std::string& picture);
    bool initWithCount(int count, platform::Point position, float duration,
                       const std::string& picture = kGoldPicture);
    ~AppearDiamondAction() override;

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;

    platform::Sprite* getGoldSprite() const { return goldSprite_.get(); }

protected:
    AppearDiamondAction() = default;

private:
    int count_ = 0;
    platform::Point position_;
    std::string picture_;
    platform::RefPtr<platform::Sprite> goldSprite_;
};
