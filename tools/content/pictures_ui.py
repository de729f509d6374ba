"""Buttons, panels, HUD pieces, popups and screens: every flat picture of the interface."""
import math

from PIL import Image, ImageDraw, ImageFilter

import draw as D
from draw import SS, s
from texts import T

# ---------------------------------------------------------------- glyphs (supersampled coords)


def g_cross(d, cx, cy, r):
    w = max(2, r // 4)
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        d.line([(cx + a[0] * r * 0.45, cy + a[1] * r * 0.45), (cx + b[0] * r * 0.45, cy + b[1] * r * 0.45)],
               fill=D.INK, width=w + 2 * SS)
        d.line([(cx + a[0] * r * 0.45, cy + a[1] * r * 0.45), (cx + b[0] * r * 0.45, cy + b[1] * r * 0.45)],
               fill=D.WHITE, width=w)


def g_back(d, cx, cy, r):
    pts = [(cx - r * 0.55, cy), (cx - r * 0.05, cy - r * 0.45), (cx - r * 0.05, cy - r * 0.18),
           (cx + r * 0.5, cy - r * 0.18), (cx + r * 0.5, cy + r * 0.18), (cx - r * 0.05, cy + r * 0.18),
           (cx - r * 0.05, cy + r * 0.45)]
    d.polygon(pts, fill=D.WHITE, outline=D.INK)
    d.line(pts + [pts[0]], fill=D.INK, width=2 * SS)


def g_crosshair(d, cx, cy, r):
    ring = r * 0.5
    for width, colour in ((5 * SS, D.INK), (3 * SS, D.WHITE)):
        d.ellipse([cx - ring, cy - ring, cx + ring, cy + ring], outline=colour, width=width)
        for ax, ay in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            d.line([(cx + ax * r * 0.25, cy + ay * r * 0.25), (cx + ax * r * 0.72, cy + ay * r * 0.72)],
                   fill=colour, width=width)
    d.ellipse([cx - 3 * SS, cy - 3 * SS, cx + 3 * SS, cy + 3 * SS], fill=D.WHITE, outline=D.INK)


def wing_mark(size):
    """A small white wing on a sky-blue disc: the mark of a flying enemy kind."""
    img, d = D.canvas(size, size)
    S = size * SS
    d.ellipse([SS, SS, S - SS, S - SS], fill=(70, 150, 230), outline=D.INK, width=2 * SS)
    c = S / 2
    feathers = [(c - 0.34 * S, c + 0.12 * S), (c - 0.05 * S, c - 0.30 * S), (c + 0.34 * S, c - 0.22 * S),
                (c + 0.16 * S, c - 0.02 * S), (c + 0.30 * S, c + 0.02 * S), (c + 0.06 * S, c + 0.16 * S),
                (c + 0.18 * S, c + 0.22 * S), (c - 0.08 * S, c + 0.26 * S)]
    d.polygon(feathers, fill=D.WHITE, outline=D.INK)
    return D.finish(img)


def g_pause(d, cx, cy, r):
    for dx in (-0.22, 0.22):
        d.rounded_rectangle([cx + (dx - 0.1) * r, cy - 0.42 * r, cx + (dx + 0.1) * r, cy + 0.42 * r], 3 * SS,
                            fill=D.WHITE, outline=D.INK, width=2 * SS)


def g_speaker(d, cx, cy, r):
    d.polygon([(cx - 0.5 * r, cy - 0.18 * r), (cx - 0.25 * r, cy - 0.18 * r), (cx + 0.05 * r, cy - 0.45 * r),
               (cx + 0.05 * r, cy + 0.45 * r), (cx - 0.25 * r, cy + 0.18 * r), (cx - 0.5 * r, cy + 0.18 * r)],
              fill=D.WHITE, outline=D.INK)
    for k in (0.25, 0.45):
        d.arc([cx - k * r + 0.1 * r, cy - k * r, cx + k * r + 0.1 * r, cy + k * r], -50, 50, fill=D.WHITE,
              width=3 * SS)


def g_note(d, cx, cy, r):
    d.ellipse([cx - 0.45 * r, cy + 0.12 * r, cx - 0.1 * r, cy + 0.42 * r], fill=D.WHITE, outline=D.INK)
    d.ellipse([cx + 0.1 * r, cy + 0.02 * r, cx + 0.45 * r, cy + 0.32 * r], fill=D.WHITE, outline=D.INK)
    d.line([(cx - 0.12 * r, cy + 0.27 * r), (cx - 0.12 * r, cy - 0.42 * r)], fill=D.WHITE, width=3 * SS)
    d.line([(cx + 0.43 * r, cy + 0.17 * r), (cx + 0.43 * r, cy - 0.52 * r)], fill=D.WHITE, width=3 * SS)
    d.polygon([(cx - 0.14 * r, cy - 0.42 * r), (cx + 0.45 * r, cy - 0.55 * r), (cx + 0.45 * r, cy - 0.35 * r),
               (cx - 0.14 * r, cy - 0.22 * r)], fill=D.WHITE)


def g_word(word, size):
    """A word as a button's glyph: a language's own name, the same in every language."""
    def g(d, cx, cy, r):
        D.text(d._image, (cx, cy), word, size * SS, fill=D.WHITE, stroke=D.INK, stroke_width=3 * SS,
               width=int(1.5 * r))
    return g


def with_slash(glyph):
    def g(d, cx, cy, r):
        glyph(d, cx, cy, r)
        d.line([(cx - 0.55 * r, cy - 0.55 * r), (cx + 0.55 * r, cy + 0.55 * r)], fill=D.INK, width=7 * SS)
        d.line([(cx - 0.55 * r, cy - 0.55 * r), (cx + 0.55 * r, cy + 0.55 * r)], fill=(230, 40, 30), width=4 * SS)
    return g


def g_door(d, cx, cy, r):
    d.rounded_rectangle([cx - 0.32 * r, cy - 0.48 * r, cx + 0.32 * r, cy + 0.48 * r], 4 * SS, fill=D.WOOD_LIGHT,
                        outline=D.INK, width=2 * SS)
    d.ellipse([cx + 0.12 * r, cy - 0.04 * r, cx + 0.22 * r, cy + 0.06 * r], fill=D.GOLD)
    d.polygon([(cx + 0.35 * r, cy), (cx + 0.62 * r, cy - 0.22 * r), (cx + 0.62 * r, cy + 0.22 * r)], fill=D.WHITE,
              outline=D.INK)


def g_speed(n):
    def g(d, cx, cy, r):
        w = 0.42 * r
        start = cx - (n * w) / 2 - 0.05 * r
        for i in range(n):
            x = start + i * w
            d.polygon([(x, cy - 0.38 * r), (x + w + 0.1 * r, cy), (x, cy + 0.38 * r)], fill=D.WHITE, outline=D.INK)
    return g


def g_heart(d, cx, cy, r, fill=(226, 50, 50)):
    d.ellipse([cx - r, cy - 0.75 * r, cx, cy + 0.2 * r], fill=fill)
    d.ellipse([cx, cy - 0.75 * r, cx + r, cy + 0.2 * r], fill=fill)
    d.polygon([(cx - 0.97 * r, cy - 0.15 * r), (cx + 0.97 * r, cy - 0.15 * r), (cx, cy + 0.9 * r)], fill=fill)
    d.ellipse([cx - 0.65 * r, cy - 0.55 * r, cx - 0.3 * r, cy - 0.25 * r], fill=(255, 170, 170))


def g_coin(d, cx, cy, r):
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=D.GOLD_DARK)
    d.ellipse([cx - 0.85 * r, cy - 0.9 * r, cx + 0.85 * r, cy + 0.8 * r], fill=D.GOLD)
    d.ellipse([cx - 0.55 * r, cy - 0.6 * r, cx + 0.55 * r, cy + 0.5 * r], outline=D.GOLD_DARK, width=2 * SS)
    D.text(d._image, (cx, cy - 0.05 * r), "$", int(r * 1.0), fill=(255, 236, 150), stroke=D.GOLD_DARK,
           stroke_width=SS)


