/*
 * Feeds simulated fingers, zooms and keys to the touch and keypad dispatchers and compares the
 * calls that come out with an expected list. Handlers append a line to a shared Journal, so one
 * comparison checks who was called, in which order and for which touch. A touch is offered to the
 * single-touch handlers first, in priority order; a handler that claims it hears the later phases,
 * and a swallowing claim hides it from those behind. What is left goes to the multi-touch handlers
 * as a set. Handlers are registered by address, so they must stay alive while events are sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Gives lines such as "claimer moved 0", the format the expected journals are written in.
std::string describe(const std::string& name, const char* phase, const Touch* touch) {
    return name + " " + phase + " " + std::to_string(touch->getId());
}

// Puts the whole set on one line, such as "multi began 0 1", so one call with two touches differs
// from two calls with one touch each.
std::string describe(const std::string& name, const char* phase,
                     const std::vector<Touch*>& touches) {
    std::string text = name + " " + phase;
    for (const Touch* touch : touches) {
        text += " " + std::to_string(touch->getId());
    }
    return text;
}

// Claims the touches `claims` accepts; `onBegan` lets a test meddle during the dispatch.
class SingleRecorder : public SingleTouchHandler {
public:
    // The journal is borrowed and must outlive the recorder; in these tests it belongs to the
    // fixture.
    SingleRecorder(Journal* journal, std::string name, std::function<bool(Touch*)> claims)
        : journal_(journal), name_(std::move(name)), claims_(std::move(claims)) {}
    // Runs after the call has been recorded but before the claim is answered, so a test can change
    // the registrations while the dispatcher is waiting for that answer.
    std::function<void()> onBegan;

    // Records the call before deciding, so a "began" line means the handler was asked, not that it
    // claimed the touch. A claim shows in the moved, ended or cancelled lines that follow.
    bool touchBegan(Touch* touch) override {
        journal_->push_back(describe(name_, "began", touch));
        if (onBegan) {
            auto hook = onBegan; // the hook may clear itself
            hook();
        }
        return claims_(touch);
    }
    void touchMoved(Touch* touch) override { journal_->push_back(describe(name_, "moved", touch)); }
    void touchEnded(Touch* touch) override { journal_->push_back(describe(name_, "ended", touch)); }
    void touchCancelled(Touch* touch) override {
        journal_->push_back(describe(name_, "cancelled", touch));
    }

private:
    Journal* journal_;
    std::string name_;
    std::function<bool(Touch*)> claims_;
};

// Has no claim to give: it records the sets it receives, which lack the touches that a
// single-touch handler swallowed.
class MultiRecorder : public MultiTouchHandler {
public:
    MultiRecorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void touchesBegan(const std::vector<Touch*>& t) override {
        journal_->push_back(describe(name_, "began", t));
    }
    void touchesMoved(const std::vector<Touch*>& t) override {
        journal_->push_back(describe(name_, "moved", t));
    }
    void touchesEnded(const std::vector<Touch*>& t) override {
        journal_->push_back(describe(name_, "ended", t));
    }
    void touchesCancelled(const std::vector<Touch*>& t) override {
        journal_->push_back(describe(name_, "cancelled", t));
    }

private:
    Journal* journal_;
    std::string name_;
};

bool never(Touch*) {
    return false;
}
bool always(Touch*) {
    return true;
}

class TouchDispatchTest : public testing_support::DirectorFixture {
protected:
    // Bound when the fixture is constructed, after its base class, and refers to the Director's
    // own dispatcher, the one that scene layers register with.
    TouchDispatcher& dispatcher = *Director::getInstance()->getTouchDispatcher();
    Journal journal;
};

TEST_F(TouchDispatchTest, SingleBeforeMultiSmallerPriorityFirstNewestFirstAmongEquals) {
    // The names carry the priorities, so the expected order can be checked by eye. All of them
    // decline, so the touch travels through the whole list.
    SingleRecorder a(&journal, "a0", never), b(&journal, "b-128", never), c(&journal, "c0", never),
        d(&journal, "d-128", never), e(&journal, "e5", never);
    MultiRecorder m1(&journal, "m-1000"), m2(&journal, "m0"), m3(&journal, "m0'");
    dispatcher.addMultiTouchHandler(&m1, -1000);
    dispatcher.addSingleTouchHandler(&a, 0, true);
    dispatcher.addSingleTouchHandler(&b, -128, true);
    dispatcher.addMultiTouchHandler(&m2, 0);
    dispatcher.addSingleTouchHandler(&e, 5, true);
    dispatcher.addSingleTouchHandler(&c, 0, true);
    dispatcher.addSingleTouchHandler(&d, -128, true);
    dispatcher.addMultiTouchHandler(&m3, 0);
    // If this call did change the priority, a0 would move to the front of the journal.
    dispatcher.addSingleTouchHandler(&a, -2000, true); // already registered: no change

    press(Point(10, 10));
    // At -128, d was added after b and so comes first; at 0, c comes before a for the same reason,
    // and e at 5 is last. The multi-touch handlers follow even though m-1000 has the smallest
    // priority of all, and m0' precedes m0 as the newer one.
    EXPECT_EQ(journal, (Journal{"d-128 began 0", "b-128 began 0", "c0 began 0", "a0 began 0",
                                "e5 began 0", "m-1000 began 0", "m0' began 0", "m0 began 0"}));
}

TEST_F(TouchDispatchTest, ASwallowingClaimHidesTheTouchFromLaterHandlersInEveryPhase) {
    SingleRecorder first(&journal, "first", never);
    SingleRecorder claimer(&journal, "claimer", always);
    SingleRecorder later(&journal, "later", always);
    MultiRecorder multi(&journal, "multi");
    // A priority of -500 does not put this handler ahead of the claimer at 0, because the
    // single-touch handlers are served first.
    dispatcher.addMultiTouchHandler(&multi, -500);
    // The registrations run from the largest priority to the smallest, the reverse of the order in
    // which the handlers are asked.
    dispatcher.addSingleTouchHandler(&later, 10, true);
    dispatcher.addSingleTouchHandler(&claimer, 0, true);
    dispatcher.addSingleTouchHandler(&first, -10, true);

    press(Point(1, 1));
    moveTo(Point(2, 2));
    release(Point(3, 3));
    // The first handler declined, so it hears nothing after began.
    EXPECT_EQ(journal,
              (Journal{"first began 0", "claimer began 0", "claimer moved 0", "claimer ended 0"}));
}

TEST_F(TouchDispatchTest, AClaimWithoutSwallowingLetsTheTouchGoOn) {
    SingleRecorder hud(&journal, "hud", always);
    SingleRecorder declines(&journal, "declines", never);
    MultiRecorder panZoom(&journal, "panZoom");
    // With false as the last argument the claim does not swallow: hud follows the touch to its
    // end, and the handlers behind it still get it. The one that declines hears began and nothing
    // more.
    dispatcher.addSingleTouchHandler(&hud, -128, false);
    dispatcher.addSingleTouchHandler(&declines, 0, true);
    dispatcher.addMultiTouchHandler(&panZoom, 0);

    press(Point(1, 1));
    moveTo(Point(2, 2));
    cancel(Point(2, 2));
    EXPECT_EQ(journal, (Journal{"hud began 0", "declines began 0", "panZoom began 0", "hud moved 0",
                                "panZoom moved 0", "hud cancelled 0", "panZoom cancelled 0"}));
}

TEST_F(TouchDispatchTest, TouchSetsLoseOnlyTheSwallowedTouches) {
    // Claims the finger on the left half of the screen.
    SingleRecorder left(&journal, "left", [](Touch* t) { return t->getLocation().x < 480; });
    MultiRecorder multi(&journal, "multi");
    dispatcher.addSingleTouchHandler(&left, 0, true);
    dispatcher.addMultiTouchHandler(&multi, 0);

    // Finger 0 at x = 100 is claimed and finger 1 at x = 800 is not. The claim is asked per touch,
    // so "left" has two began lines, while "multi" gets one call holding only finger 1.
    pressTwo(Point(100, 100), Point(800, 100));
    moveTwo(Point(110, 100), Point(790, 100));
    releaseTwo(Point(110, 100), Point(790, 100));
    EXPECT_EQ(journal, (Journal{"left began 0", "left began 1", "multi began 1", "left moved 0",
                                "multi moved 1", "left ended 0", "multi ended 1"}));
    // A swallowed touch must be forgotten on release just like a free one.
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, HandlersChangedDuringADispatchTakeEffectAfterIt) {
    SingleRecorder meddler(&journal, "meddler", never);
    SingleRecorder doomed(&journal, "doomed", always);
    SingleRecorder newcomer(&journal, "newcomer", never);
    MultiRecorder doomedMulti(&journal, "doomedMulti");
    MultiRecorder survivor(&journal, "survivor");
    dispatcher.addSingleTouchHandler(&meddler, -10, true);
    dispatcher.addSingleTouchHandler(&doomed, 0, true);
    dispatcher.addMultiTouchHandler(&doomedMulti, 0);
    dispatcher.addMultiTouchHandler(&survivor, 0);
    // Runs while meddler, the first in line, is being asked. The two removed handlers are still
    // ahead in this dispatch and must already be skipped, while the newcomer has to wait for the
    // next touch.
    meddler.onBegan = [&] {
        // Clears itself so that the second press does not repeat the changes.
        meddler.onBegan = nullptr;
        dispatcher.removeSingleTouchHandler(&doomed);
        dispatcher.removeMultiTouchHandler(&doomedMulti);
        dispatcher.addSingleTouchHandler(&newcomer, -100, true);
    };

    press(Point(1, 1));
    // The line from survivor also proves that doomed was not asked: it would have claimed and
    // swallowed the touch.
    EXPECT_EQ(journal, (Journal{"meddler began 0", "survivor began 0"}));
    release(Point(1, 1));
    journal.clear();
    // By now the newcomer is registered, and at -100 it is asked ahead of meddler at -10.
    press(Point(1, 1), 5);
    EXPECT_EQ(journal, (Journal{"newcomer began 5", "meddler began 5", "survivor began 5"}));
}

TEST_F(TouchDispatchTest, AHandlerThatRemovesItselfWhileClaimingHearsNothingMore) {
    SingleRecorder* self = nullptr;
    SingleRecorder quitter(&journal, "quitter", always);
    self = &quitter;
    // The removal happens inside touchBegan, before it returns true, so the claim arrives from a
    // handler that is no longer registered.
    quitter.onBegan = [&] { dispatcher.removeSingleTouchHandler(self); };
    MultiRecorder multi(&journal, "multi");
    dispatcher.addSingleTouchHandler(&quitter, 0, true);
    dispatcher.addMultiTouchHandler(&multi, 0);

    press(Point(1, 1));
    moveTo(Point(2, 2));
    release(Point(2, 2));
    // Its claim swallowed the touch: the rest of it reaches nobody, not even the touch-set
    // handler that never saw it begin. The next touch flows as usual.
    press(Point(3, 3));
    EXPECT_EQ(journal, (Journal{"quitter began 0", "multi began 0"}));
}

TEST_F(TouchDispatchTest, TouchesCarryDesignLocationsAndTheirLastStep) {
    // Twice the 960 by 640 design size in both directions, so two window pixels make one design
    // point.
    Director::getInstance()->setFrameSize(1920, 1280);
    struct Keeper : MultiTouchHandler {
        // Holds a reference, so the touch can still be examined between events and after the
        // finger is lifted.
        RefPtr<Touch> touch;
        Point deltaAtEnd;
        void touchesBegan(const std::vector<Touch*>& t) override { touch = t.at(0); }
        void touchesEnded(const std::vector<Touch*>& t) override {
            deltaAtEnd = t.at(0)->getDelta();
        }
    } keeper;
    dispatcher.addMultiTouchHandler(&keeper, 0);
    // Window pixels, y down: (200, 1080) is design (100, 100).
    dispatcher.handleTouchesBegin({7}, {Point(200, 1080)});
    ASSERT_TRUE(keeper.touch);
    EXPECT_EQ(keeper.touch->getLocation(), Point(100, 100));
    // The two moves end at design (110, 110) and (120, 120): x is 220 / 2, then 240 / 2, and y is
    // (1280 - 1060) / 2, then (1280 - 1040) / 2. The start location stays at (100, 100)
    // throughout.
    dispatcher.handleTouchesMove({7}, {Point(220, 1060)});
    dispatcher.handleTouchesMove({7}, {Point(240, 1040)});
    EXPECT_EQ(keeper.touch->getStartLocation(), Point(100, 100));
    EXPECT_EQ(keeper.touch->getPreviousLocation(), Point(110, 110));
    EXPECT_EQ(keeper.touch->getLocation(), Point(120, 120));
    // Lifted where it last was: the last step is still the last movement.
    dispatcher.handleTouchesEnd({7}, {Point(240, 1040)});
    // 120 - 110 in both directions. An end event at an unchanged position must not turn the last
    // step into zero.
    EXPECT_EQ(keeper.deltaAtEnd, Point(10, 10));
    // Events for fingers that are not down are ignored.
    dispatcher.handleTouchesMove({7}, {Point(0, 0)});
    EXPECT_EQ(keeper.touch->getLocation(), Point(120, 120));
}

TEST_F(TouchDispatchTest, TheObserverHearsEveryDispatchedEventInClampedDesignPoints) {
    Director::getInstance()->setFrameSize(1920, 1280);
    struct Heard {
        TouchDispatcher::Phase phase;
        std::vector<int> ids;
        std::vector<Point> points;
        // Lets EXPECT_EQ compare whole vectors of Heard.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    dispatcher.setObserver([&](TouchDispatcher::Phase phase, const std::vector<int>& ids,
                               const std::vector<Point>& points) {
        heard.push_back({phase, ids, points});
        journal.push_back("observer");
    });
    SingleRecorder single(&journal, "single", always);
    dispatcher.addSingleTouchHandler(&single, 0, false);
    // The area that reported points are clamped to.
    dispatcher.setDesignArea(Rect(0, 0, 960, 640));

    using Phase = TouchDispatcher::Phase;
    // Window pixels (y down) become design points; a finger dragged off the window's left
    // and top edges stays on the design area's edge.
    dispatcher.handleTouchesBegin({3}, {Point(200, 1080)});
    // Converts to (-25, 660), since y is (1280 + 40) / 2, and clamping makes that (0, 640).
    dispatcher.handleTouchesMove({3}, {Point(-50, -40)});
    // Design points need no conversion, whatever the window's size.
    dispatcher.handleDesignTouches(Phase::Ended, {3}, {Point(960, 700)});
    EXPECT_EQ(heard, (std::vector<Heard>{{Phase::Began, {3}, {Point(100, 100)}},
                                         {Phase::Moved, {3}, {Point(0, 640)}},
                                         {Phase::Ended, {3}, {Point(960, 640)}}}));
    // The observer is told before the handlers are asked.
    EXPECT_EQ(journal, (Journal{"observer", "single began 3", "observer", "single moved 3",
                                "observer", "single ended 3"}));

    // A disabled dispatch drops the event unheard.
    heard.clear();
    dispatcher.setDispatchEvents(false);
    dispatcher.handleDesignTouches(Phase::Began, {1}, {Point(5, 5)});
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchDispatchTest, AZoomReachesOnlyTheMultiTouchHandlersUnlessAModalLayerTakesIt) {
    // Claims every touch; takes a zoom only while `modal`.
    struct Popup : SingleRecorder {
        using SingleRecorder::SingleRecorder;
        bool modal = false;
        // The answer counts only for a handler registered as swallowing, as the hud case below
        // shows.
        bool takesZoom(const Point& /*at*/) override { return modal; }
    };
    struct Zoomed : MultiRecorder {
        using MultiRecorder::MultiRecorder;
        std::vector<std::pair<Point, float>> zooms;
        void zoomed(const Point& around, float factor) override {
            zooms.emplace_back(around, factor);
        }
    };
    Popup popup(&journal, "popup", always), hud(&journal, "hud", always);
    Zoomed map(&journal, "map");
    dispatcher.addMultiTouchHandler(&map, 0);
    dispatcher.addSingleTouchHandler(&hud, -128, false);
    dispatcher.addSingleTouchHandler(&popup, -1024, true);
    std::vector<float> heard;
    dispatcher.setZoomObserver([&](const Point&, float factor) { heard.push_back(factor); });

    // The popup swallows touches, but it is not modal yet, so the zoom passes it and reaches the
    // map.
    dispatcher.handleDesignZoom(Point(300, 200), 1.1f);
    hud.modal = true; // a handler that does not swallow is not asked
    dispatcher.handleDesignZoom(Point(310, 200), 0.5f);
    popup.modal = true;
    // The popup takes this one. The map does not see factor 2, but the observer still hears it.
    dispatcher.handleDesignZoom(Point(320, 200), 2.0f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        // Keeps the popup out of the way, so that a bad factor missing from the map's list was
        // dropped by the dispatcher and not taken by the popup.
        popup.modal = false;
        dispatcher.handleDesignZoom(Point(330, 200), bad);
    }
    EXPECT_TRUE(journal.empty()) << journal.front(); // no touch callback ever ran
    EXPECT_EQ(map.zooms, (std::vector<std::pair<Point, float>>{{Point(300, 200), 1.1f},
                                                               {Point(310, 200), 0.5f}}));
    // Three entries for seven calls: zero, negative, infinite and NaN factors do not reach the
    // observer either.
    EXPECT_EQ(heard, (std::vector<float>{1.1f, 0.5f, 2.0f}));
    // A zoom is not a touch and leaves none active.
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, TheKeyObserverHearsEachKeyBeforeTheHandlers) {
    KeypadDispatcher* keys = Director::getInstance()->getKeypadDispatcher();
    struct Listener : KeypadHandler {
        Journal* journal = nullptr;
        void keyBackClicked() override { journal->push_back("handler back"); }
        void keyMenuClicked() override { journal->push_back("handler menu"); }
    } listener;
    // Must be set before a key is sent, since both callbacks write through this pointer.
    listener.journal = &journal;
    keys->addHandler(&listener);
    keys->setObserver([&](KeypadDispatcher::Key key) {
        journal.push_back(key == KeypadDispatcher::Key::Back ? "observer back" : "observer menu");
    });
    pressBack();
    keys->dispatchMenuClicked();
    EXPECT_EQ(journal, (Journal{"observer back", "handler back", "observer menu", "handler menu"}));
}

