// The floor under the heaviest battle frame: the same pictures, at the same sizes, in the same
// counts and order, drawn into the same 960 x 640 software target by a plain SDL program: one
// SDL_RenderCopyExF per picture (turned and flipped as the frame has it, tinted through the
// texture's colour and alpha), filled rectangles, clips, and SDL_RenderGeometry for the few
// shapes that are no picture. The plain program draws everything it is given, as a simple game
// would: it does not know what lies outside the window or what stayed the same.
//
// Beside it, the careful floor: the same pictures, target and blending, drawn as a careful SDL
// programmer would (see CarefulFloor).
//
// Each frame of the running battle is drawn through the game (timed, the whole frame: step,
// timers, actions and drawing), taken down with a recording target (not timed), and drawn
// the same with the plain and with the careful calls (each timed). Frames interleave so that
// the machine's drift reaches all three; each round's medians give a ratio, and the closing
// lines are the median round with the spread of rounds.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <tuple>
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
    enum class Kind { Copy, Fill, Shape, Line, Clip, Unclip, MapBegin, MapEnd };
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
    // What the map's still layers draw, between two marks: the careful floor keeps it as one
    // picture, the plain one draws it piece by piece.
    bool drawCached(const void*, std::uint64_t, const std::function<void()>& paint) override {
        pictures.push_back(picture(Picture::Kind::MapBegin));
        paint();
        pictures.push_back(picture(Picture::Kind::MapEnd));
        return true;
    }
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

// Draws each picture with the one call a plain program uses for it; `clips` is the stack of
// clip rectangles in force.
void drawPictures(SDL_Renderer* renderer, std::span<const Picture> pictures,
                  std::vector<SDL_Rect>& clips) {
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
        case Picture::Kind::MapBegin:
        case Picture::Kind::MapEnd:
            break;
        }
    }
}

// Draws the pictures as a plain program would.
void drawPlainly(SDL_Renderer* renderer, const std::vector<Picture>& pictures) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Rect> clips;
    drawPictures(renderer, pictures, clips);
    SDL_RenderPresent(renderer);
}

