"""The settings screen's pictures and the main menu's button that opens it. None has words: the
screen's captions are labels in the language spoken."""
import math

from PIL import ImageDraw

import draw as D
from draw import SS
from pictures_ui import g_cross, round_pair


def g_gear(d, cx, cy, r):
    teeth = 8
    outer, inner = 0.62 * r, 0.46 * r
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = outer if i % 4 in (1, 2) else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    d.polygon(points, fill=D.WHITE, outline=D.INK)
    d.line(points + [points[0]], fill=D.INK, width=2 * SS)
    hole = 0.18 * r
    d.ellipse([cx - hole, cy - hole, cx + hole, cy + hole], fill=D.STONE_DARK, outline=D.INK, width=2 * SS)


def g_bar(vertical):
    """A minus sign, or with the upright a plus: white bars edged in ink."""
    def g(d, cx, cy, r):
        w, h, edge = 0.5 * r, 0.12 * r, 2 * SS
        bars = [(w, h)] + ([(h, w)] if vertical else [])
        for bw, bh in bars:
            d.rectangle([cx - bw - edge, cy - bh - edge, cx + bw + edge, cy + bh + edge], fill=D.INK)
        for bw, bh in bars:
            d.rectangle([cx - bw, cy - bh, cx + bw, cy + bh], fill=D.WHITE)
    return g


def g_check(d, cx, cy, r):
    points = [(cx - 0.42 * r, cy), (cx - 0.12 * r, cy + 0.32 * r), (cx + 0.45 * r, cy - 0.35 * r)]
    d.line(points, fill=D.INK, width=int(0.3 * r), joint="curve")
    d.line(points, fill=D.WHITE, width=int(0.18 * r), joint="curve")


def panel(w, h):
    """The settings panel: parchment with a dark band where the title stands."""
    img = D.panel(w, h)
    d = ImageDraw.Draw(img)
    W, H = w * SS, h * SS
    cy = int(H * 0.09)
    bw, bh = 240 * SS, 46 * SS
    d.rounded_rectangle([W // 2 - bw // 2, cy - bh // 2, W // 2 + bw // 2, cy + bh // 2], 14 * SS,
                        fill=D.WOOD_DARK, outline=D.GOLD_DARK, width=3 * SS)
    return D.finish(img)


def settings_screen():
    out = {}
    out.update(round_pair("MainSettingsButton%s.png", 76, "blue", g_gear))
    out["settings/panel.png"] = panel(640, 520)
    out.update(round_pair("settings/minus%s.png", 60, "orange", g_bar(False)))
    out.update(round_pair("settings/plus%s.png", 60, "orange", g_bar(True)))
    out.update(round_pair("settings/on%s.png", 60, "green", g_check))
    out.update(round_pair("settings/off%s.png", 60, "grey", g_cross))
    out.update(round_pair("settings/close%s.png", 64, "red", g_cross))
    return out
