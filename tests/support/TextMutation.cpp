/*
 * Damages a copy of a good text with a few random edits, all drawn from the caller's generator,
 * whose state moves on so that repeated calls give different mutants.
 */
#include "TextMutation.h"

#include <algorithm>

namespace testing_support {

std::string corruptText(const std::string& good, const std::string& significant,
                        std::minstd_rand& random) {
    std::string text = good;
    auto at = [&](std::size_t size) {
        // Treating size 0 as 1 avoids a modulo by zero and yields index 0.
        return std::size_t(random() % std::max<std::size_t>(size, 1));
    };
    int edits = 1 + int(random() % 3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t pos = at(text.size());
        switch (random() % 6) {
        case 0:
            text[pos] = char(random() % 256);
            break;
        case 1:
            text.erase(pos, 1 + at(8));
            break;
        case 2:
            text.insert(pos, 1, significant[at(significant.size())]);
            break;
        case 3:
            // Cutting at position 0 empties the text, which ends the loop early.
            text.resize(pos);
            break;
        case 4:
            text.insert(pos, text.substr(at(text.size()), at(64)));
            break;
        default:
            text.insert(pos, 1, text[pos]);
            break;
        }
    }
    return text;
}

} // namespace testing_support
