/*
 * Draws the battle's controls over the map and joins them to the battle in both directions. Taps
 * and keys go through gamebll_ to the battle, and the model events subscribed to in setgamebll
 * come back to update the labels. init builds the widgets the other methods rely on; setgamebll
 * and the level's markers must come before initScaleController, or the edge arrows are left out.
 * refreshWaveCall brings the start button, entry ring and next-wave panel into line with the
 * battle, so it has to run again when the wave state changes. Handlers check gamebll_, so the
 * layer can stand without a battle.
 */
#include "Classes/battle/GameUILayer.h"

#include "Classes/battle/BattleKeyCommands.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/PopPauseLayer.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/ToolsDef.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/edgearrows/EdgeArrows.h"
#include "Classes/map/KoLayout.h"
#include "Classes/nextwave/EntryRing.h"
#include "Classes/nextwave/NextWavePanel.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoUIController.h"
#include "platform/action/Actions.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"
#include "platform/input/Touch.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

constexpr const char* kClickSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kStartSound = "data/geffect/19.wav";
constexpr const char* kLabelFont = "Arial";
constexpr float kLabelSize = 18;
constexpr int kToolParticleZOrder = 6;

std::string decimal(int value) {
    return std::to_string(value);
}

int intOf(const platform::String* text) {
    return text ? text->intValue() : 0;
}

} // namespace

// Both places are KoPointMake arguments, turned into positions at each use. The top one serves
// when the start marker would lie under the panel at the bottom.
const Point GameUILayer::kPanelBottom(0.39f, 0.05f);
const Point GameUILayer::kPanelTop(0.485f, 0.945f);

GameUILayer::GameUILayer() = default;

GameUILayer* GameUILayer::create() {
    return platform::createWithInit<GameUILayer>();
}

