/*
 * Turns XML property lists into trees of Dictionary, Array and String objects and back. Reading
 * locates and checks the file, lets pugixml parse its bytes, then walks the nodes recursively;
 * writing walks the objects recursively and builds the whole text in memory before a file is
 * touched. Both walks count depth from 1 at the root dictionary and share one depth limit and one
 * character test. Scalars are kept as text: an integer element holding 42 is read as the String
 * "42" and would be written back as a string element. A broken rule ends the walk at once, and its
 * reason travels up as text.
 */
#include "platform/core/PropertyList.h"

#include <filesystem>
#include <pugixml.hpp>

#include "platform/core/Array.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

namespace platform {

namespace {

// Deeper than any real content; keeps a hostile file from exhausting the stack.
constexpr std::size_t kMaxDepth = 256;
// Content and saves are a few kilobytes; anything this large is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// The document type here has no internal subset, so readRoot accepts it when the file is read
// back.
constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<!DOCTYPE plist>\n"
                                     "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Empty text counts as blank too, since the search then finds nothing; tryParseDictionary relies
// on this to refuse an empty input.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Builds the value objects from the parsed tree. Every failure leaves its reason in `error`
// and answers null; objects built so far are autoreleased and go with the pool.
class TreeReader {
public:
    // Works in two passes: the document level must hold one plist element, and that element must
    // hold one dict. Only then does the recursive descent start, at depth 1.
    Dictionary* readRoot(const pugi::xml_document& document) {
        pugi::xml_node plist;
        for (pugi::xml_node child : document.children()) {
            if (child.type() == pugi::node_doctype) {
                // A document type with an internal subset can declare entities; property lists
                // never carry one, so such a file is refused before anything else.
                if (std::string_view(child.value()).find('[') != std::string_view::npos) {
                    return fail("a document type with declarations is not accepted");
                }
            } else if (child.type() == pugi::node_element) {
                // A default-made xml_node tests false until a real node is assigned, so it doubles
                // as the "already seen" flag; `root` below works the same way.
                if (plist) {
                    return fail("more than one root element");
                }
                plist = child;
            } else if (isText(child) && !isBlank(child.value())) {
                return fail("text outside the root element");
            }
        }
        if (!plist) {
            return fail("no root element");
        }
        if (std::string_view(plist.name()) != "plist") {
            return fail("the root element is <" + std::string(plist.name()) + ">, not <plist>");
        }
        pugi::xml_node root;
        for (pugi::xml_node child : plist.children()) {
            if (child.type() == pugi::node_element) {
                if (root) {
                    return fail("<plist> holds more than one value");
                }
                root = child;
            } else if (!isBlank(child.value())) {
                // The parse options keep neither comments nor processing instructions, so a child
                // that is not an element is text here and isText need not be asked.
                return fail("text directly inside <plist>");
            }
        }
        if (!root || std::string_view(root.name()) != "dict") {
            return fail("the root value is not a dictionary");
        }
        return readDictionary(root, 1);
    }

    const std::string& error() const { return error_; }

private:
    // Returning nullptr_t lets one helper end functions that return Dictionary*, Array* or Ref*.
    // The first reason is kept; callers further out just pass the null on.
    std::nullptr_t fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
        return nullptr;
    }

    // The root dictionary is level 1 and each container inside adds one, so with the limit of 256
    // a container at level 256 is read and one at 257 is refused. Scalars do not recurse and are
    // not checked.
    bool tooDeep(std::size_t depth) {
        if (depth > kMaxDepth) {
            fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return true;
        }
        return false;
    }

