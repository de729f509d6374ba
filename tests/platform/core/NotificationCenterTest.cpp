/*
 * Exercises a notification center by registering callbacks that append a tag to one shared string,
 * so that a single comparison shows who was called and in what order. The tests cover delivery by
 * name, changes to the list while a post is running, and the lifetime of the posted object.
 * Observers are not retained, so listeners rely on the autorelease pool, which the fixture drains
 * after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/String.h"

using namespace platform;

namespace {

class Listener : public Ref {
public:
    bool init() { return true; }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The center is still alive here and may hold registrations of listeners that are now gone, so
    // nothing may be posted after this.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    Listener* listener() { return createWithInit<Listener>(); }
    NotificationCenter center;
    std::string calls;
};

} // namespace

TEST_F(NotificationCenterTest, PostReachesTheObserversOfThatNameInOrder) {
    Listener* a = listener();
    Listener* b = listener();
    const unsigned referencesBefore = a->getReferenceCount();
    center.addObserver(a, "event_come_to_foreground", [&](Ref* object) {
        calls += "a:" + static_cast<String*>(object)->getString() + " ";
    });
    center.addObserver(b, "event_come_to_foreground", [&](Ref*) { calls += "b "; });
    center.addObserver(b, "other", [&](Ref*) { calls += "other "; });
    EXPECT_EQ(a->getReferenceCount(), referencesBefore) << "observers are not retained";

    center.postNotification("event_come_to_foreground", String::create("x"));
    EXPECT_EQ(calls, "a:x b ");

    calls.clear();
    // The new registration goes to the end of the list and does not keep its old place, hence "b
    // a2" and not "a2 b".
    center.addObserver(a, "event_come_to_foreground", [&](Ref*) { calls += "a2 "; });
    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(calls, "b a2 ") << "registering again replaces the callback";

    calls.clear();
    // Removal is by observer and name together, so b still hears "other" in the posts that follow.
    center.removeObserver(b, "event_come_to_foreground");
    center.postNotification("event_come_to_foreground");
    center.postNotification("other");
    EXPECT_EQ(calls, "a2 other ");

    center.removeAllObservers(b);
    center.removeAllObservers(a);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, RemovalAndAdditionDuringAPostTakeEffectAtOnce) {
    Listener* first = listener();
    Listener* self = listener();
    Listener* victim = listener();
    Listener* late = listener();
    bool lateAdded = false;
    // Running first, this callback removes the victim before its turn comes. The listener it adds
    // is not called in the same post, only in the next one.
    center.addObserver(first, "tick", [&](Ref*) {
        calls += "first ";
        center.removeObserver(victim, "tick");
        // Keeps the second post from registering the late listener again.
        if (!lateAdded) {
            lateAdded = true;
            center.addObserver(late, "tick", [&](Ref*) { calls += "late "; });
        }
    });
    // Writing to `calls` after the removal uses the closure's captures, so the closure has to stay
    // alive until it returns.
    center.addObserver(self, "tick", [&](Ref*) {
        calls += "self ";
        center.removeAllObservers(self); // destroys this very callback's registration
        calls += "still-running ";
    });
    center.addObserver(victim, "tick", [&](Ref*) { calls += "victim "; });

    center.postNotification("tick");
    EXPECT_EQ(calls, "first self still-running ");

    calls.clear();
    center.postNotification("tick");
    EXPECT_EQ(calls, "first late ");
}

TEST_F(NotificationCenterTest, ThePostedObjectLivesThroughThePost) {
    auto* object = String::create("payload");
    // This reference outlasts the drain and becomes the only one. The first callback gives it up,
    // so the second can read the text only if the center holds a reference of its own during the
    // post.
    object->retain();
    AutoreleasePool::shared().drain(); // only our reference keeps it now
    // The listeners are created after the drain, which could otherwise have destroyed them before
    // the post.
    Listener* releaser = listener();
    Listener* reader = listener();
    center.addObserver(releaser, "drop", [&](Ref* posted) { posted->release(); });
    center.addObserver(reader, "drop",
                       [&](Ref* posted) { calls = static_cast<String*>(posted)->getString(); });
    center.postNotification("drop", object);
    EXPECT_EQ(calls, "payload");
}
