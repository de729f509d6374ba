#pragma once

#include <string>

#include "Classes/defs/ToolsDef.h"
#include "Classes/ui/TextBoxStyle.h"
#include "platform/scene/Layer.h"

namespace platform {
class LabelBMFont;
class LabelTTF;
class Menu;
class Scene;
class Sprite;
} // namespace platform

// The tool store: the four battle tools (1 mortar, 2 airstrike, 3 medical kit, 4 money box),
// the chosen one's name, description and price, the stock of each and the player's gold bars.
// Each touch of the buy button pays the chosen tool's price in gold bars and adds one to the
// stock; with too few gold bars nothing changes and a short notice says why. Opened from the
// world map, and back to it through the scene router.
class StoreScene : public platform::Layer {
public:
    static constexpr int kToolCount = 4;
    static constexpr int kMortar = 1;
    static constexpr int kAirstrike = 2;
    static constexpr int kMedicalKit = 3;
    static constexpr int kMoneyBox = 4;
    static constexpr int kMenuZOrder = 4;
    static constexpr int kToolBarZOrder = 5;
    static constexpr int kParticleZOrder = 6;
    static constexpr int kNoticeZOrder = 10;
    static constexpr const char* kNoGoldPicture = "data/imgs/nogold.png";
    // Behind the chosen tool's button; the button itself shows its own picture, its darker
    // one being kept for a press.
    static constexpr const char* kFramePicture = "data/imgs/xuanzhong.png";
    static constexpr int kFrameZOrder = kMenuZOrder - 1;
    // The chosen tool's "Des".
    static constexpr TextBoxStyle kDescriptionBox{"data/font/mini.ttf", 30, 280, 100};

    // A new scene holding one tool store.
    static platform::Scene* scene();
    static StoreScene* create();
    bool init() override;

    // Chooses the touched tool (its tag is the tool number).
    void btnTouch(platform::Ref* sender);
    // Pays the chosen tool's "Price" and adds one to the stock, or shows the refusal.
    void buyHander(platform::Ref* sender);
    // Shows the gold bars and the four counts as the wallet holds them now.
    void setToolBar();
    // A fresh record read from "data/modelData/Tools%d.plist".
    ToolsDef* getToolObject(int number);
    // Back to the world map.
    void backHander(platform::Ref* sender);

    int getSelectedTool() const { return selectedTool_; }
    platform::Menu* getToolMenu() const { return toolMenu_; }
    platform::Sprite* getToolBar() const { return toolBar_; }
    platform::LabelTTF* getNameLabel() const { return nameLabel_; }
    platform::LabelTTF* getDescriptionLabel() const { return descriptionLabel_; }
    platform::LabelBMFont* getGoldLabel() const { return goldLabel_; }
    // The chosen tool's price beside the buy button: the tool's small picture, the gold-bar
    // picture and the number, so that it is plain which tool the button buys.
    platform::LabelBMFont* getPriceLabel() const { return priceLabel_; }
    platform::Sprite* getPriceIcon() const { return priceIcon_; }
    platform::Sprite* getPriceTool() const { return priceTool_; }
    // The frame around the chosen tool's button.
    platform::Sprite* getSelectionFrame() const { return selectionFrame_; }
    // The count shown for tool `number` (1 to 4).
    platform::LabelBMFont* getCountLabel(int number) const;

private:
    void buildLayout();
    void addToolPictures();
    void addPrice();
    void showPrice(int price);
    // Tool `number`'s small picture as it stands beside its price (the tool bar's, without
    // the corner for the count).
    static std::string pricePicture(int number);

    int selectedTool_ = kAirstrike;
    // Children, kept alive by the tree.
    platform::LabelTTF* nameLabel_ = nullptr;
    platform::LabelTTF* descriptionLabel_ = nullptr;
    platform::Menu* toolMenu_ = nullptr;
    platform::LabelBMFont* goldLabel_ = nullptr;
    platform::LabelBMFont* priceLabel_ = nullptr;
    platform::Sprite* priceIcon_ = nullptr;
    platform::Sprite* priceTool_ = nullptr;
    platform::Sprite* selectionFrame_ = nullptr;
    platform::LabelBMFont* countLabels_[kToolCount] = {};
    platform::Sprite* toolBar_ = nullptr;
};