    // The text of a scalar element: its text and CDATA pieces joined.
    bool readText(const pugi::xml_node& node, std::string& text) {
        // Pieces are appended to `text`, so the caller must pass it in empty. An "a" followed by a
        // CDATA section holding "&" gives "a&"; an element with no children gives empty text,
        // which is valid.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                fail("an element inside <" + std::string(node.name()) + ">");
                return false;
            }
            if (isText(child)) {
                text += child.value();
            }
        }
        // Not well-formed XML, and the writer could not write it back.
        if (!PropertyList::canHold(text)) {
            fail("<" + std::string(node.name()) + "> holds a character XML cannot hold");
            return false;
        }
        return true;
    }

    // Picks the reader by element name. The content of integer, real and date elements is not
    // checked, and data stays encoded: all become String objects with the text as found. Null
    // means that `error_` is already set.
    Ref* readValue(const pugi::xml_node& node, std::size_t depth) {
        std::string_view name = node.name();
        if (name == "dict") {
            return readDictionary(node, depth);
        }
        if (name == "array") {
            return readArray(node, depth);
        }
        // The element's own name becomes the value; whatever it contains is not looked at.
        if (name == "true" || name == "false") {
            return String::create(name);
        }
        if (name == "string" || name == "integer" || name == "real" || name == "date" ||
            name == "data") {
            std::string text;
            if (!readText(node, text)) {
                return nullptr;
            }
            if (name == "data") {
                // Base64 is often wrapped over lines; the layout is not part of the value.
                std::erase_if(
                    text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
            }
            return String::create(text);
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    // Children must alternate between key and value, and `haveKey` tells which is due next. Null
    // is returned on the first breach, even if earlier entries were fine.
    Dictionary* readDictionary(const pugi::xml_node& node, std::size_t depth) {
        if (tooDeep(depth)) {
            return nullptr;
        }
        Dictionary* dictionary = Dictionary::create();
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (isText(child) && !isBlank(child.value())) {
                    return fail("text directly inside <dict>");
                }
                // Blank text between elements is layout and is skipped without changing which
                // element is due.
                continue;
            }
            if (!haveKey) {
                if (std::string_view(child.name()) != "key") {
                    return fail("<" + std::string(child.name()) + "> where a <key> belongs");
                }
                key.clear();
                if (!readText(child, key)) {
                    return nullptr;
                }
                haveKey = true;
                continue;
            }
            // Two keys in a row: `key` still holds the first one, so the message names the key
            // that lacks its value.
            if (std::string_view(child.name()) == "key") {
                return fail("key \"" + key + "\" has no value");
            }
            Ref* value = readValue(child, depth + 1);
            if (!value) {
                return nullptr;
            }
            // A repeated key keeps its first place and takes the last value.
            dictionary->setObject(value, key);
            // `key` keeps its text until the next key element clears it; readText appends, so
            // without that clearing the names would run together.
            haveKey = false;
        }
        // The loop ended while a value was due, so the last key stands alone.
        if (haveKey) {
            return fail("key \"" + key + "\" has no value");
        }
        return dictionary;
    }

    // Items keep their document order, and one unreadable item fails the whole array rather than
    // leaving a gap that would shift later indexes.
    Array* readArray(const pugi::xml_node& node, std::size_t depth) {
        if (tooDeep(depth)) {
            return nullptr;
        }
        Array* array = Array::create();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (isText(child) && !isBlank(child.value())) {
                    return fail("text directly inside <array>");
                }
                continue;
            }
            Ref* value = readValue(child, depth + 1);
            if (!value) {
                return nullptr;
            }
            array->addObject(value);
        }
        return array;
    }

    std::string error_;
};

// Escapes for element content only; quotes pass through, so the result does not suit an attribute
// value. It does not reject characters that XML forbids, so callers test the text with canHold
// first.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            // A raw carriage return would read back as a line feed.
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

