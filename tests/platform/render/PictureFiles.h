#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <string>

#include "platform/core/Color.h"

// Writes a PNG of one colour, so tests have real pictures to load.
inline bool writeSolidPng(const std::string& path, int width, int height, platform::Color4B c) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}
