#pragma once

#include <vector>

#include "Classes/battle/BattleHud.h"
#include "Classes/battlemodel/BattleEvents.h"
#include "Classes/ui/TapSlop.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Layer.h"

class EntryRing;
class GameBLL;
class KoUIController;
class NextWavePanel;
class ToolsDef;
namespace platform {
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemToggle;
class Sprite;
} // namespace platform

// The battle's heads-up display: lives, battle money and the wave number on the live board,
// the start button of the first wave, the speed and pause buttons, and the tool bar with the
// four consumable tools and their stock. It shows the battle model's counters as its events
// tell of them, turns single taps on the map into the controller's tap handling and owns the
// pan-and-zoom controller that moves the map.
class GameUILayer : public platform::Layer, public BattleHud {
public:
    // Tool numbers, as the tool definition files and the wallet name them.
    static constexpr int kMortar = 1;
    static constexpr int kAirstrike = 2;
    static constexpr int kMedicalKit = 3;
    static constexpr int kMoneyBox = 4;
    static constexpr int kToolCount = 4;
    static constexpr int kPauseZOrder = 2000009;
    static constexpr int kPauseTag = 2000009;
    static constexpr int kTouchPriority = -128;
    // A touch that ends this close to where it began, on both axes, is a tap on the map.
    static constexpr float kTapSlop = tap_slop::kPoints;

    static GameUILayer* create();
    bool init() override;

    // The battle controller, not retained: the controller holds this layer. The HUD listens to
    // its model from here on, and to nothing once it is set to null.
    virtual GameBLL* getgamebll() const { return gamebll_; }
    virtual void setgamebll(GameBLL* game);
    KoUIController* getNodeControl() const override { return nodeControl_.get(); }
    virtual void setNodeControl(KoUIController* control);

    // The pan-and-zoom controller over the map node.
    void initScaleController(platform::Node* mapNode);
    // Lives and money from the model, tool counts from the wallet.
    void setUiDataView();
    void setLive(int lives);
    void setMoney(int money);
    // "current/count", with a pulse of the wave icon and label.
    void setAttackNum(int current, int count);
    void setTwinkling(platform::Node* node);
    // A fresh record of "data/modelData/Tools%d.plist".
    ToolsDef* getToolObject(int number);

    // The start button and the look at the next wave, once a frame: before the first wave the
    // button waits and the panel shows wave 1; while a wave enters, the button is hidden and a
    // ring round its place fills with the share that has entered; once all have, the button
    // comes back, pulsing, to call the next wave early; for the last wave neither shows.
    void refreshWaveCall() override;

    // Button callbacks. The start button launches the first wave, and later calls the next
    // one early.
    void readyStartGame(platform::Ref* sender);
    void setSpeed(platform::Ref* sender);
    void popPauseLayer(platform::Ref* sender);
    void shopHander(platform::Ref* sender);

    // The back key in battle, one step at a time: an open build or upgrade popup closes; else
    // an open pause popup continues; else, unless a tool, the tutorial or the end of the battle
    // is on the screen, the pause popup opens. Each step clicks as a button does.
    void keyBackClicked() override;
    // The menu key (the shell sends it, too, when a page is put out of sight) only pauses: the
    // pause popup opens unless it is open, or a tool, the tutorial or the battle's end shows.
    void keyMenuClicked() override;
    // The desktop's keys (BattleKeys): each presses the button a player would tap.
    void keyPressed(platform::KeypadKey key) override;

    bool touchBegan(platform::Touch* touch) override;
    void touchMoved(platform::Touch* touch) override;
    void touchEnded(platform::Touch* touch) override;
    void touchCancelled(platform::Touch* touch) override;

    // Where the HUD covers the map, in screen points: the live board, the speed and pause
    // buttons, the tool bar, the look at the next wave, and the start button or the ring that
    // stands in its place while either shows.
    std::vector<platform::Rect> panelRects() const override;
    // The guided tour of the first level is on the screen.
    bool tutorialShown() const override;

    // The elements, for the tutorial and for tests.
    platform::MenuItem* getStartButton() const { return startButton_; }
    platform::MenuItemToggle* getSpeedButton() const { return speedButton_; }
    platform::MenuItem* getPauseButton() const { return pauseButton_; }
    platform::Sprite* getLifeIcon() const { return lifeIcon_; }
    platform::Sprite* getWaveIcon() const { return waveIcon_; }
    platform::Sprite* getMoneyIcon() const { return moneyIcon_; }
    platform::LabelTTF* getLivesLabel() const { return livesLabel_; }
    platform::LabelTTF* getWaveLabel() const { return waveLabel_; }
    platform::LabelTTF* getMoneyLabel() const { return moneyLabel_; }
    // The count label of tool 1 to 4; null for any other number.
    platform::LabelBMFont* getToolCountLabel(int number) const;
    platform::Menu* getToolMenu() const { return toolMenu_; }
    NextWavePanel* getNextWavePanel() const { return nextWavePanel_; }
    EntryRing* getEntryRing() const { return entryRing_; }
    // Where the panel stands: at the bottom between the start button and the tool bar, or at
    // the top between the live board and the speed button while the bottom place would cover
    // the start marker.
    static const platform::Point kPanelBottom;
    static const platform::Point kPanelTop;
    static constexpr float kPanelBottomWidth = 440;
    static constexpr float kPanelTopWidth = 230;
    // The early-call button's pulse.
    static constexpr int kPulseTag = 77;
    static constexpr int kEdgeArrowsZOrder = -1;

protected:
    GameUILayer();
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    void addTopMenu();
    void addLiveBoard();
    void addToolBar();
    platform::LabelTTF* addBoardLabel(platform::Sprite* board, float fx, float fy);
    void addNextWave();
    // The arrows at the screen's edge for enemies out of view.
    void addEdgeArrows(platform::Node* mapNode);
    void placeNextWavePanel();
    void showStartButton(bool shown, bool pulsing);

    GameBLL* gamebll_ = nullptr;
    std::vector<BattleSubscription> heard_;
    platform::RefPtr<KoUIController> nodeControl_;
    platform::Point touchStart_;
    // Children of this layer, kept alive by their parents.
    platform::MenuItem* startButton_ = nullptr;
    platform::MenuItemToggle* speedButton_ = nullptr;
    platform::MenuItem* pauseButton_ = nullptr;
    platform::Sprite* liveBoard_ = nullptr;
    platform::Sprite* toolBar_ = nullptr;
    platform::Sprite* lifeIcon_ = nullptr;
    platform::Sprite* waveIcon_ = nullptr;
    platform::Sprite* moneyIcon_ = nullptr;
    platform::LabelTTF* livesLabel_ = nullptr;
    platform::LabelTTF* waveLabel_ = nullptr;
    platform::LabelTTF* moneyLabel_ = nullptr;
    // Indexed by tool number - 1.
    platform::LabelBMFont* toolCountLabels_[kToolCount] = {};
    platform::Menu* toolMenu_ = nullptr;
    NextWavePanel* nextWavePanel_ = nullptr;
    EntryRing* entryRing_ = nullptr;
    // The panel follows the battle's waves from the first refresh that has a level.
    bool followingWaves_ = false;
};