// Collects the document in `out_`. After a failure `out_` holds a partial document, so its text
// may be used only when writeDictionary returned true.
class TreeWriter {
public:
    // Depth must be at least 1, because the tags are indented by depth - 1 and an unsigned zero
    // would wrap to a huge count. The limit also ends the recursion when a dictionary contains
    // itself.
    bool writeDictionary(const Dictionary& dictionary, std::size_t depth) {
        if (depth > kMaxDepth) {
            return fail("nested deeper than " + std::to_string(kMaxDepth) +
                        " levels (does a dictionary hold itself?)");
        }
        if (dictionary.count() == 0) {
            line(depth - 1, "<dict/>");
            return true;
        }
        line(depth - 1, "<dict>");
        for (const auto& [key, value] : dictionary.entries()) {
            indent(depth);
            if (!PropertyList::canHold(key)) {
                return fail("a key holds a character XML cannot hold");
            }
            out_ += "<key>";
            appendEscaped(out_, key);
            out_ += "</key>\n";
            // With the root at depth 1, its keys get one tab. The value is passed depth 2 and
            // indents by depth - 1, so it lines up under its key.
            if (!writeValue(*value, depth + 1, key)) {
                return false;
            }
        }
        line(depth - 1, "</dict>");
        return true;
    }

    std::string& text() { return out_; }
    const std::string& error() const { return error_; }

private:
    // Overwriting is harmless: the first false stops the loops and is handed straight up, so one
    // walk reports one reason.
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    void indent(std::size_t depth) { out_.append(depth, '\t'); }

    void line(std::size_t depth, std::string_view text) {
        indent(depth);
        out_ += text;
        out_ += '\n';
    }

    // The object's runtime type decides the element. `where` is the nearest enclosing dictionary
    // key and serves only the error messages; array items share the key of their array.
    bool writeValue(const Ref& value, std::size_t depth, const std::string& where) {
        if (const auto* string = dynamic_cast<const String*>(&value)) {
            if (!PropertyList::canHold(string->getString())) {
                return fail("the value of \"" + where + "\" holds a character XML cannot hold");
            }
            indent(depth - 1);
            out_ += "<string>";
            appendEscaped(out_, string->getString());
            out_ += "</string>\n";
            return true;
        }
        if (const auto* dictionary = dynamic_cast<const Dictionary*>(&value)) {
            return writeDictionary(*dictionary, depth);
        }
        if (const auto* array = dynamic_cast<const Array*>(&value)) {
            return writeArray(*array, depth, where);
        }
        return fail("the value of \"" + where + "\" is not text, a dictionary or an array");
    }

    // Depth follows the same rule as in writeDictionary: tags at depth - 1 tabs, items one level
    // deeper. An array nested in an array passes the same `where` on.
    bool writeArray(const Array& array, std::size_t depth, const std::string& where) {
        if (depth > kMaxDepth) {
            return fail("nested deeper than " + std::to_string(kMaxDepth) +
                        " levels (does an array hold itself?)");
        }
        if (array.empty()) {
            line(depth - 1, "<array/>");
            return true;
        }
        line(depth - 1, "<array>");
        for (std::size_t i = 0; i < array.count(); ++i) {
            if (!writeValue(*array.objectAtIndex(i), depth + 1, where)) {
                return false;
            }
        }
        line(depth - 1, "</array>");
        return true;
    }

    std::string out_;
    std::string error_;
};

// The whole document, or an empty text with the reason in `error`.
std::string serializeOrExplain(const Dictionary& dictionary, std::string& error) {
    // A successful result starts with the header and so is never empty, which is why callers can
    // take an empty text as failure.
    TreeWriter writer;
    writer.text() += kHeader;
    if (!writer.writeDictionary(dictionary, 1)) {
        error = writer.error();
        return {};
    }
    writer.text() += kFooter;
    // text() returns a reference to the writer's member, so without the move the whole document
    // would be copied.
    return std::move(writer.text());
}

} // namespace

// On success `reason` is left empty; every null return sets it. Nothing is logged here, so the
// caller decides whether a failure is worth reporting.
Dictionary* PropertyList::tryParseDictionary(std::string_view xml, std::string& reason) {
    reason.clear();
    if (isBlank(xml)) {
        reason = "the file is empty";
        return nullptr;
    }
    // No doctype processing beyond keeping the node to inspect it: the parser never loads a
    // DTD or expands anything but the predefined and numeric character references. The bytes
    // are taken as UTF-8 without conversion, so malformed sequences are kept as they are.
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                  pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    pugi::xml_document document;
    // load_buffer parses a private copy, so the caller's bytes stay unchanged and need no
    // terminating zero.
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), kOptions, pugi::encoding_utf8);
    if (!parsed) {
        reason = std::string("not well-formed XML (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")";
        return nullptr;
    }
    TreeReader reader;
    Dictionary* dictionary = reader.readRoot(document);
    if (!dictionary) {
        reason = reader.error();
    }
    return dictionary;
}

