/*
 * Draws a strip that tells what the next wave brings, laid out from left to right as caption, then
 * picture and count for each kind. Following a battle model picks a wave number at once and again
 * at each launch announcement; the number is turned into kinds by WavePreview, or into the last
 * wave's note. Both kinds of content first remove the old nodes and end by resizing the panel and
 * redrawing its box to the width used. The caption and the box live as long as the panel, while
 * the kind nodes are rebuilt each time.
 */
#include "Classes/nextwave/NextWavePanel.h"

#include <algorithm>

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/lang/UiText.h"
#include "platform/core/Array.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kFont = "data/font/mini.ttf";
constexpr float kCaptionSize = 18;
constexpr float kCountSize = 18;
constexpr float kUnknownSize = 30;
constexpr float kPadding = 10;
constexpr float kGap = 8;
const platform::Color4F kBackground{0.08f, 0.06f, 0.04f, 0.62f};
const platform::Color4F kBorder{0.95f, 0.78f, 0.35f, 0.9f};
const platform::Color3B kUnknownColour{255, 220, 120};

std::string text(const UiText& id) {
    return LanguageBLL::sharedLanguageBLL()->text(id);
}

// A label whose left edge stands at x, centred on y.
platform::LabelTTF* leftLabel(const std::string& s, float size, float x, float y) {
    platform::LabelTTF* label = platform::LabelTTF::create(s, kFont, size);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(Point(x, y));
    return label;
}

} // namespace

NextWavePanel* NextWavePanel::create() {
    return platform::createWithInit<NextWavePanel>();
}

bool NextWavePanel::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    background_ = platform::DrawNode::create();
    // Depth -1 keeps the box behind the caption and the kinds, which are added at higher depths.
    addChild(background_, -1);
    caption_ = leftLabel(text(ui_text::kPreviewNext), kCaptionSize, kPadding, kHeight / 2);
    addChild(caption_);
    return true;
}

void NextWavePanel::follow(BattleModel& model, platform::Array* waves) {
    // Stored before the first showWave, which looks the groups up in it.
    waves_ = waves;
    const int wave = model.wave();
    // With 10 waves: 1 before the start, 4 while wave 3 runs, and 0, the final note, while wave 10
    // runs.
    showWave(!model.wavesStarted() ? 1 : wave < model.waveCount() ? wave + 1 : 0);
    waveLaunched_ = model.events().on<WaveLaunched>([this](const WaveLaunched& launched) {
        showWave(launched.wave < launched.count ? launched.wave + 1 : 0);
    });
}

void NextWavePanel::showWave(int wave) {
    if (wave < 1) {
        showFinalWave();
        return;
    }
    auto* groups =
        waves_ ? waves_->objectAs<platform::Array>(static_cast<std::size_t>(wave - 1)) : nullptr;
    showKinds(WavePreview::read(groups));
}

// The node pointers and the shown records are emptied together, so no pointer to a removed node is
// kept and both lists describe the same content.
void NextWavePanel::clearKinds() {
    for (platform::Node* node : kindNodes_) {
        node->removeFromParent();
    }
    kindNodes_.clear();
    shown_.clear();
}

void NextWavePanel::showKinds(const std::vector<WavePreview::Kind>& kinds) {
    clearKinds();
    caption_->setString(text(ui_text::kPreviewNext));
    // With a caption 100 wide the first kind starts at 10 + 100 + 16 = 126. The caption's text
    // must be set before this, as its width depends on the language.
    float x = kPadding + caption_->getContentSize().width + kGap * 2;
    const float middle = kHeight / 2;
    for (const WavePreview::Kind& kind : kinds) {
        Shown shown;
        shown.count = kind.countText();
        platform::Node* picture = nullptr;
        if (!kind.head.empty()) {
            if (platform::Sprite* head = platform::Sprite::create(kind.head)) {
                const platform::Size& size = head->getContentSize();
                const float largest = std::max(size.width, size.height);
                // The longer side becomes kHeadSize and the proportions stay: a 72 by 48 head is
                // scaled by 0.5 to 36 by 24. A picture without size keeps scale 1 instead of
                // dividing by zero.
                head->setScale(largest > 0 ? kHeadSize / largest : 1.0f);
                picture = head;
                shown.head = true;
            }
        }
        // Reached both when the kind names no head and when its picture could not be created, so a
        // kind never goes without a sign.
        if (!picture) {
            platform::LabelTTF* unknown = platform::LabelTTF::create("?", kFont, kUnknownSize);
            unknown->setColor(kUnknownColour);
            picture = unknown;
            shown.unknown = true;
        }
        picture->setPosition(Point(x + kHeadSize / 2, middle));
        addChild(picture);
        kindNodes_.push_back(picture);
        if (kind.flies) {
            if (platform::Sprite* wing = platform::Sprite::create(kFlyerMark)) {
                // Centred 4 points in from the top right corner of the head's square, and one
                // depth higher so that it lies over the head.
                wing->setPosition(Point(x + kHeadSize - 4, middle + kHeadSize / 2 - 4));
                addChild(wing, 1);
                kindNodes_.push_back(wing);
                shown.flyer = true;
            }
        }
        x += kHeadSize + 2;
        platform::LabelTTF* count = leftLabel(
            TextPattern::fill(text(ui_text::kPreviewCount), {shown.count}), kCountSize, x, middle);
        addChild(count);
        kindNodes_.push_back(count);
        x += count->getContentSize().width + kGap * 2;
        shown_.push_back(shown);
    }
    // Takes back the gap after the last count and adds the right padding. A caption of 100 and one
    // count 30 wide bring x to 210, so the panel is 204 wide.
    finish(x - kGap * 2 + kPadding);
}

void NextWavePanel::showFinalWave() {
    clearKinds();
    caption_->setString(text(ui_text::kPreviewFinal));
    finish(kPadding * 2 + caption_->getContentSize().width);
}

// Works from the content width, not the scaled one, so repeated calls do not shrink it further:
// 500 points into 400 gives 0.8. Later changes of content leave the scale alone, so call it again
// after them.
void NextWavePanel::fitWithin(float widest) {
    const float width = getContentSize().width;
    setScale(width > widest && width > 0 ? widest / width : 1.0f);
}

void NextWavePanel::finish(float width) {
    setContentSize(platform::Size(width, kHeight));
    // The draw node keeps earlier shapes; without clearing, the box of a wider wave would remain
    // behind a narrower one.
    background_->clear();
    const std::vector<Point> box = {Point(0, 0), Point(width, 0), Point(width, kHeight),
                                    Point(0, kHeight)};
    background_->drawPolygon(box, kBackground, 1.5f, kBorder);
}
