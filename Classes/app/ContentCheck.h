#pragma once

#include <string>
#include <vector>

struct ContentManifest;

// Proves the content pack complete and sound: every file the code asks for exists and loads
// with its loader, every definition loads without a missing key, every level's enemies exist,
// its map has both rule layers, its path is found and no building place lies on the route, no
// price is negative, the bitmap fonts draw every digit and "+", every language is complete
// and fits its boxes (LanguageCheck), and the sharp picture set holds the same pictures at twice
// the size (PictureSetCheck).
// Runs on the current resource root; answers one line per fault, empty when all is well.
class ContentCheck {
public:
    static std::vector<std::string> run();
    static std::vector<std::string> run(const ContentManifest& manifest);
};
