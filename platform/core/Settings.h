#pragma once

#include <string>

#include "platform/core/Dictionary.h"
#include "platform/core/RefPtr.h"

namespace platform {

// The key-value settings store: small values that must survive a restart (sound switches and
// the like). Kept in memory and written by `flush` as the property list "settings.plist" in
// the settings folder (FileUtils::getConfigPath), read from there on first use; one found only
// in the writable folder, where older versions kept it, is moved over first. Values are stored as
// text, integers in
// "%d", so the file stays readable and editable by hand.
class Settings {
public:
    static Settings& shared();

    // An absent key reads the default; text that is not a number reads 0.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file atomically. False when it cannot, with a log line the
    // first time for that file.
    bool flush();
    // Forgets the values held, unflushed changes included; the next use reads the file again
    // from the writable folder of that moment, as a restart would.
    void reload();
    // The file the store reads and writes.
    std::string filePath() const;

private:
    Settings() = default;
    Dictionary& values();
    void load();
    std::string moveFromSaveFolder(const std::string& path);

    RefPtr<Dictionary> values_;
    std::string unwritablePath_;
};

} // namespace platform
