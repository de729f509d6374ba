#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "harness/DirectorFixture.h"
#include "platform/app/Letterbox.h"
#include "platform/app/ShellInput.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

const Size kDesign(960, 640);

struct Shape {
    const char* name;
    Size window;
    Rect area; // where the design area is presented
};

// The design's 3:2 inside windows of other shapes: as large as fits, centred, bars on the
// long sides; and windows too small or too thin to be sensible still get a pixel.
const Shape kShapes[] = {
    {"3:2", Size(1440, 960), Rect(0, 0, 1440, 960)},
    {"16:9", Size(1280, 720), Rect(100, 0, 1080, 720)},
    {"4:3", Size(1024, 768), Rect(0, 42, 1024, 683)},
    {"9:16", Size(720, 1280), Rect(0, 400, 720, 480)},
    {"640x720", Size(640, 720), Rect(0, 146, 640, 427)},
    {"1x1", Size(1, 1), Rect(0, 0, 1, 1)},
    {"10000x50", Size(10000, 50), Rect(4962, 0, 75, 50)},
    {"0x20000", Size(0, 20000), Rect(0, 9999, 1, 1)},
};

TEST(LetterboxTest, KeepsTheDesignsShapeCentredBetweenBars) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Letterbox box(kDesign, shape.window, false);
        EXPECT_EQ(box.area(), shape.area);
    }
    // Stretched: the old fill-the-window picture.
    EXPECT_EQ(Letterbox(kDesign, Size(1280, 720), true).area(), Rect(0, 0, 1280, 720));
}

TEST(LetterboxTest, APixelOnABarIsOutsideAndOneInsideCountsFromTheAreasCorner) {
    Letterbox wide(kDesign, Size(1280, 720), false); // bars: x 0-99 and 1180-1279
    EXPECT_FALSE(wide.toAreaInside(Point(99, 300)));
    EXPECT_FALSE(wide.toAreaInside(Point(1180, 300)));
    EXPECT_EQ(wide.toAreaInside(Point(100, 0)), Point(0, 0));
    EXPECT_EQ(wide.toAreaInside(Point(1179, 719)), Point(1079, 719));
    // A touch that began inside follows the finger onto the bar.
    EXPECT_EQ(wide.toArea(Point(20, 300)), Point(-80, 300));

    Letterbox tall(kDesign, Size(720, 1280), false); // bars: y 0-399 and 880-1279
    EXPECT_FALSE(tall.toAreaInside(Point(360, 399)));
    EXPECT_FALSE(tall.toAreaInside(Point(360, 880)));
    EXPECT_EQ(tall.toAreaInside(Point(360, 400)), Point(360, 0));
}

// The shell's input over the director as the shell sets them up: the director's frame is the
// presented area, and the mouse goes in through ShellInput with the same letterbox.
class LetterboxInputTest : public testing_support::DirectorFixture {
protected:
    // A 100 x 100 point button centred on the design point (240, 480) of a menu.
    void SetUp() override {
        DirectorFixture::SetUp();
        Scene* scene = runEmptyScene();
        button = MenuItem::create([this](Ref*) { ++presses; });
        button->setContentSize(Size(100, 100));
        button->setPosition(Point(240, 480));
        Menu* menu = Menu::create({button});
        menu->setPosition(Point(0, 0));
        scene->addChild(menu);
    }

    void present(Size window) {
        letterbox = Letterbox(kDesign, window, false);
        Director::getInstance()->setFrameSize(letterbox.area().size.width,
                                              letterbox.area().size.height);
        input.setDrawableSize(window);
        input.setLetterbox(letterbox);
    }
    // Where a design point is drawn in the window.
    Point windowPixelOf(Point design) const {
        const Rect& area = letterbox.area();
        return Point(area.origin.x + design.x * area.size.width / kDesign.width,
                     area.origin.y +
                         (kDesign.height - design.y) * area.size.height / kDesign.height);
    }
    void click(Point windowPixel) {
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = int(windowPixel.x);
        event.button.y = int(windowPixel.y);
        event.type = SDL_MOUSEBUTTONDOWN;
        input.handle(event);
        event.type = SDL_MOUSEBUTTONUP;
        input.handle(event);
    }

