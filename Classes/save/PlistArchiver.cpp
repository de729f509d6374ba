/*
 * Turns a save's bare name into a path in the writable directory, reads the file as a dictionary
 * and decides whether it can be used. The loading functions take the bare name and add the
 * directory themselves, while isXmlFileExist and writeSave expect the full path. Both loading and
 * writing report failure by their result and a log line.
 */
#include "Classes/save/PlistArchiver.h"

#include <system_error>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/SaveFolder.h"

std::string PlistArchiver::filePathArchived() {
    return platform::FileUtils::shared().getWritablePath();
}

std::string PlistArchiver::filePathArchivedAppendingFileName(const char* name) {
    return filePathArchived() + (name ? name : "");
}

bool PlistArchiver::isXmlFileExist(const char* path) {
    return path && platform::FileUtils::shared().isFileExist(path);
}

platform::Dictionary* PlistArchiver::dictionaryWithContentsOfFile(const char* name) {
    std::string path = filePathArchivedAppendingFileName(name);
    if (!isXmlFileExist(path.c_str())) {
        platform::log("%s notExist!", path.c_str());
        return nullptr;
    }
    platform::log("%s exist!", path.c_str());
    return platform::PropertyList::readDictionary(path);
}

platform::Dictionary* PlistArchiver::usableSave(const char* name, const char* requiredKey) {
    platform::Dictionary* save = dictionaryWithContentsOfFile(name);
    // A null requiredKey never passes, so a readable file then counts as unusable too.
    if (save && requiredKey && save->valueForKey(requiredKey)) {
        return save;
    }
    std::string path = filePathArchivedAppendingFileName(name);
    // The load answers null both for an absent file and for an unreadable one. This second look
    // tells them apart: on a first run there is nothing to move aside.
    if (!isXmlFileExist(path.c_str())) {
        return nullptr;
    }
    std::string fault = save ? std::string("lacks \"") + (requiredKey ? requiredKey : "") + "\""
                             : std::string("cannot be read as a dictionary");
    std::error_code error;
    std::string kept = platform::SaveFolder::moveAside(path, error);
    if (kept.empty()) {
        platform::log("PlistArchiver: %s %s and could not be moved aside (%s); starting afresh",
                      path.c_str(), fault.c_str(), error.message().c_str());
    } else {
        platform::log("PlistArchiver: %s %s; kept as %s, starting afresh", path.c_str(),
                      fault.c_str(), kept.c_str());
    }
    return nullptr;
}

bool PlistArchiver::writeSave(const platform::Dictionary& save, const std::string& path) {
    if (platform::PropertyList::writeDictionary(save, path)) {
        return true;
    }
    platform::log("PlistArchiver: %s not saved; the game goes on with what it holds in memory",
                  path.c_str());
    return false;
}