// A screen layer with a button, a popup over it that claims everything at a priority, and the
// popup's own button (a child, registering after it), all in one-by-one mode and swallowing.
class TouchLayer : public Layer {
public:
    // Mode and priority are set before touch is enabled, so they are in place by the time the
    // layer registers. Registration itself waits until the layer enters a running scene.
    static TouchLayer* create(Journal* journal, const std::string& name, int priority, Rect area) {
        auto* layer = createWithInit<TouchLayer>();
        layer->journal_ = journal;
        layer->name_ = name;
        layer->area_ = area;
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(Touch* touch) override {
        // Compares the touch's design location with the area directly, without converting to the
        // layer's own space, so moving the layer would not move the area it claims.
        bool claimed = area_.containsPoint(touch->getLocation());
        // Unlike SingleRecorder, this writes a line only for a claimed touch, so layers that were
        // asked and declined do not appear in the journals below.
        if (claimed) {
            journal_->push_back(name_);
        }
        return claimed;
    }
    void keyBackClicked() override { journal_->push_back(name_ + " back"); }

private:
    Journal* journal_ = nullptr;
    std::string name_;
    Rect area_;
};

TEST_F(TouchDispatchTest, APopupBlocksTheScreenBeneathButNotItsOwnButtons) {
    Scene* scene = runEmptyScene();
    const Rect everywhere(0, 0, 960, 640);
    const Rect screenButton(0, 0, 100, 100);
    const Rect popupButton(400, 300, 100, 100);
    scene->addChild(TouchLayer::create(&journal, "screen button", -128, screenButton));

    tap(Point(50, 50));
    EXPECT_EQ(journal, (Journal{"screen button"}));

    // The same priority as the screen button, so the order of registration decides: the popup is
    // newer and is asked first, and its own button, which enters after its parent, is asked before
    // both.
    TouchLayer* popup = TouchLayer::create(&journal, "popup", -128, everywhere);
    popup->addChild(TouchLayer::create(&journal, "popup button", -128, popupButton));
    scene->addChild(popup);
    journal.clear();
    // (50, 50) lies outside the popup button, which declines; the popup then claims and swallows
    // the touch before the screen button is asked. (450, 350) lies inside the popup button, which
    // takes it ahead of the popup.
    tap(Point(50, 50));
    tap(Point(450, 350));
    EXPECT_EQ(journal, (Journal{"popup", "popup button"}));

    // A blocking layer at -1024 keeps even its own -128 buttons from the touch.
    popup->setTouchPriority(-1024);
    // The new priority applies to a layer already on stage, without removing and adding it again.
    journal.clear();
    tap(Point(450, 350));
    EXPECT_EQ(journal, (Journal{"popup"}));

    // Takes the popup button off the stage along with its parent. The second tap below then hits
    // nothing, since the screen button ends at 100.
    popup->removeFromParent();
    journal.clear();
    tap(Point(50, 50));
    tap(Point(450, 350));
    EXPECT_EQ(journal, (Journal{"screen button"}));
}

TEST_F(TouchDispatchTest, ALayerRegistersByDefaultForTouchSetsAtPriorityZero) {
    Scene* scene = runEmptyScene();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher.hasMultiTouchHandler(layer)); // not on stage yet
    // The scene is already running, so adding the layer makes it enter at once, and the setting
    // made earlier turns into a registration.
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher.hasMultiTouchHandler(layer));
    EXPECT_FALSE(dispatcher.hasSingleTouchHandler(layer));
    // Takes effect while the layer is still on stage, not just when it leaves.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher.hasMultiTouchHandler(layer));
}

