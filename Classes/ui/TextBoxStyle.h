#pragma once

#include "platform/core/Geometry.h"
#include "platform/render/FontRenderer.h"

// A box a screen shows text in, as its TrueType label lays the text out: the font, the size
// and the box, in points. A screen makes its label from it and the content check measures
// texts against the same values, so the two cannot drift apart.
struct TextBoxStyle {
    const char* font; // a font file or a family name; empty for the default font
    float size;
    float width;
    float height;

    platform::Size box() const { return platform::Size(width, height); }
    // The style the font renderer lays the text out with, at full size.
    platform::TextStyle textStyle() const {
        platform::TextStyle style;
        style.font = font;
        style.size = size;
        style.boxWidth = width;
        style.boxHeight = height;
        return style;
    }
};
