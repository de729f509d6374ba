/*
 * Lays out the key list from `BattleKeys::legend` on a dark plate whose height follows the number
 * of lines. All of it is built once in `init`, with the texts of the language set at that moment.
 */
#include "Classes/battlekeys/KeyLegend.h"

#include "Classes/battlekeys/BattleKeys.h"
#include "Classes/lang/LanguageBLL.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"

using platform::Point;

namespace {

constexpr const char* kFont = "data/font/mini.ttf";
constexpr float kPadding = 12;
constexpr float kTitleSize = 20;
// Dark enough for white text over any map and over the pause popup's dimming.
constexpr platform::Color4B kPlate{20, 16, 12, 220};
constexpr platform::Color3B kKeyColour{255, 214, 90};

// The anchor decides which point of the text lands on `at`: (1, 0.5) ends the text there, (0, 0.5)
// starts it there.
platform::LabelTTF* label(const std::string& text, float size, Point anchor, Point at) {
    platform::LabelTTF* line = platform::LabelTTF::create(text, kFont, size);
    line->setAnchorPoint(anchor);
    line->setPosition(at);
    return line;
}

} // namespace

KeyLegend* KeyLegend::create() {
    return platform::createWithInit<KeyLegend>();
}

bool KeyLegend::init() {
    if (!Node::init()) {
        return false;
    }
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    const auto lines = BattleKeys::legend();
    // Seven lines give 24 + 20 + 8 + 189 = 241.
    const float height = 2 * kPadding + kTitleSize + 8 + kLineHeight * float(lines.size());
    setContentSize(platform::Size(kWidth, height));
    addChild(platform::LayerColor::create(kPlate, kWidth, height));

    // The origin is at the bottom, so `y` starts under the top padding and steps down line by
    // line.
    float y = height - kPadding;
    addChild(label(language->text(ui_text::kKeysTitle), kTitleSize, Point(0.5f, 1),
                   Point(kWidth / 2, y)));
    y -= kTitleSize + 8;
    for (const BattleKeys::Line& line : lines) {
        const float middle = y - kLineHeight / 2;
        // Keycaps end at x = 60 and descriptions start at 70, which keeps a gap of 10 whatever the
        // keycap's length.
        platform::LabelTTF* key =
            label(line.keys, kTextSize, Point(1, 0.5f), Point(kPadding + kKeyColumn - 10, middle));
        key->setColor(kKeyColour);
        addChild(key);
        addChild(label(language->text(line.does), kTextSize, Point(0, 0.5f),
                       Point(kPadding + kKeyColumn, middle)));
        y -= kLineHeight;
    }
    return true;
}
