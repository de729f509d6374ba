// What drawing through the scene graph costs over drawing the same sprites by hand: N moving,
// turning sprites of one texture, each frame drawn into the same offscreen target, once as
// Sprite nodes through the director and once with bare SDL calls (a rotated copy per sprite,
// and a hand-made quad per sprite). Prints each timing and, at the end, the scene graph's time
// as a multiple of each bare time for every N.
//
// Then sprites at the game's sizes: a translucent 100-pixel picture drawn upright at 100 px,
// scaled to 60 and to 128 px, and mirrored at 100 px (an enemy facing right), 40 a frame, each
// against the bare SDL call a plain program would use for it (a copy, a scaled copy, a copy
// with a flip). The mirrored sprite's ratio closes `make bench`, measured again in interleaved
// rounds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "Ratios.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/RefPtr.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using namespace platform;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kSpriteSide = 16;
constexpr double kStep = 1.0 / 60.0;

RefPtr<Texture> makeSpriteTexture() {
    std::vector<std::uint8_t> pixels(kSpriteSide * kSpriteSide * 4);
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            std::uint8_t* p = &pixels[(y * kSpriteSide + x) * 4];
            p[0] = std::uint8_t(x * 16);
            p[1] = std::uint8_t(y * 16);
            p[2] = 200;
            p[3] = (x + y) % 5 == 0 ? 128 : 255;
        }
    }
    return Texture::createWithPixels(pixels.data(), kSpriteSide, kSpriteSide);
}

// Where sprite i is at time t (design points, y up) and how it is turned: the same for both
// ways of drawing.
struct Pose {
    float x, y, degrees;
};
Pose poseAt(int i, double t) {
    float baseX = float((i * 37) % (kWidth - 40) + 20);
    float baseY = float((i * 53) % (kHeight - 40) + 20);
    return Pose{baseX + float(std::sin(t + i) * 20), baseY + float(std::cos(t + i) * 20),
                float(std::fmod(t * 90 + i, 360.0))};
}

void sceneGraph(benchmark::State& state) {
    const int count = int(state.range(0));
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeSpriteTexture();
    Director* director = Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    director->setFrameSize(kWidth, kHeight);
    director->setRenderer(target.get());
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    double t = 0;
    for (auto _ : state) {
        t += kStep;
        for (int i = 0; i < count; ++i) {
            Pose pose = poseAt(i, t);
            sprites[std::size_t(i)]->setPosition(pose.x, pose.y);
            sprites[std::size_t(i)]->setRotation(pose.degrees);
        }
        director->mainLoop(kStep);
    }
    state.counters["submissions"] = target->getLastFrameSubmissions();
    director->reset();
    AutoreleasePool::shared().drain();
}

void bareSdl(benchmark::State& state) {
    const int count = int(state.range(0));
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeSpriteTexture();
    SDL_Renderer* renderer = target->getSdlRenderer();
    SDL_Texture* sdlTexture = texture->textureFor(renderer);
    double t = 0;
    for (auto _ : state) {
        t += kStep;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            Pose pose = poseAt(i, t);
            SDL_FRect where{pose.x - kSpriteSide / 2.0f,
                            float(kHeight) - pose.y - kSpriteSide / 2.0f, float(kSpriteSide),
                            float(kSpriteSide)};
            SDL_RenderCopyExF(renderer, sdlTexture, nullptr, &where, pose.degrees, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    AutoreleasePool::shared().drain();
}

// The same sprites as one hand-made triangle list per sprite: the primitive the scene graph
// draws through, so this separates the graph's own cost from the rasteriser's.
void bareSdlGeometry(benchmark::State& state) {
    const int count = int(state.range(0));
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeSpriteTexture();
    SDL_Renderer* renderer = target->getSdlRenderer();
    SDL_Texture* sdlTexture = texture->textureFor(renderer);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    double t = 0;
    for (auto _ : state) {
        t += kStep;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            Pose pose = poseAt(i, t);
            float radians = pose.degrees * std::numbers::pi_v<float> / 180;
            float c = std::cos(radians) * kSpriteSide / 2;
            float s = std::sin(radians) * kSpriteSide / 2;
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                float x = corners[k][0];
                float y = corners[k][1];
                v[k].position =
                    SDL_FPoint{pose.x + x * c - y * s, float(kHeight) - pose.y + x * s + y * c};
                v[k].color = SDL_Color{255, 255, 255, 255};
                v[k].tex_coord = SDL_FPoint{(x + 1) / 2, (y + 1) / 2};
            }
            SDL_RenderGeometry(renderer, sdlTexture, v, 4, quad, 6);
        }
        SDL_RenderPresent(renderer);
    }
    AutoreleasePool::shared().drain();
}