def g_helmet(d, cx, cy, r):
    d.chord([cx - 0.85 * r, cy - 0.8 * r, cx + 0.85 * r, cy + 0.9 * r], 180, 360, fill=(110, 130, 90),
            outline=D.INK, width=2 * SS)
    d.rectangle([cx - r, cy + 0.02 * r, cx + r, cy + 0.25 * r], fill=(90, 108, 72), outline=D.INK, width=2 * SS)
    d.line([(cx, cy - 0.78 * r), (cx, cy)], fill=(140, 160, 110), width=3 * SS)


def g_lock(d, cx, cy, r):
    d.arc([cx - 0.35 * r, cy - 0.75 * r, cx + 0.35 * r, cy - 0.05 * r], 180, 360, fill=D.STONE_DARK, width=5 * SS)
    d.rounded_rectangle([cx - 0.5 * r, cy - 0.35 * r, cx + 0.5 * r, cy + 0.5 * r], 4 * SS, fill=D.GOLD,
                        outline=D.GOLD_DARK, width=2 * SS)
    d.ellipse([cx - 0.1 * r, cy - 0.08 * r, cx + 0.1 * r, cy + 0.12 * r], fill=D.INK)


def g_up(d, cx, cy, r):
    pts = [(cx, cy - 0.6 * r), (cx + 0.5 * r, cy - 0.05 * r), (cx + 0.2 * r, cy - 0.05 * r),
           (cx + 0.2 * r, cy + 0.55 * r), (cx - 0.2 * r, cy + 0.55 * r), (cx - 0.2 * r, cy - 0.05 * r),
           (cx - 0.5 * r, cy - 0.05 * r)]
    d.polygon(pts, fill=(120, 240, 90), outline=D.INK)
    d.line(pts + [pts[0]], fill=D.INK, width=2 * SS)


def g_sword(d, cx, cy, r):
    for sign in (-1, 1):
        a = math.radians(45 * sign)
        dx, dy = math.sin(a), -math.cos(a)
        tip = (cx + dx * 0.7 * r, cy + dy * 0.7 * r)
        hilt = (cx - dx * 0.35 * r, cy - dy * 0.35 * r)
        d.line([hilt, tip], fill=D.INK, width=9 * SS)
        d.line([hilt, tip], fill=(230, 235, 240), width=5 * SS)
        px, py = -dy, dx
        d.line([(hilt[0] + px * 0.2 * r, hilt[1] + py * 0.2 * r), (hilt[0] - px * 0.2 * r, hilt[1] - py * 0.2 * r)],
               fill=D.GOLD_DARK, width=5 * SS)
        d.line([hilt, (cx - dx * 0.6 * r, cy - dy * 0.6 * r)], fill=D.WOOD_DARK, width=6 * SS)


