/*
 * Checks how popups take touches, lay out their buttons and labels, and pop in. The fixture
 * registers blank pictures, puts an empty scene on stage and holds the object that receives button
 * callbacks. A popup gets its buttons and texts before it joins the scene, because layout happens
 * on first entry. Position and tap checks then wait for the pop-in to end, since the box is scaled
 * until that point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/ui/KoPopLayer.h"
#include "Classes/ui/KoPopupLayer.h"
#include "harness/DirectorFixture.h"
#include "platform/core/String.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;
using platform::Size;

namespace {

constexpr const char* kTipPicture = "data/imgs/popuplayer/bg.png";
constexpr const char* kButton = "data/imgs/popuplayer/pop_button1.png";
constexpr const char* kButtonSelected = "data/imgs/popuplayer/pop_button2.png";
constexpr const char* kPanel = "data/imgs/test_panel.png";
constexpr const char* kScreenButton = "data/imgs/test_screen_button.png";

// Who was called back, with which button.
class Answers : public platform::Ref {
public:
    // The new object is autoreleased, so the caller must retain it to keep it past the current
    // frame; the fixture does so with a RefPtr.
    static Answers* create() {
        auto* answers = new Answers();
        answers->autorelease();
        return answers;
    }
    // Tags are kept in the order of the presses, so a test can check both which buttons answered
    // and when.
    void onButton(platform::Node* button) { tags.push_back(button->getTag()); }
    std::vector<int> tags;
};

// Pictures of known sizes stand in for the content pack: layouts follow picture sizes, and a
// button without a picture has no size and cannot be touched.
class KoPopupLayerTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        addPicture(kTipPicture, 400, 300);
        addPicture(kButton, 120, 50);
        addPicture(kButtonSelected, 120, 50);
        addPicture(kPanel, 300, 200);
        addPicture(kScreenButton, 80, 80);
        scene_ = runEmptyScene();
        answers_ = Answers::create();
    }
    void TearDown() override {
        // Only the textures this fixture registered are removed, by the names addPicture recorded.
        for (const std::string& name : pictures_) {
            platform::TextureCache::shared().removeTextureForKey(name);
        }
        DirectorFixture::TearDown();
    }
    // Fills an opaque white picture, 4 bytes per pixel (120 x 50 takes 24000), and caches it under
    // the name the code under test asks for, so no file has to exist.
    void addPicture(const std::string& name, int width, int height) {
        std::vector<std::uint8_t> pixels(std::size_t(width * height * 4), 255);
        platform::TextureCache::shared().addTexture(
            platform::Texture::createWithPixels(pixels.data(), width, height), name);
        pictures_.push_back(name);
    }
    // A null cancel is passed on as a null string, which yields a popup with the OK button alone.
    KoPopupLayer* tipLayer(const char* cancel) {
        return KoPopupLayer::createTipLayer(
            platform::String::create("Notice"), platform::String::create("Quit?"),
            platform::String::create("OK"), cancel ? platform::String::create(cancel) : nullptr,
            answers_.get(), &Answers::onButton);
    }
    // Shown and popped in completely.
    KoPopupLayer* show(KoPopupLayer* popup) {
        scene_->addChild(popup);
        // The pop-in lasts 0.12 s, so 0.2 s leaves the box at full scale and button positions
        // final.
        stepSeconds(0.2);
        return popup;
    }
    // A button's position is in its parent's space, so the parent, not the button, converts it to
    // the screen.
    static Point buttonOnScreen(KoPopupLayer* popup, int tag) {
        platform::Node* button = popup->getMenuButton()->getChildByTag(tag);
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }

    platform::Scene* scene_ = nullptr;
    platform::RefPtr<Answers> answers_;
    std::vector<std::string> pictures_;
};

TEST_F(KoPopupLayerTest, ButtonsBeneathAreDeadWhileItsOwnAnswerWithTheirTag) {
    int screenPresses = 0;
    auto* beneath = platform::MenuItemImage::create(kScreenButton, "",
                                                    [&](platform::Ref*) { ++screenPresses; });
    // Right under the popup's OK button, and one far from the box.
    auto* corner = platform::MenuItemImage::create(kScreenButton, "",
                                                   [&](platform::Ref*) { ++screenPresses; });
    corner->setPosition(Point(50, 50));
    platform::Menu* screen = platform::Menu::create({beneath, corner});
    scene_->addChild(screen);

    KoPopupLayer* popup = tipLayer("Cancel");
    // The 680 x 350 box is centred on (480, 320), so its lower left corner is (140, 145). OK sits
    // at (226.67, 70) inside it, which is (366.67, 215) on the screen.
    beneath->setPosition(Point(480 - 340 + 680.0f / 3, 320 - 175 + 70));
    tap(Point(50, 50));
    ASSERT_EQ(screenPresses, 1); // the screen works until the popup shows

    show(popup);
    EXPECT_EQ(popup->getCallbackTarget(), answers_.get());
    tap(Point(50, 50));
    // This point is outside the box and on no button, so it must add neither a press nor an
    // answer.
    tap(Point(5, 635));
    tap(buttonOnScreen(popup, 1));
    tap(buttonOnScreen(popup, 0));
    // The count is still 1 although the OK tap landed on the screen button underneath as well.
    EXPECT_EQ(screenPresses, 1);
    // Cancel has tag 1 and was tapped first, then OK with tag 0.
    EXPECT_EQ(answers_->tags, (std::vector<int>{1, 0}));
    EXPECT_TRUE(capturedLog().contains("touch tag: 1"));
    EXPECT_TRUE(capturedLog().contains("touch tag: 0"));
    // It does not close itself.
    EXPECT_EQ(popup->getParent(), scene_);

    // Taking the popup off the stage gives the screen its touches back.
    popup->removeFromParent();
    tap(Point(50, 50));
    EXPECT_EQ(screenPresses, 2);
}

TEST_F(KoPopupLayerTest, TipLayerLaysOutOnTheNineSliceAtItsSize) {
    KoPopupLayer* popup = show(tipLayer("Cancel"));

    platform::Scale9Sprite* box = popup->getSprite9BackGround();
    // A tip layer has a content size, so the nine-slice is the background and the plain sprite
    // stays without a parent.
    ASSERT_EQ(popup->getBackground(), box);
    EXPECT_EQ(popup->getChildByTag(KoPopupLayer::kBackgroundTag), box);
    EXPECT_EQ(box->getPreferredSize(), Size(680, 350));
    EXPECT_EQ(box->getPosition(), Point(480, 320));
    EXPECT_EQ(popup->getSpriteBackGround()->getParent(), nullptr);
    EXPECT_EQ(popup->getMenuButton()->getParent(), box);

    platform::Node* ok = popup->getMenuButton()->getChildByTag(0);
    platform::Node* cancel = popup->getMenuButton()->getChildByTag(1);
    // Buttons divide the width evenly: x = width * (tag + 1) / (count + 1), here 226.67 and
    // 453.33.
    EXPECT_FLOAT_EQ(ok->getPositionX(), 680.0f / 3);
    EXPECT_FLOAT_EQ(cancel->getPositionX(), 680.0f * 2 / 3);
    EXPECT_FLOAT_EQ(ok->getPositionY(), 70);
    EXPECT_FLOAT_EQ(cancel->getPositionY(), 70);
    ASSERT_EQ(ok->getChildrenCount(), 3u); // normal and selected pictures, caption
    auto* caption = dynamic_cast<platform::LabelTTF*>(ok->getChildren().back().get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "OK");
    EXPECT_EQ(caption->getFontSize(), 28);
    EXPECT_EQ(caption->getColor(), (platform::Color3B{254, 223, 196}));
    // The caption is centred on the 120 x 50 button picture.
    EXPECT_EQ(caption->getPosition(), Point(60, 25));

    platform::LabelTTF* title = popup->getLabelTitle();
    EXPECT_EQ(title->getParent(), box);
    EXPECT_EQ(title->getString(), "Notice");
    EXPECT_EQ(title->getFontName(), "");
    EXPECT_EQ(title->getFontSize(), 28);
    EXPECT_EQ(title->getColor(), (platform::Color3B{253, 194, 141}));
    EXPECT_FLOAT_EQ(title->getPositionX(), 340);
    EXPECT_FLOAT_EQ(title->getPositionY(), 350 * 0.85f);

    platform::LabelTTF* body = popup->getLabelContentText();
    EXPECT_EQ(body->getParent(), box);
    EXPECT_EQ(body->getString(), "Quit?");
    EXPECT_EQ(body->getFontSize(), 26);
    EXPECT_EQ(body->getColor(), (platform::Color3B{55, 19, 0}));
    EXPECT_EQ(body->getPosition(), Point(340, 175));
    EXPECT_EQ(body->getDimensions(), Size(480, 90));
    EXPECT_EQ(body->getHorizontalAlignment(), platform::TextAlignment::Left);

    // A second entry does not lay the box out again.
    popup->retain();
    popup->removeFromParentAndCleanup(false);
    scene_->addChild(popup);
    popup->release();
    EXPECT_EQ(box->getChildrenCount(), 3u); // menu, title, body
}

TEST_F(KoPopupLayerTest, WithoutContentSizeItLaysOutOnThePlainPicture) {
    KoPopupLayer* popup = KoPopupLayer::create(kPanel);
    // The zero content size is what selects the plain picture over the nine-slice.
    ASSERT_EQ(popup->getContentSize(), Size(0, 0));
    for (int tag = 0; tag < 3; ++tag) {
        popup->addButton(kButton, kButtonSelected, "x", tag);
    }
    show(popup);

    platform::Sprite* plain = popup->getSpriteBackGround();
    ASSERT_EQ(popup->getBackground(), plain);
    EXPECT_EQ(popup->getSprite9BackGround()->getParent(), nullptr);
    EXPECT_EQ(plain->getPosition(), Point(480, 320));
    for (int tag = 0; tag < 3; ++tag) {
        // On the 300 wide panel three buttons fall at x = 75, 150 and 225.
        EXPECT_EQ(popup->getMenuButton()->getChildByTag(tag)->getPosition(),
                  Point(300.0f * float(tag + 1) / 4, 40))
            << "button " << tag;
    }
}

TEST_F(KoPopupLayerTest, TipLayerWithoutCancelHasOneCentredButton) {
    KoPopupLayer* popup = show(tipLayer(nullptr));
    ASSERT_EQ(popup->getMenuButton()->getChildrenCount(), 1u);
    EXPECT_EQ(popup->getMenuButton()->getChildByTag(0)->getPosition(), Point(340, 70));
    // OK alone is at half the width, 340 inside the box, which is 480 on the screen.
    tap(Point(480, 320 - 175 + 70));
    EXPECT_EQ(answers_->tags, std::vector<int>{0});
}

TEST_F(KoPopupLayerTest, PopsInFromHalfSizeOverShootingToOnePointOne) {
    KoPopupLayer* popup = tipLayer("Cancel");
    scene_->addChild(popup);
    platform::Node* box = popup->getBackground();
    // The starting scale is set on entry, before any frame has run, so the box never shows at full
    // size first.
    EXPECT_FLOAT_EQ(box->getScale(), 0.5f);
    for (int frame = 1; frame <= 9; ++frame) {
        stepFrames(1);
        double t = frame * kFrameStep;
        // Two linear stretches, then rest: 0.5 to 1.1 over 0.07 s, back to 1.0 over the next 0.05
        // s. For instance, 0.035 s gives 0.8 and 0.095 s gives 1.05.
        double expected = t < 0.07   ? 0.5 + 0.6 * t / 0.07
                          : t < 0.12 ? 1.1 - 0.1 * (t - 0.07) / 0.05
                                     : 1.0;
        EXPECT_NEAR(box->getScale(), expected, 1e-4) << "frame " << frame;
    }
}

TEST_F(KoPopupLayerTest, ABlockingLayerAtItsOwnPriorityBlocksItsOwnMenusToo) {
    // At -1024 the layer is asked before its menus; at the menus' -128 after them.
    for (int priority : {-1024, -128}) {
        KoPopLayer* blocker = KoPopLayer::create();
        ASSERT_EQ(blocker->getTouchPriority(), -1024);
        int presses = 0;
        auto* item =
            platform::MenuItemImage::create(kScreenButton, "", [&](platform::Ref*) { ++presses; });
        item->setPosition(Point(480, 320));
        blocker->addChild(platform::Menu::create({item}));
        // The priority is set before the layer enters the scene, so it is in place when the touch
        // arrives.
        blocker->setTouchPriority(priority);
        scene_->addChild(blocker);
        tap(Point(480, 320));
        EXPECT_EQ(presses, priority == -1024 ? 0 : 1) << "priority " << priority;
        // Each round uses a fresh layer, and the old one must go or it would still block the next
        // round's tap.
        blocker->removeFromParent();
    }
}

} // namespace
