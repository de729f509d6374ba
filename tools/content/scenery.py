"""Large pictures: the cover, screen backdrops, the world map with its roads, and the battle map
tilesets (one per theme). Randomness comes from fixed seeds only."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import draw as D
import maps

THEMES = {
    "grass": dict(ground=((112, 170, 74), (98, 156, 64)), road=((200, 170, 118), (168, 136, 90)),
                  tree=((46, 110, 50), (70, 140, 60)), trunk=(100, 70, 40), rock=(140, 140, 136),
                  flower=[(250, 240, 120), (240, 120, 140), (255, 255, 255)], pad=(150, 146, 132)),
    "sand": dict(ground=((226, 196, 132), (212, 180, 116)), road=((172, 130, 86), (146, 108, 68)),
                 tree=((110, 140, 60), (140, 164, 70)), trunk=(120, 84, 48), rock=(176, 120, 80),
                 flower=[(220, 90, 60), (250, 200, 90), (150, 190, 90)], pad=(170, 150, 120)),
    "snow": dict(ground=((232, 240, 248), (214, 226, 238)), road=((150, 160, 176), (122, 132, 150)),
                 tree=((40, 96, 80), (60, 120, 100)), trunk=(90, 66, 50), rock=(150, 160, 176),
                 flower=[(180, 220, 255), (255, 255, 255), (200, 180, 255)], pad=(160, 166, 180)),
}


def noise_fill(w, h, a, b, seed, blob=12, count=None):
    """A w x h (picture units) field of colour a dotted with soft blobs of colour b."""
    img = Image.new("RGBA", D.px((w, h)), a + (255,))
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    for _ in range(count or (w * h) // 300):
        x, y = rng.randrange(w), rng.randrange(h)
        r = rng.randint(blob // 3, blob)
        d.ellipse([x - r, y - r, x + r, y + r], fill=b + (255,))
    return img.filter(ImageFilter.GaussianBlur(D.px(2)))


def tile_wrap(img):
    """Makes a 128 tile seamless by blending its edges with the opposite edges."""
    w, h = img.size
    off = Image.new("RGBA", (w, h))
    off.paste(img, (-w // 2, -h // 2))
    off.paste(img, (w // 2, -h // 2))
    off.paste(img, (-w // 2, h // 2))
    off.paste(img, (w // 2, h // 2))
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    for i in range(w // 2):
        v = int(255 * (1 - i / (w / 2)))
        d.rectangle([i, i, w - 1 - i, h - 1 - i], outline=255 - v)
    return Image.composite(img, off, mask)


def tileset(theme):
    t = THEMES[theme]
    T = maps.TILE
    sheet = Image.new("RGBA", D.px((T * maps.TILESET_COLUMNS, T * (maps.TILESET_COUNT // maps.TILESET_COLUMNS))),
                      (0, 0, 0, 0))
    seed = sum(map(ord, theme))

    def put(index, img):
        sheet.alpha_composite(img, D.px(((index % maps.TILESET_COLUMNS) * T, (index // maps.TILESET_COLUMNS) * T)))

    grass = []
    for i in maps.GRASS:
        g = tile_wrap(noise_fill(T, T, t["ground"][0], t["ground"][1], seed + i, 10, 40 + 10 * i))
        d = D.UnitDraw(g)
        rng = random.Random(seed * 7 + i)
        for _ in range(6 + 4 * i):
            x, y = rng.randrange(8, T - 8), rng.randrange(8, T - 8)
            c = D.lerp(t["ground"][1], (0, 0, 0), 0.18)
            d.line([(x, y), (x - 2, y - 6)], fill=c, width=2)
            d.line([(x + 3, y), (x + 4, y - 5)], fill=c, width=2)
        grass.append(g)
        put(i, g)
    for mask in range(16):
        put(maps.ROAD_BASE + mask, road_tile(t, mask, seed + mask, grass[0]))
    pad = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(pad)
    d.rounded_rectangle([14, 20, T - 14, T - 8], 18, fill=(0, 0, 0, 60))
    d.rounded_rectangle([12, 14, T - 12, T - 14], 18, fill=t["pad"] + (255,), outline=D.lerp(t["pad"], (0, 0, 0), 0.4),
                        width=3)
    for k in range(3):
        y = 34 + k * 26
        d.line([(22, y), (T - 22, y)], fill=D.lerp(t["pad"], (0, 0, 0), 0.2), width=2)
    d.rounded_rectangle([12, 14, T - 12, T - 14], 18, outline=(255, 236, 140, 200), width=2)
    put(maps.BUILD_PAD, pad)
    put(maps.ROUTE_MARK, Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0)))
    for n, index in enumerate(maps.DECO_TREES):
        put(index, tree(t, seed + 100 + n, n))
    small = [rock(t, seed + 200, 0), rock(t, seed + 201, 1), flowers(t, seed + 202), flowers(t, seed + 203),
             bush(t, seed + 204), stump(t), pebbles(t, seed + 205)]
    for index, img in zip(maps.DECO_SMALL, small):
        put(index, img)
    return sheet


def road_tile(t, mask, seed, ground):
    T = maps.TILE
    img = ground.copy()
    road = noise_fill(T, T, t["road"][0], t["road"][1], seed, 8, 60)
    m = Image.new("L", D.px((T, T)), 0)
    d = D.UnitDraw(m)
    half = 44
    c = T // 2
    d.ellipse([c - half, c - half, c + half, c + half], fill=255)
    if mask & 1:
        d.rectangle([c - half, 0, c + half, c], fill=255)
    if mask & 4:
        d.rectangle([c - half, c, c + half, T], fill=255)
    if mask & 2:
        d.rectangle([c, c - half, T, c + half], fill=255)
    if mask & 8:
        d.rectangle([0, c - half, c, c + half], fill=255)
    edge = m.filter(ImageFilter.MaxFilter(D.px(8) + 1))
    border = Image.new("RGBA", D.px((T, T)), D.lerp(t["road"][1], (0, 0, 0), 0.35) + (255,))
    img = Image.composite(border, img, edge.filter(ImageFilter.GaussianBlur(D.px(1))))
    img = Image.composite(road, img, m.filter(ImageFilter.GaussianBlur(D.px(1))))
    return img


def tree(t, seed, n):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    d.ellipse([28, 96, 100, 120], fill=(0, 0, 0, 70))
    d.rectangle([58, 70, 70, 108], fill=t["trunk"] + (255,))
    rng = random.Random(seed)
    dark, light = t["tree"]
    if n == 2:  # a conifer
        for k in range(3):
            y = 20 + k * 22
            d.polygon([(64, y - 8), (64 - 26 - k * 8, y + 36), (64 + 26 + k * 8, y + 36)], fill=dark + (255,))
            d.polygon([(64, y - 6), (64 - 16 - k * 6, y + 30), (64 + 4, y + 30)], fill=light + (255,))
    else:
        for _ in range(7):
            x, y = 64 + rng.randint(-22, 22), 50 + rng.randint(-22, 16)
            r = rng.randint(18, 26)
            d.ellipse([x - r, y - r, x + r, y + r], fill=dark + (255,))
        for _ in range(5):
            x, y = 58 + rng.randint(-18, 10), 42 + rng.randint(-16, 8)
            r = rng.randint(9, 15)
            d.ellipse([x - r, y - r, x + r, y + r], fill=light + (255,))
    return img


def rock(t, seed, n):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    cx, cy = 64 + rng.randint(-20, 20), 70 + rng.randint(-14, 14)
    size = 22 + 10 * n
    d.ellipse([cx - size, cy + size // 2 - 6, cx + size, cy + size // 2 + 10], fill=(0, 0, 0, 60))
    pts = [(cx + size * math.cos(a) * rng.uniform(0.8, 1.1), cy + size * 0.7 * math.sin(a) * rng.uniform(0.8, 1.1))
           for a in [i * math.pi / 4 for i in range(8)]]
    d.polygon(pts, fill=t["rock"] + (255,), outline=D.lerp(t["rock"], (0, 0, 0), 0.4))
    d.polygon([pts[4], pts[5], pts[6], (cx, cy)], fill=D.lerp(t["rock"], (255, 255, 255), 0.3) + (255,))
    return img


def flowers(t, seed):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    for _ in range(7):
        x, y = rng.randint(20, 108), rng.randint(20, 108)
        c = rng.choice(t["flower"])
        for a in range(5):
            ax = x + 5 * math.cos(a * 2 * math.pi / 5)
            ay = y + 5 * math.sin(a * 2 * math.pi / 5)
            d.ellipse([ax - 3, ay - 3, ax + 3, ay + 3], fill=c + (255,))
        d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(250, 200, 60, 255))
    return img


def bush(t, seed):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    d.ellipse([30, 80, 98, 100], fill=(0, 0, 0, 60))
    for _ in range(6):
        x, y = 64 + rng.randint(-22, 22), 72 + rng.randint(-10, 8)
        r = rng.randint(12, 18)
        d.ellipse([x - r, y - r, x + r, y + r], fill=t["tree"][1] + (255,))
    return img


def stump(t):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    d.ellipse([40, 80, 92, 96], fill=(0, 0, 0, 60))
    d.rectangle([46, 62, 82, 88], fill=t["trunk"] + (255,))
    d.ellipse([46, 54, 82, 70], fill=D.lerp(t["trunk"], (255, 230, 180), 0.4) + (255,))
    d.ellipse([56, 58, 72, 66], outline=t["trunk"] + (255,))
    return img


def pebbles(t, seed):
    T = maps.TILE
    img = Image.new("RGBA", D.px((T, T)), (0, 0, 0, 0))
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    for _ in range(9):
        x, y = rng.randint(20, 108), rng.randint(20, 108)
        r = rng.randint(3, 7)
        d.ellipse([x - r, y - r * 0.7, x + r, y + r * 0.7], fill=t["rock"] + (255,))
    return img


# ---------------------------------------------------------------- cover and backdrops


def hills(img, seed, colour, base, amp, step=40):
    w, h = img.width // D.SCALE, img.height // D.SCALE
    d = D.UnitDraw(img)
    rng = random.Random(seed)
    pts = [(0, h)]
    phase = rng.uniform(0, 6)
    for x in range(0, w + step, step):
        y = base + amp * math.sin(x / 170 + phase) + amp * 0.4 * math.sin(x / 61 + phase * 2)
        pts.append((x, y))
    pts.append((w, h))
    d.polygon(pts, fill=colour)


def castle(d, x, y, scale, colour):
    def r(x0, y0, x1, y1):
        d.rectangle([x + x0 * scale, y - y1 * scale, x + x1 * scale, y - y0 * scale], fill=colour)
    r(-120, 0, 120, 90)
    for tx in (-130, -40, 50, 110):
        r(tx, 0, tx + 30, 150)
        for k in range(3):
            r(tx + k * 12 - 2, 150, tx + k * 12 + 6, 162)
    r(-20, 0, 20, 190)
    d.polygon([(x - 26 * scale, y - 190 * scale), (x, y - 240 * scale), (x + 26 * scale, y - 190 * scale)],
              fill=colour)
    for k in range(-110, 120, 18):
        r(k, 90, k + 9, 102)


class Sky:
    def cover(self, w, h):
        img = D.vertical_gradient(D.px(w), D.px(h), (90, 150, 230), (250, 210, 150))
        d = D.UnitDraw(img)
        d.ellipse([680, 90, 800, 210], fill=(255, 240, 190, 255))
        hills(img, 1, (120, 150, 180), 380, 30)
        castle(d, 620, 470, 1.1, (70, 80, 110))
        hills(img, 2, (96, 150, 80), 470, 26)
        hills(img, 3, (70, 120, 60), 540, 22)
        for i, (cx, cy) in enumerate(((150, 150), (430, 110), (860, 250))):
            cloud(d, cx, cy, 1.0 + 0.2 * i)
        return img.filter(ImageFilter.GaussianBlur(D.px(0.6)))

    def screen_backdrop(self, w, h, top, bottom):
        img = D.vertical_gradient(D.px(w), D.px(h), top, bottom)
        d = D.UnitDraw(img)
        for x in range(0, w, 64):
            d.line([(x, 0), (x, h)], fill=D.lerp(bottom, (0, 0, 0), 0.2) + (255,), width=3)
        d.rectangle([0, 0, w, 14], fill=D.GOLD_DARK)
        d.rectangle([0, h - 14, w, h], fill=D.GOLD_DARK)
        return img


def cloud(d, cx, cy, k):
    for dx, dy, r in ((-50, 0, 34), (0, -18, 44), (48, 0, 34), (10, 12, 38)):
        d.ellipse([cx + (dx - r) * k, cy + (dy - r) * k, cx + (dx + r) * k, cy + (dy + r) * k],
                  fill=(255, 255, 255, 235))


def cloud_picture():
    img, d = D.canvas(400, 200)
    cloud(d, 200 * D.SS, 105 * D.SS, 1.3 * D.SS)
    return D.finish(img).filter(ImageFilter.GaussianBlur(D.px(1.5)))


# ---------------------------------------------------------------- world map


def world_map(places, size):
    w, h = size
    img = noise_fill(w, h, (120, 178, 86), (104, 160, 72), 77, 40, 900)
    d = D.UnitDraw(img)
    # Sea in the lower-left corner and a lake; mountains along the top.
    d.ellipse([-400, h - 260, 380, h + 420], fill=(70, 140, 210, 255))
    d.ellipse([-380, h - 240, 360, h + 400], fill=(90, 160, 225, 255))
    d.ellipse([1480, 120, 1800, 300], fill=(90, 160, 225, 255))
    rng = random.Random(5)
    for x in range(-40, w + 80, 110):
        peak_h = rng.randint(150, 240)
        base = 170 + rng.randint(-20, 20)
        d.polygon([(x - 110, base), (x, base - peak_h), (x + 110, base)], fill=(128, 120, 116, 255))
        d.polygon([(x, base - peak_h), (x - 36, base - peak_h + 70), (x + 36, base - peak_h + 70)],
                  fill=(250, 250, 255, 255))
    # Desert band in the middle and snow in the north, matching the levels' themes.
    band = Image.new("L", D.px((w, h)), 0)
    D.UnitDraw(band).ellipse([900, 360, 2300, 1000], fill=255)
    sand = noise_fill(w, h, (226, 196, 132), (212, 180, 116), 78, 30, 500)
    img = Image.composite(sand, img, band.filter(ImageFilter.GaussianBlur(D.px(40))))
    snow_mask = Image.new("L", D.px((w, h)), 0)
    D.UnitDraw(snow_mask).rectangle([0, 0, w, 420], fill=255)
    snow = noise_fill(w, h, (236, 242, 250), (216, 228, 240), 79, 30, 500)
    img = Image.composite(snow, img, snow_mask.filter(ImageFilter.GaussianBlur(D.px(50))))
    d = D.UnitDraw(img)
    for _ in range(160):
        x, y = rng.randrange(w), rng.randrange(300, h)
        if any(math.hypot(x - px, (h - y) - py) < 110 for px, py in places.values()):
            continue
        r = rng.randint(14, 26)
        d.ellipse([x - r, y + r - 4, x + r, y + r + 6], fill=(0, 0, 0, 50))
        d.ellipse([x - r, y - r, x + r, y + r], fill=(50, 110, 56, 255))
        d.ellipse([x - r // 2 - 4, y - r // 2 - 4, x + r // 3, y + r // 3], fill=(80, 140, 70, 255))
    for n, (px, py) in sorted(places.items()):
        y = h - py
        d.ellipse([px - 64, y - 30, px + 64, y + 40], fill=(0, 0, 0, 50))
        d.ellipse([px - 58, y - 36, px + 58, y + 32], fill=(210, 190, 140, 255), outline=(120, 96, 60, 255), width=4)
        castle(d, px, y + 6, 0.22, (110, 100, 96, 255))
    return img


def road_pictures(places, level, box, opened):
    """The road from level - 1 to level inside its box (left, bottom, right, top; y up)."""
    left, bottom, right, top = box
    w, h = right - left, top - bottom
    img, d = D.canvas(w, h)
    (x0, y0), (x1, y1) = places[level - 1], places[level]
    a = ((x0 - left) * D.SS, (top - y0) * D.SS)
    b = ((x1 - left) * D.SS, (top - y1) * D.SS)
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    steps = max(2, int(length / (26 * D.SS)))
    for i in range(steps + 1):
        t = i / steps
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        r = 9 * D.SS
        if opened:
            d.ellipse([x - r - 3 * D.SS, y - r - 3 * D.SS, x + r + 3 * D.SS, y + r + 3 * D.SS], fill=(120, 70, 20, 255))
            d.ellipse([x - r, y - r, x + r, y + r], fill=(250, 200, 70, 255))
        else:
            d.ellipse([x - r + 2 * D.SS, y - r + 2 * D.SS, x + r - 2 * D.SS, y + r - 2 * D.SS],
                      fill=(90, 80, 70, 170))
    return D.finish(img)
