#include "Classes/app/TextBoxCheck.h"

#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/render/FontRenderer.h"

namespace {

std::string numbered(const char* pattern, int number) {
    return platform::String::createWithFormat(pattern, number)->getString();
}

std::string text(const platform::String* value) {
    return value ? value->getString() : std::string();
}

std::string number(float value) {
    return platform::String::createWithFormat("%g", double(value))->getString();
}

// Loads a definition quietly (the content check reports missing files and keys itself);
// null when the file is not there.
template <class Loader> auto load(const std::string& name) {
    decltype(Loader::create()->createWithFile("")) none = nullptr;
    if (!platform::FileUtils::shared().isFileExist(name)) {
        return none;
    }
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
    std::vector<BoxedText> texts;
    for (int tool = 1; tool <= StoreScene::kToolCount; ++tool) {
        std::string name = numbered("data/modelData/Tools%d.plist", tool);
        if (ToolsDef* def = load<ToolsDefBLL>(name)) {
            texts.push_back({name, "Des", text(def->getDes()), StoreScene::kDescriptionBox});
        }
    }
    for (int skill = 1; skill <= SkillScene::kSkillCount; ++skill) {
        std::string name = numbered("data/modelData/Skill%d.plist", skill);
        if (SkillDef* def = load<SkillDefBLL>(name)) {
            texts.push_back({name, "Des", text(def->getDes()), SkillScene::kDescriptionBox});
        }
    }
    for (int kind = 1; kind <= 4; ++kind) {
        std::string name = numbered("data/modelData/TowerData%d.plist", kind);
        if (TowerDataDef* def = load<TowerDataDefBLL>(name)) {
            texts.push_back(
                {name, "DescText", SkillScene::towerStatistics(def), SkillScene::kDescriptionBox});
        }
    }
    for (int level = 1; level <= 12; ++level) {
        std::string name = numbered("data/modelData/LevelData%d.plist", level);
        if (LevelDataDef* def = load<LevelDataDefBLL>(name)) {
            texts.push_back(
                {name, "LevelDesc", text(def->getLevelDesc()), LevelInfoLayer::kDescriptionBox});
        }
    }
    return texts;
}

void TextBoxCheck::checkContent(std::vector<std::string>& faults) {
    for (const BoxedText& boxed : contentTexts()) {
        check(boxed.where, boxed.key, boxed.text, boxed.box, faults);
    }
}