TEST_F(TouchDispatchTest, TheBackKeyReachesEveryEnabledLayerInRegistrationOrder) {
    Scene* scene = runEmptyScene();
    // The empty areas do not matter here: keys are not aimed at a place.
    TouchLayer* first = TouchLayer::create(&journal, "first", 0, Rect());
    TouchLayer* second = TouchLayer::create(&journal, "second", 0, Rect());
    // Keypad input is not enabled for this one, so it stays silent although it is on stage with
    // the others.
    TouchLayer* deaf = TouchLayer::create(&journal, "deaf", 0, Rect());
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene->addChild(second, -5); // enters, and registers, before first despite its z-order
    scene->addChild(first);
    scene->addChild(deaf);
    pressBack();
    EXPECT_EQ(journal, (Journal{"second back", "first back"}));

    // Leaving the stage also ends the key registration, so only the other layer answers the next
    // press.
    second->removeFromParent();
    journal.clear();
    pressBack();
    EXPECT_EQ(journal, (Journal{"first back"}));
}

TEST_F(TouchDispatchTest, AKeyHandlerRemovedDuringTheBackKeyIsNotCalled) {
    struct Remover : KeypadHandler {
        KeypadDispatcher* keys = nullptr;
        KeypadHandler* victim = nullptr;
        int calls = 0;
        void keyBackClicked() override {
            ++calls;
            // Only `remover` is given a dispatcher; `victim` has the same type but leaves `keys`
            // null and would just count its calls.
            if (keys != nullptr) {
                keys->removeHandler(victim);
            }
        }
    } remover, victim;
    KeypadDispatcher* keys = Director::getInstance()->getKeypadDispatcher();
    remover.keys = keys;
    remover.victim = &victim;
    // The order matters: handlers are called as registered, so `remover` runs first and takes
    // `victim` out before its turn comes.
    keys->addHandler(&remover);
    keys->addHandler(&victim);
    pressBack();
    EXPECT_EQ(remover.calls, 1);
    // The removal counts within the running dispatch, not from the next key on, so a handler may
    // be removed from inside another one's callback and will not be called afterwards.
    EXPECT_EQ(victim.calls, 0);
}

} // namespace