// What a careful SDL programmer writes for the same frame: the map's still layers kept as one
// opaque picture (painted again only when they change, and no clear under it), each mirrored
// picture kept already mirrored, and pictures that lie wholly outside the target skipped.
// Turned pictures and shapes are drawn as the plain program draws them.
class CarefulFloor {
public:
    explicit CarefulFloor(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~CarefulFloor() {
        if (map_) {
            SDL_DestroyTexture(map_);
        }
        for (auto& [key, copy] : mirrored_) {
            SDL_DestroyTexture(copy);
        }
    }
    CarefulFloor(const CarefulFloor&) = delete;
    CarefulFloor& operator=(const CarefulFloor&) = delete;

    // Whether the map's pictures differ from those of the kept map picture: the careful
    // program knows when its view moved, so this is not part of its drawing time.
    void noteMap(const std::vector<Picture>& pictures) {
        std::vector<float> layout;
        bool inMap = false;
        for (const Picture& p : pictures) {
            inMap = p.kind == Picture::Kind::MapBegin || (inMap && p.kind != Picture::Kind::MapEnd);
            if (inMap) {
                layout.insert(layout.end(), {float(p.kind), p.where.x, p.where.y, p.where.w,
                                             p.where.h, float(p.source.x), float(p.source.y)});
            }
        }
        mapChanged_ = layout != mapLayout_;
        mapLayout_ = std::move(layout);
    }

    void draw(const std::vector<Picture>& pictures) {
        const bool hasMap = !mapLayout_.empty();
        if (hasMap && (mapChanged_ || !map_)) {
            paintMap(pictures);
        }
        if (hasMap && map_) {
            SDL_RenderCopy(renderer_, map_, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        bool inMap = false;
        for (const Picture& p : pictures) {
            if (p.kind == Picture::Kind::MapBegin || p.kind == Picture::Kind::MapEnd) {
                inMap = p.kind == Picture::Kind::MapBegin;
                continue;
            }
            if (inMap && map_) {
                continue;
            }
            if (p.kind == Picture::Kind::Copy && p.degrees == 0 && !onTarget(p.where)) {
                continue;
            }
            if (p.kind == Picture::Kind::Copy && p.degrees == 0 && p.flip != SDL_FLIP_NONE) {
                drawMirrored(p);
                continue;
            }
            drawPlainPicture(p);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    static bool onTarget(const SDL_FRect& where) {
        return where.x + where.w > 0 && where.y + where.h > 0 && where.x < 960 && where.y < 640;
    }

    void paintMap(const std::vector<Picture>& pictures) {
        if (!map_) {
            map_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     960, 640);
            if (!map_) {
                return;
            }
            SDL_SetTextureBlendMode(map_, SDL_BLENDMODE_NONE);
        }
        std::vector<Picture> layers;
        bool inMap = false;
        for (const Picture& p : pictures) {
            if (p.kind == Picture::Kind::MapBegin || p.kind == Picture::Kind::MapEnd) {
                inMap = p.kind == Picture::Kind::MapBegin;
            } else if (inMap) {
                layers.push_back(p);
            }
        }
        SDL_SetRenderTarget(renderer_, map_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Picture& p : layers) {
            drawPlainPicture(p);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    }

    void drawMirrored(const Picture& p) {
        SDL_Texture* source = p.texture->textureFor(renderer_);
        const std::tuple<const void*, int, int, int, int, int> key{
            p.texture.get(), p.source.x, p.source.y, p.source.w, p.source.h, p.flip};
        auto found = mirrored_.find(key);
        if (found == mirrored_.end()) {
            SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, p.source.w, p.source.h);
            if (!copy) {
                return;
            }
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            SDL_SetRenderTarget(renderer_, copy);
            SDL_RenderCopyEx(renderer_, source, &p.source, nullptr, 0, nullptr,
                             SDL_RendererFlip(p.flip));
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            found = mirrored_.emplace(key, copy).first;
        }
        SDL_SetTextureColorMod(found->second, p.color.r, p.color.g, p.color.b);
        SDL_SetTextureAlphaMod(found->second, p.color.a);
        SDL_RenderCopyF(renderer_, found->second, nullptr, &p.where);
    }

    void drawPlainPicture(const Picture& p) { drawPictures(renderer_, {&p, 1}, clips_); }

    SDL_Renderer* renderer_;
    SDL_Texture* map_ = nullptr;
    std::vector<float> mapLayout_;
    bool mapChanged_ = true;
    std::map<std::tuple<const void*, int, int, int, int, int>, SDL_Texture*> mirrored_;
    std::vector<SDL_Rect> clips_;
};

} // namespace

int main() {
    constexpr int kRounds = 6;
    constexpr int kFramesPerRound = 100;
    std::unique_ptr<platform::OffscreenRenderer> gameTarget =
        platform::OffscreenRenderer::create(960, 640);
    std::unique_ptr<platform::OffscreenRenderer> plainTarget =
        platform::OffscreenRenderer::create(960, 640);
    std::unique_ptr<platform::OffscreenRenderer> carefulTarget =
        platform::OffscreenRenderer::create(960, 640);
    if (!gameTarget || !plainTarget || !carefulTarget) {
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
    CarefulFloor careful(carefulTarget->getSdlRenderer());
    platform::Director* director = platform::Director::getInstance();
    std::vector<double> allGame, allPlain, allCareful, plainRatios, carefulRatios;
    std::size_t pictures = 0, copies = 0, turned = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> game, floor, carefulFloor;
        for (int i = 0; i < kFramesPerRound; ++i) {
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

            careful.noteMap(recorder.pictures);
            start = Clock::now();
            careful.draw(recorder.pictures);
            carefulFloor.push_back(bench::secondsSince(start));
        }
        const double gameMedian = bench::percentile(game, 0.5);
        plainRatios.push_back(gameMedian / bench::percentile(floor, 0.5));
        carefulRatios.push_back(gameMedian / bench::percentile(carefulFloor, 0.5));
        allGame.insert(allGame.end(), game.begin(), game.end());
        allPlain.insert(allPlain.end(), floor.begin(), floor.end());
        allCareful.insert(allCareful.end(), carefulFloor.begin(), carefulFloor.end());
    }
    if (const char* keep = std::getenv("RAMPARTS_FLOOR_SCREENSHOT")) {
        plainTarget->savePng(keep);
    }
    if (const char* keep = std::getenv("RAMPARTS_CAREFUL_FLOOR_SCREENSHOT")) {
        carefulTarget->savePng(keep);
    }
    const double frames = double(kRounds * kFramesPerRound);
    std::printf("\nheaviest frame against the floors, %d interleaved rounds of %d frames\n",
                kRounds, kFramesPerRound);
    std::printf("  pictures a frame: %.0f (%.0f copies, %.0f of them turned)\n",
                double(pictures) / frames, double(copies) / frames, double(turned) / frames);
    for (const auto& [name, samples] :
         {std::pair{"game frame:   ", &allGame}, std::pair{"plain floor:  ", &allPlain},
          std::pair{"careful floor:", &allCareful}}) {
        std::printf("  %s median %.3f ms, 90th percentile %.3f ms\n", name,
                    bench::percentile(*samples, 0.5) * 1e3, bench::percentile(*samples, 0.9) * 1e3);
    }
    bench::reportRounds("heaviest frame / plain floor", plainRatios);
    bench::reportRounds("heaviest frame / careful floor", carefulRatios);
    return 0;
}
