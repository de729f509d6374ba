"""Armature descriptions (JSON, see docs/armature-format.md) for the towers, the enemies, the
construction and upgrade effects, the bombs, the crosshair and the world map's shop. Parts are
the pictures drawn by units.py under data/imgs/arm/; every movement name the game plays exists."""
import json

import common

ARM = "data/imgs/arm/"
FPS = 24


def pic(name, ax=0.5, ay=0.5):
    return {"name": ARM + name, "anchorX": ax, "anchorY": ay}


def write(rel, armatures):
    text = json.dumps({"armatures": armatures}, ensure_ascii=False, indent=1, sort_keys=True)
    common.write_text(rel, text + "\n")


# ---------------------------------------------------------------- towers

TOWER_FILES = {
    1: ("data/imgs/ta1_3.ExportJson", "ta1_3", 0, "t%d_a%d", "t%d_b%d", 8, True),
    2: ("data/imgs/ta4_6.ExportJson", "ta4_6", 3, "t%d_a%d", "t%d_b%d", 8, True),
    3: ("data/imgs/ta7_9.ExportJson", "ta7_9", 6, "t%d_a%d", "t%d_b%d", 4, False),
    4: ("data/imgs/td_1_3.ExportJson", "td_1_3", 0, "td%d_a%d", "td%d_d%d", 4, True),
}


def tower_armature(kind):
    path, name, offset, idle_name, shot_name, facings, shot_loops = TOWER_FILES[kind]
    head_y = 62 if kind != 4 else 84
    bones = [
        {"name": "base", "pictures": [pic("tower%d_base%d.png" % (kind, lv), 0.5, 0.12) for lv in (1, 2, 3)]},
        {"name": "head", "parent": "base",
         "pictures": [pic("tower%d_head%d.png" % (kind, lv), 0.5, 0.4) for lv in (1, 2, 3)],
         "pose": {"y": head_y}},
        {"name": "flash", "parent": "head", "pictures": [pic("tower%d_flash.png" % kind)],
         "pose": {"y": 40 if kind != 4 else 0, "visible": False}},
    ]
    movements = []
    for level in (1, 2, 3):
        n = level + offset
        for facing in (1, 2, 3, 4):
            rotation = 0 if kind == 4 else (facing - 1) * 90
            sway = [] if kind == 4 else [
                {"frame": 0, "rotation": rotation - 3, "picture": level - 1, "easing": "inOut"},
                {"frame": 24, "rotation": rotation + 3, "picture": level - 1, "easing": "inOut"},
                {"frame": 48, "rotation": rotation - 3, "picture": level - 1}]
            if kind == 4:
                sway = [{"frame": 0, "y": head_y, "picture": level - 1, "easing": "inOut"},
                        {"frame": 24, "y": head_y + 6, "picture": level - 1, "easing": "inOut"},
                        {"frame": 48, "y": head_y, "picture": level - 1}]
            movements.append({"name": idle_name % (n, facing), "frameRate": FPS, "length": 48, "loop": True,
                              "bones": {"base": [{"frame": 0, "picture": level - 1}], "head": sway}})
        step = 360 // facings
        for facing in range(1, facings + 1):
            rotation = 0 if kind == 4 else (facing - 1) * step
            if kind == 4:
                head = [{"frame": 0, "y": head_y, "scaleX": 1.3, "scaleY": 1.3, "picture": level - 1},
                        {"frame": 12, "y": head_y, "scaleX": 1, "scaleY": 1, "picture": level - 1}]
            else:
                head = [{"frame": 0, "rotation": rotation, "scaleY": 0.82, "picture": level - 1, "easing": "out"},
                        {"frame": 8, "rotation": rotation, "scaleY": 1, "picture": level - 1},
                        {"frame": 12, "rotation": rotation, "scaleY": 1, "picture": level - 1}]
            flash_frames = [{"frame": 0, "visible": True, "scaleX": 1.2, "scaleY": 1.2},
                            {"frame": 4, "visible": False, "scaleX": 0.6, "scaleY": 0.6}]
            if kind == 4:
                flash_frames = [{"frame": 0, "visible": True, "rotation": 0},
                                {"frame": 6, "visible": True, "rotation": 45},
                                {"frame": 10, "visible": False, "rotation": 90}]
            movements.append({"name": shot_name % (n, facing), "frameRate": FPS, "length": 12, "loop": shot_loops,
                              "bones": {"base": [{"frame": 0, "picture": level - 1}], "head": head,
                                        "flash": flash_frames}})
    return path, {"name": name, "bones": bones, "movements": movements}