bool GameUILayer::init() {
    if (!Layer::init()) {
        return false;
    }
    nodeControl_ = nullptr;
    // Single touches, asked before the pan-and-zoom controller's touch sets and never
    // swallowed, so a drag still pans the map.
    setTouchMode(platform::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The top menu must come before addNextWave, which puts the entry ring at the start button's
    // position.
    addTopMenu();
    addLiveBoard();
    addToolBar();
    addNextWave();
    return true;
}

void GameUILayer::addTopMenu() {
    startButton_ = platform::MenuItemImage::create(
        "data/imgs/openzhandou_1.png", "data/imgs/openzhandou_2.png",
        [this](platform::Ref* sender) { readyStartGame(sender); });
    startButton_->setPosition(KoPointMake(0.08f, 0.11f));

    speedButton_ = platform::MenuItemToggle::create(
        [this](platform::Ref* sender) { setSpeed(sender); },
        {platform::MenuItemImage::create("data/imgs/jiasu_1.png", "data/imgs/jiasu_2.png"),
         platform::MenuItemImage::create("data/imgs/jiasu_3.png", "data/imgs/jiasu_4.png")});
    speedButton_->setPosition(KoPointMake(0.65f, 0.94f));

    pauseButton_ =
        platform::MenuItemImage::create("data/imgs/pausebtn.png", "data/imgs/pausebtn_2.png",
                                        [this](platform::Ref* sender) { popPauseLayer(sender); });
    pauseButton_->setPosition(KoPointMake(0.94f, 0.94f));

    platform::Menu* menu = platform::Menu::create({startButton_, speedButton_, pauseButton_});
    // The menu sits at the origin so that the buttons' positions, worked out for the screen, hold
    // unchanged inside it.
    menu->setPosition(Point(0, 0));
    addChild(menu);
}

// fx and fy are fractions of the board, and the label is the board's child, so it keeps its place
// if the board is moved.
platform::LabelTTF* GameUILayer::addBoardLabel(platform::Sprite* board, float fx, float fy) {
    platform::LabelTTF* label = platform::LabelTTF::create("0", kLabelFont, kLabelSize);
    label->setPosition(KoPointRateMake(board, fx, fy));
    board->addChild(label);
    return label;
}

void GameUILayer::addLiveBoard() {
    platform::Sprite* board = platform::Sprite::create("data/imgs/liveboard.png");
    board->setPosition(KoPointMake(0.2f, 0.91f));
    addChild(board);
    liveBoard_ = board;

    lifeIcon_ = platform::Sprite::create("data/imgs/shengming.png");
    lifeIcon_->setPosition(KoPointRateMake(board, 0.21f, 0.69f));
    board->addChild(lifeIcon_);
    waveIcon_ = platform::Sprite::create("data/imgs/shibing.png");
    waveIcon_->setPosition(KoPointRateMake(board, 0.5f, 0.69f));
    board->addChild(waveIcon_);
    moneyIcon_ = platform::Sprite::create("data/imgs/qian.png");
    moneyIcon_->setPosition(KoPointRateMake(board, 0.21f, 0.25f));
    board->addChild(moneyIcon_);

    livesLabel_ = addBoardLabel(board, 0.33f, 0.69f);
    waveLabel_ = addBoardLabel(board, 0.65f, 0.69f);
    waveLabel_->setString("0/0");
    moneyLabel_ = addBoardLabel(board, 0.35f, 0.25f);
}

void GameUILayer::addToolBar() {
    platform::Sprite* toolBar = platform::Sprite::create("data/imgs/uiToolBar.png");
    toolBar->setPosition(KoPointMake(0.8f, 0.1f));
    addChild(toolBar);
    toolBar_ = toolBar;

    struct ToolButton {
        int number;
        const char* picture;
        Point place;      // of the tool bar
        float labelRight; // of the button
    };
    // The menu is built in this order; the buttons' tags are the tool numbers.
    const ToolButton buttons[] = {
        {kAirstrike, "data/imgs/xiaofeiji.png", Point(0.38f, 0.54f), 0.9f},
        {kMortar, "data/imgs/xiaogun.png", Point(0.14f, 0.54f), 0.9f},
        {kMedicalKit, "data/imgs/xiaoxl.png", Point(0.61f, 0.54f), 0.95f},
        {kMoneyBox, "data/imgs/xiaowuzi.png", Point(0.85f, 0.54f), 0.95f},
    };
    std::vector<platform::MenuItem*> items;
    for (const ToolButton& button : buttons) {
        platform::MenuItemImage* item = platform::MenuItemImage::create(
            button.picture, button.picture, [this](platform::Ref* sender) { shopHander(sender); });
        // One handler serves all four buttons: shopHander reads this tag back to learn which tool
        // was pressed.
        item->setTag(button.number);
        item->setPosition(KoPointRateMake(toolBar, button.place.x, button.place.y));
        platform::LabelBMFont* count = platform::LabelBMFont::create(
            "0", "data/font/daojufont.fnt", platform::TextAlignment::Right);
        // Anchored at the middle of its right edge, so a count growing from 9 to 10 extends to the
        // left and its right end stays in place.
        count->setAnchorPoint(Point(1.0f, 0.5f));
        count->setPosition(KoPointRateMake(item, button.labelRight, 0.2f));
        item->addChild(count);
        // Tool numbers start at 1 and the array at 0, so tool 1 uses slot 0. A new button's number
        // must lie within 1 to kToolCount.
        toolCountLabels_[button.number - 1] = count;
        items.push_back(item);
    }
    toolMenu_ = platform::Menu::create(items);
    toolMenu_->setPosition(Point(0, 0));
    toolBar->addChild(toolMenu_);
}

void GameUILayer::addNextWave() {
    nextWavePanel_ = NextWavePanel::create();
    nextWavePanel_->setPosition(KoPointMake(kPanelBottom.x, kPanelBottom.y));
    nextWavePanel_->setVisible(false); // until the battle has its level
    addChild(nextWavePanel_);
    entryRing_ = EntryRing::create();
    // Ring and button take turns in the same spot. The position can be copied as it is because the
    // button's menu lies at this layer's origin.
    entryRing_->setPosition(startButton_->getPosition());
    entryRing_->setVisible(false);
    addChild(entryRing_);
}

// Returns the areas covered by the HUD in world coordinates. A bounding box is given in the
// parent's space, hence the parent's transform on each. Hidden or detached panels are left out, so
// the result holds only until visibility or placement changes and should be asked for afresh.
std::vector<platform::Rect> GameUILayer::panelRects() const {
    std::vector<platform::Rect> panels;
    for (const platform::Node* panel : {static_cast<const platform::Node*>(liveBoard_),
                                        static_cast<const platform::Node*>(toolBar_),
                                        static_cast<const platform::Node*>(speedButton_),
                                        static_cast<const platform::Node*>(pauseButton_),
                                        static_cast<const platform::Node*>(nextWavePanel_)}) {
        if (panel && panel->isVisible() && panel->getParent()) {
            panels.push_back(
                panel->getParent()->nodeToWorldTransform().applyToRect(panel->boundingBox()));
        }
    }
    // The start button's place: the ring while it fills there, and while the button pulses
    // (it grows and shrinks) as much as the ring covers.
    const bool pulsing = startButton_->getActionByTag(kPulseTag) != nullptr;
    // The pulse scales the button between 1.0 and 1.12, so its own box would change from one call
    // to the next. The ring's fixed box stands in for it and keeps the answer steady; a button at
    // rest reports its own box.
    if (entryRing_->isVisible() || (startButton_->isVisible() && pulsing)) {
        panels.push_back(nodeToWorldTransform().applyToRect(entryRing_->boundingBox()));
    } else if (startButton_->isVisible() && startButton_->getParent()) {
        panels.push_back(startButton_->getParent()->nodeToWorldTransform().applyToRect(
            startButton_->boundingBox()));
    }
    return panels;
}

// The guide counts as shown while it is a child of this layer, whether or not it is visible at the
// moment.
bool GameUILayer::tutorialShown() const {
    return getChildByTag(BattleStage::kGuideTag) != nullptr;
}

// Attaches the HUD to a battle, or detaches it when given null. The labels are not filled here:
// they change with the next event or when setUiDataView runs.
void GameUILayer::setgamebll(GameBLL* game) {
    gamebll_ = game;
    // Lets go of the former battle's events before subscribing to the new one. The edge arrows'
    // life-lost subscription is in the same list, so arrows have to be added after this call.
    heard_.clear();
    if (!game) {
        return;
    }
    BattleEvents& events = game->model().events();
    heard_.push_back(
        events.on<MoneyChanged>([this](const MoneyChanged& change) { setMoney(change.money); }));
    heard_.push_back(
        events.on<LivesChanged>([this](const LivesChanged& change) { setLive(change.lives); }));
    // The first wave's number is on the board from the start: only a new one pulses.
    heard_.push_back(events.on<WaveLaunched>([this](const WaveLaunched& wave) {
        if (!wave.first) {
            setAttackNum(wave.wave, wave.count);
        }
    }));
}

void GameUILayer::setNodeControl(KoUIController* control) {
    nodeControl_ = control;
}

// Numbers outside 1 to kToolCount give null, so a caller must check the result.
platform::LabelBMFont* GameUILayer::getToolCountLabel(int number) const {
    return number >= 1 && number <= kToolCount ? toolCountLabels_[number - 1] : nullptr;
}

// Call this once the map has its end icon, because addEdgeArrows looks for it at the end. The
// controller becomes a child of this layer, which keeps it alive.
void GameUILayer::initScaleController(platform::Node* mapNode) {
    KoUIController* control = KoUIController::controllerWithNode(mapNode);
    control->setScreenRect(platform::Rect(0, 0, 960, 640));
    control->setZoomIn(2.0f);
    control->setZoomOut(1.0f);
    addChild(control);
    setNodeControl(control);
    addEdgeArrows(mapNode);
}

void GameUILayer::addEdgeArrows(platform::Node* mapNode) {
    const platform::Node* end = mapNode->getChildByTag(GameLayer::kEndIconTag);
    // Arrows need the battle's roster and the end icon's position. Without either the battle
    // simply goes on with no arrows.
    if (!gamebll_ || !end) {
        return;
    }
    EdgeArrows* arrows = EdgeArrows::create(gamebll_->getEnemyRoster(), mapNode, end->getPosition(),
                                            platform::Rect(0, 0, 960, 640));
    if (!arrows) {
        return;
    }
    // Under the HUD's panels, over the map.
    addChild(arrows, kEdgeArrowsZOrder);
    // The handler holds a plain pointer, which works because the arrows are a child of the same
    // layer that holds the subscription.
    heard_.push_back(
        gamebll_->model().events().on<LifeLost>([arrows](const LifeLost&) { arrows->lifeLost(); }));
}

// Reads money, lives and tool counts afresh from the model and the player's store. Tool counts
// have no event here, so this must run after a tool is used. The wave label is left to
// setAttackNum.
void GameUILayer::setUiDataView() {
    if (!gamebll_ || !gamebll_->getgameLayer()) {
        return;
    }
    moneyLabel_->setString(decimal(gamebll_->model().money()));
    livesLabel_->setString(decimal(gamebll_->model().lives()));
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    for (int number = 1; number <= kToolCount; ++number) {
        toolCountLabels_[number - 1]->setString(
            decimal(wallet->queryPlayerStore(getToolObject(number))));
    }
}

void GameUILayer::setLive(int lives) {
    livesLabel_->setString(decimal(lives));
}

void GameUILayer::setMoney(int money) {
    moneyLabel_->setString(decimal(money));
}

// Wave 3 of 10 is written as "3/10", and the icon and the text pulse together.
void GameUILayer::setAttackNum(int current, int count) {
    waveLabel_->setString(decimal(current) + "/" + decimal(count));
    setTwinkling(waveIcon_);
    setTwinkling(waveLabel_);
}

void GameUILayer::setTwinkling(platform::Node* node) {
    std::vector<platform::FiniteTimeAction*> steps{platform::DelayTime::create(0.1f),
                                                   platform::Show::create()};
    for (int pass = 0; pass < 2; ++pass) {
        for (float scale : {1.2f, 1.5f, 1.2f, 1.0f}) {
            steps.push_back(platform::ScaleTo::create(0.1f, scale));
        }
    }
    node->runAction(platform::Sequence::create(steps));
}

// The number selects the definition file: 2 reads "data/modelData/Tools2.plist". The file is asked
// for on each call, as nothing is cached here.
ToolsDef* GameUILayer::getToolObject(int number) {
    platform::String* file =
        platform::String::createWithFormat("data/modelData/Tools%d.plist", number);
    return ToolsDefBLL::create()->createWithFile(file->getCString());
}

// One button has two jobs: before the waves have started it launches the first, and afterwards it
// calls the next one early.
void GameUILayer::readyStartGame(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kStartSound);
    if (gamebll_ && gamebll_->wavesStarted()) {
        const int money = gamebll_->model().money();
        // An early call can succeed without paying anything, so the balance is compared with the
        // one noted before it. Going from 100 to 120 makes the money twinkle; staying at 100 does
        // not.
        if (gamebll_->callNextWaveEarly() && gamebll_->model().money() > money) {
            setTwinkling(moneyIcon_);
            setTwinkling(moneyLabel_);
        }
    } else if (gamebll_) {
        gamebll_->attack(1);
    }
    // The start button is hidden through showStartButton so that its pulse stops and its scale is
    // reset. Another sender has no such pulse and is just hidden.
    if (sender == startButton_) {
        showStartButton(false, false);
    } else if (auto* button = dynamic_cast<platform::Node*>(sender)) {
        button->setVisible(false);
    }
    // Comes last, because the launch has changed the wave state: the entry ring may now have to
    // take the button's place.
    refreshWaveCall();
}

