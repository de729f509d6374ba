#pragma once

#include <string>
#include <vector>

namespace platform {

// Proves the two picture sets of a resource root's data folder alike (PictureSet): every PNG of
// the standard set has its sharp copy under data/hd/ at exactly twice its width and height, and
// the sharp set holds no picture that the standard set lacks. Pictures under the `standardOnly`
// folders (relative to the data folder, such as "font/") are known to have no sharp copy and are
// left out.
// Answers one line per fault, naming the file; empty when the sets agree.
class PictureSetCheck {
public:
    static std::vector<std::string> run(const std::string& resourceRoot,
                                        const std::vector<std::string>& standardOnly = {});
};

} // namespace platform
