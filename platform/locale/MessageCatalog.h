#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The translations of one GNU gettext message catalogue (the compiled ".mo" form that msgfmt
// writes from a ".po" source), keyed by message id.
class MessageCatalog {
public:
    // Reads the bytes of a catalogue. Refuses, with the reason in `error`, anything that is not
    // a sound one: a wrong magic number or major revision, a count or an offset that reaches
    // past the end, a string without its terminating NUL, a header that names a character set
    // other than UTF-8. Pure: no file, no log, so it can run on any bytes.
    static std::optional<MessageCatalog> parse(std::string_view bytes, std::string& error);

    // The translation of an id; null when the catalogue has none. The header entry (empty id)
    // is not a message, and of a plural entry the singular forms are kept.
    const std::string* find(std::string_view id) const;
    std::size_t size() const { return messages_.size(); }
    const std::unordered_map<std::string, std::string>& messages() const { return messages_; }

private:
    std::unordered_map<std::string, std::string> messages_;
};

} // namespace platform