void GameUILayer::showStartButton(bool shown, bool pulsing) {
    // The running action itself, found by its tag, tells whether the button pulses. Repeated calls
    // with the same arguments therefore neither stack a second pulse nor restart the beat of 0.8
    // seconds.
    const bool wasPulsing = startButton_->getActionByTag(kPulseTag) != nullptr;
    startButton_->setVisible(shown);
    if (pulsing && !wasPulsing) {
        auto* pulse = platform::RepeatForever::create(platform::Sequence::create(
            {platform::ScaleTo::create(0.4f, 1.12f), platform::ScaleTo::create(0.4f, 1.0f)}));
        pulse->setTag(kPulseTag);
        startButton_->runAction(pulse);
    } else if (!pulsing && wasPulsing) {
        startButton_->stopActionByTag(kPulseTag);
        // The pulse may be stopped anywhere between 1.0 and 1.12, so the normal size is put back
        // by hand.
        startButton_->setScale(1.0f);
    }
}

void GameUILayer::refreshWaveCall() {
    GameLayer* map = gamebll_ ? gamebll_->getgameLayer() : nullptr;
    if (!map || !gamebll_->getlevel()) {
        return;
    }
    const bool over = gamebll_->isBattleOver();
    // Before the first wave the button is the start button, and its state is left as it is.
    if (gamebll_->wavesStarted()) {
        // Button and ring exclude each other. The button shows while an early call is possible;
        // the ring shows while it is not, the wave is not the last and its entered share is below
        // 1. At a share of 0.4 the ring is handed 0.4; at 1.0 it disappears, even if no call is
        // possible yet.
        const bool callable = !over && gamebll_->canCallEarly();
        const bool entering = !over && !callable && !gamebll_->model().isLastWave() &&
                              gamebll_->enteredShare() < 1.0f;
        showStartButton(callable, callable);
        entryRing_->setVisible(entering);
        if (entering) {
            entryRing_->setShare(gamebll_->enteredShare());
        }
    }
    // The panel is given the model and the wave list once, on the first refresh that finds both
    // map and level. Later refreshes change just its visibility and place.
    if (!followingWaves_) {
        followingWaves_ = true;
        nextWavePanel_->follow(gamebll_->model(),
                               KoResolveArray::createEnemy(gamebll_->getlevel()->getEnemys()));
    }
    nextWavePanel_->setVisible(!over);
    placeNextWavePanel();
}

