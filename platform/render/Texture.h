#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

// A picture. It keeps its decoded pixels (RGBA, straight alpha) for its whole life (from the
// first use on, for one made to decode then), so a
// drawable copy can be made for any renderer on first use and made again after the drawing
// context was lost; file-backed textures can also be decoded again from their file. While a
// software renderer holds a copy of a file-backed picture, that copy is the pixels' only home
// (both are plain pictures in memory); they are taken back from it whenever the texture's own
// picture is needed.
class Texture : public Ref {
public:
    // Takes ownership of the surface (converted to RGBA); null surface answers null.
    static Texture* createWithSurface(SDL_Surface* surface);
    // Decodes a PNG or JPG at a full path; logs one line and answers null when it cannot.
    static Texture* createWithFile(const std::string& fullPath);
    // Like createWithFile, but a PNG is only measured (from its header) now and decoded when
    // its pixels are first needed: drawn, read or asked for. A damaged one then logs one line
    // and draws nothing. Other files are decoded at once. What the texture cache makes.
    static Texture* createWithFileOnFirstUse(const std::string& fullPath);
    // Copies `width * height` RGBA pixels, rows top to bottom.
    static Texture* createWithPixels(const std::uint8_t* rgba, int width, int height);

    bool initWithSurface(SDL_Surface* surface);
    bool initWithFile(const std::string& fullPath);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getPixelSize() const { return Size(float(width_), float(height_)); }
    // Points: pixels divided by pixelsPerPoint().
    Size getContentSize() const;
    // Pixels per point of this picture's own set: 1 for the standard pictures, 2 for the sharp
    // ones (PictureSet), so that either covers the same points.
    void setPictureScale(float scale);
    float getPictureScale() const { return pictureScale_; }
    // Pixels per point as drawn: the content scale factor times the picture's own scale. A
    // rectangle in points times this is the rectangle of the picture's pixels.
    float pixelsPerPoint() const;

    // Whether the pixels are still to be decoded from the file (createWithFileOnFirstUse).
    bool isDecodePending() const { return decodePending_; }
    // The file it was decoded from; empty for generated pixels.
    const std::string& getSourcePath() const { return sourcePath_; }
    // The pixels; null only when none could be made or read back.
    SDL_Surface* getSurface() const;
    // The pixel at (x, y) from the top-left; transparent black outside.
    Color4B pixelAt(int x, int y) const;

    // Linear filtering when scaled (the default) or nearest-neighbour for crisp tiles.
    void setSmooth(bool smooth);
    bool isSmooth() const { return smooth_; }

    // The drawable copy for `renderer`, made on first use; null when it cannot be made. A
    // software renderer's copy is in the channel order it blends fastest from.
    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // Drops every drawable copy; the next draw makes them again from the kept pixels.
    void discardDeviceCopies();
    // Decodes the source file again (pixels may have changed on disk) and drops the drawable
    // copies. Generated textures keep their pixels. False when the file no longer decodes; the
    // old pixels are then kept.
    bool reload();

    // Every live texture forgets its copies for `renderer` (the renderer is going away or lost
    // its context). Called by the backends.
    static void forgetRenderer(SDL_Renderer* renderer);
    // Every live texture drops all its drawable copies (the drawing context was lost).
    static void discardAllDeviceCopies();

    // Pixels per point of every texture's content size. The director keeps it in step with its
    // own content scale factor.
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();

    static std::size_t liveTextureCount();

    Texture();
    ~Texture() override;

private:
    struct DeviceCopy {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
    };
    void adoptSurface(SDL_Surface* rgba);
    void destroyDeviceCopies();
    SDL_Texture* createDeviceCopy(SDL_Renderer* renderer, bool& readable) const;
    void keepPixelsIn(SDL_Texture* copy);
    bool takeBackPixels() const;
    bool decodeNow() const;

    // One of the two holds the pixels: the texture's own picture, or a software copy.
    mutable SDL_Surface* surface_ = nullptr;
    mutable SDL_Texture* keeper_ = nullptr;
    // The file is measured but not yet decoded (neither of the two holds the pixels yet).
    mutable bool decodePending_ = false;
    int width_ = 0;
    int height_ = 0;
    bool smooth_ = true;
    float pictureScale_ = 1;
    std::string sourcePath_;
    std::vector<DeviceCopy> copies_;
};

} // namespace platform
