// The floor under the heaviest battle frame: the same pictures, at the same sizes, in the same
// counts and order, drawn into the same 960 x 640 software target by a plain SDL program: one
// SDL_RenderCopyExF per picture (turned and flipped as the frame has it, tinted through the
// texture's colour and alpha), filled rectangles, clips, and SDL_RenderGeometry for the few
// shapes that are no picture. The plain program draws everything it is given, as a simple game
// would: it does not know what lies outside the window or what stayed the same.
//
// Each round draws one frame of the running battle through the game (timed, the whole frame:
// step, timers, actions and drawing), takes down what that frame contains with a recording
// target (not timed), and draws the same with the plain calls (timed). Rounds interleave so
// that the machine's drift reaches both; the medians give the closing ratio.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "HeaviestBattle.h"
#include "platform/core/RefPtr.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Texture.h"

namespace {

using bench::Clock;
using platform::Color4B;
using platform::Point;
using platform::Vertex;

// One thing the frame drew, as the plain program will draw it.
struct Picture {
    enum class Kind { Copy, Fill, Shape, Line, Clip, Unclip };
    Kind kind = Kind::Copy;
    platform::RefPtr<platform::Texture> texture;
    SDL_Rect source{};
    SDL_FRect where{};
    double degrees = 0;
    int flip = SDL_FLIP_NONE;
    Color4B color{};
    std::vector<SDL_Vertex> shape;
    SDL_Rect clip{};
    Point from, to;
};

Picture picture(Picture::Kind kind) {
    Picture p;
    p.kind = kind;
    return p;
}

float length(Point p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// The two triangles as a picture drawn by one copy, when they make a rectangle (upright or
// turned) with one colour: the rectangle's size, turn and flips from its corners.
std::optional<Picture> asCopy(platform::Texture* texture, const Vertex* v, const int* first,
                              const int* second) {
    int shared[2];
    int count = 0;
    int ownFirst = -1;
    for (int i = 0; i < 3; ++i) {
        bool inSecond = first[i] == second[0] || first[i] == second[1] || first[i] == second[2];
        if (inSecond && count < 2) {
            shared[count++] = first[i];
        } else if (!inSecond) {
            ownFirst = first[i];
        }
    }
    if (count != 2 || ownFirst < 0) {
        return std::nullopt;
    }
    int ownSecond = -1;
    for (int i = 0; i < 3; ++i) {
        if (second[i] != shared[0] && second[i] != shared[1]) {
            ownSecond = second[i];
        }
    }
    if (ownSecond < 0) {
        return std::nullopt;
    }
    const Vertex* corners[4] = {&v[shared[0]], &v[ownFirst], &v[shared[1]], &v[ownSecond]};
    for (const Vertex* c : corners) {
        if (!(c->color == corners[0]->color)) {
            return std::nullopt;
        }
    }
    // Around the rectangle: c0, c1, c2, c3. The corner of the smallest texture coordinates and
    // its neighbours tell the picture's axes.
    int origin = 0;
    for (int i = 1; i < 4; ++i) {
        const Point& t = corners[i]->texCoord;
        const Point& best = corners[origin]->texCoord;
        if (t.x + t.y < best.x + best.y) {
            origin = i;
        }
    }
    const Vertex& o = *corners[origin];
    const Vertex& n1 = *corners[(origin + 1) % 4];
    const Vertex& n2 = *corners[(origin + 3) % 4];
    const bool n1AlongU =
        std::fabs(n1.texCoord.x - o.texCoord.x) > std::fabs(n1.texCoord.y - o.texCoord.y);
    const Vertex& uEnd = n1AlongU ? n1 : n2;
    const Vertex& vEnd = n1AlongU ? n2 : n1;
    Point uAxis = uEnd.position - o.position;
    Point vAxis = vEnd.position - o.position;
    float w = length(uAxis);
    float h = length(vAxis);
    if (w <= 0 || h <= 0 || std::fabs(uAxis.x * vAxis.x + uAxis.y * vAxis.y) > 0.01f * w * h) {
        return std::nullopt;
    }
    Picture p = picture(Picture::Kind::Copy);
    p.texture = texture;
    p.color = o.color;
    // Turn so that the v axis points down, then see whether u points right or left.
    double vAngle = std::atan2(vAxis.y, vAxis.x) * 180 / std::numbers::pi - 90;
    double radians = -vAngle * std::numbers::pi / 180;
    double uTurnedX = uAxis.x * std::cos(radians) - uAxis.y * std::sin(radians);
    p.degrees = vAngle;
    p.flip = uTurnedX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A half turn is a flip both ways.
    double rest = std::remainder(p.degrees, 360.0);
    if (std::fabs(std::fabs(rest) - 180) < 0.01) {
        p.degrees = 0;
        p.flip = (p.flip ^ SDL_FLIP_HORIZONTAL) | SDL_FLIP_VERTICAL;
    } else if (std::fabs(rest) < 0.01) {
        p.degrees = 0;
    }
    Point centre = (corners[0]->position + corners[2]->position) * 0.5f;
    p.where = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
    if (texture) {
        platform::Size size = texture->getPixelSize();
        float u0 = std::min(o.texCoord.x, uEnd.texCoord.x) * size.width;
        float u1 = std::max(o.texCoord.x, uEnd.texCoord.x) * size.width;
        float v0 = std::min(o.texCoord.y, vEnd.texCoord.y) * size.height;
        float v1 = std::max(o.texCoord.y, vEnd.texCoord.y) * size.height;
        p.source = SDL_Rect{int(std::floor(u0 + 0.02f)), int(std::floor(v0 + 0.02f)), 0, 0};
        p.source.w = int(std::ceil(u1 - 0.02f)) - p.source.x;
        p.source.h = int(std::ceil(v1 - 0.02f)) - p.source.y;
    } else {
        p.kind = p.degrees == 0 ? Picture::Kind::Fill : Picture::Kind::Shape;
    }
    return p;
}

// Takes down what a frame draws.
class FrameRecorder : public platform::Renderer {
public:
    void beginFrame(Color4B) override { pictures.clear(); }
    void endFrame() override {}
    platform::Size getPixelSize() const override { return platform::Size(960, 640); }
    // Everything the frame holds, also what the game itself would not walk.
    platform::Rect getVisibleArea() const override {
        return platform::Rect(-1e6f, -1e6f, 2e6f, 2e6f);
    }
    void drawTriangles(platform::Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        if (!indices) {
            indexCount = vertexCount;
        }
        for (int i = 0; i + 2 < indexCount; i += 3) {
            int first[3], second[3];
            for (int k = 0; k < 3; ++k) {
                first[k] = indices ? indices[i + k] : i + k;
                second[k] =
                    i + 3 + k < indexCount ? (indices ? indices[i + 3 + k] : i + 3 + k) : -1;
            }
            if (second[0] >= 0) {
                if (std::optional<Picture> copy = asCopy(texture, vertices, first, second)) {
                    if (copy->kind == Picture::Kind::Shape) {
                        addShape(texture, vertices, first, second);
                    } else {
                        pictures.push_back(std::move(*copy));
                    }
                    i += 3;
                    continue;
                }
            }
            addShape(texture, vertices, first, nullptr);
        }
    }
    void pushClipRect(const platform::Rect& r) override {
        Picture p = picture(Picture::Kind::Clip);
        p.clip = SDL_Rect{int(std::floor(r.getMinX())), int(std::floor(r.getMinY())),
                          int(std::ceil(r.getMaxX()) - std::floor(r.getMinX())),
                          int(std::ceil(r.getMaxY()) - std::floor(r.getMinY()))};
        pictures.push_back(p);
    }
    void popClipRect() override { pictures.push_back(picture(Picture::Kind::Unclip)); }
    void drawLine(Point a, Point b, Color4B color, float) override {
        Picture p = picture(Picture::Kind::Line);
        p.from = a;
        p.to = b;
        p.color = color;
        pictures.push_back(p);
    }
    void drawPoint(Point p, Color4B color, float size) override {
        Picture fill = picture(Picture::Kind::Fill);
        fill.where = SDL_FRect{p.x - size / 2, p.y - size / 2, size, size};
        fill.color = color;
        pictures.push_back(fill);
    }

    std::vector<Picture> pictures;

private:
    void addShape(platform::Texture* texture, const Vertex* v, const int* first,
                  const int* second) {
        Picture p = picture(Picture::Kind::Shape);
        p.texture = texture;
        for (const int* triangle : {first, second}) {
            if (!triangle) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const Vertex& x = v[triangle[k]];
                p.shape.push_back(SDL_Vertex{{x.position.x, x.position.y},
                                             {x.color.r, x.color.g, x.color.b, x.color.a},
                                             {x.texCoord.x, x.texCoord.y}});
            }
        }
        pictures.push_back(std::move(p));
    }
};

// Draws the pictures as a plain program would.
void drawPlainly(SDL_Renderer* renderer, const std::vector<Picture>& pictures) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Rect> clips;
    for (const Picture& p : pictures) {
        switch (p.kind) {
        case Picture::Kind::Copy: {
            SDL_Texture* texture = p.texture->textureFor(renderer);
            SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
            SDL_SetTextureAlphaMod(texture, p.color.a);
            SDL_RenderCopyExF(renderer, texture, &p.source, &p.where, p.degrees, nullptr,
                              SDL_RendererFlip(p.flip));
            break;
        }
        case Picture::Kind::Fill:
            SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
            SDL_RenderFillRectF(renderer, &p.where);
            break;
        case Picture::Kind::Shape:
            SDL_RenderGeometry(renderer, p.texture ? p.texture->textureFor(renderer) : nullptr,
                               p.shape.data(), int(p.shape.size()), nullptr, 0);
            break;
        case Picture::Kind::Line:
            SDL_SetRenderDrawColor(renderer, p.color.r, p.color.g, p.color.b, p.color.a);
            SDL_RenderDrawLineF(renderer, p.from.x, p.from.y, p.to.x, p.to.y);
            break;
        case Picture::Kind::Clip: {
            SDL_Rect clip = p.clip;
            if (!clips.empty()) {
                SDL_IntersectRect(&clips.back(), &p.clip, &clip);
            }
            clips.push_back(clip);
            SDL_RenderSetClipRect(renderer, &clip);
            break;
        }
        case Picture::Kind::Unclip:
            if (!clips.empty()) {
                clips.pop_back();
            }
            SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
            break;
        }
    }
    SDL_RenderPresent(renderer);
}

} // namespace