void GameUILayer::placeNextWavePanel() {
    // An open ring was placed clear of the panel where it stood: it stays there meanwhile.
    if (gamebll_->getBuilderWindow()) {
        return;
    }
    GameLayer* map = gamebll_->getgameLayer();
    platform::Sprite* marker = map->getStartMarker();
    // Begins again from the bottom place each time, so the panel returns there once the marker is
    // hidden or has moved away. The width is fitted before the overlap test, because the test
    // measures the fitted box.
    nextWavePanel_->setPosition(KoPointMake(kPanelBottom.x, kPanelBottom.y));
    nextWavePanel_->fitWithin(kPanelBottomWidth);
    if (marker && marker->isVisible() && marker->getParent()) {
        const platform::Rect markerRect =
            marker->getParent()->nodeToWorldTransform().applyToRect(marker->boundingBox());
        const platform::Rect panelRect =
            nextWavePanel_->getParent()->nodeToWorldTransform().applyToRect(
                nextWavePanel_->boundingBox());
        // The marker moves with the map and the panel belongs to the HUD, so their boxes can be
        // compared only after both are turned into world coordinates.
        if (markerRect.intersectsRect(panelRect)) {
            nextWavePanel_->setPosition(KoPointMake(kPanelTop.x, kPanelTop.y));
            nextWavePanel_->fitWithin(kPanelTopWidth);
        }
    }
}

