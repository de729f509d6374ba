#pragma once

#include <string>
#include <vector>

// Every file under data/ that the game's code asks for by name, so the content check can prove
// the pack complete without playing it. Names a definition file supplies (map files, icons,
// titles, roads, tutorial pictures) are checked from the definitions instead.
struct ContentManifest {
    struct Movement {
        std::string file;     // the description file that must define it
        std::string armature; // armature name
        std::string movement; // movement name
    };

    std::vector<std::string> pictures;
    std::vector<std::string> armatureFiles;
    std::vector<Movement> movements;
    std::vector<std::string> sounds;
    std::vector<std::string> fonts;       // TrueType files
    std::vector<std::string> bitmapFonts; // .fnt files
    std::vector<std::string> particles;
    // The pictures with words: every language but Chinese has its own copy of each under
    // data/locale/<code>/ (LanguageBLL::localizedFolder); the tool that draws them has the
    // same list.
    std::vector<std::string> localizedPictures;
    // The printf patterns the code formats names from, as they stand in the code; the names
    // they expand to are listed above.
    std::vector<std::string> codePatterns;

    static const ContentManifest& game();
};
