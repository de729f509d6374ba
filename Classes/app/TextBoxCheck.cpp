/*
 * Gathers texts shown in fixed boxes, pairs each with the style of its box, and reports those that
 * do not fit at full size. The data flows one way: contentTexts loads the numbered definition
 * files, asks LanguageBLL for the wording and returns a list; checkContent walks that list and
 * hands each entry to check, which appends a line to the caller's fault list. The box styles come
 * from the screens' own constants, so a changed box is measured here without an edit. Nothing is
 * kept between calls, but the result depends on the language LanguageBLL currently holds.
 */
#include "Classes/app/TextBoxCheck.h"

#include "Classes/battle/PopUpLayer.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/targeting/TargetChoice.h"
#include "Classes/towerstats/TowerStatsPanel.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/render/FontRenderer.h"

namespace {

// Where the code's own texts are said to stand in a fault.
constexpr const char* kCodeTexts = "Classes/lang/UiText.h";

// The pattern must hold exactly one %d: "data/modelData/Tools%d.plist" with 3 gives
// "data/modelData/Tools3.plist".
std::string numbered(const char* pattern, int number) {
    return platform::String::createWithFormat(pattern, number)->getString();
}

// With %g a whole size prints without decimals: 120.0f becomes "120" and 22.5f becomes "22.5".
std::string number(float value) {
    return platform::String::createWithFormat("%g", double(value))->getString();
}

// Loads a definition quietly (the content check reports missing files and keys itself);
// null when the file is not there.
template <class Loader> auto load(const std::string& name) {
    // The call inside decltype is never run; it only names the pointer type, so that both returns
    // agree on what auto stands for.
    decltype(Loader::create()->createWithFile("")) none = nullptr;
    if (!platform::FileUtils::shared().isFileExist(name)) {
        return none;
    }
    // Lives until the function returns, so it spans the whole parse below.
    platform::LogCapture quiet;
    return Loader::create()->createWithFile(name.c_str());
}

} // namespace

bool TextBoxCheck::check(const std::string& where, const std::string& key, const std::string& text,
                         const TextBoxStyle& box, std::vector<std::string>& faults) {
    if (platform::FontRenderer::shared().fitsBox(text, box.textStyle())) {
        return true;
    }
    faults.push_back(where + ": \"" + key + "\" does not fit its box (" + number(box.width) +
                     " x " + number(box.height) + " at size " + number(box.size) + ")");
    return false;
}

std::vector<TextBoxCheck::BoxedText> TextBoxCheck::contentTexts() {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    // Builds the name the wording is looked up under from kind and number, such as "Tools3", and
    // passes the definition's own Chinese text along with it.
    auto shown = [language](const char* kind, int number, const char* key,
                            const platform::String* chinese) {
        return language->contentText(kind + std::to_string(number), key, chinese);
    };
    std::vector<BoxedText> texts;
    for (int tool = 1; tool <= StoreScene::kToolCount; ++tool) {
        std::string name = numbered("data/modelData/Tools%d.plist", tool);
        if (ToolsDef* def = load<ToolsDefBLL>(name)) {
            texts.push_back({name, "Des", shown("Tools", tool, "Des", def->getDes()),
                             StoreScene::kDescriptionBox});
        }
    }
    for (int skill = 1; skill <= SkillScene::kSkillCount; ++skill) {
        std::string name = numbered("data/modelData/Skill%d.plist", skill);
        if (SkillDef* def = load<SkillDefBLL>(name)) {
            texts.push_back({name, "Des", shown("Skill", skill, "Des", def->getDes()),
                             SkillScene::kDescriptionBox});
            texts.push_back({name, "Name", shown("Skill", skill, "Name", def->getName()),
                             SkillScene::kNameBox});
        }
    }
    for (int kind = 1; kind <= 4; ++kind) {
        std::string name = numbered("data/modelData/TowerData%d.plist", kind);
        if (TowerDataDef* def = load<TowerDataDefBLL>(name)) {
            // This text is composed by SkillScene from the definition rather than looked up
            // through shown; "DescText" only labels it in a fault.
            texts.push_back({name, "DescText", SkillScene::towerStatistics(kind, def),
                             SkillScene::kDescriptionBox});
        }
    }
    // A second pass over the same four files, because the name stands in a different box from the
    // statistics. Faults are reported in the order the entries are added here.
    for (int kind = 1; kind <= 4; ++kind) {
        std::string name = numbered("data/modelData/TowerData%d.plist", kind);
        if (TowerDataDef* def = load<TowerDataDefBLL>(name)) {
            texts.push_back({name, "Name", shown("TowerData", kind, "Name", def->getName()),
                             TowerStatsPanel::kTitleBox});
        }
    }
    // The rings' own words.
    for (int choice = 0; choice < target_choice::kCount; ++choice) {
        const UiText& text = target_choice::name(static_cast<TargetChoice>(choice));
        // These words come from code and not from a definition file, so the fault names kCodeTexts
        // and the text's id.
        texts.push_back({kCodeTexts, text.id, language->text(text), PopUpLayer::kTargetBox});
    }
    for (const UiText* text : {&ui_text::kStatDamage, &ui_text::kStatRange, &ui_text::kStatRate}) {
        texts.push_back(
            {kCodeTexts, text->id, language->text(*text), TowerStatsPanel::kCaptionBox});
    }
    for (int level = 1; level <= 12; ++level) {
        std::string name = numbered("data/modelData/LevelData%d.plist", level);
        if (LevelDataDef* def = load<LevelDataDefBLL>(name)) {
            texts.push_back({name, "LevelDesc",
                             shown("LevelData", level, "LevelDesc", def->getLevelDesc()),
                             LevelInfoLayer::kDescriptionBox});
            texts.push_back({name, "LevelName",
                             shown("LevelData", level, "LevelName", def->getLevelName()),
                             LevelInfoLayer::kNameBox});
        }
    }
    return texts;
}

void TextBoxCheck::checkContent(std::vector<std::string>& faults) {
    Language language = LanguageBLL::sharedLanguageBLL()->getLanguage();
    std::string in =
        language == Language::Chinese ? "" : std::string(" (") + languageCode(language) + ")";
    for (const BoxedText& boxed : contentTexts()) {
        // The answer is ignored on purpose of the loop: the fault list carries the result, and one
        // run goes on to report every text that does not fit.
        check(boxed.where + in, boxed.key, boxed.text, boxed.box, faults);
    }
}