void GameUILayer::setSpeed(platform::Ref* sender) {
    (void)sender; // the toggle has already switched its picture
    SoundBLL::sharedSound()->playEffect(kClickSound);
    if (gamebll_) {
        gamebll_->setFastForward();
    }
}

void GameUILayer::popPauseLayer(platform::Ref* sender) {
    (void)sender;
    SoundBLL::sharedSound()->playEffect(kClickSound);
    PopPauseLayer* popup = PopPauseLayer::create();
    // The popup is this layer's child, so it never outlives the layer it calls back.
    popup->setPauseBattle([this](bool paused) {
        // gamebll_ is read when the popup calls back, not when it opens, so a battle detached in
        // the meantime is left alone.
        if (gamebll_) {
            gamebll_->setGamePause(paused);
        }
    });
    // The tag lets the key handlers find an open popup.
    addChild(popup, kPauseZOrder, kPauseTag);
}

// Handles one thing per press, in a fixed order: an open builder window is dismissed, otherwise an
// open pause popup is continued, otherwise the pause popup opens. That last step is skipped while
// a tool is up or once the battle is over.
void GameUILayer::keyBackClicked() {
    GameLayer* map = gamebll_ ? gamebll_->getgameLayer() : nullptr;
    // The tutorial plays the battle through its own popups: the key must not close them.
    if (!map || tutorialShown()) {
        return;
    }
    if (gamebll_->getBuilderWindow()) {
        SoundBLL::sharedSound()->playEffect(kClickSound);
        gamebll_->dismissBuilderWindow();
        return;
    }
    if (auto* pause = dynamic_cast<PopPauseLayer*>(getChildByTag(kPauseTag))) {
        pause->continueGameCallback(pause); // clicks itself
        return;
    }
    if (map->isToolUp() || gamebll_->isBattleOver()) {
        return;
    }
    popPauseLayer(this);
}

