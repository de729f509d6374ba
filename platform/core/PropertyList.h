#pragma once

#include <string>
#include <string_view>

namespace platform {

class Dictionary;

// XML property lists. Values come back as the core value types: dict as Dictionary, array as
// Array, and string, integer, real, true, false, date and data all as String (integers and
// reals as their decimal text, booleans as "true"/"false", data as its base64 text), so that
// the value forms read every scalar back. No DTD or external entity is ever loaded.
class PropertyList {
public:
    // Reads the file (a resource name, looked up through FileUtils, or a full path). Answers
    // an autoreleased dictionary, or null with one log line when the file is missing, empty,
    // not a property list or its root is not a dictionary.
    static Dictionary* readDictionary(const std::string& path);
    // The same for text in memory; `sourceName` names it in the log line.
    static Dictionary* parseDictionary(std::string_view xml, const std::string& sourceName);
    // The same without logging: on failure `reason` says why, for callers that report it
    // their own way.
    static Dictionary* tryParseDictionary(std::string_view xml, std::string& reason);

    // Writes the dictionary as an XML property list, atomically: a temporary file in the same
    // folder, then a rename, so an interrupted write leaves the old file whole. Strings are
    // written as <string>, nested dictionaries and arrays as such. Answers false, with a log
    // line, when the file cannot be written or a value is of another kind.
    static bool writeDictionary(const Dictionary& dictionary, const std::string& fullPath);
    // The document text; empty, with a log line, when a value is of another kind.
    static std::string serialize(const Dictionary& dictionary);
    // Whether XML 1.0 can hold the text: no control character other than tab, line feed and
    // carriage return (not even as a character reference), no surrogate, no U+FFFE or U+FFFF.
    // The writers refuse a key or a value that it cannot, rather than write a file that does not
    // read back.
    static bool canHold(std::string_view text);
};

} // namespace platform
