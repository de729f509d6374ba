/*
 * Feeds hand-built SDL events to a ShellInput wired to real touch and key dispatchers, and
 * compares what arrives there with lines of text written by a Recorder registered with both.
 * Finger positions go in as fractions and come out as pixels of a 960 x 640 drawable, while mouse
 * positions go in as window units. SDL's modifier state and the live input switch belong to the
 * whole process, so tests that change them put them back. The last test drives ShellLifecycle,
 * which turns window and app events into background and foreground changes.
 */
#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#include "platform/app/AppOptions.h"
#include "platform/app/ShellInput.h"
#include "platform/app/ShellLifecycle.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"

using namespace platform;

namespace {

// Writes every event it hears as "phase id@x,y ...", positions rounded to whole pixels.
class Recorder : public MultiTouchHandler, public KeypadHandler {
public:
    void touchesBegan(const std::vector<Touch*>& touches) override { note("began", touches); }
    void touchesMoved(const std::vector<Touch*>& touches) override { note("moved", touches); }
    void touchesEnded(const std::vector<Touch*>& touches) override { note("ended", touches); }
    void touchesCancelled(const std::vector<Touch*>& touches) override {
        note("cancelled", touches);
    }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }
    void keyPressed(KeypadKey key) override {
        events.push_back("key " + std::to_string(static_cast<int>(key)));
    }

    std::vector<std::string> events;

private:
    // Adds one entry for each call, not for each touch. Two touches in one entry therefore prove
    // that they were delivered together, which the pinch tests rely on.
    void note(const char* phase, const std::vector<Touch*>& touches) {
        std::ostringstream out;
        out << phase;
        for (Touch* touch : touches) {
            out << " " << touch->getId() << "@" << std::lround(touch->getLocation().x) << ","
                << std::lround(touch->getLocation().y);
        }
        events.push_back(out.str());
    }
};

class ShellInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        touches.addMultiTouchHandler(&recorder, 0);
        keys.addHandler(&recorder);
        input.setDrawableSize(Size(960, 640));
        // The modifier state is global in SDL. A Ctrl left down by an earlier test would turn a
        // plain left press into a pinch.
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        AutoreleasePool::shared().drain(); // the touches the dispatcher made
    }

    // The event starts zeroed, so its "which" is 0 and it counts as a real mouse, not as one SDL
    // made from a touch.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Here x and y are fractions of the drawable: 0.25, 0.25 becomes 240, 160. The touch device is
    // fixed at 7, so only the finger id tells fingers apart.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Fills in the scancode only. The symbol stays 0, so a test of keys that go by symbol must set
    // it afterwards.
    static SDL_Event key(SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    // Both dispatchers must stay declared above input, which is constructed from them: members are
    // built in the order of their declaration.
    TouchDispatcher touches;
    KeypadDispatcher keys;
    Recorder recorder;
    ShellInput input{touches, keys};
};

TEST_F(ShellInputTest, LeftMouseButtonIsTouchZero) {
    input.handle(mouseMotion(5, 5)); // no button: nothing
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.handle(mouseMotion(30, 40));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 35, 45));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    // The whole list is compared, so the motion without a button and the right button's press are
    // shown to add nothing.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"began 0@10,20", "moved 0@30,40", "ended 0@35,45"}));
}

TEST_F(ShellInputTest, MousePositionsScaleToDrawablePixels) {
    input.setPixelsPerWindowUnit(2, 2);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began 0@20,40"}));
}