// --- sprites at the game's sizes

constexpr int kPictureSide = 100;
constexpr int kSizedCount = 40;

enum Look { kUpright, kSmall, kLarge, kMirrored, kLooks };
const char* const kLookNames[kLooks] = {"upright 100 px", "scaled to 60 px", "scaled to 128 px",
                                        "mirrored 100 px"};
float lookScale(int look) {
    return look == kSmall ? 0.6f : look == kLarge ? 1.28f : 1.0f;
}

// A picture like the game's: opaque in the middle, translucent towards its edges and clear in
// its corners.
RefPtr<Texture> makeGamePicture() {
    std::vector<std::uint8_t> pixels(kPictureSide * kPictureSide * 4);
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            std::uint8_t* p = &pixels[(y * kPictureSide + x) * 4];
            float dx = float(x) - kPictureSide / 2.0f;
            float dy = float(y) - kPictureSide / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy) / (kPictureSide / 2.0f);
            p[0] = std::uint8_t(x * 255 / kPictureSide);
            p[1] = std::uint8_t(y * 255 / kPictureSide);
            p[2] = 90;
            p[3] = r < 0.7f ? 255 : r < 1.0f ? std::uint8_t((1.0f - r) / 0.3f * 255) : 0;
        }
    }
    return Texture::createWithPixels(pixels.data(), kPictureSide, kPictureSide);
}

// Where sized sprite i is in frame t: a grid over the target, drifting by fractions of a pixel.
Point sizedCentre(int i, int frame) {
    float drift = float(frame % 50) * 0.37f;
    return Point(float(70 + (i % 8) * 115) + drift, float(80 + (i / 8) * 120) + drift / 2);
}

// A scene of the sized sprites drawn into `target`.
std::vector<Sprite*> setUpSizedScene(OffscreenRenderer& target, Texture* texture, int look) {
    Director* director = Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    director->setFrameSize(kWidth, kHeight);
    director->setRenderer(&target);
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSizedCount; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(lookScale(look));
        if (look == kMirrored) {
            sprite->setScaleX(-1);
        }
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    return sprites;
}

void placeSizedSprites(const std::vector<Sprite*>& sprites, int frame) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Point at = sizedCentre(int(i), frame);
        // Design space is y up; the bare calls place the same centre y down.
        sprites[i]->setPosition(at.x, float(kHeight) - at.y);
    }
}

void sizedSceneGraph(benchmark::State& state) {
    const int look = int(state.range(0));
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeGamePicture();
    Director* director = Director::getInstance();
    std::vector<Sprite*> sprites = setUpSizedScene(*target, texture.get(), look);
    int frame = 0;
    for (auto _ : state) {
        placeSizedSprites(sprites, ++frame);
        director->mainLoop(kStep);
    }
    state.SetLabel(kLookNames[look]);
    director->reset();
    AutoreleasePool::shared().drain();
}

// One frame of the sized sprites with the bare call a plain program would use.
void drawSizedBare(SDL_Renderer* renderer, SDL_Texture* sdlTexture, int look, int frame) {
    const float side = kPictureSide * lookScale(look);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSizedCount; ++i) {
        Point at = sizedCentre(i, frame);
        SDL_FRect where{at.x - side / 2, at.y - side / 2, side, side};
        if (look == kMirrored) {
            SDL_RenderCopyExF(renderer, sdlTexture, nullptr, &where, 0, nullptr,
                              SDL_FLIP_HORIZONTAL);
        } else {
            SDL_RenderCopyF(renderer, sdlTexture, nullptr, &where);
        }
    }
    SDL_RenderPresent(renderer);
}

