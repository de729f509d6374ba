// The main of every test executable: GoogleTest's, plus one rule of the game's runtime. The
// director drains the autorelease pool at the end of every frame; a test's objects that were
// only handed to the pool are drained when the test ends, as the next frame would have.
#include <gtest/gtest.h>

#include "platform/core/AutoreleasePool.h"

namespace {

class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        platform::AutoreleasePool::shared().drain();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