int main() {
    constexpr int kRounds = 600;
    std::unique_ptr<platform::OffscreenRenderer> gameTarget =
        platform::OffscreenRenderer::create(960, 640);
    std::unique_ptr<platform::OffscreenRenderer> plainTarget =
        platform::OffscreenRenderer::create(960, 640);
    if (!gameTarget || !plainTarget) {
        std::printf("floor: no offscreen target\n");
        return 1;
    }
    bench::HeaviestBattle battle(gameTarget.get());
    if (!battle.ok()) {
        std::printf("floor: the content pack's level 12 could not be loaded\n");
        return 1;
    }
    FrameRecorder recorder;
    SDL_Renderer* plain = plainTarget->getSdlRenderer();
    platform::Director* director = platform::Director::getInstance();
    std::vector<double> game, floor;
    std::size_t pictures = 0, copies = 0, turned = 0;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        battle.frame();
        game.push_back(bench::secondsSince(start));

        battle.setRenderer(&recorder);
        director->drawScene();
        battle.setRenderer(gameTarget.get());
        for (const Picture& p : recorder.pictures) {
            copies += p.kind == Picture::Kind::Copy ? 1 : 0;
            turned += p.kind == Picture::Kind::Copy && p.degrees != 0 ? 1 : 0;
        }
        pictures += recorder.pictures.size();

        start = Clock::now();
        drawPlainly(plain, recorder.pictures);
        floor.push_back(bench::secondsSince(start));
    }
    if (const char* keep = std::getenv("RAMPARTS_FLOOR_SCREENSHOT")) {
        plainTarget->savePng(keep);
    }
    const double gameMedian = bench::percentile(game, 0.5);
    const double floorMedian = bench::percentile(floor, 0.5);
    std::printf("\nheaviest frame against the plain floor, %d interleaved rounds\n", kRounds);
    std::printf("  pictures a frame: %.0f (%.0f copies, %.0f of them turned)\n",
                double(pictures) / kRounds, double(copies) / kRounds, double(turned) / kRounds);
    std::printf("  game frame:  median %.3f ms, 90th percentile %.3f ms\n", gameMedian * 1e3,
                bench::percentile(game, 0.9) * 1e3);
    std::printf("  plain floor: median %.3f ms, 90th percentile %.3f ms\n", floorMedian * 1e3,
                bench::percentile(floor, 0.9) * 1e3);
    char line[96];
    std::snprintf(line, sizeof line, "heaviest frame / plain floor: %.2f",
                  floorMedian > 0 ? gameMedian / floorMedian : 0.0);
    bench::reportRatio(line);
    return 0;
}
