/*
 * Builds the store's screen once and then refreshes parts of it after each touch. Choosing a tool
 * reads its record, fills in the name and description and lays out the price row; buying has
 * PlayerBLL settle the purchase and then redraws the gold and the counts. The tool number, 1 to 4,
 * ties the parts together: it is the button's tag, the number in the file names of the record and
 * the price picture, and, less one, the index of the count label. The layout has to be complete
 * before a tool is chosen or the counts are set, since both write into its labels.
 */
#include "Classes/shop/StoreScene.h"

#include <string>

#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoNotice.h"
#include "platform/core/String.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kTextFont = "data/font/mini.ttf";

// One tool's button: its number, which becomes the tag btnTouch reads back, its two pictures, and
// the coordinates handed to KoPointMake.
struct ToolButton {
    int tool;
    const char* normal;
    const char* selected;
    float x, y;
};
// In the order they are laid out.
constexpr ToolButton kToolButtons[] = {
    {StoreScene::kAirstrike, "data/imgs/feiji_1.png", "data/imgs/feiji_2.png", 0.8f, 0.64f},
    {StoreScene::kMortar, "data/imgs/dagun_1.png", "data/imgs/dagun_2.png", 0.86f, 0.32f},
    {StoreScene::kMedicalKit, "data/imgs/xiouli_1.png", "data/imgs/xiouli_2.png", 0.68f, 0.25f},
    {StoreScene::kMoneyBox, "data/imgs/wuzi_1.png", "data/imgs/wuzi_2.png", 0.485f, 0.255f},
};

struct ToolPicture {
    int tool;
    const char* picture;
    float x;      // on the tool bar
    float countX; // of the count label, on the picture
};
// The rows run from left to right on the bar. Each tool from 1 to 4 needs its row here, because
// setToolBar writes to all four count labels without testing for null.
constexpr ToolPicture kToolPictures[] = {
    {StoreScene::kMortar, "data/imgs/xiaogun.png", 0.16f, 0.9f},
    {StoreScene::kAirstrike, "data/imgs/xiaofeiji.png", 0.38f, 0.9f},
    {StoreScene::kMedicalKit, "data/imgs/xiaoxl.png", 0.6f, 0.95f},
    {StoreScene::kMoneyBox, "data/imgs/xiaowuzi.png", 0.83f, 0.95f},
};

// Just above the buy button, clear of the mortar's button over it.
constexpr Point kPricePlace{0.85f, 0.175f};
constexpr float kPriceGap = 6;

// A missing field shows as empty text.
const char* text(const platform::String* value) {
    return value ? value->getCString() : "";
}

// A missing price reads as 0: the tool is free.
int priceOf(const ToolsDef* tool) {
    return tool && tool->getPrice() ? tool->getPrice()->intValue() : 0;
}

} // namespace

platform::Scene* StoreScene::scene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(StoreScene::create());
    return scene;
}

StoreScene* StoreScene::create() {
    return platform::createWithInit<StoreScene>();
}

bool StoreScene::init() {
    if (!Layer::init()) {
        return false;
    }
    buildLayout();
    // The first choice goes through btnTouch as a real touch would, so it fills the texts, the
    // price and the frame's place in one go, and opening the store also plays the touch sound.
    btnTouch(toolMenu_->getChildByTag(kAirstrike));
    setToolBar();
    return true;
}

