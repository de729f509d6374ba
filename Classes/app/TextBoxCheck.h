#pragma once

#include <string>
#include <vector>

#include "Classes/ui/TextBoxStyle.h"

// Measures texts against the boxes they are shown in, at full size: a text that fits only by
// shrinking, or not at all, is reported. The content check runs it over the content pack's
// texts; any other strings (a translation's, say) go through `check` the same way.
class TextBoxCheck {
public:
    // Appends "<where>: \"<key>\" does not fit its box (W x H at size S)" to faults when the
    // text does not fit the box at the box's size; answers whether it fits.
    static bool check(const std::string& where, const std::string& key, const std::string& text,
                      const TextBoxStyle& box, std::vector<std::string>& faults);
    // A text of the content pack and the box it is shown in.
    struct BoxedText {
        std::string where; // the definition file
        std::string key;
        std::string text;
        TextBoxStyle box;
    };
    // The content pack's texts that stand in boxes, in the current language: the tools' and
    // skills' descriptions, the skills' names, the skill screen's tower statistics, the
    // levels' names and descriptions, the towers' names on the rings' statistics, and the
    // rings' own words (the targeting choices and the statistics' captions).
    static std::vector<BoxedText> contentTexts();
    // Checks them; a fault of a language other than Chinese names it after the file, as in
    // "data/modelData/Tools1.plist (en): ...".
    static void checkContent(std::vector<std::string>& faults);
};
