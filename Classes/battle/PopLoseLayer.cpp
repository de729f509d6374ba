/*
 * Builds the defeat panel in init() and fills in what depends on the battle in setStats(). init()
 * must have run first, because the hint and the statistics are attached to the panel it creates.
 * Leave and retry do no work of their own: each plays the click and sends an event through
 * KoSystem. Positioning and the drop-in move the panel alone, so the dark layer behind it stays in
 * place.
 */
#include "Classes/battle/PopLoseLayer.h"

#include <algorithm>
#include <optional>

#include "Classes/battle/CaptionButton.h"
#include "Classes/battle/EndPopupLayout.h"
#include "Classes/battle/LoseHint.h"
#include "Classes/battle/StatsPanel.h"
#include "Classes/lang/LanguageBLL.h"
#include "Classes/lang/UiText.h"
#include "Classes/map/KoLayout.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/PopMotion.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {
constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kFont = "data/font/mini.ttf";
constexpr float kHintSize = 17;
constexpr float kHintPictureSide = 48;
// The panel's dark brown ink.
constexpr platform::Color3B kInk{63, 35, 14};
} // namespace

PopLoseLayer* PopLoseLayer::create() {
    return platform::createWithInit<PopLoseLayer>();
}

bool PopLoseLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    touchAnswer_ = true;
    // Black at alpha 100 of 255, about 39 percent, so the battle stays visible. It is added before
    // the panel and is therefore drawn beneath it.
    addChild(platform::LayerColor::create(platform::Color4B{0, 0, 0, 100}));

    panel_ = platform::Sprite::create("data/imgs/winjiemian_2.png");
    panel_->setPosition(Point(kDropToX, kDropToY));
    addChild(panel_);

    auto* leave = platform::MenuItemImage::create(
        "data/imgs/shibailikaibenguan_1.png", "data/imgs/shibailikaibenguan_2.png",
        [this](platform::Ref* sender) { shutCallback(sender); });
    // A negative height fraction puts the button below the panel's lower edge; retry, at -0.31,
    // hangs further down than leave.
    leave->setPosition(KoPointRateMake(panel_, 0.5f, -0.07f));
    auto* retry = platform::MenuItemImage::create(
        "data/imgs/chongxingame_1.png", "data/imgs/chongxingame_2.png",
        [this](platform::Ref* sender) { buttonCallback(sender); });
    retry->setPosition(KoPointRateMake(panel_, 0.5f, -0.31f));
    platform::Menu* menu = platform::Menu::create({leave, retry});
    menu->setPosition(Point(0, 0));
    // Behind the panel's picture: the buttons hang below it.
    panel_->addChild(menu, -1);

    auto* stats = createCaptionButton(LanguageBLL::sharedLanguageBLL()->text(ui_text::kStatistics),
                                      [this](platform::Ref* sender) { toggleStats(sender); });
    stats->setPosition(end_popup::kUpperSideButton);
    statsButton_ = stats;
    // This button gets a menu of its own because the first one sits at -1, behind the panel's
    // picture, while this one is drawn in front.
    platform::Menu* side = platform::Menu::create({stats});
    side->setPosition(Point(0, 0));
    panel_->addChild(side);
    return true;
}

// May be called again: the nodes of an earlier call are removed before new ones are made, so hints
// and panels do not pile up. The hint pointers are cleared at once because a battle without a leak
// creates neither node; the statistics pointer is replaced at the end in either case.
void PopLoseLayer::setStats(const BattleStats& stats) {
    for (platform::Node* shown :
         {static_cast<platform::Node*>(hintLabel_), static_cast<platform::Node*>(hintPicture_),
          static_cast<platform::Node*>(statsPanel_)}) {
        if (shown) {
            shown->removeFromParent();
        }
    }
    hintLabel_ = nullptr;
    hintPicture_ = nullptr;
    if (std::optional<LoseHint> hint = LoseHint::of(stats)) {
        platform::Sprite* picture =
            hint->picture.empty() ? nullptr : platform::Sprite::create(hint->picture);
        if (picture && picture->getTexture()) { // a picture that is not there takes no room
            hintPicture_ = picture;
        }
        if (hintPicture_) {
            const platform::Size size = hintPicture_->getContentSize();
            const float side = std::max(size.width, size.height);
            // Scales the longer side to 48 and keeps the proportions: a 96 by 64 picture gets 0.5
            // and shows as 48 by 32. A size of zero keeps scale 1, which avoids dividing by zero.
            hintPicture_->setScale(side > 0 ? kHintPictureSide / side : 1.0f);
            hintPicture_->setPosition(end_popup::kHintPicture);
            panel_->addChild(hintPicture_);
        }
        // Without a picture the text takes the wide box. The box here and the position below must
        // be chosen by the same test, or the text would be laid out for one arrangement and placed
        // for the other.
        hintLabel_ = platform::LabelTTF::create(
            hint->text, kFont, kHintSize,
            hintPicture_ ? end_popup::kHintBox : end_popup::kWideHintBox,
            platform::TextAlignment::Left, platform::VerticalTextAlignment::Center);
        hintLabel_->setColor(kInk);
        hintLabel_->setPosition(hintPicture_ ? end_popup::kHintText : end_popup::kWideHintText);
        panel_->addChild(hintLabel_);
    }
    statsPanel_ = StatsPanel::addHidden(panel_, stats);
}

void PopLoseLayer::toggleStats(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Until setStats() has run there is no panel, and the button only clicks.
    if (statsPanel_) {
        statsPanel_->setVisible(!statsPanel_->isVisible());
    }
}

void PopLoseLayer::setPosition(const Point& position) {
    setPanelPosition(panel_, position);
}

void PopLoseLayer::getPosition(Point& out) const {
    out = panelPosition(panel_);
}

// Both ends of the drop share x 480, so the panel falls straight down, 590 points from 960 to 370,
// in 0.2 seconds. It ends where init() placed it.
void PopLoseLayer::onEnter() {
    KoPopLayer::onEnter();
    panel_->runAction(PopMotion::dropIn(panel_, Point(kDropFromX, kDropFromY),
                                        Point(kDropToX, kDropToY), kDropSeconds));
}

// The popup does not remove itself here; what follows is up to whoever handles the event.
void PopLoseLayer::shutCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}

// Differs from leaving only in the event sent, and carries no data with it either.
void PopLoseLayer::buttonCallback(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr);
}
