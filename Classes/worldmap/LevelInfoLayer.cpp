/*
 * Builds and runs the popup in which a player looks at one level, picks a difficulty and starts
 * it. `init` lays out the fixed pieces, then `setLevelInfo` stores the level record, adds its
 * texts and title picture, and passes the player's progress to `setLevelOpen`. That fills the
 * difficulty menu and chooses through `buttonCallback`, the same route a touch takes, so
 * `chosenDifficulty_` and the stars on the plate change together. The start button writes that
 * choice into the record before it calls the owner, which reads the record from the popup.
 * Positions are relative to `background_`, so moving it moves the whole visible box.
 */
#include "Classes/worldmap/LevelInfoLayer.h"

#include <string>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoNotice.h"
#include "Classes/ui/KoShake.h"
#include "platform/action/Actions.h"
#include "platform/core/Log.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

// Dark brown ink: the panels are pale parchment, where the default white cannot be read.
constexpr platform::Color3B kInk{63, 35, 14};

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";

// One row of the difficulty column. The tag goes onto the menu item, comes back as
// `chosenDifficulty_` when the item is chosen, and ends up as the record's "LevelLv".
struct DifficultyItem {
    int tag;
    const char* normal;
    const char* selected;
    // Its name greyed beside a padlock, while progress has not opened it.
    const char* locked;
    // What opens it, shown when the locked item is touched; easy is always open.
    const char* lockHint;
};
// The order matters: `setLevelOpen` opens rows by index, so a progress of 2 opens the first two
// rows, and the row's index also sets its height in the column.
constexpr DifficultyItem kDifficulties[] = {
    {LevelInfoLayer::kEasyTag, "data/imgs/easebtn1_1.png", "data/imgs/easebtn1_2.png",
     "data/imgs/easebtn1_3.png", nullptr},
    {LevelInfoLayer::kNormalTag, "data/imgs/normalbtn1_1.png", "data/imgs/normalbtn1_2.png",
     "data/imgs/normalbtn1_3.png", "data/imgs/lockhint2.png"},
    {LevelInfoLayer::kHardTag, "data/imgs/hardbtn1_1.png", "data/imgs/hardbtn1_2.png",
     "data/imgs/hardbtn1_3.png", "data/imgs/lockhint3.png"},
};
// The difficulties stand in a column on the background, easy at the top.
constexpr float kDifficultyX = 0.22f;
// Heights are fractions of the background: 0.33 for easy, 0.22 for normal and 0.11 for hard.
constexpr float kDifficultyTopY = 0.33f;
constexpr float kDifficultyStepY = 0.11f;

const char* text(const platform::String* value) {
    return value ? value->getCString() : "";
}

// A missing record or a record without an ID counts as level 0, so callers need no null check of
// their own.
int levelID(const LevelDataDef* level) {
    return level && level->getLevelID() ? level->getLevelID()->intValue() : 0;
}

} // namespace

LevelInfoLayer* LevelInfoLayer::create() {
    return platform::createWithInit<LevelInfoLayer>();
}

bool LevelInfoLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setTouchPriority(kTouchPriority);

    // Half-transparent black, added before the background so that it is drawn beneath it. It is a
    // child of the layer and not of the background, so it stays in place while the box drops in.
    addChild(platform::LayerColor::create(platform::Color4B{0, 0, 0, 100}));
    background_ = platform::Sprite::create("data/imgs/levelinfobg.png");
    addChild(background_);

    closeItem_ =
        platform::MenuItemImage::create("data/imgs/shutbtn1_1.png", "data/imgs/shutbtn1_2.png",
                                        [this](platform::Ref* sender) { shutCallback(sender); });
    closeItem_->setPosition(KoPointRateMake(background_, 0.97f, 0.935f));
    startItem_ = platform::MenuItemImage::create(
        "data/imgs/startgame1_1.png", "data/imgs/startgame1_2.png",
        [this](platform::Ref* sender) { startGameCallback(sender); });
    startItem_->setPosition(KoPointRateMake(background_, 0.7f, 0.17f));
    // The menu sits at the background's origin, so the positions given to its items above are
    // background coordinates.
    platform::Menu* buttons = platform::Menu::create({closeItem_, startItem_});
    buttons->setPosition(Point());
    background_->addChild(buttons);

    starPlate_ = platform::Sprite::create("data/imgs/starbg.png");
    starPlate_->setPosition(KoPointRateMake(background_, 0.16f, 0.82f));
    background_->addChild(starPlate_);

    descriptionLabel_ = platform::LabelTTF::create(
        LanguageBLL::sharedLanguageBLL()->text(ui_text::kLevelPlaceholder), kDescriptionBox.font,
        kDescriptionBox.size, kDescriptionBox.box(), platform::TextAlignment::Left);
    descriptionLabel_->setPosition(KoPointRateMake(background_, 0.69f, 0.5f));
    descriptionLabel_->setColor(kInk);
    background_->addChild(descriptionLabel_);

    // Starts empty, because which items it holds depends on the level's progress; `setLevelOpen`
    // fills it.
    difficultyMenu_ = platform::Menu::create();
    difficultyMenu_->setPosition(Point());
    background_->addChild(difficultyMenu_);
    return true;
}

