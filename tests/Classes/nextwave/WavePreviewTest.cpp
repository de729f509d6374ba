#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "Classes/nextwave/NextWavePanel.h"
#include "Classes/nextwave/WavePreview.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

namespace {

class WavePreviewTest : public testing_support::PackedContentFixture {
protected:
    WavePreviewTest() : PackedContentFixture("data/modelData/LevelData12.plist") {}

    static platform::Array* wavesOf(int level) {
        LevelDataDef* def = LevelDataDefBLL::create()->createWithFile(
            ("data/modelData/LevelData" + std::to_string(level) + ".plist").c_str());
        return KoResolveArray::createEnemy(def->getEnemys());
    }
    static platform::Array* groups(const std::vector<std::string>& texts) {
        platform::Array* wave = platform::Array::create();
        for (const std::string& text : texts) {
            wave->addObject(platform::String::create(text));
        }
        return wave;
    }
};

// The kinds and counts the preview gives are the enemies the factory then makes, kind by kind
// in the order they come; flyers are those whose definition flies. Several waves of several
// levels, the last wave of the last level among them.
TEST_F(WavePreviewTest, TheContentPacksWavesShowTheEnemiesTheFactoryMakes) {
    struct Sample {
        int level;
        int wave;
    };
    int flyers = 0;
    for (Sample sample :
         {Sample{1, 1}, Sample{3, 2}, Sample{7, 5}, Sample{10, 4}, Sample{12, 12}}) {
        auto* groupsOfWave =
            wavesOf(sample.level)->objectAs<platform::Array>(std::size_t(sample.wave - 1));
        ASSERT_NE(groupsOfWave, nullptr) << sample.level << "/" << sample.wave;
        std::vector<WavePreview::Kind> kinds = WavePreview::read(groupsOfWave);

        std::vector<std::pair<int, long long>> made; // kind and count, as the factory makes them
        for (const auto& item : EnemyFactory::createEnemyForConfig(groupsOfWave)->snapshot()) {
            auto* enemy = static_cast<EnemyEntity*>(item.get());
            const int id = enemy->getData()->getEnemyID()->intValue();
            if (made.empty() || std::none_of(made.begin(), made.end(),
                                             [&](const auto& m) { return m.first == id; })) {
                made.emplace_back(id, 0);
            }
            for (auto& m : made) {
                m.second += m.first == id;
            }
            const bool flies = enemy->getData()->getIsFly()->boolValue();
            for (const WavePreview::Kind& kind : kinds) {
                if (kind.enemyId == id) {
                    EXPECT_EQ(kind.flies, flies) << "kind " << id;
                }
            }
        }
        ASSERT_EQ(kinds.size(), made.size()) << "level " << sample.level << " wave " << sample.wave;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(kinds[i].enemyId, made[i].first);
            EXPECT_EQ(kinds[i].count, made[i].second);
            EXPECT_TRUE(kinds[i].known);
            EXPECT_EQ(kinds[i].head,
                      "data/imgs/head_e" + std::to_string(kinds[i].enemyId) + ".png");
            flyers += kinds[i].flies;
        }
    }
    EXPECT_GT(flyers, 0) << "the samples hold flyers";
}

// Waves no designer writes: what can be shown is shown, the rest is left out, and nothing
// breaks.
TEST_F(WavePreviewTest, UnknownKindsAndAbsurdCountsShowWhatCanBeShown) {
    std::vector<std::string> many(30, "1-1000-0");
    many.push_back("99-3-0");
    many.push_back("1-5000-0");    // refused by the factory: no enemies
    many.push_back("3e10-2-1");    // not an enemy id
    many.push_back("");            // an empty group
    many.push_back("abc-def-ghi"); // id 0, count 0
    many.push_back("-7-1");        // id 0, count 7: a kind nobody defined
    many.push_back("99-2");
    std::vector<WavePreview::Kind> kinds = WavePreview::read(groups(many));
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].enemyId, 1);
    EXPECT_EQ(kinds[0].count, 30000);
    EXPECT_EQ(kinds[0].countText(), "9999+");
    EXPECT_TRUE(kinds[0].known);
    EXPECT_EQ(kinds[1].enemyId, 99);
    EXPECT_EQ(kinds[1].count, 5);
    EXPECT_FALSE(kinds[1].known);
    EXPECT_TRUE(kinds[1].head.empty());
    EXPECT_EQ(kinds[2].enemyId, 0);
    EXPECT_EQ(kinds[2].countText(), "7");

    EXPECT_TRUE(WavePreview::read(nullptr).empty());
    EXPECT_TRUE(WavePreview::read(groups({})).empty());

    // The panel: a head for the known kind, a question mark for the others.
    platform::RefPtr<NextWavePanel> panel = NextWavePanel::create();
    panel->showKinds(kinds);
    ASSERT_EQ(panel->shown().size(), 3u);
    EXPECT_TRUE(panel->shown()[0].head);
    EXPECT_EQ(panel->shown()[0].count, "9999+");
    EXPECT_TRUE(panel->shown()[1].unknown);
    EXPECT_TRUE(panel->shown()[2].unknown);
    panel->fitWithin(200);
    EXPECT_LE(panel->getContentSize().width * panel->getScale(), 200.01f);
}

} // namespace