TEST_F(ShellInputTest, WheelZoomsAroundTheCursorAndNeverTouches) {
    // A single-touch handler that would open a build ring on a tap: a notch must not reach it.
    struct Tapped : SingleTouchHandler {
        int began = 0;
        // The comma operator counts the call first and then returns true.
        bool touchBegan(Touch* /*touch*/) override { return ++began, true; }
    } tapped;
    touches.addSingleTouchHandler(&tapped, -128, false);
    struct Case {
        float precise;
        Uint32 direction;
        float factor;
    };
    // The factor is 1.1 to the power of the notches, with the notches limited to 5: 0.25 gives
    // about 1.024, and 40 gives 1.1^5, about 1.61. A flipped direction negates the exponent, so 1
    // gives about 0.909.
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 1.1f},                      // a notch up: 10 % larger
        {-1, SDL_MOUSEWHEEL_NORMAL, 1 / 1.1f},                 // a notch down
        {1, SDL_MOUSEWHEEL_FLIPPED, 1 / 1.1f},                 // "natural" scrolling turns it
        {0.25f, SDL_MOUSEWHEEL_NORMAL, std::pow(1.1f, 0.25f)}, // a trackpad's small step
        {40, SDL_MOUSEWHEEL_NORMAL, std::pow(1.1f, 5.0f)},     // a flick counts five notches
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a wheel event that never reaches the observer
        // fails the check below.
        float factor = 0;
        Point around;
        // Set again in each round because it captures that round's own variables by reference.
        touches.setZoomObserver([&](const Point& at, float f) { around = at, factor = f; });
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // The whole-number step is only ever 1 or -1 here, so the 0.25 and 40 cases pass only if
        // the factor is taken from preciseY.
        wheel.wheel.y = c.precise > 0 ? 1 : -1;
        wheel.wheel.preciseY = c.precise;
        wheel.wheel.direction = c.direction;
        wheel.wheel.mouseX = 400;
        wheel.wheel.mouseY = 300;
        EXPECT_TRUE(input.handle(wheel));
        EXPECT_NEAR(factor, c.factor, 1e-5f) << c.precise;
        EXPECT_EQ(around, Point(400, 300));
    }
    EXPECT_EQ(tapped.began, 0);
    EXPECT_TRUE(recorder.events.empty()); // no touch set either
    EXPECT_EQ(touches.activeTouchCount(), 0u);
    // The handler is a local of this test, so it is unregistered before it goes out of scope.
    touches.removeSingleTouchHandler(&tapped);
}

// The press point (400, 300) is the anchor. Touch 0 starts 100 pixels to its right and follows the
// mouse, and touch 1 mirrors it on the other side. With the mouse at 450 the distance is 100 + 50
// = 150, giving 550 and 250. At 300 it would be 0 and is held at 5, giving 405 and 395. At 200 it
// is -100, giving 300 and 500.
TEST_F(ShellInputTest, CtrlDragPinchesAroundWhereItStarted) {
    SDL_SetModState(KMOD_LCTRL);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300));
    SDL_SetModState(KMOD_NONE); // letting go of Ctrl mid-drag keeps the pinch
    input.handle(mouseMotion(450, 300));
    input.handle(mouseMotion(300, 300)); // the fingers never meet: 10 pixels apart at least
    input.handle(mouseMotion(200, 300)); // past the anchor they cross over
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 200, 300));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "began 0@500,300 1@300,300",
                                   "moved 0@550,300 1@250,300",
                                   "moved 0@405,300 1@395,300",
                                   "moved 0@300,300 1@500,300",
                                   "ended 0@300,300 1@500,300",
                               }));
    EXPECT_EQ(touches.activeTouchCount(), 0u);
}

// A finger's motion reports every finger down (in id order), so that a pinch is seen whole.
TEST_F(ShellInputTest, FingersTakeTheSmallestFreeIdsAndMoveTogether) {
    // Finger 9001 takes id 0 and 9002 takes id 1. Lifting 9001 frees 0, which 9003 then gets
    // although 1 is still down. The motion of 9002 also lists touch 0 at its unchanged place.
    input.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 9002, 0.25f, 0.25f));
    input.handle(finger(SDL_FINGERMOTION, 9002, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 9003, 1.0f, 1.0f));
    input.handle(finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f)); // never went down
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "began 0@480,320",
                                   "began 1@240,160",
                                   "moved 0@480,320 1@480,160",
                                   "ended 0@480,320",
                                   "began 0@960,640",
                               }));
}

TEST_F(ShellInputTest, MouseEventsMadeFromTouchesAreIgnored) {
    SDL_Event synthesised = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks mouse events it derives from a finger with this id. Handling them as well would
    // deliver one finger as two touches.
    synthesised.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.handle(synthesised));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ShellInputTest, CancelAllEndsEveryTouchDown) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.cancelAll();
    // The mouse holds id 0, so the finger got 1. Both come in a single cancelled call, each at its
    // last position.
    EXPECT_EQ(recorder.events.back(), "cancelled 0@10,20 1@480,320");
    EXPECT_EQ(touches.activeTouchCount(), 0u);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 20)); // the release is not an end any more
    // Two began entries and one cancelled: the late release has added nothing.
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(ShellInputTest, EscapeAndTheSystemBackKeyAreTheBackKey) {
    input.handle(key(SDL_SCANCODE_ESCAPE));
    input.handle(key(SDL_SCANCODE_ESCAPE, true)); // auto-repeat is not a second press
    input.handle(key(SDL_SCANCODE_AC_BACK));
    input.handle(key(SDL_SCANCODE_MENU));
    input.handle(key(SDL_SCANCODE_A));
    // The two "back" entries are from Escape and AC_BACK. The A key, whose symbol is unset here,
    // gives nothing.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"back", "back", "menu"}));
}

