/*
 * Keeps the entries in a vector in first-set order and maps each key to its vector position in a
 * hash index. Each change must update both containers together, because a lookup subscripts the
 * vector with the stored position unchecked.
 */
#include "platform/core/Dictionary.h"

#include "platform/core/String.h"

namespace platform {

Dictionary* Dictionary::create() {
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Ref* Dictionary::objectForKey(std::string_view key) const {
    auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : entries_[found->second].second.get();
}

String* Dictionary::valueForKey(std::string_view key) const {
    return dynamic_cast<String*>(objectForKey(key));
}

void Dictionary::setObject(Ref* object, std::string_view key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    std::string name(key);
    auto found = index_.find(name);
    if (found != index_.end()) {
        entries_[found->second].second = object;
        return;
    }
    // Before the append, the size equals the slot the new entry will take.
    index_.emplace(name, entries_.size());
    entries_.emplace_back(std::move(name), RefPtr<Ref>(object));
}

void Dictionary::removeObjectForKey(std::string_view key) {
    auto found = index_.find(std::string(key));
    if (found == index_.end()) {
        return;
    }
    std::size_t at = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down by one, so their positions must follow: removing position
    // 1 of 0 to 3 turns 2 and 3 into 1 and 2.
    for (auto& [name, position] : index_) {
        if (position > at) {
            --position;
        }
    }
}

void Dictionary::removeAllObjects() {
    entries_.clear();
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace platform
