// The battle the frame benchmarks measure: the content pack's hardest level (12, on hard)
// started through the router, a tower on every one of its building tiles (the four kinds in
// turn, built through the build popup's answer as a tap would build them), and a crowd of
// enemies walking the map under fire. By default the crowd is every wave of the level launched
// at once, entering one after another as their delays run out; a growth run asks instead for
// a number of enemies that cannot die, launched ten to a wave so that they enter together, and
// shows the whole map so that all of them are on screen.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "Ratios.h"

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopBuilderLayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/router/KoSystem.h"
#include "Classes/ui/KoUIController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/PictureSet.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteFrameCache.h"

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60.0;
constexpr int kHardestLevel = 12;
constexpr float kHalfWidth = 480;
constexpr float kHalfHeight = 320;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The controller with its per-frame step timed.
class TimedGame : public GameBLL {
public:
    void update(float dt) override {
        Clock::time_point start = Clock::now();
        GameBLL::update(dt);
        stepSeconds += secondsSince(start);
    }
    double stepSeconds = 0;
};

// Search paths, a throw-away save folder, no sound and no log lines, once per process.
inline void prepareOnce() {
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

class HeaviestBattle {
public:
    // `crowd` 0: every wave of the level; otherwise that many immortal enemies. `frame` is the
    // window's size in pixels, known before the battle loads its pictures, as at a real start.
    explicit HeaviestBattle(platform::Renderer* renderer, int crowd = 0,
                            platform::Size frame = platform::Size(960, 640))
        : renderer_(renderer), crowd_(crowd), frame_(frame) {
        prepareOnce();
        start();
    }
    ~HeaviestBattle() {
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        platform::Director::getInstance()->reset();
        platform::AutoreleasePool::shared().drain();
    }
    HeaviestBattle(const HeaviestBattle&) = delete;
    HeaviestBattle& operator=(const HeaviestBattle&) = delete;

    bool ok() const { return game_ && game_->getgameLayer()->getcurrMap(); }
    TimedGame* game() const { return game_.get(); }
    // Distinct enemies: a list holding one twice would inflate every figure per enemy.
    std::size_t enemies() const {
        std::unordered_set<const platform::Ref*> distinct;
        for (const auto& item : game_->getenemys()->snapshot()) {
            distinct.insert(item.get());
        }
        return distinct.size();
    }
    std::size_t towers() const { return game_->getmys()->count(); }
    // The enemies walking inside the window.
    std::size_t inView() const {
        std::size_t seen = 0;
        platform::Node* map = game_->getgameLayer()->getcurrMap();
        std::unordered_set<const platform::Ref*> counted;
        for (const auto& item : game_->getenemys()->snapshot()) {
            if (!counted.insert(item.get()).second) {
                continue;
            }
            auto* enemy = static_cast<EnemyEntity*>(item.get());
            platform::Point at = map->convertToWorldSpace(enemy->getPosition());
            bool inside =
                at.x >= 0 && at.x <= 2 * kHalfWidth && at.y >= 0 && at.y <= 2 * kHalfHeight;
            seen += enemy->getisBeginMove() && inside ? 1 : 0;
        }
        return seen;
    }
    void setRenderer(platform::Renderer* renderer) {
        renderer_ = renderer;
        platform::Director::getInstance()->setRenderer(renderer);
    }

    // One frame; the battle starts over when its enemies have all left.
    void frame() {
        platform::Director::getInstance()->mainLoop(kStep);
        if (game_->getenemys()->empty()) {
            start();
        }
    }

private:
    // As the shell does at start: the picture set for this window's size, before any picture
    // loads. A battle of the other set must not reuse pictures kept from the last one.
    void choosePictureSet() const {
        const float scale = std::min(frame_.width / 960.0f, frame_.height / 640.0f);
        if (platform::PictureSet::wantsSharp(scale) != platform::PictureSet::isSharp()) {
            platform::SpriteFrameCache::shared().removeSpriteFrames();
            platform::TextureCache::shared().removeAllTextures();
        }
        platform::PictureSet::choose(scale);
    }

    void start() {
        platform::Director* director = platform::Director::getInstance();
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        director->reset();
        director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
        director->setFrameSize(frame_.width, frame_.height);
        choosePictureSet();
        director->setAnimationInterval(kStep);
        director->setRenderer(nullptr);

        std::string file = "data/modelData/LevelData" + std::to_string(kHardestLevel) + ".plist";
        LevelDataDef* level = LevelDataDefBLL::create()->createWithFile(file.c_str());
        if (!level) {
            return;
        }
        level->setLevelLv(platform::String::create("3"));
        // The battle must not end in a loss while it is measured.
        level->setLevelLive(platform::String::create("1000000"));
        if (crowd_ > 0) {
            level->setEnemys(platform::String::create(crowdWaves(crowd_)));
        }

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
        // Each wave joins the running list, which then holds every enemy once.
        for (int wave = 1; wave <= layer->getMaxAttackNum(); ++wave) {
            game_->attack(wave);
        }
        layer->setCurrAttackNum(layer->getMaxAttackNum());
        if (crowd_ > 0) {
            for (const auto& item : game_->getenemys()->snapshot()) {
                auto* enemy = static_cast<EnemyEntity*>(item.get());
                enemy->setMaxHp(1e9f);
                enemy->setCurrHp(1e9f);
            }
        }
        // Until every enemy is on its way (and, for the whole level, most of them walk).
        const int warmUpFrames = crowd_ > 0 ? 20 * 60 : 30 * 60;
        for (int i = 0; i < warmUpFrames; ++i) {
            director->mainLoop(kStep);
        }
        if (crowd_ > 0) {
            showTheWholeMap();
        } else {
            viewTheCrowd();
        }
        director->setRenderer(renderer_);
        game_->stepSeconds = 0;
    }

    // Ten to a wave, the level's own kinds in turn, at the level's hardest strength.
    static std::string crowdWaves(int count) {
        std::string waves;
        for (int made = 0, kind = 0; made < count; made += 10, ++kind) {
            if (!waves.empty()) {
                waves += "|";
            }
            waves += std::to_string(kind % 10 + 1) + "-" +
                     std::to_string(std::min(10, count - made)) + "-10";
        }
        return waves;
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

    // The map scaled down to fit the window, lower-left corner at the window's.
    void showTheWholeMap() {
        platform::Node* map = game_->getgameLayer()->getcurrMap();
        platform::Size size = map->getContentSize();
        float scale = std::min(2 * kHalfWidth / size.width, 2 * kHalfHeight / size.height);
        map->setScale(scale);
        map->setPosition(platform::Point(0, 0));
    }

    platform::Renderer* renderer_;
    int crowd_;
    platform::Size frame_;
    platform::RefPtr<TimedGame> game_;
};

} // namespace bench