void sizedBareSdl(benchmark::State& state) {
    const int look = int(state.range(0));
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeGamePicture();
    SDL_Renderer* renderer = target->getSdlRenderer();
    SDL_Texture* sdlTexture = texture->textureFor(renderer);
    int frame = 0;
    for (auto _ : state) {
        drawSizedBare(renderer, sdlTexture, look, ++frame);
    }
    state.SetLabel(kLookNames[look]);
    AutoreleasePool::shared().drain();
}

// The closing ratio: the mirrored sprites through the scene graph and with SDL's flip, in
// interleaved rounds (one run of each printed 1.45 where repeated rounds said 0.8).
void mirroredRounds() {
    constexpr int kRounds = 7;
    constexpr int kFrames = 150;
    auto graphTarget = OffscreenRenderer::create(kWidth, kHeight);
    auto bareTarget = OffscreenRenderer::create(kWidth, kHeight);
    RefPtr<Texture> texture = makeGamePicture();
    Director* director = Director::getInstance();
    std::vector<Sprite*> sprites = setUpSizedScene(*graphTarget, texture.get(), kMirrored);
    SDL_Renderer* renderer = bareTarget->getSdlRenderer();
    SDL_Texture* sdlTexture = texture->textureFor(renderer);
    std::vector<double> ratios;
    int frame = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            placeSizedSprites(sprites, ++frame);
            director->mainLoop(kStep);
        }
        auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            drawSizedBare(renderer, sdlTexture, kMirrored, frame - kFrames + i + 1);
        }
        auto end = std::chrono::steady_clock::now();
        const double bare = std::chrono::duration<double>(end - middle).count();
        if (bare > 0) {
            ratios.push_back(std::chrono::duration<double>(middle - start).count() / bare);
        }
    }
    director->reset();
    AutoreleasePool::shared().drain();
    std::printf("\n");
    bench::reportRounds("mirrored sprite / bare SDL flip", ratios);
}

BENCHMARK(sceneGraph)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSdl)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSdlGeometry)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(sizedSceneGraph)->DenseRange(0, kLooks - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(sizedBareSdl)->DenseRange(0, kLooks - 1)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each run's time per frame for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            std::string name = run.run_name.function_name;
            long n = std::stol(run.run_name.args);
            times[n][name] = run.GetAdjustedRealTime();
        }
    }
    std::map<long, std::map<std::string, double>> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nscene graph time / bare time (1.00 = no overhead)\n");
    std::printf("%8s %16s %16s %16s %10s %10s\n", "sprites", "scene graph us", "copy-ex us",
                "geometry us", "vs copy", "vs geom");
    for (const auto& [n, byName] : reporter.times) {
        auto graph = byName.find("sceneGraph");
        auto copy = byName.find("bareSdl");
        auto geometry = byName.find("bareSdlGeometry");
        if (graph == byName.end() || copy == byName.end() || geometry == byName.end() ||
            copy->second <= 0 || geometry->second <= 0) {
            continue;
        }
        std::printf("%8ld %16.1f %16.1f %16.1f %10.2f %10.2f\n", n, graph->second, copy->second,
                    geometry->second, graph->second / copy->second,
                    graph->second / geometry->second);
    }
    std::printf("\n%d sprites at the game's sizes: scene graph time / bare SDL call time\n",
                kSizedCount);
    std::printf("%18s %16s %16s %10s\n", "sprite", "scene graph us", "bare SDL us", "ratio");
    for (int look = 0; look < kLooks; ++look) {
        const auto& byName = reporter.times[look];
        auto graph = byName.find("sizedSceneGraph");
        auto bare = byName.find("sizedBareSdl");
        if (graph == byName.end() || bare == byName.end() || bare->second <= 0) {
            continue;
        }
        double ratio = graph->second / bare->second;
        std::printf("%18s %16.1f %16.1f %10.2f\n", kLookNames[look], graph->second, bare->second,
                    ratio);
    }
    mirroredRounds();
    benchmark::Shutdown();
    return 0;
}
