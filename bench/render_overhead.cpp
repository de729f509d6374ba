// What drawing through the scene graph costs over drawing the same sprites by hand: N moving,
// turning sprites of one texture, each frame drawn into the same offscreen target, once as
// Sprite nodes through the director and once with bare SDL calls (a rotated copy per sprite,
// and a hand-made quad per sprite). Prints each timing and, at the end, the scene graph's time
// as a multiple of each bare time for every N.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <unistd.h>
#include <vector>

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

BENCHMARK(sceneGraph)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSdl)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSdlGeometry)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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
    benchmark::Shutdown();
    return 0;
}
