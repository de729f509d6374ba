/*
 * Takes each language in turn through three passes: its catalogue against the Chinese sources, its
 * copies of the pictures, and its texts as LanguageBLL hands them to the screens. The passes add
 * to the one fault list the caller gave. The text pass switches the shared LanguageBLL to the
 * language being checked, so run notes what the game was speaking before the loop and puts it back
 * at the end.
 */
#include "Classes/app/LanguageCheck.h"

#include <optional>

#include "Classes/app/TextBoxCheck.h"
#include "Classes/lang/ContentText.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/lang/UiText.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"
#include "platform/render/FontRenderer.h"
#include "platform/render/Texture.h"

namespace {

// A language gets checked only when it is listed here; adding one to the enum alone leaves it out
// of the loop in run.
constexpr Language kLanguages[] = {Language::Chinese, Language::English};

// The Chinese of a definition file's field; nothing when the file or the key is missing (the
// content check reports those).
std::optional<std::string> fileText(const ContentText& text) {
    if (!platform::FileUtils::shared().isFileExist(text.file)) {
        return std::nullopt;
    }
    platform::LogCapture quiet;
    platform::Dictionary* values = platform::PropertyList::readDictionary(text.file);
    // The cast gives null for a missing key and for a value that is not a string. Both end as
    // nothing, and entry then tests just that the catalogue has a text.
    auto* value =
        values ? dynamic_cast<platform::String*>(values->objectForKey(text.key)) : nullptr;
    return value ? std::optional<std::string>(value->getString()) : std::nullopt;
}

// Encodes one character as UTF-8 for a fault line, in one to four bytes by its size. U+4E2D takes
// the three-byte branch: 0xE0 | 4, 0x80 | 0x38 and 0x80 | 0x2D give E4 B8 AD.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

class LanguageChecker {
public:
    // Keeps a reference to the fault list, so the list must outlive the checker.
    LanguageChecker(Language language, std::vector<std::string>& faults)
        : language_(language), path_(LanguageBLL::catalogPath(language)), faults_(faults) {}

    // A catalogue's text for one id, against its Chinese source (nothing: not known here).
    void entry(const platform::MessageCatalog& catalog, const std::string& id,
               const std::optional<std::string>& chinese) {
        const std::string* found = catalog.find(id);
        // An empty text counts as missing, and the return keeps it to one fault per id.
        if (!found || found->empty()) {
            fault(path_, "no text for \"" + id + "\"");
            return;
        }
        if (!chinese) {
            return;
        }
        // Chinese must match its source exactly, so a differing text is reported once, without a
        // second line about its places. In another language just the count of places matters: one
        // place against two in the Chinese is a fault.
        if (language_ == Language::Chinese && *found != *chinese) {
            fault(path_, "\"" + id + "\" differs from the Chinese of its source");
        } else if (TextPattern::places(*found) != TextPattern::places(*chinese)) {
            fault(path_, "\"" + id + "\" has " + std::to_string(TextPattern::places(*found)) +
                             " %s places, its Chinese " +
                             std::to_string(TextPattern::places(*chinese)));
        }
    }

    void catalogue() {
        std::string error;
        std::optional<platform::MessageCatalog> catalog =
            LanguageBLL::readCatalog(language_, error);
        // A catalogue that cannot be read gives its one error instead of a fault for every id.
        if (!catalog) {
            faults_.push_back(error);
            return;
        }
        for (const UiText& text : ui_text::all()) {
            entry(*catalog, text.id, std::string(text.chinese));
        }
        for (const ContentText& text : ContentText::all()) {
            entry(*catalog, text.id, fileText(text));
        }
    }

    void pictures(const std::vector<std::string>& names) {
        if (language_ == Language::Chinese) {
            return; // the pack's own pictures, which the content check proves
        }
        std::string folder = LanguageBLL::localizedFolder(language_) + "/";
        for (const std::string& name : names) {
            // Swaps the first folder of the name for the language's own: "a/b/c.png" becomes
            // folder + "b/c.png". A name without a slash stays whole, because npos + 1 wraps to 0.
            std::string local = folder + name.substr(name.find('/') + 1);
            platform::FileUtils& files = platform::FileUtils::shared();
            if (!files.isFileExist(local)) {
                fault(local, "missing");
            } else if (!platform::RefPtr<platform::Texture>(
                           platform::Texture::createWithFile(files.fullPathForFilename(local)))) {
                fault(local, "does not decode as a picture");
            }
        }
    }

    // The shown texts in this language, as the screens get them.
    void texts() {
        LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
        {
            platform::LogCapture quiet; // a missing text is reported above
            // Must come before the rest: the box check and the lookups below work in the current
            // language.
            language->setLanguage(language_);
        }
        platform::LogCapture quiet;
        TextBoxCheck::checkContent(faults_);
        std::vector<std::string> shown;
        for (const UiText& text : ui_text::all()) {
            shown.push_back(language->text(text));
        }
        for (const ContentText& text : ContentText::all()) {
            // The Chinese source goes along with the id; one that cannot be read goes as an empty
            // string.
            shown.push_back(language->lookup(text.id, fileText(text).value_or("")));
        }
        // What the code composes around the texts: numbers, counters, signs (printable ASCII).
        std::string composed;
        // Runs from 0x20 to 0x7E, 95 characters. Stopping at '~' keeps c below the top of a signed
        // char, so the loop ends.
        for (char c = ' '; c <= '~'; ++c) {
            composed += c;
        }
        shown.push_back(composed);
        platform::TextStyle style;
        style.font = platform::FontRenderer::kShippedFont;
        // Characters already reported in this language: one used in forty texts gives one fault.
        // The list starts empty for the next language, which may report the same character again.
        std::u32string reported;
        for (const std::string& text : shown) {
            for (char32_t c : platform::FontRenderer::shared().missingGlyphs(text, style)) {
                if (reported.find(c) == std::u32string::npos) {
                    reported += c;
                    fault(style.font,
                          "has no glyph for \"" + utf8(c) + "\" (" + languageCode(language_) + ")");
                }
            }
        }
    }

private:
    void fault(const std::string& where, const std::string& what) {
        faults_.push_back(where + ": " + what);
    }

    Language language_;
    std::string path_;
    std::vector<std::string>& faults_;
};

} // namespace

void LanguageCheck::run(const std::vector<std::string>& localizedPictures,
                        std::vector<std::string>& faults) {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    // Both are read before the loop, since texts changes the shared language on each round.
    Language spoken = language->getLanguage();
    bool fromSources = language->speaksFromSources();
    for (Language checked : kLanguages) {
        LanguageChecker check(checked, faults);
        check.catalogue();
        check.pictures(localizedPictures);
        check.texts();
    }
    platform::LogCapture quiet; // said when it was first read
    // Speaking from the sources is a state of its own beside the language, so it is restored by
    // its own call.
    if (fromSources) {
        language->speakFromSources();
    } else {
        language->setLanguage(spoken);
    }
}