// `background_` is made in `init`, so neither this nor `getPosition` may be called before it.
void LevelInfoLayer::setPosition(const Point& point) {
    background_->setPosition(point);
}

void LevelInfoLayer::getPosition(Point& point) const {
    point = background_->getPosition();
}

// The box starts 640 above its resting place at (480, 320) and falls there in 0.2 seconds. This
// overrides a position set before the layer enters the scene.
void LevelInfoLayer::onEnter() {
    KoPopLayer::onEnter();
    setPosition(Point(480, 960));
    background_->runAction(
        platform::EaseBounceIn::create(platform::MoveTo::create(0.2f, Point(480, 320))));
}

// Meant for one call per popup: the title picture and the name label are added as new children
// each time, while the description only has its text replaced.
void LevelInfoLayer::setLevelInfo(LevelDataDef* def) {
    // Must come before `setLevelOpen` below, which reaches `buttonCallback`, where the stars are
    // looked up by the ID of `level_`.
    setLevel(def);
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    // The language lookup is keyed by the level's number, so level 3 asks for "LevelData3"; the
    // record's own text is handed along with the key.
    std::string definition = "LevelData" + std::to_string(levelID(def));
    std::string name =
        language->contentText(definition, "LevelName", def ? def->getLevelName() : nullptr);
    std::string desc =
        language->contentText(definition, "LevelDesc", def ? def->getLevelDesc() : nullptr);
    platform::log("%s:desc:%s", name.c_str(), desc.c_str());
    descriptionLabel_->setString(desc);

    platform::String* title = def ? def->getTitlePathFile() : nullptr;
    platform::Sprite* titlePicture = platform::Sprite::create(text(title));
    titlePicture->setPosition(KoPointRateMake(background_, 0.219f, 0.591f));
    background_->addChild(titlePicture);
    platform::LabelTTF* nameLabel = platform::LabelTTF::create(
        name, kNameBox.font, kNameBox.size, kNameBox.box(), platform::TextAlignment::Center,
        platform::VerticalTextAlignment::Center);
    nameLabel->setPosition(KoPointRateMake(background_, 0.5f, 0.925f));
    nameLabel->setColor(kInk);
    background_->addChild(nameLabel);

    int maxLv = LevelBLL::sharedLevelBLL()->getMaxLevelLv(levelID(def));
    platform::log("maxLevelLv:%d", maxLv);
    setLevelOpen(maxLv);
}

void LevelInfoLayer::setLevelOpen(int maxLv) {
    difficultyMenu_->removeAllChildren();
    for (int index = 0; index < 3; ++index) {
        Point position =
            KoPointRateMake(background_, kDifficultyX, kDifficultyTopY - kDifficultyStepY * index);
        const DifficultyItem& difficulty = kDifficulties[index];
        // `maxLv` is a count of open difficulties. With 2, indexes 0 and 1 become choosable items
        // and index 2 a locked one; with 0 all three are locked and `chosenDifficulty_` keeps its
        // former value.
        if (index < maxLv) {
            auto* item = platform::MenuItemImage::create(
                difficulty.normal, difficulty.selected,
                [this](platform::Ref* sender) { buttonCallback(sender); });
            item->setTag(difficulty.tag);
            item->setPosition(position);
            difficultyMenu_->addChild(item);
            // Each open item is chosen in turn, so the last one, the hardest open, stays chosen.
            // Every pass also plays the touch sound and rebuilds the stars.
            buttonCallback(item);
        } else {
            // Not to be chosen yet; a touch clicks and shakes it, so it is seen to be heard, and
            // says what opens it.
            const char* hint = difficulty.lockHint;
            // The callback copies `position` and `hint`, since both are locals of this loop pass
            // and the touch comes after it has ended.
            auto* locked = platform::MenuItemImage::create(
                difficulty.locked, difficulty.locked,
                [this, position, hint](platform::Ref* sender) {
                    SoundBLL::sharedSound()->playEffect(kTouchSound);
                    KoShake::shake(static_cast<platform::Node*>(sender), position);
                    if (hint) {
                        showLockHint(hint, static_cast<platform::Node*>(sender));
                    }
                });
            // Normal becomes 12 and hard 13, so a lookup by a plain difficulty tag finds an open
            // item only.
            locked->setTag(kLockedTagBase + difficulty.tag);
            locked->setPosition(position);
            difficultyMenu_->addChild(locked);
        }
    }
}

