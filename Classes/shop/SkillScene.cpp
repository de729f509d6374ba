/*
 * Runs the skill shop as a fixed frame laid out once and a page of skill buttons rebuilt whenever
 * a tab is touched. A skill is known by its index in skills_, which its button carries as a tag
 * and from which the handlers find its definition and texts. Touching a skill selects it; the buy
 * button then pays for that selection through PlayerBLL and passes its effect to the tower's data
 * file through MyEntity. The description box is shared: a tab fills it with the tower's
 * statistics, a skill with its own description.
 */
#include "Classes/shop/SkillScene.h"

#include <string>

#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/TowerDataDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/TextPattern.h"
#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/OwnedSkills.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/MyEntityType.h"
#include "Classes/ui/KoNotice.h"
#include "platform/action/Actions.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

// Dark brown ink: the panels are pale parchment, where the default white cannot be read.
constexpr platform::Color3B kInk{63, 35, 14};

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kBoughtMarker = "data/imgs/yigoumai.png";
constexpr const char* kGoldBarPicture = "data/imgs/xiaogold.png";
// The space between the gold bar picture and the price, a plain distance and not a fraction like
// the places below.
constexpr float kPriceGap = 6;

// A tab's picture at rest, its picture while its page is open, and its place as a fraction of the
// skill panel's width.
struct Tab {
    const char* normal;
    const char* selected;
    float x;
};
// Paired by position with kPageTags: entry n gets tag n of that list in buildLayout.
constexpr Tab kTabs[] = {
    {"data/imgs/bksss_2.png", "data/imgs/bksss_1.png", 0.15f},
    {"data/imgs/bksx_2.png", "data/imgs/bksx_1.png", 0.385f},
    {"data/imgs/bkzdm_2.png", "data/imgs/bkzdm_1.png", 0.62f},
    {"data/imgs/bkbs_2.png", "data/imgs/bkbs_1.png", 0.85f},
};
// More than 1, so the tabs are centred slightly above the panel's top edge.
constexpr float kTabY = 1.04f;
// First row left and right, then the second row, in index order.
constexpr Point kItemPlaces[] = {{0.26f, 0.7f}, {0.74f, 0.7f}, {0.26f, 0.3f}, {0.74f, 0.3f}};

// Turns a missing text into an empty one, so that a definition lacking a field can still be passed
// to a label or a log line.
const char* text(const platform::String* value) {
    return value ? value->getCString() : "";
}

int integer(const platform::String* value) {
    return value ? value->intValue() : 0;
}

// Run before one item is marked as selected, so that a single item at a time keeps its second
// picture. Children that are not menu items are passed over.
void unselectAll(platform::Menu* menu) {
    for (const platform::RefPtr<platform::Node>& child : menu->getChildren()) {
        if (auto* item = dynamic_cast<platform::MenuItem*>(child.get())) {
            item->unselected();
        }
    }
}

} // namespace

platform::Scene* SkillScene::scene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(SkillScene::create());
    return scene;
}

SkillScene* SkillScene::create() {
    return platform::createWithInit<SkillScene>();
}

bool SkillScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // The order matters: pageHander needs the panel and tab menu made by buildLayout and the
    // definitions read by loadSkills. Opening the first tab through its own handler also fills the
    // description box, and plays the touch sound as a real touch does.
    buildLayout();
    loadSkills();
    pageHander(tabMenu_->getChildByTag(kPageTags[0]));
    goldLabel_->setString(std::to_string(PlayerBLL::sharePlayerBLL()->queryPlayerMoney()));
    return true;
}