TEST_F(ShellInputTest, TheGamesKeysGoByTheLayoutsSymbolAndNotWithModifiers) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<KeypadKey> key;
    };
    // Shift does not stand in the way of a key, but Ctrl, Alt and the GUI key do. The keypad's 4
    // counts as the digit 4. An empty optional means that handle returns false and no handler
    // hears of the key.
    const Case cases[] = {
        {SDLK_SPACE, KMOD_NONE, KeypadKey::Space}, {SDLK_p, KMOD_NONE, KeypadKey::P},
        {SDLK_f, KMOD_NONE, KeypadKey::F},         {SDLK_1, KMOD_NONE, KeypadKey::Digit1},
        {SDLK_KP_4, KMOD_NONE, KeypadKey::Digit4}, {SDLK_u, KMOD_LSHIFT, KeypadKey::U},
        {SDLK_s, KMOD_NONE, KeypadKey::S},         {SDLK_t, KMOD_NONE, KeypadKey::T},
        {SDLK_5, KMOD_NONE, std::nullopt},         {SDLK_s, KMOD_LCTRL, std::nullopt},
        {SDLK_f, KMOD_RALT, std::nullopt},         {SDLK_t, KMOD_LGUI, std::nullopt},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        // With an unknown scancode, only the symbol can decide the outcome.
        SDL_Event e = key(SDL_SCANCODE_UNKNOWN);
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        EXPECT_EQ(input.handle(e), c.key.has_value()) << c.sym;
        std::vector<std::string> expected;
        if (c.key) {
            expected.push_back("key " + std::to_string(static_cast<int>(*c.key)));
        }
        EXPECT_EQ(recorder.events, expected) << c.sym;
    }
    SDL_Event repeated = key(SDL_SCANCODE_UNKNOWN, true);
    repeated.key.keysym.sym = SDLK_SPACE;
    recorder.events.clear();
    input.handle(repeated); // held down: pressed once
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ShellInputTest, WithoutLiveInputTheWindowsTouchesAndKeysAreIgnored) {
    AppOptions::setLiveInput(false);
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)));
    EXPECT_FALSE(input.handle(key(SDL_SCANCODE_ESCAPE)));
    // Switched back before the remaining checks. The EXPECT macros above do not leave the test on
    // failure, so this line is reached even then and later tests get live input again.
    AppOptions::setLiveInput(true);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(touches.activeTouchCount(), 0u);
}

// Minimising and hiding both mean background, and so do the two app events. Whichever comes first
// reports the change, and the next one finds the state already set and returns None. The way back
// works alike.
TEST(ShellLifecycleTest, EachTripToTheBackgroundIsReportedOnce) {
    using Change = ShellLifecycle::Change;
    auto windowEvent = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    };
    auto appEvent = [](SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    ShellLifecycle lifecycle;
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_SHOWN)), Change::None);
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), Change::EnteredBackground);
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN)), Change::None);
    EXPECT_TRUE(lifecycle.inBackground());
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)), Change::WillEnterForeground);
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_SHOWN)), Change::None);
    // The same lifecycle object goes on to a second trip, so coming back must have rearmed the
    // report.
    EXPECT_EQ(lifecycle.handle(appEvent(SDL_APP_WILLENTERBACKGROUND)), Change::EnteredBackground);
    EXPECT_EQ(lifecycle.handle(appEvent(SDL_APP_DIDENTERBACKGROUND)), Change::None);
    EXPECT_EQ(lifecycle.handle(appEvent(SDL_APP_DIDENTERFOREGROUND)), Change::WillEnterForeground);
    EXPECT_EQ(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_RESIZED)), Change::None);
    EXPECT_FALSE(lifecycle.inBackground());
}

} // namespace
