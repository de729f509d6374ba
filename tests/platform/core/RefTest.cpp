/*
 * Pins down how long reference-counted objects live and how containers behave when they change
 * during a walk. A new object starts with one reference; autorelease() leaves that one to the
 * shared pool, and drain() gives it up. The lifetime tests watch a counter raised by a destructor,
 * the walking tests a string that the callbacks build.
 */
#include <gtest/gtest.h>

#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

using namespace platform;

namespace {

// Records its own destruction, to show when the last reference went.
class Probe : public Ref {
public:
    // The counter is borrowed and must outlive the probe, so the tests declare it first.
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

} // namespace

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int destroyed = 0;
    // Compared with a starting value and not with zero, since objects from elsewhere may still be
    // alive.
    std::size_t before = Ref::liveObjectCount();
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_EQ(destroyed, 0);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    int destroyed = 0;
    RefPtr<Probe> held;
    {
        auto* probe = new Probe(&destroyed);
        probe->autorelease();
        held = probe;
        // Two references exist before this call, the pool's and the one in `held`; the drain drops
        // the first and the count is 1.
        AutoreleasePool::shared().drain();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(probe->getReferenceCount(), 1u);
    }
    held.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, AssigningTheHeldObjectKeepsItAlive) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    RefPtr<Probe> held(probe);
    probe->release(); // only `held` keeps it now
    // The count is 1 here, so an assignment that released the old object before retaining the new
    // one would destroy the very object it is about to keep.
    held = held.get();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(Array, ForEachToleratesRemovingTheCurrentElement) {
    Array* array = Array::create();
    for (int i = 0; i < 5; ++i) {
        array->addObject(String::createWithFormat("%d", i));
    }
    std::string seen;
    array->forEach<String>([&](String* item) {
        seen += item->getString();
        // 0, 2 and 4 are removed while they are being visited, yet all five are seen: a removal
        // must not make the walk jump over the element that moves up.
        if (item->intValue() % 2 == 0) {
            array->removeObject(item);
        }
    });
    EXPECT_EQ(seen, "01234");
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAs<String>(0)->getString(), "1");
    EXPECT_EQ(array->objectAs<String>(1)->getString(), "3");
    EXPECT_EQ(array->objectAtIndex(2), nullptr);
    AutoreleasePool::shared().drain();
}

TEST(Array, ForEachSkipsElementsRemovedByAnEarlierCallback) {
    Array* array = Array::create();
    String* a = String::create("a");
    String* b = String::create("b");
    String* c = String::create("c");
    array->addObject(a);
    array->addObject(b);
    array->addObject(c);
    std::string seen;
    array->forEach<String>([&](String* item) {
        seen += item->getString();
        // `b` is still ahead when it is removed, so it must not be visited, while `c` must.
        if (item == a) {
            array->removeObject(b);
        }
    });
    EXPECT_EQ(seen, "ac");
    AutoreleasePool::shared().drain();
}

TEST(Dictionary, KeepsFirstInsertionOrderAcrossReplaceAndRemove) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create("1"), "b");
    dict->setObject(String::create("2"), "a");
    dict->setObject(String::create("3"), "c");
    // Replacing keeps the key's first position. Were it moved to the end, the keys would read c,
    // b.
    dict->setObject(String::create("4"), "b");
    dict->removeObjectForKey("a");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(dict->valueForKey("b")->getString(), "4");
    EXPECT_EQ(dict->valueForKey("c")->getString(), "3");
    EXPECT_EQ(dict->objectForKey("a"), nullptr);
    AutoreleasePool::shared().drain();
}