def g_shop(d, cx, cy, r):
    d.polygon([(cx - 0.7 * r, cy - 0.1 * r), (cx - 0.5 * r, cy - 0.6 * r), (cx + 0.5 * r, cy - 0.6 * r),
               (cx + 0.7 * r, cy - 0.1 * r)], fill=(220, 60, 50), outline=D.INK)
    for i in range(4):
        x = cx - 0.5 * r + i * 0.33 * r
        d.line([(x, cy - 0.58 * r), (x - 0.06 * r, cy - 0.12 * r)], fill=D.WHITE, width=4 * SS)
    d.rectangle([cx - 0.6 * r, cy - 0.1 * r, cx + 0.6 * r, cy + 0.6 * r], fill=D.WOOD_LIGHT, outline=D.INK,
                width=2 * SS)
    g_coin(d, cx, cy + 0.25 * r, 0.28 * r)


def g_book(d, cx, cy, r):
    d.polygon([(cx - 0.7 * r, cy - 0.45 * r), (cx, cy - 0.3 * r), (cx + 0.7 * r, cy - 0.45 * r),
               (cx + 0.7 * r, cy + 0.5 * r), (cx, cy + 0.62 * r), (cx - 0.7 * r, cy + 0.5 * r)], fill=(90, 60, 160),
              outline=D.INK)
    d.polygon([(cx - 0.6 * r, cy - 0.38 * r), (cx - 0.04 * r, cy - 0.25 * r), (cx - 0.04 * r, cy + 0.5 * r),
               (cx - 0.6 * r, cy + 0.4 * r)], fill=D.PARCHMENT)
    d.polygon([(cx + 0.6 * r, cy - 0.38 * r), (cx + 0.04 * r, cy - 0.25 * r), (cx + 0.04 * r, cy + 0.5 * r),
               (cx + 0.6 * r, cy + 0.4 * r)], fill=D.PARCHMENT)
    D.star(d, cx + 0.32 * r, cy + 0.05 * r, 0.2 * r, D.GOLD)


def round_pair(name, size, colour, glyph, caption=None):
    """Normal and pressed pictures of a round button, optionally with a caption band."""
    out = {}
    for suffix, pressed in (("1", False), ("2", True)):
        img = D.round_button(size, colour, glyph, pressed)
        if caption:
            img = add_caption_band(img, caption)
        out[name % suffix] = img
    return out


