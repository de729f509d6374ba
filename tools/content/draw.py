"""Drawing toolkit shared by every picture: one palette, one button and panel style, captions in
the shipped Chinese font. Shapes are drawn at twice the size and reduced, for smooth edges.

A picture's sizes and coordinates are in picture units. The standard set has one pixel per unit;
the sharp set (data/hd/, for large screens) is drawn by a run of its own with two, chosen by
RAMPARTS_PICTURE_SCALE before this module is first imported (see sharp.py)."""
import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import common

SCALE = int(os.environ.get("RAMPARTS_PICTURE_SCALE", "1"))  # output pixels per picture unit
SS = 2 * SCALE  # canvas pixels per picture unit: supersampled twice over the output
LAYOUT_SS = 2  # the canvas scale at which text is measured where a layout depends on it

# The palette: warm wood and gold for frames, parchment for panels, slate for stone.
WOOD_DARK = (74, 44, 22)
WOOD = (128, 80, 42)
WOOD_LIGHT = (176, 120, 66)
GOLD = (242, 190, 64)
GOLD_DARK = (168, 112, 24)
PARCHMENT = (246, 230, 190)
PARCHMENT_DARK = (214, 188, 136)
INK = (63, 35, 14)
STONE = (128, 132, 140)
STONE_DARK = (78, 82, 92)
STONE_LIGHT = (178, 182, 190)
RED = (200, 56, 40)
GREEN = (78, 160, 64)
BLUE = (60, 120, 200)
WHITE = (255, 255, 255)
SHADOW = (0, 0, 0, 90)

BUTTON_COLOURS = {
    "orange": ((250, 170, 60), (210, 110, 20)),
    "green": ((130, 200, 80), (60, 140, 40)),
    "blue": ((110, 170, 240), (40, 100, 190)),
    "red": ((240, 100, 80), (170, 40, 30)),
    "grey": ((170, 170, 170), (110, 110, 110)),
    "purple": ((180, 120, 220), (110, 60, 160)),
}

_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(common.FONT_SOURCE, size)
    return _fonts[size]


def canvas(w, h):
    """A transparent supersampled canvas and its drawing context."""
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def finish(img):
    """The supersampled canvas reduced to output pixels."""
    w, h = img.size
    return img.resize((w * SCALE // SS, h * SCALE // SS), Image.LANCZOS)


def s(v):
    """Scales a coordinate or a tuple of them to the supersampled canvas."""
    if isinstance(v, (tuple, list)):
        return type(v)(s(x) for x in v)
    return v * SS


def px(v):
    """Scales a picture-unit length or a tuple of them to output pixels (for work done after
    finish() or without a canvas)."""
    if isinstance(v, (tuple, list)):
        return type(v)(px(x) for x in v)
    return v * SCALE


class UnitDraw:
    """Draws on a picture made without a supersampled canvas (one of px() size) in picture
    units: coordinates, widths and radii are scaled to output pixels."""

    def __init__(self, img):
        self._draw = ImageDraw.Draw(img)

    def _call(self, shape, xy, *args, **kwargs):
        for key in ("width", "radius"):
            if key in kwargs:
                kwargs[key] = px(kwargs[key])
        getattr(self._draw, shape)(px(xy), *px(args), **kwargs)

    def ellipse(self, xy, **kwargs):
        self._call("ellipse", xy, **kwargs)

    def rectangle(self, xy, **kwargs):
        self._call("rectangle", xy, **kwargs)

    def rounded_rectangle(self, xy, radius, **kwargs):
        self._call("rounded_rectangle", xy, radius, **kwargs)

    def polygon(self, xy, **kwargs):
        self._call("polygon", xy, **kwargs)

    def line(self, xy, **kwargs):
        self._call("line", xy, **kwargs)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vertical_gradient(w, h, top, bottom):
    grad = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(grad)
    for y in range(h):
        c = lerp(top, bottom, y / max(1, h - 1))
        d.line([(0, y), (w, y)], fill=c + (255,) if len(c) == 3 else c)
    return grad


def rounded_mask(w, h, r):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, w - 1, h - 1], r, fill=255)
    return m


def paste_shape(img, shape, mask, xy):
    img.alpha_composite(Image.composite(shape, Image.new("RGBA", shape.size, (0, 0, 0, 0)), mask), xy)


