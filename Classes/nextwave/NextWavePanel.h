#pragma once

#include <vector>

#include "Classes/battlemodel/BattleEvents.h"
#include "Classes/nextwave/WavePreview.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

class BattleModel;
namespace platform {
class Array;
class DrawNode;
class LabelTTF;
} // namespace platform

// The HUD's look at the wave to come: a caption, then for each kind a small picture of it
// (its head, or a question mark when nothing is known of it), a wing mark for flyers and its
// count. While the last wave runs it says so and shows no kinds. Its anchor is its centre; it
// grows with the kinds, and `fitWithin` shrinks it when they are many.
class NextWavePanel : public platform::Node {
public:
    static constexpr float kHeight = 52;
    static constexpr float kHeadSize = 36;
    static constexpr const char* kFlyerMark = "data/imgs/feixing.png";

    static NextWavePanel* create();
    bool init() override;

    // From now on the panel shows the wave after the running one of `model`: wave 1 until the
    // first is launched, then the next one each time the model announces a wave, and the last
    // wave's note while the last one runs. `waves` holds the level's waves, one array of group
    // texts each (KoResolveArray::createEnemy).
    void follow(BattleModel& model, platform::Array* waves);

    void showKinds(const std::vector<WavePreview::Kind>& kinds);
    void showFinalWave();
    // Scaled down (never up) to at most `widest` points across.
    void fitWithin(float widest);

    // What the panel shows now, for tests: per kind its count text and whether it shows the
    // kind's head, a question mark and the wing mark.
    struct Shown {
        std::string count;
        bool head = false;
        bool unknown = false;
        bool flyer = false;
    };
    const std::vector<Shown>& shown() const { return shown_; }
    platform::LabelTTF* getCaption() const { return caption_; }

protected:
    NextWavePanel() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void clearKinds();
    // Wave `wave` (1-based) of the level followed; 0 for the last wave's note.
    void showWave(int wave);
    // Sizes the background to the content.
    void finish(float width);

    platform::DrawNode* background_ = nullptr;
    platform::LabelTTF* caption_ = nullptr;
    std::vector<platform::Node*> kindNodes_;
    std::vector<Shown> shown_;
    platform::RefPtr<platform::Array> waves_;
    BattleSubscription waveLaunched_;
};