void SkillScene::buildLayout() {
    platform::Sprite* background = platform::Sprite::create("data/imgs/jsbeijing.png");
    background->setPosition(KoPointMake(0.5f, 0.5f));
    addChild(background);

    auto* buy =
        platform::MenuItemImage::create("data/imgs/goumai_1.png", "data/imgs/goumai_2.png",
                                        [this](platform::Ref* sender) { buyHander(sender); });
    buy->setPosition(KoPointMake(0.81f, 0.11f));

    platform::Sprite* goldPanel = platform::Sprite::create("data/imgs/qianlan.png");
    goldPanel->setPosition(KoPointMake(0.15f, 0.91f));
    addChild(goldPanel);
    goldLabel_ = platform::LabelBMFont::create("+0", "data/font/jintiaofont.fnt",
                                               platform::TextAlignment::Left);
    // Anchored at its left edge, so the number grows to the right as the balance gains digits. The
    // "+0" is replaced by the balance at the end of init.
    goldLabel_->setAnchorPoint(Point(0, 0.5f));
    goldLabel_->setPosition(KoPointRateMake(goldPanel, 0.35f, 0.5f));
    goldPanel->addChild(goldLabel_);

    platform::Sprite* title = platform::Sprite::create("data/imgs/jilogo_2.png");
    title->setPosition(KoPointMake(0.7f, 0.88f));
    addChild(title);

    auto* back =
        platform::MenuItemImage::create("data/imgs/uiexit_1.png", "data/imgs/uiexit_2.png",
                                        [this](platform::Ref* sender) { backHander(sender); });
    back->setPosition(KoPointMake(0.92f, 0.91f));
    platform::Menu* buttons = platform::Menu::create({back, buy});
    // At the origin, so the screen points given to the two buttons hold unchanged inside the menu.
    buttons->setPosition(Point());
    addChild(buttons, kMenuZOrder);

    platform::Sprite* descriptionBox = platform::Sprite::create("data/imgs/jieshaok.png");
    // Worked out against the background and added to the background, unlike the gold panel, which
    // takes a screen point and is a child of the scene. The base of the point and the parent have
    // to match.
    descriptionBox->setPosition(KoPointRateMake(background, 0.81f, 0.48f));
    background->addChild(descriptionBox);
    descriptionLabel_ =
        platform::LabelTTF::create("", kDescriptionBox.font, kDescriptionBox.size,
                                   kDescriptionBox.box(), platform::TextAlignment::Left);
    descriptionLabel_->setColor(kInk);
    descriptionLabel_->setPosition(KoPointRateMake(descriptionBox, 0.5f, 0.42f));
    descriptionBox->addChild(descriptionLabel_);

    skillPanel_ = platform::Sprite::create("data/imgs/jisukuang.png");
    skillPanel_->setPosition(KoPointRateMake(background, 0.34f, 0.4f));
    background->addChild(skillPanel_);

    tabMenu_ = platform::Menu::create();
    for (int page = 0; page < 4; ++page) {
        const Tab& tab = kTabs[page];
        auto* item = platform::MenuItemImage::create(
            tab.normal, tab.selected, [this](platform::Ref* sender) { pageHander(sender); });
        // The tag is all that pageHander has to tell the tabs apart: both the first skill and the
        // tower kind are worked out from it.
        item->setTag(kPageTags[page]);
        item->setPosition(KoPointRateMake(skillPanel_, tab.x, kTabY));
        tabMenu_->addChild(item);
    }
    tabMenu_->setPosition(Point());
    skillPanel_->addChild(tabMenu_);
}

void SkillScene::loadSkills() {
    skills_ = OwnedSkills::loadDefinitions();
}

// A negative index is refused before the conversion to std::size_t, which would turn -1 into a
// huge position.
SkillDef* SkillScene::skillAt(int index) const {
    return index >= 0 ? skills_->objectAs<SkillDef>(std::size_t(index)) : nullptr;
}