// The hint is shown at the origin first, because its size, needed to place it, is known only once
// it exists.
void LevelInfoLayer::showLockHint(const char* picture, const platform::Node* item) {
    platform::Sprite* hint = KoNotice::show(background_, picture, Point(), kLockHintZOrder);
    if (!hint) {
        return;
    }
    // Just under the panel, its left edge under the difficulty column's: clear of the start
    // button and the description, which a hint beside the item would cover.
    const platform::Size& size = hint->getContentSize();
    // The item is centred on the column, so half its width to the left of the column's centre is
    // the column's left edge.
    float columnLeft =
        KoPointRateMake(background_, kDifficultyX, 0).x - item->getContentSize().width / 2;
    // The position is the hint's centre. With a left edge at 50 and a hint 200 wide and 40 high it
    // is (150, -26), which leaves the top edge 6 below the panel.
    hint->setPosition(Point(columnLeft + size.width / 2, -size.height / 2 - kLockHintGap));
}

// `sender` must be a menu item carrying a plain difficulty tag, because the cast is unchecked and
// the tag is used directly as a `LevelLv`.
void LevelInfoLayer::buttonCallback(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    auto* chosen = static_cast<platform::MenuItem*>(sender);
    for (const platform::RefPtr<platform::Node>& child : difficultyMenu_->getChildren()) {
        if (auto* item = dynamic_cast<platform::MenuItem*>(child.get())) {
            item->unselected();
        }
    }
    chosen->selected(); // its second picture stays up as the mark of the choice
    chosenDifficulty_ = chosen->getTag();
    addStar(LevelBLL::sharedLevelBLL()->getLevelComplete(levelID(level_.get()),
                                                         LevelLv(chosenDifficulty_)));
}

// Replaces the stars of the previous choice, so switching difficulty does not pile them up; 0
// leaves the plate empty.
void LevelInfoLayer::addStar(int n) {
    starPlate_->removeAllChildren();
    for (int k = 0; k < n; ++k) {
        platform::Sprite* star = platform::Sprite::create("data/imgs/star.png");
        star->setPosition(25.0f + 38.0f * float(k), 25.0f);
        // Hidden until its own delay has passed. For three stars the delays are 0.1, 0.35 and 0.6
        // seconds, at x 25, 63 and 101.
        star->setVisible(false);
        star->setScale(0.75f);
        starPlate_->addChild(star);
        star->runAction(platform::Sequence::create(
            platform::DelayTime::create(0.1f + 0.25f * float(k)), platform::Show::create(),
            platform::ScaleTo::create(0.1f, 1.5f), platform::ScaleTo::create(0.1f, 1.0f)));
    }
}

// The record is updated before the owner is called, since the owner takes the difficulty from the
// record and not from the popup. The popup does not close itself here; that is left to the owner.
void LevelInfoLayer::startGameCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    if (level_) {
        level_->setLevelLv(platform::String::createWithFormat("%d", chosenDifficulty_));
    }
    if (invoke_) {
        // A reference of its own keeps the invocation alive during the call, even if the handler
        // replaces `invoke_` or lets go of the popup.
        platform::RefPtr<Invocation> invocation = invoke_;
        invocation->invoke(this);
    }
}

void LevelInfoLayer::shutCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Stays last: the parent may hold the only reference to the popup, so no member may be used
    // after this.
    removeFromParent();
}
