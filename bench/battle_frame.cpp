// What one frame of the heaviest battle costs against the 16.7 ms budget of 60 frames per
// second. The content pack's hardest level (12, on hard) is started through the router, a
// tower stands on every one of its building tiles (the four kinds in turn, built through the
// build popup's answer as a tap would build them), and every one of its waves is launched at
// once, so all of its enemies walk the map together under fire, entering one after another
// as their delays run out. After a warm-up that brings most of them onto the path, three
// timings are taken frame by frame:
//   step      the controller's per-frame step alone (depth ordering and the tower test),
//   headless  a whole frame without drawing (the step, every timer, every timed action),
//   drawn     a whole frame drawn into a 960 x 640 offscreen target.
// Each reports frames per second (items_per_second), the mean cost in ms, the enemies in the
// running list and those inside the window, and the towers. The view is put on the densest crowd
// when the warm-up ends. The battle is set up again whenever its enemies have all left.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/KoSystem.h"
#include "Classes/app/SoundBLL.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/ui/KoUIController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60.0;
constexpr int kHardestLevel = 12;
constexpr int kWarmUpFrames = 30 * 60; // every enemy has entered by then
constexpr float kHalfWidth = 480;
constexpr float kHalfHeight = 320;

// The controller with its per-frame step timed.
class TimedGame : public GameBLL {
public:
    void update(float dt) override {
        Clock::time_point start = Clock::now();
        GameBLL::update(dt);
        stepSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    double stepSeconds = 0;
};

class HeaviestBattle {
public:
    explicit HeaviestBattle(platform::Renderer* renderer) : renderer_(renderer) { start(); }
    ~HeaviestBattle() {
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        platform::Director::getInstance()->reset();
        platform::AutoreleasePool::shared().drain();
    }

    bool ok() const { return game_ && game_->getgameLayer()->getcurrMap(); }
    TimedGame* game() const { return game_.get(); }
    std::size_t enemies() const { return game_->getenemys()->count(); }
    std::size_t towers() const { return game_->getmys()->count(); }
    // The enemies walking inside the window.
    std::size_t inView() const {
        std::size_t seen = 0;
        platform::Node* map = game_->getgameLayer()->getcurrMap();
        for (const auto& item : game_->getenemys()->snapshot()) {
            auto* enemy = static_cast<EnemyEntity*>(item.get());
            platform::Point at = map->convertToWorldSpace(enemy->getPosition());
            bool inside =
                at.x >= 0 && at.x <= 2 * kHalfWidth && at.y >= 0 && at.y <= 2 * kHalfHeight;
            seen += enemy->getisBeginMove() && inside ? 1 : 0;
        }
        return seen;
    }

    // One frame; the battle starts over when its enemies have all left.
    void frame() {
        platform::Director::getInstance()->mainLoop(kStep);
        if (game_->getenemys()->empty()) {
            start();
        }
    }

private:
    void start() {
        platform::Director* director = platform::Director::getInstance();
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        director->reset();
        director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
        director->setFrameSize(960, 640);
        director->setAnimationInterval(kStep);
        director->setRenderer(nullptr);

        std::string file = "data/modelData/LevelData" + std::to_string(kHardestLevel) + ".plist";
        LevelDataDef* level = LevelDataDefBLL::create()->createWithFile(file.c_str());
        level->setLevelLv(platform::String::create("3"));
        // The battle must not end in a loss while it is measured.
        level->setLevelLive(platform::String::create("1000000"));

        game_ = platform::createWithInit<TimedGame>();
        KoSystem::sharedKoSystem()->setgameBLL(game_.get());
        platform::Scene* scene = game_->createGameScene();
        game_->gameStart(level);
        director->runWithScene(scene);
        if (!ok()) {
            return;
        }
        GameLayer* layer = game_->getgameLayer();
        buildEverywhere();
        platform::Array* all = platform::Array::create();
        for (int wave = 1; wave <= layer->getMaxAttackNum(); ++wave) {
            game_->attack(wave);
            for (const auto& enemy : game_->getenemys()->snapshot()) {
                all->addObject(enemy.get());
            }
        }
        layer->setCurrAttackNum(layer->getMaxAttackNum());
        game_->setenemys(all);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            director->mainLoop(kStep);
        }
        viewTheCrowd();
        director->setRenderer(renderer_);
        game_->stepSeconds = 0;
    }

