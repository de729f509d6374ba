#pragma once

#include <string>
#include <vector>

// A text of the content pack that the player sees: a field of a definition file. Its id in the
// language catalogues is the file's stem and the key, "LevelData3.LevelName"; its Chinese is
// the file's own value.
struct ContentText {
    std::string file; // "data/modelData/LevelData3.plist"
    std::string key;  // "LevelName"
    std::string id;   // "LevelData3.LevelName"

    // The id of field `key` of the definition file numbered `number` of a kind ("LevelData").
    static std::string idOf(const char* kind, int number, const char* key);
    // Every shown field of every definition file: the levels' names and descriptions, the
    // towers' family names, names and descriptions, the skills' and tools' names and
    // descriptions, the enemy kinds' names.
    static std::vector<ContentText> all();
};
