#pragma once

#include "Classes/defs/SkillDef.h"
#include "Classes/defs/TowerDataDef.h"
#include "Classes/ui/TextBoxStyle.h"
#include "platform/core/Array.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Layer.h"

namespace platform {
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace platform

// The skill screen: permanent tower improvements bought with gold bars. One page per tower
// kind, four skills a page; a skill is bought once, and buying it rewrites its kind's tower
// data file, so towers of that kind built afterwards are stronger. Opened from the world map,
// and back to it through the scene router.
class SkillScene : public platform::Layer {
public:
    static constexpr int kSkillCount = 16;
    static constexpr int kSkillsPerPage = 4;
    static constexpr int kMenuZOrder = 4;
    static constexpr int kNoticeZOrder = 10;
    static constexpr const char* kNoGoldPicture = "data/imgs/nogold.png";
    // The selected skill's "Des", or the page's tower statistics.
    static constexpr TextBoxStyle kDescriptionBox{"data/font/mini.ttf", 23, 220, 300};
    // A skill's "Name" on its item, right of the icon, in up to two lines above the price.
    static constexpr TextBoxStyle kNameBox{"", 23, 124, 56};
    // A tab's tag is the index of its page's second skill: the page shows tag - 1 to tag + 2.
    static constexpr int kPageTags[] = {1, 5, 9, 13};

    // The statistics a page shows for the definition of tower kind `kind`.
    static std::string towerStatistics(int kind, TowerDataDef* tower);

    // A new scene holding one skill screen.
    static platform::Scene* scene();
    static SkillScene* create();
    bool init() override;

    // Shows the page of the touched tab.
    void pageHander(platform::Ref* sender);
    // The item of skill `index` (0 to 15), its tag being the index.
    platform::MenuItemImage* createSkillItem(int index);
    // Selects the touched skill and shows its description.
    void skillItemHander(platform::Ref* sender);
    // Buys the selected skill, when it is not owned yet and the gold bars cover its price.
    void buyHander(platform::Ref* sender);
    // Back to the world map.
    void backHander(platform::Ref* sender);

    platform::Array* getSkills() const { return skills_.get(); }
    SkillDef* getSelectedSkill() const { return selectedSkill_; }
    platform::Menu* getTabMenu() const { return tabMenu_; }
    // The items of the page shown; replaced at every page change.
    platform::Menu* getSkillMenu() const { return skillMenu_; }
    platform::LabelBMFont* getGoldLabel() const { return goldLabel_; }
    platform::LabelTTF* getDescriptionLabel() const { return descriptionLabel_; }

private:
    void buildLayout();
    void loadSkills();
    SkillDef* skillAt(int index) const;
    // Field `key` ("Name" or "Des") of skill `index` in the current language.
    std::string skillText(int index, const char* key) const;
    static void addBoughtMarker(platform::Node* item, bool pop);
    // Shows tower kind `kind`'s statistics, as its data file holds them now.
    void showTowerStatistics(int kind);

    platform::RefPtr<platform::Array> skills_;
    // One of skills_, so not retained.
    SkillDef* selectedSkill_ = nullptr;
    // Children, kept alive by the tree.
    platform::Menu* tabMenu_ = nullptr;
    platform::Menu* skillMenu_ = nullptr;
    platform::Sprite* skillPanel_ = nullptr;
    platform::LabelBMFont* goldLabel_ = nullptr;
    platform::LabelTTF* descriptionLabel_ = nullptr;
};