void SkillScene::pageHander(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    auto* tab = dynamic_cast<platform::MenuItem*>(sender);
    if (!tab) {
        return;
    }
    // The old page leaves the panel before the new one is built, and the pointer is cleared so
    // that it does not refer to a menu that may be gone. On the first call, from init, there is no
    // page yet.
    if (skillMenu_) {
        skillPanel_->removeChild(skillMenu_, true);
        skillMenu_ = nullptr;
    }
    unselectAll(tabMenu_);
    tab->selected(); // it keeps its second picture until another tab is touched

    // A tab's tag is the number of its page's first skill, counted from 1, while skills_ counts
    // from 0: a tab tagged 5 starts at index 4.
    int first = tab->getTag() - 1;
    skillMenu_ = platform::Menu::create();
    // kItemPlaces has four entries and is indexed by k, so kSkillsPerPage must not exceed 4 unless
    // places are added.
    for (int k = 0; k < kSkillsPerPage; ++k) {
        platform::MenuItemImage* item = createSkillItem(first + k);
        item->setPosition(KoPointRateMake(skillPanel_, kItemPlaces[k].x, kItemPlaces[k].y));
        skillMenu_->addChild(item);
    }
    skillMenu_->setPosition(Point());
    skillPanel_->addChild(skillMenu_);

    // Integer division turns the first skill's number into a tower kind counted from 1: with four
    // skills to a page, tag 1 gives 1 / 4 + 1 = 1 and tag 5 gives 5 / 4 + 1 = 2.
    showTowerStatistics(tab->getTag() / kSkillsPerPage + 1);
}

void SkillScene::showTowerStatistics(int kind) {
    // The file is read anew at each tab touch. A purchase does not refresh the box itself, so
    // changed statistics appear once a tab is touched again.
    std::string path = MyEntity::createTowerDataFile(static_cast<MyEntityType>(kind));
    TowerDataDef* tower = TowerDataDefBLL::create()->createWithFile(path.c_str());
    descriptionLabel_->setString(towerStatistics(kind, tower));
}

std::string SkillScene::towerStatistics(int kind, TowerDataDef* tower) {
    if (!tower) {
        return {};
    }
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    std::string definition = "TowerData" + std::to_string(kind);
    // The names and the description are looked up by language under the definition's name,
    // "TowerData2" for kind 2, with the definition's own text handed along. The attack, range and
    // defence values go in as stored, with an empty text for a missing one.
    return TextPattern::fill(language->text(ui_text::kTowerStatistics),
                             {language->contentText(definition, "TowerName", tower->getTowerName()),
                              language->contentText(definition, "Name", tower->getName()),
                              text(tower->getAttPower()), text(tower->getAttackRange()),
                              text(tower->getAttDef()),
                              language->contentText(definition, "DescText", tower->getDescText())});
}

std::string SkillScene::skillText(int index, const char* key) const {
    SkillDef* skill = skillAt(index);
    // The key "Name" picks the name and any other key the description. It is made a std::string so
    // that the characters are compared and not the pointers.
    platform::String* chinese = !skill                       ? nullptr
                                : std::string(key) == "Name" ? skill->getName()
                                                             : skill->getDes();
    // Adding 1 to the index gives the number used in the definition's file name: index 0 is
    // "Skill1".
    return LanguageBLL::sharedLanguageBLL()->contentText("Skill" + std::to_string(index + 1), key,
                                                         chinese);
}

platform::MenuItemImage* SkillScene::createSkillItem(int index) {
    SkillDef* skill = skillAt(index);
    auto* item =
        platform::MenuItemImage::create("data/imgs/tykuang.png", "data/imgs/tykuang_2.png",
                                        [this](platform::Ref* sender) { skillItemHander(sender); });
    // This tag is the index in skills_, counted from 0, unlike a tab's tag. skillItemHander and
    // buyHander pass it straight to skillAt.
    item->setTag(index);
    const char* icon = skill ? text(skill->getIconPath()) : "";
    platform::log("index:%d,icon:%s", index, icon);

    platform::Sprite* iconSprite = platform::Sprite::create(icon);
    iconSprite->setPosition(KoPointRateMake(item, 0.3f, 0.5f));
    item->addChild(iconSprite);
    platform::LabelTTF* name = platform::LabelTTF::create(
        skillText(index, "Name"), kNameBox.font, kNameBox.size, kNameBox.box(),
        platform::TextAlignment::Center, platform::VerticalTextAlignment::Center);
    name->setPosition(KoPointRateMake(item, 0.75f, 0.7f));
    name->setColor(kInk);
    item->addChild(name);
    platform::LabelTTF* price =
        platform::LabelTTF::create(skill ? text(skill->getPrice()) : "", "", 23);
    price->setPosition(KoPointRateMake(item, 0.8f, 0.35f));
    price->setColor(kInk);
    item->addChild(price);
    // The price is in gold bars: their picture stands just left of the number.
    if (platform::Sprite* gold = platform::Sprite::create(kGoldBarPicture)) {
        // Half of each width plus the gap separates the two positions: a price 40 wide and a
        // picture 20 wide put the picture 20 + 6 + 10 = 36 to the left. Using the label's measured
        // width keeps the gap the same for short and long prices.
        gold->setPosition(
            price->getPosition() -
            Point(price->getContentSize().width / 2 + kPriceGap + gold->getContentSize().width / 2,
                  0));
        item->addChild(gold);
    }
    // Asking the wallet each time an item is built keeps the marker across tab changes, though the
    // buttons themselves are thrown away. It appears without the pop, which is kept for the moment
    // of purchase.
    if (skill && PlayerBLL::sharePlayerBLL()->queryPlayerSkill(skill) > 0) {
        addBoughtMarker(item, false);
    }
    return item;
}