void StoreScene::buildLayout() {
    platform::Sprite* background = platform::Sprite::create("data/imgs/shangdianbeijing.png");
    background->setPosition(KoPointMake(0.5f, 0.5f));
    addChild(background);

    nameLabel_ = platform::LabelTTF::create("", kTextFont, 30);
    nameLabel_->setPosition(KoPointMake(0.52f, 0.75f));
    addChild(nameLabel_);
    descriptionLabel_ =
        platform::LabelTTF::create("", kDescriptionBox.font, kDescriptionBox.size,
                                   kDescriptionBox.box(), platform::TextAlignment::Left);
    descriptionLabel_->setPosition(KoPointMake(0.52f, 0.63f));
    addChild(descriptionLabel_);

    auto* back =
        platform::MenuItemImage::create("data/imgs/uiexit_1.png", "data/imgs/uiexit_2.png",
                                        [this](platform::Ref* sender) { backHander(sender); });
    back->setPosition(KoPointMake(0.92f, 0.91f));
    auto* buy =
        platform::MenuItemImage::create("data/imgs/goumai_1.png", "data/imgs/goumai_2.png",
                                        [this](platform::Ref* sender) { buyHander(sender); });
    buy->setPosition(KoPointMake(0.85f, 0.09f));
    platform::Menu* buttons = platform::Menu::create({back, buy});
    buttons->setPosition(Point());
    addChild(buttons, kMenuZOrder);

    toolMenu_ = platform::Menu::create();
    for (const ToolButton& entry : kToolButtons) {
        auto* button = platform::MenuItemImage::create(
            entry.normal, entry.selected, [this](platform::Ref* sender) { btnTouch(sender); });
        button->setTag(entry.tool);
        button->setPosition(KoPointMake(entry.x, entry.y));
        toolMenu_->addChild(button);
    }
    // With the menu at the origin, a button's position in it is also a position in the layer.
    // btnTouch counts on this when it moves the frame, a child of the layer, onto a button.
    toolMenu_->setPosition(Point());
    addChild(toolMenu_, kMenuZOrder);
    // Gets no position here; the btnTouch call in init gives it its first one.
    selectionFrame_ = platform::Sprite::create(kFramePicture);
    addChild(selectionFrame_, kFrameZOrder);

    platform::Sprite* goldPanel = platform::Sprite::create("data/imgs/qianlan.png");
    goldPanel->setPosition(KoPointMake(0.5f, 0.91f));
    addChild(goldPanel);
    goldLabel_ = platform::LabelBMFont::create("0", "data/font/jintiaofont.fnt",
                                               platform::TextAlignment::Left);
    // Anchored at its left edge, so a longer amount grows to the right and its start stays put.
    goldLabel_->setAnchorPoint(Point(0, 0.5f));
    goldLabel_->setPosition(KoPointRateMake(goldPanel, 0.35f, 0.5f));
    goldPanel->addChild(goldLabel_);

    toolBar_ = platform::Sprite::create("data/imgs/shangdiank.png");
    toolBar_->setPosition(KoPointMake(0.5f, 0.09f));
    addChild(toolBar_, kToolBarZOrder);
    // Has to follow the creation of toolBar_, which the pictures are placed on and added to.
    addToolPictures();

    platform::Sprite* title = platform::Sprite::create("data/imgs/hqlogo_2.png");
    title->setPosition(KoPointMake(0.24f, 0.11f));
    addChild(title);
    addPrice();
}

// Creates the three parts of the price row without placing them. Their places depend on the width
// of the number, so showPrice sets them at every choice.
void StoreScene::addPrice() {
    priceTool_ = platform::Sprite::create(pricePicture(selectedTool_));
    addChild(priceTool_, kMenuZOrder);
    priceIcon_ = platform::Sprite::create("data/imgs/xiaogold.png");
    addChild(priceIcon_, kMenuZOrder);
    priceLabel_ = platform::LabelBMFont::create("0", "data/font/jintiaofont.fnt",
                                                platform::TextAlignment::Left);
    // showPrice passes the number's left edge as its position, which is right only with this
    // anchor.
    priceLabel_->setAnchorPoint(Point(0, 0.5f));
    addChild(priceLabel_, kMenuZOrder);
}

// The tool's picture, the gold bar and the number, side by side and centred together on
// their place, so that the row reads "this tool for this many gold bars".
void StoreScene::showPrice(int price) {
    // The number is set first because its width counts in the width of the row.
    priceLabel_->setString(std::to_string(price));
    // If the picture can't be loaded, the sprite keeps the one it had.
    if (platform::Texture* tool =
            platform::TextureCache::shared().addImage(pricePicture(selectedTool_))) {
        priceTool_->setTexture(tool);
    }
    float toolWidth = priceTool_->getContentSize().width;
    float iconWidth = priceIcon_->getContentSize().width;
    float width =
        toolWidth + kPriceGap + iconWidth + kPriceGap + priceLabel_->getContentSize().width;
    Point place = KoPointMake(kPricePlace.x, kPricePlace.y);
    // With a tool 40 wide, an icon 30 and a number 50, the row is 40 + 6 + 30 + 6 + 50 = 132 wide
    // and starts 66 left of the place. The tool's centre is then 20 from that start, the icon's
    // 61, and the number begins at 82 and ends at 132.
    float left = place.x - width / 2;
    priceTool_->setPosition(Point(left + toolWidth / 2, place.y));
    left += toolWidth + kPriceGap;
    priceIcon_->setPosition(Point(left + iconWidth / 2, place.y));
    priceLabel_->setPosition(Point(left + iconWidth + kPriceGap, place.y));
}