// Only opens the pause popup: with one already open the key does nothing. Unlike the back key, it
// does not look at the builder window first.
void GameUILayer::keyMenuClicked() {
    GameLayer* map = gamebll_ ? gamebll_->getgameLayer() : nullptr;
    if (!map || tutorialShown() || getChildByTag(kPauseTag) || map->isToolUp() ||
        gamebll_->isBattleOver()) {
        return;
    }
    popPauseLayer(this);
}

void GameUILayer::keyPressed(platform::KeypadKey key) {
    BattleKeyCommands commands(*this);
    BattleKeys::press(key, commands);
}

void GameUILayer::shopHander(platform::Ref* sender) {
    SoundBLL::sharedSound()->playEffect(kClickSound);
    auto* button = dynamic_cast<platform::Node*>(sender);
    GameLayer* map = gamebll_ ? gamebll_->getgameLayer() : nullptr;
    if (!button || !map) {
        return;
    }
    int number = button->getTag();
    ToolsDef* tool = getToolObject(number);
    PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
    // The stock is checked first, so the model is not asked to use a tool the player does not
    // have. If either test fails, nothing is taken from the store.
    if (wallet->queryPlayerStore(tool) < 1 ||
        !gamebll_->model().useTool(number, intOf(tool->getToolsFunc()))) {
        return;
    }
    platform::ParticleSystemQuad* sparkle =
        platform::ParticleSystemQuad::create("data/particle/AddToolParticle.plist");
    // The sparkle is decoration: if the particle file gives nothing, the tool still works.
    if (sparkle) {
        sparkle->setPosition(KoPointRateMake(button, 0.5f, 0.5f));
        button->addChild(sparkle, kToolParticleZOrder);
    }
    // Paid for after the model has accepted the use, so 3 in store become 2. The label follows
    // when setUiDataView reads the store at the end.
    wallet->addPlayStore(tool, -1);
    // Mortar and airstrike need a layer of their own on the map. For the medical kit and the money
    // box useTool has already been called, so here the matching figures just twinkle.
    if (number == kMortar) {
        map->showCannonKillGuide();
    } else if (number == kAirstrike) {
        map->showAllKillGuide();
    } else if (number == kMedicalKit) {
        setTwinkling(lifeIcon_);
        setTwinkling(livesLabel_);
    } else if (number == kMoneyBox) {
        setTwinkling(moneyIcon_);
        setTwinkling(moneyLabel_);
    }
    setUiDataView();
}

// Notes where the finger went down, for the tap test in touchEnded. It must return true, since a
// touch refused here would bring no later calls; with swallowing off, other listeners still get
// it.
bool GameUILayer::touchBegan(platform::Touch* touch) {
    touchStart_ = touch->getLocation();
    if (gamebll_) {
        gamebll_->touchBegan(touch);
    }
    return true;
}

void GameUILayer::touchMoved(platform::Touch* touch) {
    (void)touch;
}

void GameUILayer::touchEnded(platform::Touch* touch) {
    // A finger that has moved too far counts as a drag of the map, and its end is not reported.
    // The battle therefore hears of every touch that begins, but of the end only for taps.
    if (tap_slop::isTap(touchStart_, touch->getLocation()) && gamebll_) {
        gamebll_->touchEndedOne(touch);
    }
}

void GameUILayer::touchCancelled(platform::Touch* touch) {
    (void)touch;
}
