"""Towers, enemies, projectiles, hit effects, tools and the armatures' part pictures."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import draw as D
from draw import SS, s
from texts import T

LEVEL_TRIM = {1: (176, 120, 66), 2: (90, 130, 200), 3: (236, 186, 60)}
LEVEL_ROOF = {1: (160, 60, 40), 2: (50, 80, 150), 3: (200, 40, 40)}


# ---------------------------------------------------------------- towers (pictures face up)

def tower_base(kind, level):
    img, d = D.canvas(120, 130)
    trim, roof = LEVEL_TRIM[level], LEVEL_ROOF[level]
    stone = D.STONE if level > 1 else D.WOOD_LIGHT
    dark = D.STONE_DARK if level > 1 else D.WOOD_DARK
    if kind == 1:
        d.polygon(s([(22, 128), (98, 128), (88, 40), (32, 40)]), fill=stone, outline=dark)
        for y in range(52, 128, 16):
            d.line(s([(30, y), (90, y)]), fill=dark, width=2 * SS)
        d.rectangle(s([26, 30, 94, 44]), fill=trim, outline=D.INK)
        for x in range(28, 94, 14):
            d.rectangle(s([x, 22, x + 8, 32]), fill=trim, outline=D.INK)
        d.rectangle(s([54, 96, 66, 128]), fill=D.INK)
        if level == 3:
            d.polygon(s([(60, 0), (60, 22), (78, 10)]), fill=roof)
            d.line(s([(60, 0), (60, 26)]), fill=D.INK, width=2 * SS)
    elif kind == 2:
        d.rounded_rectangle(s([12, 70, 108, 128]), 14 * SS, fill=(110, 116, 90) if level == 1 else stone, outline=dark,
                            width=2 * SS)
        for x in range(16, 104, 22):
            d.ellipse(s([x, 60, x + 24, 80]), fill=(190, 170, 120), outline=(120, 100, 70), width=SS)
        d.rectangle(s([40, 96, 80, 108]), fill=D.INK)
        d.rectangle(s([18, 116, 102, 124]), fill=trim)
    elif kind == 3:
        d.ellipse(s([10, 70, 110, 128]), fill=dark)
        d.rectangle(s([14, 52, 106, 100]), fill=stone, outline=dark, width=2 * SS)
        d.ellipse(s([14, 36, 106, 70]), fill=D.lerp(stone, (255, 255, 255), 0.2), outline=dark, width=2 * SS)
        for x in range(18, 104, 18):
            d.rectangle(s([x, 40, x + 10, 54]), fill=trim, outline=D.INK)
    else:
        d.polygon(s([(30, 128), (90, 128), (72, 40), (48, 40)]), fill=dark)
        for k in range(5):
            y = 56 + k * 14
            d.ellipse(s([38 - k * 2, y, 82 + k * 2, y + 10]), fill=trim, outline=D.INK)
        d.rectangle(s([56, 20, 64, 44]), fill=D.STONE_LIGHT)
    return D.finish(img)


def tower_head(kind, level):
    img, d = D.canvas(80, 90)
    trim = LEVEL_TRIM[level]
    if kind == 1:
        d.rectangle(s([36, 10, 44, 70]), fill=D.WOOD, outline=D.INK)
        d.arc(s([8, 22, 72, 70]), 190, 350, fill=trim, width=6 * SS)
        d.line(s([(12, 40), (40, 58), (68, 40)]), fill=(240, 240, 240), width=2 * SS)
        d.polygon(s([(40, 0), (33, 14), (47, 14)]), fill=D.STONE_LIGHT, outline=D.INK)
    elif kind == 2:
        for x in (28, 46):
            d.rectangle(s([x, 6, x + 7, 56]), fill=D.STONE_DARK, outline=D.INK)
        d.rounded_rectangle(s([20, 44, 60, 76]), 8 * SS, fill=trim, outline=D.INK, width=2 * SS)
        d.ellipse(s([32, 52, 48, 68]), fill=D.STONE_DARK)
    elif kind == 3:
        d.rounded_rectangle(s([26, 12, 54, 64]), 6 * SS, fill=D.STONE_DARK, outline=D.INK, width=2 * SS)
        d.ellipse(s([24, 6, 56, 20]), fill=D.INK)
        d.rectangle(s([22, 40, 58, 50]), fill=trim, outline=D.INK)
        d.ellipse(s([20, 56, 60, 82]), fill=D.WOOD_DARK)
    else:
        colour = {1: (120, 200, 255), 2: (160, 140, 255), 3: (255, 220, 120)}[level]
        d.ellipse(s([18, 22, 62, 66]), fill=colour + (255,), outline=(255, 255, 255), width=2 * SS)
        d.ellipse(s([28, 30, 44, 44]), fill=(255, 255, 255, 220))
        img = D.glow(img, colour, 10 * SS)
    return D.finish(img)


def muzzle_flash(kind):
    img, d = D.canvas(60, 60)
    colour = (150, 210, 255) if kind == 4 else (255, 210, 80)
    D.star(d, 60 * SS // 2, 60 * SS // 2, 26 * SS, colour + (230,), inner=0.4)
    D.star(d, 60 * SS // 2, 60 * SS // 2, 14 * SS, (255, 255, 230, 255), inner=0.5)
    return D.finish(img)


def tower_icon(kind):
    """The whole tower at level 2, for the build buttons and skill icons."""
    base, head = tower_base(kind, 2), tower_head(kind, 2)
    img = Image.new("RGBA", D.px((140, 150)), (0, 0, 0, 0))
    img.alpha_composite(base, D.px((10, 20)))
    img.alpha_composite(head, D.px((30, 0 if kind != 4 else 4)))
    return img.resize(D.px((112, 120)), Image.LANCZOS)


def tower_seat():
    img, d = D.canvas(130, 110)
    d.ellipse(s([4, 40, 126, 108]), fill=(0, 0, 0, 70))
    d.ellipse(s([8, 30, 122, 100]), fill=D.STONE_DARK)
    d.ellipse(s([8, 22, 122, 90]), fill=D.STONE)
    d.ellipse(s([22, 32, 108, 80]), fill=D.STONE_LIGHT)
    for a in range(0, 360, 45):
        x = 65 + 52 * math.cos(math.radians(a))
        y = 56 + 30 * math.sin(math.radians(a))
        d.line(s([(65 + 44 * math.cos(math.radians(a)), 56 + 25 * math.sin(math.radians(a))), (x, y)]),
               fill=D.STONE_DARK, width=2 * SS)
    return D.finish(img)


# ---------------------------------------------------------------- enemies (face left, feet at bottom)

ENEMY_LOOK = {
    1: dict(body=(90, 130, 200), skin=(240, 200, 160), kind="soldier"),
    2: dict(body=(150, 110, 70), skin=(150, 110, 70), kind="hound"),
    3: dict(body=(120, 120, 130), skin=(240, 200, 160), kind="shield"),
    4: dict(body=(90, 60, 110), skin=(90, 60, 110), kind="bat"),
    5: dict(body=(110, 150, 90), skin=(110, 150, 90), kind="ogre"),
    6: dict(body=(120, 110, 100), skin=(200, 160, 120), kind="rider"),
    7: dict(body=(180, 70, 60), skin=(180, 70, 60), kind="dragon"),
    8: dict(body=(110, 60, 150), skin=(230, 200, 170), kind="mage"),
    9: dict(body=(120, 130, 140), skin=(90, 100, 110), kind="mech"),
    10: dict(body=(150, 120, 90), skin=(110, 110, 120), kind="airship"),
}


def enemy_frame(number, phase):
    """phase 0 and 1: walking; 2: dying (fallen or broken)."""
    look = ENEMY_LOOK[number]
    img, d = D.canvas(100, 100)
    b, k = look["body"], look["skin"]
    dark = D.lerp(b, (0, 0, 0), 0.45)
    sw = 2 * SS
    kind = look["kind"]
    step = (-6, 6)[phase % 2] if phase < 2 else 0

    def ell(box, fill, outline=D.INK):
        d.ellipse(s(box), fill=fill, outline=outline, width=sw)

    def rect(box, fill, outline=D.INK):
        d.rectangle(s(box), fill=fill, outline=outline, width=sw)

    if kind in ("soldier", "shield", "mage"):
        for lx, dx in ((44, step), (56, -step)):
            d.line(s([(lx, 70), (lx + dx, 98)]), fill=dark, width=7 * SS)
        robe = (60, 90) if kind == "mage" else (60, 78)
        if kind == "mage":
            d.polygon(s([(36, 90), (64, 90), (58, 44), (42, 44)]), fill=b, outline=D.INK)
        else:
            d.rounded_rectangle(s([38, 42, 62, robe[1]]), 8 * SS, fill=b, outline=D.INK, width=sw)
        ell([38, 18, 62, 44], k)
        ell([40, 26, 46, 32], D.INK, None)
        if kind == "soldier":
            d.chord(s([36, 12, 64, 36]), 180, 360, fill=(150, 150, 160), outline=D.INK)
            d.line(s([(34, 40), (20, 10)]), fill=D.WOOD_DARK, width=4 * SS)
            d.polygon(s([(20, 10), (16, 0), (26, 6)]), fill=D.STONE_LIGHT)
        elif kind == "shield":
            d.chord(s([36, 12, 64, 36]), 180, 360, fill=(120, 120, 130), outline=D.INK)
            d.rounded_rectangle(s([18, 40, 40, 86]), 8 * SS, fill=(170, 60, 50), outline=D.INK, width=sw)
            D.star(d, 29 * SS, 62 * SS, 8 * SS, D.GOLD)
        else:
            d.polygon(s([(36, 24), (64, 24), (50, 0)]), fill=b, outline=D.INK)
            d.line(s([(30, 96), (30, 30)]), fill=D.WOOD_DARK, width=4 * SS)
            ell([24, 22, 36, 34], (120, 220, 255))
    elif kind == "hound":
        for lx, dx in ((28, step), (40, -step), (62, step), (74, -step)):
            d.line(s([(lx, 70), (lx + dx, 96)]), fill=dark, width=6 * SS)
        ell([22, 48, 82, 78], b)
        ell([8, 36, 38, 62], b)
        d.polygon(s([(14, 38), (18, 24), (26, 38)]), fill=dark)
        ell([14, 44, 20, 50], D.INK, None)
        d.line(s([(80, 56), (96, 44)]), fill=b, width=6 * SS)
    elif kind == "ogre":
        for lx, dx in ((38, step), (62, -step)):
            d.line(s([(lx, 76), (lx + dx, 98)]), fill=dark, width=12 * SS)
        ell([22, 30, 78, 84], b)
        ell([34, 10, 66, 40], b)
        ell([38, 20, 46, 28], D.INK, None)
        d.polygon(s([(36, 16), (30, 2), (42, 12)]), fill=(240, 230, 200))
        d.line(s([(24, 50), (8, 80)]), fill=D.WOOD_DARK, width=9 * SS)
        ell([0, 70, 16, 90], D.WOOD_DARK)
    elif kind == "rider":
        for lx, dx in ((26, step), (38, -step), (62, step), (74, -step)):
            d.line(s([(lx, 74), (lx + dx, 98)]), fill=(90, 80, 70), width=6 * SS)
        ell([20, 52, 84, 82], (130, 120, 110))
        ell([4, 40, 34, 66], (130, 120, 110))
        ell([10, 48, 16, 54], D.INK, None)
        d.rounded_rectangle(s([44, 24, 64, 58]), 6 * SS, fill=(160, 70, 50), outline=D.INK, width=sw)
        ell([44, 6, 64, 26], k)
        d.line(s([(40, 40), (14, 20)]), fill=D.WOOD_DARK, width=4 * SS)
    elif kind == "mech":
        ell([16, 76, 40, 98], D.INK)
        ell([60, 76, 84, 98], D.INK)
        d.rounded_rectangle(s([14, 40, 86, 84]), 8 * SS, fill=b, outline=D.INK, width=sw)
        rect([30, 22, 70, 46], D.lerp(b, (255, 255, 255), 0.2))
        rect([0, 28, 34, 36], D.STONE_DARK)
        ell([44, 28, 54, 38], (255, 80, 60), None)
        for x in range(20, 84, 12):
            d.line(s([(x, 84), (x, 90)]), fill=(200, 200, 60), width=2 * SS)
    else:
        wing_up = phase == 0
        if kind in ("bat", "dragon"):
            wy = 10 if wing_up else 58
            d.polygon(s([(50, 46), (14, wy), (30, 50)]), fill=dark, outline=D.INK)
            d.polygon(s([(50, 46), (86, wy), (70, 50)]), fill=dark, outline=D.INK)
            if kind == "bat":
                ell([34, 34, 66, 66], b)
                d.polygon(s([(38, 36), (40, 24), (46, 34)]), fill=b)
                ell([40, 44, 46, 50], (255, 240, 80), None)
            else:
                ell([26, 36, 80, 66], b)
                ell([8, 30, 34, 52], b)
                ell([12, 36, 18, 42], (255, 240, 80), None)
                d.line(s([(78, 54), (98, 64)]), fill=b, width=6 * SS)
                for x in range(36, 76, 10):
                    d.polygon(s([(x, 38), (x + 4, 30), (x + 8, 38)]), fill=(240, 200, 80))
        else:  # airship
            ell([14, 14, 90, 50], b)
            for x in range(26, 84, 12):
                d.line(s([(x, 16), (x, 48)]), fill=dark, width=2 * SS)
            rect([36, 54, 66, 68], D.STONE_DARK)
            d.line(s([(40, 50), (38, 54)]), fill=D.INK, width=2 * SS)
            d.line(s([(62, 50), (64, 54)]), fill=D.INK, width=2 * SS)
            prop = 8 if wing_up else 2
            d.ellipse(s([86, 30 - prop, 94, 34 + prop]), fill=D.STONE_LIGHT, outline=D.INK)
    out = D.finish(img)
    if phase == 2:
        fly = kind in ("bat", "dragon", "airship")
        out = out.rotate(-80 if not fly else -30, resample=Image.BICUBIC, center=D.px((50, 90)))
        if kind in ("mech", "airship"):
            smoke = Image.new("RGBA", out.size, (0, 0, 0, 0))
            sd = ImageDraw.Draw(smoke)
            for x, y, r in ((50, 50, 14), (60, 40, 10), (42, 38, 9)):
                sd.ellipse(D.px([x - r, y - r, x + r, y + r]), fill=(60, 60, 60, 160))
            out.alpha_composite(smoke.filter(ImageFilter.GaussianBlur(D.px(2))))
    return out


def enemy_head(number):
    frame = enemy_frame(number, 0)
    # The box of what is clearly drawn, in whole picture units, so that the sharp copy crops
    # the same part (faint edge pixels differ between the two sizes).
    solid = frame.getchannel("A").point(lambda a: 255 if a > 32 else 0)
    bx0, by0, bx1, by1 = solid.getbbox() or (0, 0) + frame.size
    x0, y0, x1, y1 = bx0 // D.SCALE, by0 // D.SCALE, -(-bx1 // D.SCALE), -(-by1 // D.SCALE)
    side = max(x1 - x0, y1 - y0)
    crop = frame.crop(D.px((x0, y0, x0 + side, y0 + side)))
    return crop.resize(D.px((48, 48)), Image.LANCZOS)


# ---------------------------------------------------------------- effects

def splash_frames(prefix_colour, sparks):
    frames = []
    for i in range(4):
        img, d = D.canvas(64, 64)
        rng = random.Random(40 + i + (10 if sparks else 0))
        c = 32 * SS
        r = (8 + 7 * i) * SS
        alpha = 255 - 50 * i
        for _ in range(10):
            a = rng.uniform(0, 2 * math.pi)
            rr = r * rng.uniform(0.6, 1.1)
            x, y = c + rr * math.cos(a), c + rr * math.sin(a)
            if sparks:
                d.line([(c + rr * 0.4 * math.cos(a), c + rr * 0.4 * math.sin(a)), (x, y)],
                       fill=(255, 230, 120, alpha), width=3 * SS)
            else:
                size = rng.uniform(3, 6) * SS
                d.ellipse([x - size, y - size, x + size, y + size], fill=prefix_colour + (alpha,))
        if i < 2:
            core = (255, 250, 200, alpha) if sparks else prefix_colour + (alpha,)
            d.ellipse([c - r * 0.5, c - r * 0.5, c + r * 0.5, c + r * 0.5], fill=core)
        frames.append(D.finish(img))
    return frames


def lightning_beam(level, frame):
    colour = {1: (120, 200, 255), 2: (170, 140, 255), 3: (255, 220, 120)}[level]
    w, h = 256, 40
    img, d = D.canvas(w, h)
    rng = random.Random(level * 10 + frame)
    pts = [(0, h * SS // 2)]
    for x in range(16, w + 1, 16):
        pts.append((x * SS, h * SS // 2 + rng.randint(-12, 12) * SS * (1 if x < w else 0)))
    d.line(pts, fill=colour + (200,), width=(6 + 2 * level) * SS, joint="curve")
    d.line(pts, fill=(255, 255, 255, 255), width=(2 + level) * SS, joint="curve")
    return D.glow(D.finish(img), colour, D.px(4))


def lightning_hit(level, frame):
    colour = {1: (120, 200, 255), 2: (170, 140, 255), 3: (255, 220, 120)}[level]
    img, d = D.canvas(96, 96)
    c = 48 * SS
    rng = random.Random(level * 100 + frame)
    r = (14 + 5 * (frame % 3) + 4 * level) * SS
    d.ellipse([c - r, c - r, c + r, c + r], fill=colour + (120,))
    d.ellipse([c - r // 2, c - r // 2, c + r // 2, c + r // 2], fill=(255, 255, 255, 230))
    for _ in range(6):
        a = rng.uniform(0, 2 * math.pi)
        pts = [(c, c)]
        for k in range(1, 4):
            rr = r * 0.7 * k
            pts.append((c + rr * math.cos(a + rng.uniform(-0.3, 0.3)), c + rr * math.sin(a + rng.uniform(-0.3, 0.3))))
        d.line(pts, fill=(255, 255, 255, 230), width=2 * SS)
    return D.glow(D.finish(img), colour, D.px(5))


def strafe_frame(i):
    img, d = D.canvas(128, 128)
    rng = random.Random(700)
    hits = [(rng.randint(24, 104), rng.randint(40, 110)) for _ in range(7)]
    for k, (x, y) in enumerate(hits):
        age = i - k
        if age < 0:
            continue
        r = min(10, 4 + age * 2)
        alpha = max(40, 230 - age * 30)
        d.ellipse(s([x - r * 1.5, y - r * 0.6, x + r * 1.5, y + r * 0.6]), fill=(120, 100, 80, alpha))
        if age < 2:
            D.star(d, x * SS, (y - 6) * SS, 9 * SS, (255, 220, 100, 255), inner=0.4)
        d.ellipse(s([x - 2, y - 1, x + 2, y + 1]), fill=(40, 30, 20, 255))
    return D.finish(img)


def start_marker(i):
    img, d = D.canvas(110, 110)
    c = 55 * SS
    r = (30 + 8 * i) * SS
    d.ellipse([c - r, c - r, c + r, c + r], outline=(255, 80, 60, 200 - 50 * i), width=4 * SS)
    pts = [(55, 14), (84, 52), (66, 52), (66, 90), (44, 90), (44, 52), (26, 52)]
    d.polygon(s(pts), fill=(240, 60, 40), outline=D.INK)
    d.line(s(pts + [pts[0]]), fill=D.INK, width=3 * SS)
    return D.finish(img)


def end_icon():
    img, d = D.canvas(110, 120)
    d.ellipse(s([12, 92, 98, 118]), fill=(0, 0, 0, 70))
    d.rectangle(s([20, 50, 90, 108]), fill=D.STONE, outline=D.STONE_DARK, width=2 * SS)
    for x in range(20, 90, 17):
        d.rectangle(s([x, 40, x + 10, 52]), fill=D.STONE, outline=D.STONE_DARK)
    d.chord(s([38, 66, 72, 120]), 180, 360, fill=D.WOOD_DARK)
    d.rectangle(s([38, 92, 72, 108]), fill=D.WOOD_DARK)
    d.line(s([(55, 4), (55, 44)]), fill=D.INK, width=3 * SS)
    d.polygon(s([(55, 4), (86, 14), (55, 24)]), fill=(60, 120, 230), outline=D.INK)
    return D.finish(img)


def range_circle():
    img, d = D.canvas(300, 300)
    d.ellipse(s([2, 2, 298, 298]), fill=(120, 220, 255, 50), outline=(200, 255, 255, 220), width=3 * SS)
    return D.finish(img)


def bars():
    out = {}
    img, d = D.canvas(64, 10)
    d.rounded_rectangle(s([0, 0, 63, 9]), 3 * SS, fill=(40, 20, 20, 230))
    out["HPdown.png"] = D.finish(img)
    img, d = D.canvas(64, 10)
    d.rounded_rectangle(s([1, 1, 62, 8]), 3 * SS, fill=(90, 220, 70))
    d.rectangle(s([3, 2, 60, 4]), fill=(170, 255, 150))
    out["heath.png"] = D.finish(img)
    img, d = D.canvas(104, 20)
    d.rounded_rectangle(s([0, 0, 103, 19]), 8 * SS, fill=(40, 26, 16, 230), outline=D.GOLD_DARK, width=2 * SS)
    out["CDdown.png"] = D.finish(img)
    img, d = D.canvas(96, 12)
    d.rounded_rectangle(s([0, 0, 95, 11]), 5 * SS, fill=(250, 200, 60))
    d.rectangle(s([3, 2, 92, 4]), fill=(255, 240, 160))
    out["CDline.png"] = D.finish(img)
    shadow = D.soft_shadow(64, 22, alpha=110, blur=3)
    out["shadow.png"] = shadow
    return out


def plane(w=320, h=200, shadow=False):
    img, d = D.canvas(w, h)
    cx, cy = w * SS // 2, h * SS // 2
    body = (80, 96, 70) if not shadow else (0, 0, 0, 110)
    dark = (50, 60, 44) if not shadow else (0, 0, 0, 110)
    # Seen from above, flying to the right.
    d.polygon([(cx - 40 * SS, cy - 95 * SS), (cx + 10 * SS, cy - 95 * SS), (cx + 30 * SS, cy), (cx + 10 * SS, cy + 95 * SS),
               (cx - 40 * SS, cy + 95 * SS), (cx - 20 * SS, cy)], fill=dark)
    d.ellipse([cx - 140 * SS, cy - 18 * SS, cx + 150 * SS, cy + 18 * SS], fill=body)
    d.polygon([(cx - 130 * SS, cy), (cx - 150 * SS, cy - 45 * SS), (cx - 120 * SS, cy - 45 * SS), (cx - 100 * SS, cy),
               (cx - 120 * SS, cy + 45 * SS), (cx - 150 * SS, cy + 45 * SS)], fill=dark)
    if not shadow:
        d.ellipse([cx + 80 * SS, cy - 9 * SS, cx + 120 * SS, cy + 9 * SS], fill=(160, 210, 240))
        for y in (-60, 60):
            d.ellipse([cx - 10 * SS, cy + (y - 8) * SS, cx + 10 * SS, cy + (y + 8) * SS], fill=(200, 60, 40))
    return D.finish(img)


def tool_icon(tool):
    img, d = D.canvas(100, 100)
    c = 50 * SS
    if tool == 1:  # mortar
        d.ellipse(s([18, 70, 82, 92]), fill=D.WOOD_DARK)
        d.polygon(s([(36, 78), (56, 18), (74, 26), (60, 82)]), fill=D.STONE_DARK, outline=D.INK)
        d.ellipse(s([54, 14, 78, 30]), fill=D.INK)
        d.ellipse(s([10, 10, 34, 34]), fill=D.INK)
        d.ellipse(s([16, 14, 24, 22]), fill=(200, 200, 200))
    elif tool == 2:  # airstrike
        small = plane(320, 200).resize(D.px((96, 60)), Image.LANCZOS).rotate(30, expand=False, resample=Image.BICUBIC)
        return finish_icon(small)
    elif tool == 3:  # medical kit
        d.rounded_rectangle(s([12, 24, 88, 86]), 10 * SS, fill=(245, 245, 245), outline=D.INK, width=2 * SS)
        d.rectangle(s([36, 14, 64, 26]), fill=D.STONE_DARK)
        d.rectangle(s([43, 34, 57, 78]), fill=(220, 40, 40))
        d.rectangle(s([28, 49, 72, 63]), fill=(220, 40, 40))
    else:  # supply crate
        d.rectangle(s([14, 26, 86, 88]), fill=D.WOOD_LIGHT, outline=D.INK, width=2 * SS)
        d.line(s([(14, 26), (86, 88)]), fill=D.WOOD_DARK, width=5 * SS)
        d.line(s([(86, 26), (14, 88)]), fill=D.WOOD_DARK, width=5 * SS)
        import pictures_ui
        pictures_ui.g_coin(d, c, 44 * SS, 20 * SS)
    return D.finish(img)


def finish_icon(small):
    side = D.px(100)
    img = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    img.alpha_composite(small, ((side - small.width) // 2, (side - small.height) // 2))
    return img


def skill_icon(kind, number, tower_icons):
    img = Image.new("RGBA", D.px((72, 72)), (0, 0, 0, 0))
    ic = tower_icons[kind].resize(D.px((56, 60)), Image.LANCZOS)
    img.alpha_composite(ic, D.px((4, 6)))
    badge, d = D.canvas(30, 30)
    colours = [(220, 60, 40), (60, 140, 220), (80, 180, 60), (230, 170, 40)]
    d.ellipse(s([1, 1, 29, 29]), fill=colours[(number - 1) % 4], outline=D.WHITE, width=2 * SS)
    D.text(badge, (15 * SS, 15 * SS), str((number - 1) % 4 + 1), 18 * SS, stroke_width=2 * SS)
    img.alpha_composite(D.finish(badge), D.px((40, 40)))
    return img


def world_flyer():
    """The airship that drifts across the world map."""
    img, d = D.canvas(130, 80)
    d.ellipse(s([10, 6, 110, 46]), fill=(230, 90, 60), outline=D.INK, width=2 * SS)
    for x in range(26, 100, 16):
        d.line(s([(x, 8), (x, 44)]), fill=(180, 60, 40), width=2 * SS)
    d.rectangle(s([44, 54, 80, 68]), fill=D.WOOD, outline=D.INK, width=2 * SS)
    d.line(s([(48, 44), (48, 54)]), fill=D.INK, width=2 * SS)
    d.line(s([(76, 44), (76, 54)]), fill=D.INK, width=2 * SS)
    d.polygon(s([(110, 26), (126, 14), (126, 38)]), fill=(200, 70, 50), outline=D.INK)
    return D.finish(img)


# ---------------------------------------------------------------- armature part pictures

def scaffold():
    img, d = D.canvas(120, 120)
    for x in (20, 60, 100):
        d.line(s([(x, 118), (x, 30)]), fill=D.WOOD_DARK, width=5 * SS)
    for y in (50, 80, 110):
        d.line(s([(14, y), (106, y)]), fill=D.WOOD, width=5 * SS)
    d.line(s([(20, 110), (100, 50)]), fill=D.WOOD, width=4 * SS)
    d.polygon(s([(10, 30), (60, 6), (110, 30)]), fill=(230, 200, 60), outline=D.INK)
    D.text(img, (60 * SS, 24 * SS), "!", 22 * SS, fill=D.INK, stroke=None)
    return D.finish(img)


def hammer():
    img, d = D.canvas(50, 50)
    d.line(s([(10, 44), (34, 14)]), fill=D.WOOD_DARK, width=5 * SS)
    d.polygon(s([(24, 4), (46, 20), (38, 28), (16, 12)]), fill=D.STONE_DARK, outline=D.INK)
    return D.finish(img)


def upgrade_ring():
    img, d = D.canvas(150, 80)
    d.ellipse(s([4, 10, 146, 76]), outline=(120, 255, 120, 230), width=6 * SS)
    d.ellipse(s([20, 20, 130, 66]), fill=(160, 255, 140, 80))
    return D.glow(D.finish(img), (160, 255, 140), D.px(6))


def upgrade_arrow():
    img, d = D.canvas(36, 48)
    pts = [(18, 2), (34, 22), (24, 22), (24, 46), (12, 46), (12, 22), (2, 22)]
    d.polygon(s(pts), fill=(140, 255, 120), outline=(30, 100, 30))
    return D.glow(D.finish(img), (200, 255, 180), D.px(3))


def shell(kind):
    img, d = D.canvas(40, 40)
    if kind == "lg":
        d.ellipse(s([6, 6, 34, 34]), fill=(60, 64, 70), outline=D.INK, width=2 * SS)
    elif kind == "sl":
        d.ellipse(s([6, 8, 34, 36]), fill=(80, 110, 60), outline=D.INK, width=2 * SS)
        d.rectangle(s([16, 2, 24, 10]), fill=D.STONE_DARK)
    else:
        d.ellipse(s([4, 4, 36, 36]), fill=(30, 30, 34), outline=D.INK, width=2 * SS)
        d.line(s([(20, 4), (26, 0)]), fill=D.WOOD, width=2 * SS)
        d.ellipse(s([24, -2, 32, 4]), fill=(255, 200, 60))
    d.ellipse(s([12, 12, 20, 20]), fill=(255, 255, 255, 120))
    return D.finish(img)


def explosion(i, size=160):
    img, d = D.canvas(size, size)
    c = size * SS // 2
    rng = random.Random(900 + i)
    r = (0.2 + 0.16 * i) * c
    alpha = 255 if i < 3 else 255 - (i - 2) * 70
    for _ in range(12):
        a = rng.uniform(0, 2 * math.pi)
        rr = r * rng.uniform(0.4, 0.9)
        x, y = c + rr * math.cos(a), c + rr * math.sin(a)
        br = r * rng.uniform(0.3, 0.5)
        col = (90, 80, 70, max(0, alpha - 40)) if i >= 3 else (255, 140, 40, alpha)
        d.ellipse([x - br, y - br, x + br, y + br], fill=col)
    if i < 4:
        d.ellipse([c - r * 0.6, c - r * 0.6, c + r * 0.6, c + r * 0.6], fill=(255, 240, 160, alpha))
    return D.finish(img)


def air_bomb():
    img, d = D.canvas(30, 60)
    d.ellipse(s([6, 10, 24, 56]), fill=(60, 70, 60), outline=D.INK, width=2 * SS)
    d.polygon(s([(6, 14), (15, 0), (24, 14)]), fill=(90, 100, 90), outline=D.INK)
    return D.finish(img)


def crosshair():
    img, d = D.canvas(160, 160)
    c = 80 * SS
    for r, w in ((70, 5), (40, 3)):
        d.ellipse([c - r * SS, c - r * SS, c + r * SS, c + r * SS], outline=(255, 60, 40, 230), width=w * SS)
    for a in range(4):
        dx, dy = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
        d.line([(c + dx * 20 * SS, c + dy * 20 * SS), (c + dx * 78 * SS, c + dy * 78 * SS)], fill=(255, 60, 40, 230),
               width=4 * SS)
    d.ellipse([c - 5 * SS, c - 5 * SS, c + 5 * SS, c + 5 * SS], fill=(255, 60, 40, 255))
    return D.finish(img)


def balloon_shop():
    img, d = D.canvas(120, 160)
    d.ellipse(s([10, 4, 110, 104]), fill=(240, 180, 60), outline=D.INK, width=2 * SS)
    for x0, x1 in ((30, 90), (50, 70)):
        d.arc(s([x0, 4, x1, 104]), 0, 360, fill=(220, 80, 50), width=3 * SS)
    d.line(s([(30, 96), (44, 128)]), fill=D.INK, width=2 * SS)
    d.line(s([(90, 96), (76, 128)]), fill=D.INK, width=2 * SS)
    d.rectangle(s([40, 126, 80, 154]), fill=D.WOOD, outline=D.INK, width=2 * SS)
    D.text(img, (60 * SS, 140 * SS), T("picture.worldmap.shop_sign"), 20 * SS, fill=(255, 240, 180),
           stroke_width=2 * SS, width=38 * SS)
    return D.finish(img)


def spark_texture(size=32, colour=(255, 255, 255)):
    size = D.px(size)
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = size // 2
    for r in range(c, 0, -1):
        a = int(255 * (1 - r / c) ** 1.6)
        d.ellipse([c - r, c - r, c + r, c + r], fill=colour + (a,))
    return img
