#pragma once

#include "Classes/defs/LevelDataDef.h"
#include "Classes/ui/Invocation.h"
#include "Classes/ui/KoPopLayer.h"
#include "Classes/ui/TextBoxStyle.h"
#include "platform/core/RefPtr.h"

namespace platform {
class LabelTTF;
class Menu;
class MenuItem;
class Node;
class Sprite;
} // namespace platform

// The popup the world map opens on a touched level: its title picture, name and description,
// the three difficulties of which only the ones opened by progress can be chosen, the stars
// won at the chosen one, a start button and a close button. Starting writes the chosen
// difficulty into the level record's "LevelLv" and hands the popup to the world map.
//
// It takes single touches at -128 and swallows them, so nothing beneath it reacts while its
// own menus (registered after it) still do.
class LevelInfoLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    // Tags of the difficulty items: the LevelLv values.
    static constexpr int kEasyTag = 1;
    static constexpr int kNormalTag = 2;
    static constexpr int kHardTag = 3;
    // A locked difficulty's item carries this plus its difficulty's tag.
    static constexpr int kLockedTagBase = 10;
    // What opens a locked difficulty stands over the panel's other pieces.
    static constexpr int kLockHintZOrder = 10;
    static constexpr float kLockHintGap = 6;
    // The level's "LevelDesc".
    static constexpr TextBoxStyle kDescriptionBox{"", 20, 300, 200};
    // The level's name across the top of the panel, one line between the stars and the close
    // button.
    static constexpr TextBoxStyle kNameBox{"", 30, 380, 40};

    static LevelInfoLayer* create();

    bool init() override;
    // Moves the background (the popup's visible box), not the layer.
    using KoPopLayer::setPosition;
    void setPosition(const platform::Point& point) override;
    // Drops the box in from above the screen.
    void onEnter() override;
    virtual LevelDataDef* getLevel() const { return level_.get(); }
    virtual void setLevel(LevelDataDef* level) { level_ = level; }
    virtual Invocation* getInvoke() const { return invoke_.get(); }
    virtual void setInvoke(Invocation* invocation) { invoke_ = invocation; }
    // The background's position.
    using KoPopLayer::getPosition;
    virtual void getPosition(platform::Point& point) const;

    // Fills the popup for a level; the world map calls it right after create.
    void setLevelInfo(LevelDataDef* def);
    // Offers the difficulties below maxLv and shows the others locked; the highest open one
    // ends up chosen.
    void setLevelOpen(int maxLv);
    // Shows n stars popping in one after another.
    void addStar(int n);

    void shutCallback(platform::Ref* sender);
    void startGameCallback(platform::Ref* sender);
    // A difficulty item: chooses it and shows its stars.
    void buttonCallback(platform::Ref* sender);

    int getChosenDifficulty() const { return chosenDifficulty_; }
    platform::Menu* getDifficultyMenu() const { return difficultyMenu_; }
    platform::Sprite* getStarPlate() const { return starPlate_; }
    platform::Sprite* getBackground() const { return background_; }
    platform::LabelTTF* getDescriptionLabel() const { return descriptionLabel_; }
    platform::MenuItem* getStartItem() const { return startItem_; }
    platform::MenuItem* getCloseItem() const { return closeItem_; }

private:
    // Says what opens the locked difficulty whose item was touched.
    void showLockHint(const char* picture, const platform::Node* item);

    platform::RefPtr<LevelDataDef> level_;
    platform::RefPtr<Invocation> invoke_;
    // Children, kept alive by the tree.
    platform::Menu* difficultyMenu_ = nullptr;
    platform::Sprite* background_ = nullptr;
    platform::Sprite* starPlate_ = nullptr;
    platform::LabelTTF* descriptionLabel_ = nullptr;
    platform::MenuItem* startItem_ = nullptr;
    platform::MenuItem* closeItem_ = nullptr;
    int chosenDifficulty_ = 1;
};