// `sourceName` only labels the log line; no file is opened.
Dictionary* PropertyList::parseDictionary(std::string_view xml, const std::string& sourceName) {
    std::string reason;
    Dictionary* dictionary = tryParseDictionary(xml, reason);
    if (!dictionary) {
        log("PropertyList: cannot read %s: %s", sourceName.c_str(), reason.c_str());
    }
    return dictionary;
}

// Checks run from cheap to costly: file type, size, reading, parsing. Each failure is logged with
// the resolved path, not the name asked for.
Dictionary* PropertyList::readDictionary(const std::string& path) {
    std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    auto refuse = [&](const std::string& reason) -> Dictionary* {
        log("PropertyList: cannot read %s: %s", fullPath.c_str(), reason.c_str());
        return nullptr;
    };
    // The overloads taking an error_code report trouble through it instead of throwing, so a path
    // that cannot be examined ends in a logged refusal.
    std::error_code error;
    if (!std::filesystem::is_regular_file(fullPath, error)) {
        return refuse(std::filesystem::exists(fullPath, error) ? "not a regular file"
                                                               : "no such file");
    }
    std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    // Tested before reading, so an oversized file is never loaded. A file of exactly 64 << 20 =
    // 67108864 bytes still passes. If the size cannot be found out, readFile decides.
    if (!error && size > kMaxFileBytes) {
        return refuse("the file is too large (" + std::to_string(size) + " bytes)");
    }
    std::optional<std::string> bytes = FileUtils::shared().readFile(fullPath);
    if (!bytes) {
        return refuse("the file cannot be read");
    }
    std::string reason;
    Dictionary* dictionary = tryParseDictionary(*bytes, reason);
    return dictionary ? dictionary : refuse(reason);
}

// The empty text returned on failure is the caller's only sign of it; the reason goes to the log.
std::string PropertyList::serialize(const Dictionary& dictionary) {
    std::string error;
    std::string text = serializeOrExplain(dictionary, error);
    if (text.empty()) {
        log("PropertyList: cannot write the dictionary: %s", error.c_str());
    }
    return text;
}

bool PropertyList::canHold(std::string_view text) {
    // Reading past the end gives 0, which matches none of the patterns below, so a sequence cut
    // off at the end needs no bounds checks. The cast matters because plain char may be signed and
    // 0xED would then be negative.
    auto at = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = at(i);
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows; 0x0B, for example, is refused.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            return false;
        }
        // In UTF-8, ED A0-BF starts a surrogate, EF BF BE and EF BF BF are U+FFFE and U+FFFF.
        bool surrogate = byte == 0xED && at(i + 1) >= 0xA0 && at(i + 1) <= 0xBF;
        // Masking the lowest bit lets one comparison catch both BE and BF. For EF BF BD (U+FFFD)
        // the mask gives BC, so that character passes.
        bool nonCharacter = byte == 0xEF && at(i + 1) == 0xBF && (at(i + 2) & 0xFE) == 0xBE;
        if (surrogate || nonCharacter) {
            return false;
        }
    }
    return true;
}

// The text is complete before the file is touched, so a dictionary that cannot be written leaves
// an existing file as it was. A false from the file step itself is passed on without a log line
// here.
bool PropertyList::writeDictionary(const Dictionary& dictionary, const std::string& fullPath) {
    std::string error;
    std::string text = serializeOrExplain(dictionary, error);
    if (text.empty()) {
        log("PropertyList: cannot write %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return FileUtils::writeFileAtomically(fullPath, text);
}

} // namespace platform
