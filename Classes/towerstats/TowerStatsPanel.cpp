/*
 * Lays out a framed box of text: a title over three rows of caption, current figure and change.
 * init makes the labels once and show refills them, so init has to succeed before show is called.
 * show first sets the texts and finds the widest figure and change, since the columns depend on
 * them, then sizes the node, places the labels and redraws the frame.
 */
#include "Classes/towerstats/TowerStatsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/UiText.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/LabelTTF.h"

using platform::Point;

namespace {

constexpr const char* kFont = "data/font/mini.ttf";
constexpr float kFigureSize = 15;
constexpr float kPadding = 6;
constexpr float kRowHeight = 20;
constexpr float kColumnGap = 4;
const platform::Color4F kBackground{0.08f, 0.06f, 0.04f, 0.72f};
const platform::Color4F kBorder{0.95f, 0.78f, 0.35f, 0.9f};
const platform::Color3B kTitleColour{255, 226, 140};
const platform::Color3B kRiseColour{90, 230, 90};
const platform::Color3B kFallColour{240, 90, 80};
// Differences below this are the rounding of 32-bit figures, not a change.
constexpr float kUnchanged = 0.005f;

// Same order as the rows in value(); changing one without the other puts a caption beside the
// wrong figure.
const UiText* const kCaptions[TowerStatsPanel::kRows] = {&ui_text::kStatDamage,
                                                         &ui_text::kStatRange, &ui_text::kStatRate};

// With a box, font and size come from it and `size` is ignored, hence the 0 passed with a box;
// without one the label is as wide as its text, which show measures. The anchor is the middle of
// the left edge, so a position gives the label's left end and its centre line.
platform::LabelTTF* label(const std::string& text, const TextBoxStyle* box, float size,
                          platform::TextAlignment alignment) {
    platform::LabelTTF* made =
        box ? platform::LabelTTF::create(text, box->font, box->size, box->box(), alignment,
                                         platform::VerticalTextAlignment::Center)
            : platform::LabelTTF::create(text, kFont, size);
    made->setAnchorPoint(Point(0, 0.5f));
    return made;
}

float value(const TowerStatsPanel::Figures& figures, int row) {
    return row == 0 ? figures.damage : row == 1 ? figures.range : figures.shotsPerSecond;
}

} // namespace

TowerStatsPanel::Figures TowerStatsPanel::Figures::of(const TowerStatistics& stats) {
    return of(stats.power.value(), stats.range.value(), stats.interval.value());
}

TowerStatsPanel::Figures TowerStatsPanel::Figures::of(float power, float range, float interval) {
    // The interval becomes a rate here, so a faster reload reads as a rise: 0.5 to 0.4 seconds is
    // 2 to 2.5 shots.
    return {power, range, TowerStatistics::shotsPerSecond(interval)};
}

TowerStatsPanel* TowerStatsPanel::create() {
    return platform::createWithInit<TowerStatsPanel>();
}

bool TowerStatsPanel::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    background_ = platform::DrawNode::create();
    addChild(background_, -1);
    title_ = label("", &kTitleBox, 0, platform::TextAlignment::Left);
    title_->setColor(kTitleColour);
    addChild(title_);
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    for (int row = 0; row < kRows; ++row) {
        captions_[row] =
            label(language->text(*kCaptions[row]), &kCaptionBox, 0, platform::TextAlignment::Left);
        values_[row] = label("", nullptr, kFigureSize, platform::TextAlignment::Left);
        rises_[row] = label("", nullptr, kFigureSize, platform::TextAlignment::Left);
        addChild(captions_[row]);
        addChild(values_[row]);
        addChild(rises_[row]);
    }
    return true;
}

void TowerStatsPanel::show(const std::string& title, const Figures& now,
                           const std::optional<Figures>& next) {
    title_->setString(title);
    float valuesWidth = 0;
    float risesWidth = 0;
    for (int row = 0; row < kRows; ++row) {
        const float shown = value(now, row);
        values_[row]->setString(figure(shown));
        // Without a next level the row is compared with itself, which leaves the rise empty.
        const float then = next ? value(*next, row) : shown;
        rises_[row]->setString(rise(shown, then));
        rises_[row]->setColor(then >= shown ? kRiseColour : kFallColour);
        valuesWidth = std::max(valuesWidth, values_[row]->getContentSize().width);
        risesWidth = std::max(risesWidth, rises_[row]->getContentSize().width);
    }
    // With figures 40 wide and changes 30 wide the rows need 64 + 4 + 40 + 4 + 30 = 142, less than
    // the title's 160, so the width is 160 + 12 = 172. The height is 12 + 22 + 3 x 20 = 94.
    const float rowsWidth = kCaptionBox.width + kColumnGap + valuesWidth +
                            (risesWidth > 0 ? kColumnGap + risesWidth : 0);
    const float width = kPadding * 2 + std::max(kTitleBox.width, rowsWidth);
    const float height = kPadding * 2 + kTitleBox.height + kRowHeight * kRows;
    setContentSize(platform::Size(width, height));

    title_->setPosition(Point(kPadding, height - kPadding - kTitleBox.height / 2));
    // The rows run downward under the title.
    const float valueX = kPadding + kCaptionBox.width + kColumnGap;
    for (int row = 0; row < kRows; ++row) {
        // At height 94 the row centres fall at 56, 36 and 16.
        const float y = height - kPadding - kTitleBox.height - kRowHeight * (row + 0.5f);
        captions_[row]->setPosition(Point(kPadding, y));
        values_[row]->setPosition(Point(valueX, y));
        rises_[row]->setPosition(Point(valueX + valuesWidth + kColumnGap, y));
    }
    // A DrawNode keeps what was drawn into it, so the frame of an earlier show has to go first.
    background_->clear();
    const std::vector<Point> box = {Point(0, 0), Point(width, 0), Point(width, height),
                                    Point(0, height)};
    background_->drawPolygon(box, kBackground, 1.5f, kBorder);
}

std::string TowerStatsPanel::figure(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // The largest float takes 39 digits, a sign, a point, two decimals and the terminator, 44
    // characters, so it fits.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string out = text;
    // "40.00" is 40, "157.50" is 157.5.
    while (!out.empty() && out.back() == '0') {
        out.pop_back();
    }
    // The point stops the loop above, so "100.00" loses its decimals but keeps the zeros of 100.
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    // -0.001 is printed as -0.00 and would otherwise end up as -0.
    return out == "-0" ? "0" : out;
}

std::string TowerStatsPanel::rise(float now, float next) {
    const float change = next - now;
    // A change under the threshold would print as +0 or 0; NaN or infinity gives no text either.
    if (!std::isfinite(change) || std::fabs(change) < kUnchanged) {
        return "";
    }
    return (change > 0 ? "+" : "") + figure(change);
}

std::string TowerStatsPanel::valueText(int row) const {
    return row >= 0 && row < kRows ? values_[row]->getString() : "";
}

std::string TowerStatsPanel::riseText(int row) const {
    return row >= 0 && row < kRows ? rises_[row]->getString() : "";
}

platform::LabelTTF* TowerStatsPanel::getRiseLabel(int row) const {
    return row >= 0 && row < kRows ? rises_[row] : nullptr;
}
