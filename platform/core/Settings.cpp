#include "platform/core/Settings.h"

#include <filesystem>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/SaveFolder.h"
#include "platform/core/String.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
constexpr const char* kFileName = "settings.plist";
} // namespace

Settings& Settings::shared() {
    static Settings instance;
    return instance;
}

std::string Settings::filePath() const {
    return FileUtils::shared().getConfigPath() + kFileName;
}

// Settings used to live beside the saves; a store that finds none in its own folder takes them
// from there, once. Answers the file to read: the old one when it could not be moved.
std::string Settings::moveFromSaveFolder(const std::string& path) {
    std::string old = FileUtils::shared().getWritablePath() + kFileName;
    std::error_code error;
    if (old == path || fs::exists(path, error) || !fs::exists(old, error)) {
        return path;
    }
    fs::rename(old, path, error);
    if (error == std::errc::cross_device_link) {
        error.clear();
        if (fs::copy_file(old, path, error)) {
            fs::remove(old, error);
        }
    }
    std::error_code ignored;
    if (error && !fs::exists(path, ignored)) {
        log("Settings: cannot move %s to %s (%s); reading it where it is", old.c_str(),
            path.c_str(), error.message().c_str());
        return old;
    }
    log("Settings: moved %s to %s", old.c_str(), path.c_str());
    return path;
}

Dictionary& Settings::values() {
    if (!values_) {
        load();
    }
    return *values_;
}

void Settings::load() {
    values_ = Dictionary::create();
    const std::string path = moveFromSaveFolder(filePath());
    std::error_code error;
    if (!fs::exists(path, error)) {
        return; // the first run
    }
    std::optional<std::string> bytes = FileUtils::shared().readFile(path);
    if (!bytes) {
        log("Settings: cannot read %s; starting empty", path.c_str());
        return;
    }
    std::string reason;
    if (Dictionary* stored = PropertyList::tryParseDictionary(*bytes, reason)) {
        values_ = stored;
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it at the next flush, and
    // never over one kept earlier.
    std::error_code moveError;
    const std::string aside = SaveFolder::moveAside(path, moveError);
    if (!aside.empty()) {
        log("Settings: %s is unreadable (%s); kept aside as %s, starting empty", path.c_str(),
            reason.c_str(), aside.c_str());
    } else {
        log("Settings: %s is unreadable (%s) and cannot be kept aside (%s); starting empty",
            path.c_str(), reason.c_str(), moveError.message().c_str());
    }
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    // The default covers an absent key alone; a stored "abc" gives 0.
    String* value = values().valueForKey(key);
    return value ? value->intValue() : defaultValue;
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    values().setObject(String::createWithFormat("%d", value), key);
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    String* value = values().valueForKey(key);
    return value ? value->getString() : defaultValue;
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    values().setObject(String::create(value), key);
}

bool Settings::flush() {
    const std::string path = filePath();
    if (path == unwritablePath_) {
        // Said once already; the run plays on with the values it holds.
        LogCapture quiet;
        if (!PropertyList::writeDictionary(values(), path)) {
            return false;
        }
        unwritablePath_.clear();
        return true;
    }
    if (PropertyList::writeDictionary(values(), path)) {
        return true;
    }
    unwritablePath_ = path;
    log("Settings: cannot write %s; this run's changes will not be remembered", path.c_str());
    return false;
}

void Settings::reload() {
    values_.reset();
}

} // namespace platform