void SkillScene::addBoughtMarker(platform::Node* item, bool pop) {
    platform::Sprite* marker = platform::Sprite::create(kBoughtMarker);
    marker->setPosition(KoPointRateMake(item, 0.5f, 0.5f));
    item->addChild(marker);
    if (pop) {
        // Hidden first, or the marker would be seen at full size during the delay. It shows after
        // 0.1 seconds, grows to one and a half times its size and shrinks back, 0.3 seconds in
        // all.
        marker->setVisible(false);
        marker->runAction(platform::Sequence::create(
            platform::DelayTime::create(0.1f), platform::Show::create(),
            platform::ScaleTo::create(0.1f, 1.5f), platform::ScaleTo::create(0.1f, 1.0f)));
    }
}

void SkillScene::skillItemHander(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    auto* item = dynamic_cast<platform::MenuItem*>(sender);
    if (!item || !skillMenu_) {
        return;
    }
    unselectAll(skillMenu_);
    item->selected();
    // Remembered for buyHander, which gets only the buy button as its sender. An index without a
    // definition clears the selection, and a buy touch then does nothing but play its sound and
    // log.
    selectedSkill_ = skillAt(item->getTag());
    descriptionLabel_->setString(selectedSkill_ ? skillText(item->getTag(), "Des") : "");
}

void SkillScene::buyHander(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    if (!selectedSkill_) {
        platform::log("buyHander:%s", "null");
        return;
    }
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    // Each skill is sold once, so a count of 1 or more ends here, before any gold is taken.
    if (wallet->queryPlayerSkill(selectedSkill_) >= 1) {
        return; // bought already
    }
    // The wallet checks the balance and takes the gold in the same call, so no separate check is
    // made here. A refusal leaves the count, the label and the tower file untouched.
    if (!wallet->buySkill(selectedSkill_, integer(selectedSkill_->getPrice()))) {
        KoNotice::show(this, kNoGoldPicture, KoPointMake(0.5f, 0.45f), kNoticeZOrder);
        return;
    }
    goldLabel_->setString(std::to_string(wallet->queryPlayerMoney()));
    // Done only after the wallet has saved the purchase; the other way round, an interruption
    // could leave a tower improved by a skill that was never paid for. A stop between the two
    // steps is made good by OwnedSkills::applyToTowerData.
    MyEntity::updateTowerDataFile(static_cast<MyEntityType>(integer(selectedSkill_->getType())),
                                  selectedSkill_);

    // Marks the button already on screen, so the page need not be rebuilt. The selection outlives
    // a tab change, so the skill may belong to another page; then no button matches, and the
    // marker is added when that page is next built.
    for (const platform::RefPtr<platform::Node>& child : skillMenu_->getChildren()) {
        if (skillAt(child->getTag()) == selectedSkill_) {
            addBoughtMarker(child.get(), true);
        }
    }
}

void SkillScene::backHander(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Nothing is saved on the way out, because each purchase wrote its data when it was made.
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}