# A caption too wide for its place is drawn smaller, down to this share of its size; a longer
# one fails the generator, so the text or the picture must change.
SMALLEST_CAPTION = 0.55


def fitted_size(string, size, width, stroke_width=0):
    """The largest size up to `size` at which every line of the string is at most `width` wide."""
    fitted = size
    while max(font(fitted).getlength(line) for line in string.split("\n")) + 2 * stroke_width > width:
        fitted -= max(1, size // 40)
        assert fitted >= size * SMALLEST_CAPTION, "%r does not fit %d pixels" % (string, width // SS)
    return fitted


def wrap(string, size, width):
    """The string's lines, each broken at spaces where it is wider than `width` at `size`."""
    out = []
    for line in string.split("\n"):
        words = line.split(" ")
        current = words[0]
        for word in words[1:]:
            if font(size).getlength(current + " " + word) <= width:
                current += " " + word
            else:
                out.append(current)
                current = word
        out.append(current)
    return out


def text(img, xy, string, size, fill=WHITE, stroke=INK, stroke_width=None, anchor="mm", width=None):
    """Caption centred on xy (supersampled coordinates are handled by the caller's canvas); with
    a width, drawn smaller when it would be wider."""
    d = ImageDraw.Draw(img)
    sw = stroke_width if stroke_width is not None else max(1, size // 9)
    if width is not None:
        size = fitted_size(string, size, width, sw if stroke else 0)
    d.text(xy, string, font=font(size), fill=fill, stroke_width=sw if stroke else 0,
           stroke_fill=stroke, anchor=anchor)


def pill(w, h, colour, pressed=False, radius=None):
    """The game's button body: a rounded bar with a dark rim, a gradient and a highlight."""
    img, d = canvas(w, h)
    W, H = w * SS, h * SS
    r = (radius if radius is not None else h // 2 - 2) * SS
    top, bottom = BUTTON_COLOURS[colour]
    if pressed:
        top, bottom = lerp(top, (0, 0, 0), 0.18), lerp(bottom, (0, 0, 0), 0.18)
    off = 0 if pressed else 4 * SS
    d.rounded_rectangle([2 * SS, 6 * SS, W - 2 * SS, H - 1], r, fill=(0, 0, 0, 110))
    body_top = (4 * SS if pressed else 2 * SS)
    body_bottom = H - (2 * SS if pressed else off + 2 * SS)
    d.rounded_rectangle([2 * SS, body_top, W - 2 * SS, body_bottom], r, fill=WOOD_DARK)
    inner = [5 * SS, body_top + 3 * SS, W - 5 * SS, body_bottom - 3 * SS]
    iw, ih = inner[2] - inner[0], inner[3] - inner[1]
    paste_shape(img, vertical_gradient(iw, ih, top, bottom), rounded_mask(iw, ih, max(1, r - 3 * SS)),
                (inner[0], inner[1]))
    d.rounded_rectangle([inner[0] + 6 * SS, inner[1] + 3 * SS, inner[2] - 6 * SS, inner[1] + ih // 3],
                        max(1, r // 2), fill=(255, 255, 255, 70))
    return img, (W // 2, (body_top + body_bottom) // 2)


def caption_button(w, h, caption, colour="orange", pressed=False, size=None):
    img, centre = pill(w, h, colour, pressed)
    size = size or int(h * 0.42)
    text(img, centre, caption, size * SS, stroke_width=3 * SS, width=(w - h // 2 - 8) * SS)
    return finish(img)


def round_button(d_, colour, glyph, pressed=False):
    """A round button with a drawn glyph: glyph(draw, cx, cy, radius) on the supersampled canvas."""
    img, d = canvas(d_, d_)
    D = d_ * SS
    top, bottom = BUTTON_COLOURS[colour]
    if pressed:
        top, bottom = lerp(top, (0, 0, 0), 0.2), lerp(bottom, (0, 0, 0), 0.2)
    dy = 2 * SS if pressed else 0
    d.ellipse([2 * SS, 5 * SS, D - 2 * SS, D - 1], fill=(0, 0, 0, 110))
    d.ellipse([2 * SS, 2 * SS + dy, D - 2 * SS, D - 5 * SS + dy], fill=WOOD_DARK)
    inner = 6 * SS
    size = D - 2 * inner - 3 * SS
    grad = vertical_gradient(size, size, top, bottom)
    m = Image.new("L", (size, size), 0)
    ImageDraw.Draw(m).ellipse([0, 0, size - 1, size - 1], fill=255)
    paste_shape(img, grad, m, (inner, inner + dy - SS))
    d.ellipse([inner + size // 5, inner + dy + size // 12, D - inner - size // 5, inner + dy + size // 3],
              fill=(255, 255, 255, 60))
    cx, cy = D // 2, inner + dy - SS + size // 2
    glyph(d, cx, cy, size // 2)
    return finish(img)


def panel(w, h, title=None, title_size=34, parchment=True):
    """A wooden frame around a parchment (or dark) field, with an optional title ribbon."""
    img, d = canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([4 * SS, 8 * SS, W - 1, H - 1], 22 * SS, fill=(0, 0, 0, 100))
    d.rounded_rectangle([0, 0, W - 4 * SS, H - 8 * SS], 22 * SS, fill=WOOD_DARK)
    d.rounded_rectangle([5 * SS, 5 * SS, W - 9 * SS, H - 13 * SS], 18 * SS, fill=WOOD)
    d.rounded_rectangle([9 * SS, 9 * SS, W - 13 * SS, H - 17 * SS], 15 * SS, fill=WOOD_LIGHT)
    fw, fh = W - 34 * SS, H - 42 * SS
    if parchment:
        field = vertical_gradient(fw, fh, PARCHMENT, PARCHMENT_DARK)
    else:
        field = vertical_gradient(fw, fh, (60, 48, 40), (34, 26, 22))
    paste_shape(img, field, rounded_mask(fw, fh, 12 * SS), (15 * SS, 15 * SS))
    for cx, cy in ((16, 16), (w - 20, 16), (16, h - 24), (w - 20, h - 24)):
        d.ellipse(s([cx - 5, cy - 5, cx + 5, cy + 5]), fill=GOLD, outline=GOLD_DARK, width=2 * SS)
    if title:
        ribbon(img, W // 2, 6 * SS, min(W - 60 * SS, (len(title) * title_size + 80) * SS), 52 * SS, title,
               title_size)
    return img


def ribbon(img, cx, top, width, height, title, size):
    d = ImageDraw.Draw(img)
    x0, x1 = cx - width // 2, cx + width // 2
    d.polygon([(x0 - 18 * SS, top + 10 * SS), (x0 + 10 * SS, top + 10 * SS), (x0 + 10 * SS, top + height + 8 * SS),
               (x0 - 18 * SS, top + height + 8 * SS), (x0 - 6 * SS, top + height // 2 + 9 * SS)], fill=(150, 30, 24))
    d.polygon([(x1 + 18 * SS, top + 10 * SS), (x1 - 10 * SS, top + 10 * SS), (x1 - 10 * SS, top + height + 8 * SS),
               (x1 + 18 * SS, top + height + 8 * SS), (x1 + 6 * SS, top + height // 2 + 9 * SS)], fill=(150, 30, 24))
    d.rounded_rectangle([x0, top, x1, top + height], 8 * SS, fill=(200, 50, 36), outline=(120, 20, 16),
                        width=3 * SS)
    text(img, (cx, top + height // 2), title, size * SS, stroke=(90, 14, 10), stroke_width=3 * SS,
         width=width - 12 * SS)


def star(d, cx, cy, r, fill, outline=None, width=0, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(pts, fill=fill, outline=outline)
    if outline and width:
        d.line(pts + [pts[0]], fill=outline, width=width, joint="curve")


def soft_shadow(w, h, colour=(0, 0, 0), alpha=120, blur=4):
    w, h, blur = px(w), px(h), px(blur)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([blur, blur, w - blur - 1, h - blur - 1], fill=colour + (alpha,))
    return img.filter(ImageFilter.GaussianBlur(blur))


def glow(img, colour, radius):
    """Adds a soft coloured glow behind the picture's opaque parts."""
    alpha = img.getchannel("A").filter(ImageFilter.GaussianBlur(radius))
    halo = Image.new("RGBA", img.size, colour + (0,))
    halo.putalpha(alpha)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(halo)
    out.alpha_composite(img)
    return out