    // A tower on every building tile, answered through the build popup as a tap on the tile
    // and on a tower button would; they are built by the end of the warm-up.
    void buildEverywhere() {
        GameLayer* layer = game_->getgameLayer();
        platform::TMXLayer* build = layer->getcurrMap()->layerNamed("build");
        if (!build) {
            return;
        }
        layer->setCurrMoney(1000000);
        const float ts = MapBLL::tileSize();
        const platform::Size tiles = build->getLayerSize();
        int kind = 0;
        for (int row = 0; row < static_cast<int>(tiles.height); ++row) {
            for (int column = 0; column < static_cast<int>(tiles.width); ++column) {
                if (build->tileGIDAt(platform::Point(column, row)) == 0) {
                    continue;
                }
                platform::Point centre =
                    MapHelper::centerPositionAt(build, platform::Point(column, row), ts);
                PopBuilderLayer* popup = PopBuilderLayer::create(nullptr);
                popup->settileRect(platform::Rect(centre.x - ts / 2, centre.y - ts / 2, ts, ts));
                popup->setPosition(centre);
                layer->getcurrMap()->addChild(popup, GameBLL::kBuilderWindowZOrder,
                                              GameBLL::kBuilderWindowTag);
                popup->setTag(kind % PopBuilderLayer::kTowerKinds + 1);
                game_->builderTower(popup, 0);
                ++kind;
            }
        }
    }

    // Brings into view the walking enemy with the most others within a window's reach.
    void viewTheCrowd() {
        std::vector<platform::Point> walking;
        for (const auto& item : game_->getenemys()->snapshot()) {
            auto* enemy = static_cast<EnemyEntity*>(item.get());
            if (enemy->getisBeginMove()) {
                walking.push_back(enemy->getPosition());
            }
        }
        std::size_t best = 0;
        platform::Point centre;
        for (const platform::Point& candidate : walking) {
            std::size_t near = 0;
            for (const platform::Point& other : walking) {
                near += std::abs(other.x - candidate.x) <= kHalfWidth &&
                                std::abs(other.y - candidate.y) <= kHalfHeight
                            ? 1
                            : 0;
            }
            if (near > best) {
                best = near;
                centre = candidate;
            }
        }
        game_->getgameUILayer()->getNodeControl()->screenTo(centre);
    }

    platform::Renderer* renderer_;
    platform::RefPtr<TimedGame> game_;
};

void prepareOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    platform::FileUtils::shared().setSearchPaths({"data/Resourcess"});
    char folder[] = "/tmp/ramparts-bench-XXXXXX";
    if (mkdtemp(folder)) {
        platform::FileUtils::shared().setWritablePath(std::string(folder) + "/");
    }
    platform::AudioEngine::shared().useSilentBackend();
    // The battle's diagnostic lines would bury the results.
    static platform::LogCapture quiet;
}

struct Tally {
    double seconds = 0;
    std::size_t enemies = 0;
    std::size_t inView = 0;
    std::size_t towers = 0;

    void add(const HeaviestBattle& battle, double spent) {
        seconds += spent;
        enemies += battle.enemies();
        inView += battle.inView();
        towers += battle.towers();
    }
    void report(benchmark::State& state) const {
        double frames = static_cast<double>(state.iterations());
        if (frames == 0) {
            return;
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
        state.counters["enemies"] = static_cast<double>(enemies) / frames;
        state.counters["in_view"] = static_cast<double>(inView) / frames;
        state.counters["towers"] = static_cast<double>(towers) / frames;
    }
};

void step(benchmark::State& state) {
    prepareOnce();
    HeaviestBattle battle(nullptr);
    if (!battle.ok()) {
        state.SkipWithError("the content pack's level 12 could not be loaded");
        return;
    }
    Tally tally;
    for (auto _ : state) {
        double before = battle.game()->stepSeconds;
        battle.frame();
        double spent = battle.game()->stepSeconds - before;
        state.SetIterationTime(spent);
        tally.add(battle, spent);
    }
    tally.report(state);
}

void wholeFrame(benchmark::State& state, platform::Renderer* renderer) {
    prepareOnce();
    HeaviestBattle battle(renderer);
    if (!battle.ok()) {
        state.SkipWithError("the content pack's level 12 could not be loaded");
        return;
    }
    Tally tally;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        battle.frame();
        double spent = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(spent);
        tally.add(battle, spent);
    }
    tally.report(state);
}

void headless(benchmark::State& state) {
    wholeFrame(state, nullptr);
}

void drawn(benchmark::State& state) {
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    wholeFrame(state, target.get());
    if (const char* keep = std::getenv("RAMPARTS_BENCH_SCREENSHOT")) {
        target->savePng(keep);
    }
}

} // namespace

BENCHMARK(step)
    ->Name("battle_frame/step")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(headless)
    ->Name("battle_frame/headless")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(drawn)
    ->Name("battle_frame/drawn")
    ->UseManualTime()
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