    MenuItem* button = nullptr;
    int presses = 0;
    Letterbox letterbox;
    ShellInput input{*Director::getInstance()->getTouchDispatcher(),
                     *Director::getInstance()->getKeypadDispatcher()};
};

TEST_F(LetterboxInputTest, AClickOnAButtonsSpotPressesItAndAClickOnABarPressesNothing) {
    struct Case {
        const char* name;
        Size window;
        Point onBar; // a window pixel on a bar, level with or right over the button
    };
    const Case cases[] = {
        {"3:2", Size(1440, 960), Point(-1, -1)},
        // The stretched picture drew the button at x 320 of this window: that is a bar now.
        {"16:9", Size(1280, 720), Point(50, 180)},
        {"4:3", Size(1024, 768), Point(256, 20)},
        {"9:16", Size(720, 1280), Point(180, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        present(c.window);
        presses = 0;
        click(windowPixelOf(Point(240, 480)));
        EXPECT_EQ(presses, 1);
        // The button's edge, just inside and just outside.
        click(windowPixelOf(Point(285, 525)));
        EXPECT_EQ(presses, 2);
        click(windowPixelOf(Point(240, 545)));
        EXPECT_EQ(presses, 2);
        if (c.onBar.x >= 0) {
            click(c.onBar);
            EXPECT_EQ(presses, 2);
        }
        EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->activeTouchCount(), 0u);
    }
}

TEST_F(LetterboxInputTest, ADragOntoABarStillEndsAndOneBegunOnABarNeverStarts) {
    present(Size(1280, 720));
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.x = 600;
    event.button.y = 300;
    input.handle(event);
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->activeTouchCount(), 1u);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.x = 10; // on the left bar
    input.handle(event);
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->activeTouchCount(), 0u);

    // A finger put down on a bar: neither it nor its moves and lift reach the game.
    SDL_Event finger{};
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 9;
    finger.tfinger.x = 0.02f;
    finger.tfinger.y = 0.5f;
    finger.type = SDL_FINGERDOWN;
    EXPECT_FALSE(input.handle(finger));
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.5f;
    EXPECT_FALSE(input.handle(finger));
    finger.type = SDL_FINGERUP;
    EXPECT_FALSE(input.handle(finger));
    EXPECT_EQ(presses, 0);
}

// SDL's window renderer gives fingers as fractions of its viewport, the presented area, and
// clamps a finger on a bar to the area's edge.
TEST_F(LetterboxInputTest, FingersGivenInTheAreaPressWhatTheyTouchAndNothingFromABar) {
    struct Case {
        const char* name;
        Size window;
    };
    const Case cases[] = {{"16:9", Size(1280, 720)}, {"9:16", Size(720, 1280)}};
    input.setFingersInArea(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        present(c.window);
        presses = 0;
        SDL_Event finger{};
        finger.tfinger.touchId = 3;
        finger.tfinger.fingerId = 9;
        // The button's centre, as a fraction of the area.
        finger.tfinger.x = 240.0f / kDesign.width;
        finger.tfinger.y = (kDesign.height - 480.0f) / kDesign.height;
        finger.type = SDL_FINGERDOWN;
        EXPECT_TRUE(input.handle(finger));
        finger.type = SDL_FINGERUP;
        input.handle(finger);
        EXPECT_EQ(presses, 1);

        finger.tfinger.x = 0.0f; // clamped there from a bar
        finger.type = SDL_FINGERDOWN;
        EXPECT_FALSE(input.handle(finger));
        finger.type = SDL_FINGERUP;
        EXPECT_FALSE(input.handle(finger));
        EXPECT_EQ(presses, 1);
    }
}

} // namespace