def add_caption_band(img, caption):
    w, h = img.width // D.SCALE, img.height // D.SCALE
    big = img.resize((w * SS, h * SS), Image.LANCZOS)
    d = ImageDraw.Draw(big)
    bw, bh = int(w * 0.86) * SS, 30 * SS
    x0, y0 = (w * SS - bw) // 2, h * SS - bh - 4 * SS
    d.rounded_rectangle([x0, y0, x0 + bw, y0 + bh], 10 * SS, fill=D.WOOD_DARK, outline=D.GOLD, width=2 * SS)
    D.text(big, (w * SS // 2, y0 + bh // 2), caption, 22 * SS, fill=(255, 236, 170), stroke_width=2 * SS,
           width=bw - 12 * SS)
    return D.finish(big)


def captioned_pair(stem, w, h, caption, colour="orange", selected_suffix=("_1", "_2"), size=None):
    return {stem + selected_suffix[0] + ".png": D.caption_button(w, h, caption, colour, False, size),
            stem + selected_suffix[1] + ".png": D.caption_button(w, h, caption, colour, True, size)}


# ---------------------------------------------------------------- main menu, door, prompt


def main_menu(sky):
    out = {}
    out["fengmian.png"] = sky.cover(960, 640)
    strip_top, strip_bottom = strip(960, 56, True), strip(960, 56, False)
    out["fmuishang.png"], out["fmuixia.png"] = strip_top, strip_bottom
    out["fmlogo.png"] = logo()
    out.update(round_pair("fmuiexit_%s.png", 84, "red", g_door))
    out.update(captioned_pair("opengame", 280, 96, T("picture.menu.start"), "orange", size=40))
    out.update(round_pair("MainSoundButton%s.png", 76, "blue", g_speaker))
    out.update(round_pair("MainSoundButtonShut%s.png", 76, "grey", with_slash(g_speaker)))
    out.update(round_pair("MainMusicButton%s.png", 76, "blue", g_note))
    out.update(round_pair("MainMusicButtonShut%s.png", 76, "grey", with_slash(g_note)))
    out.update(round_pair("MainLangButtonZh%s.png", 76, "blue", g_word("中文", 24)))
    out.update(round_pair("MainLangButtonEn%s.png", 76, "blue", g_word("EN", 26)))
    out["door1.png"] = door_half(960, 432, upper=True)
    out["door2.png"] = door_half(960, 304, upper=False)
    out["popuplayer/bg.png"] = message_box(680, 350)
    out["popuplayer/pop_button1.png"] = D.finish(D.pill(190, 70, "orange", False)[0])
    out["popuplayer/pop_button2.png"] = D.finish(D.pill(190, 70, "orange", True)[0])
    return out


def message_box(w, h):
    """The message box: a dark band where the title stands (at 0.85 of the height), since the
    title's pale orange ink cannot be read on parchment."""
    img = D.panel(w, h)
    d = ImageDraw.Draw(img)
    W, H = w * SS, h * SS
    cy = int(H * 0.15)
    bw, bh = 240 * SS, 46 * SS
    d.rounded_rectangle([W // 2 - bw // 2, cy - bh // 2, W // 2 + bw // 2, cy + bh // 2], 14 * SS,
                        fill=D.WOOD_DARK, outline=D.GOLD_DARK, width=3 * SS)
    return D.finish(img)


def strip(w, h, top):
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    grad = D.vertical_gradient(W, H, D.WOOD, D.WOOD_DARK) if top else D.vertical_gradient(W, H, D.WOOD_DARK, D.WOOD)
    img.alpha_composite(grad)
    edge = H - 6 * SS if top else 0
    d.rectangle([0, edge, W, edge + 6 * SS], fill=D.GOLD_DARK)
    for x in range(0, W, 48 * SS):
        d.ellipse([x + 20 * SS, H // 2 - 5 * SS, x + 30 * SS, H // 2 + 5 * SS], fill=D.GOLD)
    return D.finish(img)


def logo():
    img, d = D.canvas(540, 210)
    W, H = 540 * SS, 210 * SS
    d.polygon([(40 * SS, 150 * SS), (W // 2, 185 * SS), (W - 40 * SS, 150 * SS), (W - 60 * SS, 205 * SS),
               (W // 2, 208 * SS), (60 * SS, 205 * SS)], fill=(150, 30, 24))
    D.text(img, (W // 2, 92 * SS), T("picture.logo.title"), 92 * SS, fill=(255, 220, 90), stroke=(90, 30, 10),
           stroke_width=7 * SS, width=W - 40 * SS)
    D.text(img, (W // 2, 178 * SS), T("picture.logo.subtitle"), 30 * SS, fill=D.WHITE, stroke=(90, 14, 10),
           stroke_width=3 * SS, width=W - 160 * SS)
    return D.glow(D.finish(img), (255, 220, 120), D.px(6))


def door_half(w, h, upper):
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    img.alpha_composite(D.vertical_gradient(W, H, (120, 78, 40), (90, 56, 28)))
    for x in range(0, W, 60 * SS):
        d.line([(x, 0), (x, H)], fill=(70, 42, 20), width=3 * SS)
    for y in (H // 4, 3 * H // 4):
        d.rectangle([0, y - 10 * SS, W, y + 10 * SS], fill=D.STONE_DARK)
        for x in range(30 * SS, W, 90 * SS):
            d.ellipse([x - 6 * SS, y - 6 * SS, x + 6 * SS, y + 6 * SS], fill=D.STONE_LIGHT)
    rim = 0 if upper else H - 26 * SS
    d.rectangle([0, rim, W, rim + 26 * SS], fill=D.GOLD_DARK)
    d.rectangle([0, rim + 6 * SS, W, rim + 20 * SS], fill=D.GOLD)
    # Each emblem in the middle of what its half shows of the closed door (the halves overlap,
    # the lower one in front), clear of the screen's edges.
    cx = W // 2
    cy = 178 * SS if upper else 148 * SS
    d.ellipse([cx - 56 * SS, cy - 56 * SS, cx + 56 * SS, cy + 56 * SS], fill=D.GOLD_DARK)
    d.ellipse([cx - 46 * SS, cy - 46 * SS, cx + 46 * SS, cy + 46 * SS], fill=D.GOLD)
    D.star(d, cx, cy, 30 * SS, (200, 50, 36))
    return D.finish(img)


# ---------------------------------------------------------------- battle HUD


def hud():
    out = {}
    for suffix, pressed in (("1", False), ("2", True)):
        img = D.round_button(120, "red", g_sword, pressed)
        out["openzhandou_%s.png" % suffix] = add_caption_band(img, T("picture.hud.start_wave"))
    out["jiasu_1.png"] = D.round_button(70, "green", g_speed(1), False)
    out["jiasu_2.png"] = D.round_button(70, "green", g_speed(1), True)
    out["jiasu_3.png"] = D.round_button(70, "orange", g_speed(2), False)
    out["jiasu_4.png"] = D.round_button(70, "orange", g_speed(2), True)
    out["pausebtn.png"] = D.round_button(70, "blue", g_pause, False)
    out["pausebtn_2.png"] = D.round_button(70, "blue", g_pause, True)
    out["liveboard.png"] = board(300, 110)
    out["shengming.png"] = icon(40, g_heart)
    out["shibing.png"] = icon(40, g_helmet)
    out["qian.png"] = icon(40, g_coin)
    out["uiToolBar.png"] = board(340, 100)
    out["shangdiank.png"] = board(340, 100)
    out["nomoney.png"] = warning(380, 96, T("picture.hud.no_money"))
    return out


def board(w, h):
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 4 * SS, W - 1, H - 1], 18 * SS, fill=(0, 0, 0, 90))
    d.rounded_rectangle([0, 0, W - 1, H - 5 * SS], 18 * SS, fill=D.WOOD_DARK)
    d.rounded_rectangle([5 * SS, 5 * SS, W - 6 * SS, H - 10 * SS], 14 * SS, fill=(58, 38, 24))
    d.rounded_rectangle([5 * SS, 5 * SS, W - 6 * SS, H - 10 * SS], 14 * SS, outline=D.GOLD_DARK, width=2 * SS)
    return D.finish(img)


def icon(size, glyph):
    img, d = D.canvas(size, size)
    glyph(d, size * SS // 2, size * SS // 2, int(size * SS * 0.44))
    return D.finish(img)


def warning(w, h, caption):
    img, centre = D.pill(w, h, "red", False, radius=20)
    D.text(img, centre, caption, 40 * SS, fill=(255, 240, 120), stroke_width=4 * SS, width=(w - 40) * SS)
    return D.finish(img)


# ---------------------------------------------------------------- build and upgrade popups


def builder():
    out = {}
    out["BuilderFrame.png"] = ring(424, D.GOLD)
    out["BuilderFrame02.png"] = ring(424, (120, 220, 100))
    img, d = D.canvas(128, 128)
    d.rounded_rectangle(s([6, 6, 121, 121]), 12 * SS, fill=(255, 240, 160, 70), outline=(255, 236, 120, 230),
                        width=4 * SS)
    out["BuilderArea.png"] = D.finish(img)
    out["shengji.png"] = D.round_button(96, "green", g_up)
    out["maichu.png"] = D.round_button(96, "orange", lambda d_, cx, cy, r: g_coin(d_, cx, cy, int(r * 0.62)))
    out["mubiao.png"] = D.round_button(80, "blue", g_crosshair)
    out["ringprice.png"] = price_plate(84, 30)
    out["edgearrow.png"] = edge_arrow(36)
    out["ringlabel.png"] = price_plate(116, 28, coin=False)
    out["feixing.png"] = wing_mark(22)
    return out


def price_plate(w, h, coin=True):
    """The plate a ring's price (or its targeting choice) stands on: near black, with the coin at
    its left end for a price, so that its light (or red) text reads over any map."""
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 0, W - 1, H - 1], H // 2, fill=(22, 16, 10, 240), outline=D.GOLD_DARK,
                        width=2 * SS)
    if coin:
        g_coin(d, H // 2 + SS, H // 2, int(H * 0.34))
    return D.finish(img)


def edge_arrow(size):
    """The arrow at the screen's edge towards an enemy out of view, pointing right: white with a
    dark edge, so that the game tints it (pale gold, or red near the road's end)."""
    img, d = D.canvas(size, size)
    S = size * SS
    points = [(0.18 * S, 0.14 * S), (0.9 * S, 0.5 * S), (0.18 * S, 0.86 * S), (0.34 * S, 0.5 * S)]
    d.polygon(points, fill=D.WHITE)
    d.line(points + [points[0]], fill=D.INK, width=3 * SS, joint="curve")
    return D.finish(img)


def ring(size, colour):
    img, d = D.canvas(size, size)
    S = size * SS
    c = S // 2
    r = 148 * SS
    d.ellipse([c - r - 8 * SS, c - r - 8 * SS, c + r + 8 * SS, c + r + 8 * SS], outline=(0, 0, 0, 90), width=10 * SS)
    d.ellipse([c - r, c - r, c + r, c + r], outline=D.WOOD_DARK, width=12 * SS)
    d.ellipse([c - r + 3 * SS, c - r + 3 * SS, c + r - 3 * SS, c + r - 3 * SS], outline=colour, width=5 * SS)
    for a in range(0, 360, 30):
        x = c + (r) * math.cos(math.radians(a + 15))
        y = c + (r) * math.sin(math.radians(a + 15))
        d.ellipse([x - 5 * SS, y - 5 * SS, x + 5 * SS, y + 5 * SS], fill=colour, outline=D.WOOD_DARK)
    return D.finish(img)


def tower_buttons(tower_icons):
    out = {}
    colours = {1: "orange", 2: "blue", 3: "red", 4: "purple"}
    for kind in (1, 2, 3, 4):
        img = D.round_button(104, colours[kind], lambda d_, cx, cy, r: None)
        ic = tower_icons[kind].resize(D.px((72, 72)), Image.LANCZOS)
        img.alpha_composite(ic, D.px((16, 10)))
        out["t%d.png" % kind] = img
    return out


# ---------------------------------------------------------------- pause, win, lose


def battle_popups():
    out = {}
    p = D.panel(380, 380, T("picture.pause.title"))
    out["youxixuanxiang.png"] = D.finish(p)
    out.update(captioned_pair("jxyx", 230, 68, T("picture.pause.resume"), "green"))
    out.update(captioned_pair("lkbg", 230, 68, T("picture.pause.leave"), "orange"))
    out.update(captioned_pair("cxks", 230, 68, T("picture.pause.restart"), "blue"))
    out["warlight.png"] = light_rays(520)
    out["winxingxing.png"] = star_picture(64, D.GOLD)
    win, lose = result_board(T("picture.win.title"), True), result_board(T("picture.lose.title"), False)
    out["winjiemian.png"] = win.crop(D.px((0, 0, RESULT_W, RESULT_H)))
    out["winjiemian_2.png"] = lose.crop(D.px((0, 0, RESULT_W, RESULT_H)))
    out.update(result_buttons("jixugame", win, UPPER_PLANK, T("picture.win.continue"), "green"))
    out.update(result_buttons("shibailikaibenguan", lose, UPPER_PLANK, T("picture.lose.leave"), "orange"))
    out.update(result_buttons("chongxingame", win, LOWER_PLANK, T("picture.win.replay"), "blue"))
    return out


# The win and lose popups place their two buttons at 0.07 and 0.31 of the panel's height below
# its bottom edge, behind the panel. One board is drawn for panel and buttons together: the
# panel is its top, each button's picture the strip of the board it stands on, with the
# button on it, so the buttons sit on the board. Rows of the board, top = 0.
RESULT_W, RESULT_H = 370, 400
UPPER_PLANK = (376, 480)  # centred 28 (0.07 x 400) below the panel, reaching up under it
LOWER_PLANK = (478, 570)  # centred 124 (0.31 x 400) below the panel, down to the screen's edge


def result_board(title, won):
    img = D.panel(RESULT_W, LOWER_PLANK[1], title, 36, parchment=True)
    d = ImageDraw.Draw(img)
    # Slots for the stars the win popup places at (135, 90), (185, 93) and (234, 90), y up from
    # the panel's bottom edge; the message line stands well above them.
    for x, y in ((135, 90), (185, 93), (234, 90)):
        D.star(d, x * SS, (RESULT_H - y) * SS, 30 * SS, (120, 96, 60) if won else (110, 100, 96), inner=0.45)
    message = T("picture.win.message") if won else T("picture.lose.message")
    D.text(img, (185 * SS, 170 * SS), message, 28 * SS, fill=D.INK, stroke=None, width=(RESULT_W - 60) * SS)
    # A seam between the panel and its button tray.
    y = RESULT_H * SS
    d.line([(24 * SS, y), ((RESULT_W - 28) * SS, y)], fill=D.WOOD, width=3 * SS)
    return D.finish(img)


def result_buttons(stem, board, plank, caption, colour):
    out = {}
    top, bottom = plank
    for suffix, pressed in (("_1", False), ("_2", True)):
        img = board.crop(D.px((0, top, RESULT_W, bottom)))
        button = D.caption_button(230, 54, caption, colour, pressed)
        img.alpha_composite(button, D.px(((RESULT_W - 230) // 2, (bottom - top - 54) // 2)))
        out[stem + suffix + ".png"] = img
    return out


def light_rays(size):
    img, d = D.canvas(size, size)
    c = size * SS // 2
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 14)
        R = c
        d.polygon([(c, c), (c + R * math.cos(a0), c + R * math.sin(a0)), (c + R * math.cos(a1), c + R * math.sin(a1))],
                  fill=(255, 236, 140, 120))
    out = D.finish(img).filter(ImageFilter.GaussianBlur(D.px(2)))
    side = D.px(size)
    mask = Image.new("L", (side, side), 0)
    ImageDraw.Draw(mask).ellipse([0, 0, side - 1, side - 1], fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(D.px(size // 8)))
    alpha = Image.composite(out.getchannel("A"), Image.new("L", (side, side), 0), mask)
    out.putalpha(alpha)
    return out


def star_picture(size, colour, outline=D.GOLD_DARK):
    img, d = D.canvas(size, size)
    c = size * SS // 2
    D.star(d, c, c + SS, c - 3 * SS, outline)
    D.star(d, c, c, c - 7 * SS, colour)
    D.star(d, c - 3 * SS, c - 4 * SS, (c - 7 * SS) // 3, (255, 250, 210))
    return D.finish(img)


# ---------------------------------------------------------------- world map pieces and level popup


def world_pieces():
    out = {}
    img, d = D.canvas(80, 80)
    d.ellipse(s([4, 8, 76, 78]), fill=(0, 0, 0, 80))
    d.ellipse(s([4, 4, 76, 74]), fill=(200, 50, 36), outline=D.WOOD_DARK, width=4 * SS)
    d.ellipse(s([12, 12, 68, 66]), fill=(240, 90, 60))
    D.star(d, 40 * SS, 38 * SS, 22 * SS, D.GOLD)
    out["liangxing.png"] = D.glow(D.finish(img), (255, 230, 120), D.px(4))
    img, d = D.canvas(80, 80)
    d.ellipse(s([4, 8, 76, 78]), fill=(0, 0, 0, 80))
    d.ellipse(s([4, 4, 76, 74]), fill=(110, 110, 110), outline=(60, 60, 60), width=4 * SS)
    g_lock(d, 40 * SS, 42 * SS, 24 * SS)
    out["anxing.png"] = D.finish(img)
    # The star plate is centred on the button and its stars stand at 0.32 of its width plus 15
    # a star, 0.28 of its height up: the badge is drawn around that row, on the button's lower
    # rim, so the stars sit in the middle of it.
    img, d = D.canvas(100, 100)
    d.rounded_rectangle(s([15, 56, 79, 89]), 14 * SS, fill=(40, 26, 16, 235), outline=D.GOLD, width=2 * SS)
    out["xqiang.png"] = D.finish(img)
    out["xingxing.png"] = star_picture(28, D.GOLD)
    # The level's number stands on this over the marker, in the white digits of the counts.
    img, d = D.canvas(46, 30)
    d.rounded_rectangle(s([1, 1, 45, 29]), 12 * SS, fill=(40, 26, 16, 235), outline=D.GOLD, width=2 * SS)
    out["levelnumber.png"] = D.finish(img)
    img, d = D.canvas(110, 64)
    pts = [(6, 20), (62, 20), (62, 4), (104, 32), (62, 60), (62, 44), (6, 44)]
    d.polygon(s(pts), fill=(255, 210, 60), outline=D.WOOD_DARK)
    d.line(s(pts + [pts[0]]), fill=D.WOOD_DARK, width=3 * SS)
    out["xinshoujiantou.png"] = D.glow(D.finish(img), (255, 255, 200), D.px(3))
    out.update(round_pair("hqlogo_%s.png", 130, "orange", g_shop, T("picture.worldmap.store")))
    out.update(round_pair("jilogo_%s.png", 130, "purple", g_book, T("picture.worldmap.skills")))
    out.update(round_pair("uiexit_%s.png", 86, "red", g_back))
    # Level information popup.
    out["levelinfobg.png"] = D.finish(D.panel(720, 470))
    out.update(round_pair("shutbtn1_%s.png", 64, "red", g_cross))
    out.update(captioned_pair("startgame1", 210, 80, T("picture.levelinfo.start"), "green"))
    img, d = D.canvas(130, 50)
    d.rounded_rectangle(s([0, 0, 129, 49]), 14 * SS, fill=(60, 40, 24, 200), outline=D.GOLD_DARK, width=2 * SS)
    for k in range(3):
        D.star(d, (25 + 38 * k) * SS, 25 * SS, 15 * SS, (120, 96, 60))
    out["starbg.png"] = D.finish(img)
    out["star.png"] = star_picture(40, D.GOLD)
    out.update(captioned_pair("easebtn1", 160, 60, T("picture.levelinfo.easy"), "green"))
    out.update(captioned_pair("normalbtn1", 160, 60, T("picture.levelinfo.normal"), "blue"))
    out.update(captioned_pair("hardbtn1", 160, 60, T("picture.levelinfo.hard"), "red"))
    for stem, key in (("easebtn1", "easy"), ("normalbtn1", "normal"), ("hardbtn1", "hard")):
        out[stem + "_3.png"] = locked_difficulty(160, 60, T("picture.levelinfo." + key))
    for difficulty in (2, 3):
        out["lockhint%d.png" % difficulty] = notice(460, 76, T("picture.levelinfo.locked%d" % difficulty))
    return out


def locked_difficulty(w, h, name):
    """A difficulty not open yet: its name greyed beside a padlock, on a grey button."""
    img, centre = D.pill(w, h, "grey")
    lock_x = 30 * SS
    g_lock(ImageDraw.Draw(img), lock_x, centre[1], 20 * SS)
    left = lock_x + 18 * SS
    right = (w - 12) * SS
    D.text(img, ((left + right) // 2, centre[1]), name, int(h * 0.42) * SS, fill=(205, 205, 200),
           stroke=(80, 80, 80), stroke_width=2 * SS, width=right - left)
    return D.finish(img)


def notice(w, h, caption):
    """A dark plate with a short line of gold words: what a refused touch needs."""
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([2 * SS, 6 * SS, W - 2 * SS, H - 1], 18 * SS, fill=(0, 0, 0, 110))
    d.rounded_rectangle([2 * SS, 2 * SS, W - 2 * SS, H - 5 * SS], 18 * SS, fill=(40, 26, 16, 240),
                        outline=D.GOLD, width=3 * SS)
    D.text(img, (W // 2, (H - 3 * SS) // 2), caption, 30 * SS, fill=(255, 230, 120), stroke_width=3 * SS,
           width=W - 36 * SS)
    return D.finish(img)


def level_title(number, name):
    img, d = D.canvas(240, 200)
    W, H = 240 * SS, 200 * SS
    d.rounded_rectangle([8 * SS, 8 * SS, W - 8 * SS, H - 8 * SS], 20 * SS, fill=D.WOOD_DARK)
    d.rounded_rectangle([16 * SS, 16 * SS, W - 16 * SS, H - 16 * SS], 14 * SS, fill=(72, 110, 60))
    D.text(img, (W // 2, 80 * SS), T("picture.levelinfo.number") % number, 48 * SS, fill=(255, 224, 100),
           stroke_width=4 * SS, width=W - 44 * SS)
    D.text(img, (W // 2, 145 * SS), name, 30 * SS, fill=D.WHITE, stroke_width=3 * SS, width=W - 44 * SS)
    return D.finish(img)


# ---------------------------------------------------------------- skill screen and tool store


def skill_screen(sky):
    out = {}
    out["jsbeijing.png"] = sky.screen_backdrop(960, 640, (70, 50, 110), (30, 20, 50))
    out.update(captioned_pair("goumai", 180, 72, T("picture.shop.buy"), "green"))
    img, d = D.canvas(220, 60)
    d.rounded_rectangle(s([0, 0, 219, 59]), 24 * SS, fill=(40, 26, 16, 230), outline=D.GOLD, width=3 * SS)
    gold_bar(d, 40 * SS, 30 * SS, 22 * SS)
    out["qianlan.png"] = D.finish(img)
    out["jieshaok.png"] = D.finish(D.panel(270, 380))
    out["jisukuang.png"] = D.finish(D.panel(580, 400, parchment=False))
    for kind, stem in enumerate(("bksss", "bksx", "bkzdm", "bkbs"), start=1):
        caption = T("picture.skill.tab%d" % kind)
        out[stem + "_1.png"] = tab(130, 56, caption, True)
        out[stem + "_2.png"] = tab(130, 56, caption, False)
    out["tykuang.png"] = item_frame(260, 150, False)
    out["tykuang_2.png"] = item_frame(260, 150, True)
    img, d = D.canvas(140, 64)
    d.rounded_rectangle(s([4, 4, 136, 60]), 10 * SS, outline=(200, 40, 30, 230), width=5 * SS)
    D.text(img, (70 * SS, 33 * SS), T("picture.shop.bought"), 32 * SS, fill=(210, 40, 30, 240), stroke=None,
           width=120 * SS)
    out["yigoumai.png"] = D.finish(img).rotate(-12, resample=Image.BICUBIC, expand=False)
    return out


def tab(w, h, caption, active):
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    fill = D.WOOD_LIGHT if active else D.WOOD
    d.rounded_rectangle([0, 0, W - 1, H + 20 * SS], 16 * SS, fill=D.WOOD_DARK)
    d.rounded_rectangle([4 * SS, 4 * SS, W - 5 * SS, H + 20 * SS], 13 * SS, fill=fill)
    D.text(img, (W // 2, H // 2 + 2 * SS), caption, 26 * SS, fill=(255, 240, 190) if active else (210, 190, 160),
           stroke_width=2 * SS, width=W - 16 * SS)
    return D.finish(img)


def item_frame(w, h, selected):
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 4 * SS, W - 1, H - 1], 16 * SS, fill=(0, 0, 0, 90))
    d.rounded_rectangle([0, 0, W - 1, H - 5 * SS], 16 * SS, fill=D.GOLD if selected else D.WOOD_DARK)
    d.rounded_rectangle([5 * SS, 5 * SS, W - 6 * SS, H - 10 * SS], 12 * SS,
                        fill=(255, 244, 200) if selected else D.PARCHMENT)
    d.ellipse([28 * SS, 28 * SS, 128 * SS, 118 * SS], fill=D.PARCHMENT_DARK)
    return D.finish(img)


def gold_bar(d, cx, cy, r):
    pts = [(cx - r, cy + 0.45 * r), (cx - 0.6 * r, cy - 0.45 * r), (cx + 0.6 * r, cy - 0.45 * r),
           (cx + r, cy + 0.45 * r)]
    d.polygon(pts, fill=D.GOLD, outline=D.GOLD_DARK)
    d.line(pts + [pts[0]], fill=D.GOLD_DARK, width=2 * SS)
    d.polygon([(cx - 0.45 * r, cy - 0.3 * r), (cx + 0.45 * r, cy - 0.3 * r), (cx + 0.3 * r, cy),
               (cx - 0.3 * r, cy)], fill=(255, 240, 150))


def store_screen(sky, tool_icons):
    out = {}
    out["shangdianbeijing.png"] = sky.screen_backdrop(960, 640, (110, 70, 40), (50, 30, 18))
    names = {2: "feiji", 1: "dagun", 3: "xiouli", 4: "wuzi"}
    colours = {1: "red", 2: "blue", 3: "green", 4: "orange"}
    for tool, stem in names.items():
        for suffix, pressed in (("1", False), ("2", True)):
            img = D.round_button(150, colours[tool], lambda d_, cx, cy, r: None, pressed)
            ic = tool_icons[tool].resize(D.px((100, 100)), Image.LANCZOS)
            img.alpha_composite(ic, D.px((25, 20 + (2 if pressed else 0))))
            out["%s_%s.png" % (stem, suffix)] = img
    # Around the chosen tool's round button (150 points across), drawn behind it.
    img, d = D.canvas(184, 184)
    d.ellipse(s([6, 6, 178, 178]), outline=(255, 230, 90), width=8 * SS)
    out["xuanzhong.png"] = D.glow(D.finish(img), (255, 255, 200), D.px(6))
    img, d = D.canvas(48, 32)
    gold_bar(d, 24 * SS, 16 * SS, 20 * SS)
    out["xiaogold.png"] = D.finish(img)
    out["nogold.png"] = warning(380, 96, T("picture.shop.no_gold"))
    return out


def price_tool(icon):
    """A tool's small picture without the count's corner, for the price beside the buy button."""
    img, d = D.canvas(48, 48)
    out = D.finish(img)
    out.alpha_composite(icon.resize(D.px((46, 46)), Image.LANCZOS), D.px((1, 1)))
    return out


def small_tool(icon):
    """A tool's small picture on the tool bars, with a dark corner for its count (up to two
    digits, right-aligned at 0.9 to 0.95 of the width), which the icon keeps clear of."""
    img, d = D.canvas(76, 76)
    d.rounded_rectangle(s([36, 50, 75, 75]), 10 * SS, fill=(40, 26, 16, 235), outline=D.GOLD_DARK, width=2 * SS)
    out = D.finish(img)
    out.alpha_composite(icon.resize(D.px((56, 56)), Image.LANCZOS), D.px((2, 0)))
    return out


# ---------------------------------------------------------------- tutorial


def tutorial():
    out = {}
    img, d = D.canvas(64, 96)
    pts = [(32, 4), (60, 40), (42, 40), (42, 92), (22, 92), (22, 40), (4, 40)]
    d.polygon(s(pts), fill=(255, 220, 60), outline=D.WOOD_DARK)
    d.line(s(pts + [pts[0]]), fill=D.WOOD_DARK, width=4 * SS)
    out["teach/jiantou.png"] = D.glow(D.finish(img), (255, 255, 220), D.px(3))
    # As wide as the counters' windows it underlines.
    img, d = D.canvas(110, 14)
    d.rounded_rectangle(s([0, 2, 109, 12]), 5 * SS, fill=(255, 220, 60), outline=D.WOOD_DARK, width=2 * SS)
    out["teach/shengmingxian.png"] = D.finish(img)
    for name, (w, h) in (("window_life", (96, 56)), ("window_money", (110, 56)), ("window_wave", (110, 56)),
                         ("window_enemy", (150, 150)), ("window_start", (150, 150))):
        img, d = D.canvas(w, h)
        d.rounded_rectangle(s([2, 2, w - 3, h - 3]), 14 * SS, outline=(255, 230, 90), width=5 * SS)
        out["teach/%s.png" % name] = D.glow(D.finish(img), (255, 255, 200), D.px(4))
    return out


def tip(page):
    # As wide as the longest line needs, from 400 up to 460 points; longer lines wrap. Measured
    # at the standard set's canvas scale, so that the sharp copy has the same size and lines.
    page_text = T("picture.tip.%d" % page)
    k = D.LAYOUT_SS
    longest = max(D.font(26 * k).getlength(line) for line in page_text.split("\n")) / k
    w = int(min(460, max(400, longest + 40)))
    lines = D.wrap(page_text, 26 * k, (w - 36) * k)
    h = 60 + 36 * len(lines)
    img, d = D.canvas(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([4 * SS, 8 * SS, W - 1, H - 1], 20 * SS, fill=(0, 0, 0, 90))
    d.rounded_rectangle([0, 0, W - 5 * SS, H - 9 * SS], 20 * SS, fill=D.PARCHMENT, outline=D.WOOD_DARK,
                        width=4 * SS)
    for i, line in enumerate(lines):
        D.text(img, ((W - 5 * SS) // 2, (34 + 36 * i) * SS), line, 26 * SS, fill=D.INK, stroke=None)
    # Pages 4 and 6 go on only when the player does what they say, not on any tap.
    hint = T({4: "picture.tip.hint.box", 6: "picture.tip.hint.fight"}.get(page, "picture.tip.hint.next"))
    D.text(img, (W - 24 * SS, H - 26 * SS), hint, 18 * SS, fill=(140, 100, 60), stroke=None, anchor="rm")
    return D.finish(img)
