#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

namespace platform {

class String;

// A dictionary with string keys that retains its values and keeps the order in which keys
// were first set, so that a file written back lists them as they were read.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    std::size_t count() const { return entries_.size(); }
    // Null when the key is absent.
    Ref* objectForKey(std::string_view key) const;
    // The value when it is a string, else null.
    String* valueForKey(std::string_view key) const;
    // Replacing a key keeps its place; a null object removes the key.
    void setObject(Ref* object, std::string_view key);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects();

    std::vector<std::string> allKeys() const;
    const std::vector<std::pair<std::string, RefPtr<Ref>>>& entries() const { return entries_; }

private:
    Dictionary() = default;
    std::vector<std::pair<std::string, RefPtr<Ref>>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace platform
