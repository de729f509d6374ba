#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/battlemodel/BattleModel.h"
#include "Classes/defs/KoResolveArray.h"
#include "Classes/nextwave/NextWavePanel.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

namespace {

class NextWavePanelTest : public testing_support::PackedContentFixture {
protected:
    NextWavePanelTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    // Three waves of 4, 5 and 6 enemies of one kind.
    static platform::Array* threeWaves() {
        return KoResolveArray::createEnemy(platform::String::create("1-4-1|1-5-1|1-6-1"));
    }
    // The one count the panel shows, or "last" for the last wave's note.
    static std::string shown(const NextWavePanel& panel) {
        return panel.shown().empty() ? "last" : panel.shown()[0].count;
    }
};

TEST_F(NextWavePanelTest, ShowsTheWaveAfterEachOneTheModelAnnounces) {
    BattleModel model;
    model.start({10, 100, 3, 0});
    platform::RefPtr<NextWavePanel> panel = NextWavePanel::create();
    panel->follow(model, threeWaves());
    std::vector<std::string> seen{shown(*panel)};
    model.launchFirstWave();
    seen.push_back(shown(*panel));
    model.nextWave();
    seen.push_back(shown(*panel));
    model.nextWave();
    seen.push_back(shown(*panel));
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "5", "6", "last"}));
}

TEST_F(NextWavePanelTest, FollowingABattleUnderWayShowsItsNextWaveAtOnceAndLetsGoWhenGone) {
    BattleModel model;
    model.start({10, 100, 3, 0});
    model.launchFirstWave();
    {
        platform::RefPtr<NextWavePanel> panel = NextWavePanel::create();
        panel->follow(model, threeWaves());
        EXPECT_EQ(shown(*panel), "5");
        model.setWave(3);
        EXPECT_EQ(shown(*panel), "last");
    }
    // The panel is gone: the model's next announcement must reach nothing of it (the sanitizer
    // build catches a listener left behind).
    model.setWave(2);
}

} // namespace