std::string StoreScene::pricePicture(int number) {
    return "data/imgs/pricetool" + std::to_string(number) + ".png";
}

void StoreScene::addToolPictures() {
    for (const ToolPicture& entry : kToolPictures) {
        platform::Sprite* picture = platform::Sprite::create(entry.picture);
        picture->setPosition(KoPointRateMake(toolBar_, entry.x, 0.54f));
        toolBar_->addChild(picture);
        platform::LabelBMFont* count = platform::LabelBMFont::create(
            "0", "data/font/daojufont.fnt", platform::TextAlignment::Right);
        // Anchored at its right edge, so further digits extend to the left over the picture.
        count->setAnchorPoint(Point(1, 0.5f));
        count->setPosition(KoPointRateMake(picture, entry.countX, 0.2f));
        picture->addChild(count);
        // Tool numbers start at 1 and the array at 0: the mortar's label goes to slot 0, the money
        // box's to slot 3.
        countLabels_[entry.tool - 1] = count;
    }
}

// Null for a number outside 1 to 4, so such a number never reaches the array.
platform::LabelBMFont* StoreScene::getCountLabel(int number) const {
    return number >= 1 && number <= kToolCount ? countLabels_[number - 1] : nullptr;
}

ToolsDef* StoreScene::getToolObject(int number) {
    std::string path = "data/modelData/Tools" + std::to_string(number) + ".plist";
    return ToolsDefBLL::create()->createWithFile(path.c_str());
}

void StoreScene::btnTouch(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    auto* button = dynamic_cast<platform::MenuItem*>(sender);
    // A sender that is not a menu item makes the sound but leaves the choice as it was.
    if (!button) {
        return;
    }
    // Set before showPrice runs, since that picks the price picture by selectedTool_ and not by an
    // argument.
    selectedTool_ = button->getTag();
    ToolsDef* tool = getToolObject(selectedTool_);
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    // The texts are looked up under the name of the tool's plist without its ending, "Tools2" for
    // the airstrike, and the record's own text is passed along with each request.
    std::string definition = "Tools" + std::to_string(selectedTool_);
    nameLabel_->setString(language->contentText(definition, "Name", tool->getName()));
    descriptionLabel_->setString(language->contentText(definition, "Des", tool->getDes()));
    showPrice(priceOf(tool));
    selectionFrame_->setPosition(button->getPosition());
}

// Asks PlayerBLL for the gold and each stock anew and keeps no copy of its own, so one call after
// a purchase brings the whole display up to date.
void StoreScene::setToolBar() {
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    goldLabel_->setString(text(wallet->getPlayer()->getMoney()));
    for (int tool = 1; tool <= kToolCount; ++tool) {
        countLabels_[tool - 1]->setString(
            std::to_string(wallet->queryPlayerStore(getToolObject(tool))));
    }
}

void StoreScene::buyHander(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    ToolsDef* tool = getToolObject(selectedTool_);
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    // On a refusal the method ends here, before the burst and the refresh, so the notice is all
    // that appears.
    if (!wallet->buyTool(tool, priceOf(tool))) {
        KoNotice::show(this, kNoGoldPicture, KoPointMake(0.5f, 0.45f), kNoticeZOrder);
        return;
    }
    // The purchase has already gone through, so a particle file that fails to load costs only the
    // effect.
    if (auto* burst = platform::ParticleSystemQuad::create("data/particle/AddToolParticle.plist")) {
        // In the tool bar's own coordinates, moving right with the tool number as the pictures do:
        // 95 for the mortar, 165 for the airstrike, 305 for the money box.
        burst->setPosition(Point(70.0f * float(selectedTool_) + 25.0f, 40.0f));
        toolBar_->addChild(burst, kParticleZOrder);
    }
    setToolBar();
}

void StoreScene::backHander(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}
