/*
 * Copies the save files of a battle between the writable folder and a map in memory. capture()
 * reads them into lists of key and value pairs, and restore() writes such lists back as property
 * lists. Both depend on the names in fileNames(): capture() walks them, and restore() checks each
 * name it is given against them.
 */
#include "Classes/replay/BattleSaves.h"

#include <algorithm>

#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"

const std::vector<std::string>& BattleSaves::fileNames() {
    static const std::vector<std::string> names = {"kPlayBaseData2.plist", "TowerData1.plist",
                                                   "TowerData2.plist", "TowerData3.plist",
                                                   "TowerData4.plist"};
    return names;
}

bool BattleSaves::isBattleSave(const std::string& name) {
    const auto& names = fileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

BattleSaves::Files BattleSaves::capture() {
    Files files;
    const std::string folder = platform::FileUtils::shared().getWritablePath();
    for (const std::string& name : fileNames()) {
        const std::string path = folder + name;
        if (!platform::FileUtils::shared().isFileExist(path)) {
            continue;
        }
        platform::Dictionary* dictionary = platform::PropertyList::readDictionary(path);
        if (!dictionary) {
            continue;
        }
        Entries entries;
        for (const std::string& key : dictionary->allKeys()) {
            // A value that is not a platform::String is passed over, since an entry holds text
            // only. A file without string values still gets its place in the map, with an empty
            // list.
            if (auto* value = dynamic_cast<platform::String*>(dictionary->objectForKey(key))) {
                entries.emplace_back(key, value->getString());
            }
        }
        files.emplace(name, std::move(entries));
    }
    return files;
}

bool BattleSaves::restore(const Files& files, std::string& error) {
    const std::string folder = platform::FileUtils::shared().getWritablePath();
    for (const auto& [name, entries] : files) {
        // The name becomes part of a path, so it is checked before its file is written. Files go
        // out one by one in name order: when one fails, those before it stay written.
        if (!isBattleSave(name)) {
            error = "'" + name + "' is not a save file of a battle";
            return false;
        }
        platform::Dictionary* dictionary = platform::Dictionary::create();
        for (const auto& [key, value] : entries) {
            dictionary->setObject(platform::String::create(value), key);
        }
        if (!platform::PropertyList::writeDictionary(*dictionary, folder + name)) {
            error = "cannot write " + folder + name;
            return false;
        }
    }
    return true;
}