# ---------------------------------------------------------------- enemies

ENEMY_KINDS = 10
FLYING = {4, 7, 10}


def enemy_armature():
    pictures = [pic("enemy%d_%d.png" % (k, phase), 0.5, 0.0) for k in range(1, ENEMY_KINDS + 1) for phase in range(3)]
    movements = []
    for k in range(1, ENEMY_KINDS + 1):
        a, b, dead = (k - 1) * 3, (k - 1) * 3 + 1, (k - 1) * 3 + 2
        lift = 6 if k in FLYING else 3
        length = 12 if k in FLYING else 16
        half = length // 2
        movements.append({"name": "e%d_xz" % k, "frameRate": FPS, "length": length, "loop": True,
                          "bones": {"body": [{"frame": 0, "picture": a, "y": 0, "easing": "out"},
                                             {"frame": half // 2, "picture": a, "y": lift, "easing": "in"},
                                             {"frame": half, "picture": b, "y": 0, "easing": "out"},
                                             {"frame": half + half // 2, "picture": b, "y": lift, "easing": "in"},
                                             {"frame": length, "picture": a, "y": 0}]}})
        fall = -30 if k in FLYING else 0
        movements.append({"name": "e%d_sw" % k, "frameRate": FPS, "length": 18, "loop": False,
                          "bones": {"body": [{"frame": 0, "picture": a, "y": 0, "scaleX": 1.1, "scaleY": 0.9},
                                             {"frame": 4, "picture": dead, "y": 4},
                                             {"frame": 18, "picture": dead, "y": fall, "easing": "in"}]}})
    return {"name": "e1_b1", "bones": [{"name": "body", "pictures": pictures}], "movements": movements}


# ---------------------------------------------------------------- effects

def construction():
    return {"name": "tajianzhao",
            "bones": [{"name": "scaffold", "pictures": [pic("scaffold.png", 0.5, 0.1)]},
                      {"name": "hammer", "parent": "scaffold", "pictures": [pic("hammer.png", 0.2, 0.1)],
                       "pose": {"x": 26, "y": 50}}],
            "movements": [{"name": "build", "frameRate": FPS, "length": 12, "loop": True,
                           "bones": {"hammer": [{"frame": 0, "rotation": -35, "easing": "in"},
                                                {"frame": 6, "rotation": 25, "easing": "out"},
                                                {"frame": 12, "rotation": -35}]}}]}


def upgrade():
    arrows = []
    bones = {"ring": [{"frame": 0, "scaleX": 0.8, "scaleY": 0.8, "opacity": 255},
                      {"frame": 24, "scaleX": 1.2, "scaleY": 1.2, "opacity": 120}]}
    for i, x in enumerate((-40, 0, 40)):
        name = "arrow%d" % (i + 1)
        arrows.append({"name": name, "pictures": [pic("upgrade_arrow.png")], "pose": {"x": x, "y": 20}})
        start = i * 4
        frames = [{"frame": 0, "y": 10, "opacity": 0 if start else 255}]
        if start:
            frames.append({"frame": start, "y": 10, "opacity": 255})
        frames.append({"frame": start + 16, "y": 110, "opacity": 0})
        if start + 16 < 24:
            frames.append({"frame": 24, "y": 110, "opacity": 0})
        bones[name] = frames
    return {"name": "tashengji",
            "bones": [{"name": "ring", "pictures": [pic("upgrade_ring.png")], "pose": {"y": 20}}] + arrows,
            "movements": [{"name": "up", "frameRate": FPS, "length": 24, "loop": True, "bones": bones}]}


def blast_frames(start, step, scale=1.0):
    frames = [{"frame": start + i * step, "picture": i, "scaleX": scale, "scaleY": scale} for i in range(6)]
    frames.append({"frame": start + 6 * step, "picture": -1})
    return frames


def bomb_shell():
    shells = ["lg", "sl", "zd"]
    movements = []
    for i, kind in enumerate(shells):
        movements.append({"name": "%s_d4" % kind, "frameRate": FPS, "length": 12, "loop": True,
                          "bones": {"shell": [{"frame": 0, "picture": i, "rotation": 0},
                                              {"frame": 12, "picture": i, "rotation": 360}],
                                    "blast": [{"frame": 0, "picture": -1}]}})
    movements.append({"name": "baoza1", "frameRate": FPS, "length": 14, "loop": True,
                      "bones": {"shell": [{"frame": 0, "picture": -1}], "blast": blast_frames(0, 2)}})
    return {"name": "baoza",
            "bones": [{"name": "shell", "pictures": [pic("shell_%s.png" % k) for k in shells]},
                      {"name": "blast", "pictures": [pic("explosion%d.png" % i) for i in range(6)],
                       "pose": {"picture": -1}}],
            "movements": movements}


def air_bomb():
    return {"name": "boob",
            "bones": [{"name": "bomb", "pictures": [pic("air_bomb.png")], "pose": {"picture": -1}},
                      {"name": "blast", "pictures": [pic("explosion%d.png" % i) for i in range(6)],
                       "pose": {"picture": -1}}],
            "movements": [
                {"name": "boobfiy", "frameRate": FPS, "length": 24, "loop": False,
                 "bones": {"bomb": [{"frame": 0, "picture": 0, "y": 320, "easing": "in"},
                                    {"frame": 10, "picture": 0, "y": 0}, {"frame": 11, "picture": -1}],
                           "blast": [{"frame": 0, "picture": -1}] + blast_frames(11, 2)}},
                {"name": "boobgun", "frameRate": FPS, "length": 14, "loop": False,
                 "bones": {"bomb": [{"frame": 0, "picture": -1}], "blast": blast_frames(0, 2, 1.4)}}]}


def crosshair():
    return {"name": "gunpaoji", "bones": [{"name": "cross", "pictures": [pic("crosshair.png")]}],
            "movements": [{"name": "gunpaoji", "frameRate": FPS, "length": 36, "loop": True,
                           "bones": {"cross": [{"frame": 0, "rotation": 0, "scaleX": 1, "scaleY": 1, "easing": "inOut"},
                                               {"frame": 18, "rotation": 45, "scaleX": 0.88, "scaleY": 0.88,
                                                "easing": "inOut"},
                                               {"frame": 36, "rotation": 90, "scaleX": 1, "scaleY": 1}]}}]}


def shop():
    return {"name": "mainshop", "bones": [{"name": "balloon", "pictures": [pic("balloon_shop.png", 0.5, 0.0)]}],
            "movements": [{"name": "float", "frameRate": FPS, "length": 72, "loop": True,
                           "bones": {"balloon": [{"frame": 0, "y": 0, "rotation": -3, "easing": "inOut"},
                                                 {"frame": 36, "y": 12, "rotation": 3, "easing": "inOut"},
                                                 {"frame": 72, "y": 0, "rotation": -3}]}}]}


def generate():
    for kind in (1, 2, 3, 4):
        path, armature = tower_armature(kind)
        write(path, [armature])
    write("data/imgs/e1_b1.ExportJson", [enemy_armature()])
    write("data/imgs/tajianzhao.ExportJson", [construction()])
    write("data/imgs/tashengji.ExportJson", [upgrade()])
    write("data/imgs/baoza.ExportJson", [bomb_shell()])
    write("data/imgs/boob.ExportJson", [air_bomb()])
    write("data/imgs/gunpaoji.ExportJson", [crosshair()])
    write("data/imgs/mainshop.ExportJson", [shop()])
