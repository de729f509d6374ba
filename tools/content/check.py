#!/usr/bin/env python3
"""Checks the committed content pack without regenerating it: every file the game asks for
exists and parses; every level's route is found by the game's path search within its limit;
no building tile lies on a route; armatures carry every movement the game plays, with the
looping it needs; level 1 meets the tutorial's fixed screen points. Exits 1 on any fault and
prints one line per fault, then "N passed, N failed"."""
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

try:
    import PIL  # noqa: F401  (the picture table lives beside the drawing code)
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pathsearch  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
results = []


def check(ok, what):
    results.append((bool(ok), what))
    if not ok:
        print("FAIL: " + what)
    return ok


def exists(rel):
    return os.path.isfile(os.path.join(ROOT, rel))


def plist(rel):
    tree = ET.parse(os.path.join(ROOT, rel))
    root = tree.getroot().find("dict")
    out, key = {}, None
    for child in root:
        if child.tag == "key":
            key = child.text
        else:
            out[key] = child.text or ""
    return out


def png_size(rel):
    with open(os.path.join(ROOT, rel), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", rel
    return struct.unpack(">II", head[16:24])


def point(text):
    m = re.fullmatch(r"\{\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\}", text)
    return (float(m.group(1)), float(m.group(2))) if m else None


KEYS = {
    "TowerData%d": (range(1, 5), ["TowerName", "AttDef", "CreateTime", "SaleRotePrice", "Name", "DescText",
                                  "LevelPrice", "SkillRote", "UpLevelPrice", "AttackRangeRote", "AttTime",
                                  "AttackRange", "EnemySpeed", "AttFreqRote", "CurrLevel", "AttTarget",
                                  "AttPowerRote", "AttPower", "AttFreq", "IsSky"]),
    "LevelData%d": (range(1, 13), ["LevelID", "MapEndPos", "Enemys", "TitlePathFile", "LevelLive", "LevelName",
                                   "MapPathFile", "MapStartPos", "LevelStar", "LevelDesc", "LevelLv", "LevelMoney"]),
    "LevelButton%d": (range(1, 13), ["MapPos", "OpenPathFile", "ClosePathFile", "PathPos", "PathDirection",
                                     "ButtonID"]),
    "Skill%d": (range(1, 17), ["FuncDes", "SkillID", "IconPath", "Type", "Price", "Name", "Des", "SkillFunc"]),
    "Tools%d": (range(1, 5), ["Des", "Type", "Price", "Name", "ToolsID", "ToolsFunc"]),
    "Teach%d": (range(1, 7), ["TipFile", "TeachID", "TipPos", "ArrowDirection", "ArrowFile", "WindowPos", "Name",
                              "WindowsFile", "ArrowPos", "TeachDes"]),
}
ENEMY_KEYS = ["MoneyDrop", "ArmPathFile", "DiamondDropRote", "Speed", "EnemyName", "IsFly", "EnemyID",
              "DiamoneMax_Min", "HeadPathFile", "Blood", "CurrLevel", "Hp", "Defence"]


def check_definitions():
    records = {}
    for pattern, (numbers, keys) in KEYS.items():
        for n in numbers:
            rel = "data/modelData/%s.plist" % (pattern % n)
            if not check(exists(rel), rel + " exists"):
                continue
            d = plist(rel)
            check(all(k in d for k in keys), rel + " has every key")
            records[pattern % n] = d
    enemy_ids = set()
    for n in range(1, 13):
        level = records.get("LevelData%d" % n)
        if not level:
            continue
        waves = level["Enemys"].split("|")
        for wave in waves:
            for group in wave.split(","):
                fields = group.split("-")
                check(len(fields) == 3 and all(f.isdigit() for f in fields), "level %d group %r" % (n, group))
                enemy_ids.add(int(float(fields[0])))
        check(exists(level["MapPathFile"]), "level %d map file" % n)
        check(exists(level["TitlePathFile"]), "level %d title picture" % n)
    for e in sorted(enemy_ids):
        rel = "data/modelData/EnemyData%d.plist" % e
        if check(exists(rel), rel + " exists (named by a wave)"):
            d = plist(rel)
            check(all(k in d for k in ENEMY_KEYS), rel + " has every key")
            records["EnemyData%d" % e] = d
    check(any(int(records[k]["EnemyID"]) >= 9 for k in records if k.startswith("EnemyData")), "a sparking kind exists")
    check(any(records[k]["IsFly"] not in ("", "0", "false") for k in records if k.startswith("EnemyData")),
          "a flying kind exists")
    for n in range(1, 17):
        s = records.get("Skill%d" % n)
        if s:
            key, op, value = s["SkillFunc"].split("|")
            kind = int(s["Type"])
            check(kind == (n - 1) // 4 + 1, "skill %d belongs to its page's tower kind" % n)
            check(op in ("=", "+", "*") and key in records["TowerData%d" % kind], "skill %d rule" % n)
            check(exists(s["IconPath"]), "skill %d icon" % n)
    for n in range(1, 13):
        b = records.get("LevelButton%d" % n)
        if b and b["OpenPathFile"]:
            check(exists(b["OpenPathFile"]) and exists(b["ClosePathFile"]), "level button %d roads" % n)
    for n in range(1, 7):
        t = records.get("Teach%d" % n)
        if t:
            check(exists(t["TipFile"]) and (t["WindowsFile"] == "" or exists(t["WindowsFile"])), "teach %d pictures" % n)
            check((t["WindowsFile"] != "") == (n != 4), "teach %d window present exactly off page 4" % n)
    return records


def read_tmx(rel):
    root = ET.parse(os.path.join(ROOT, rel)).getroot()
    layers = {}
    for layer in root.findall("layer"):
        w, h = int(layer.get("width")), int(layer.get("height"))
        data = layer.find("data")
        assert data.get("encoding") == "csv"
        values = [int(v) for v in data.text.replace("\n", "").split(",")]
        layers[layer.get("name")] = [values[r * w:(r + 1) * w] for r in range(h)]
    tileset = root.find("tileset")
    image = os.path.join(os.path.dirname(rel), tileset.find("image").get("source"))
    return root, layers, image


def check_maps(records):
    for n in range(1, 13):
        level = records.get("LevelData%d" % n)
        if not level:
            continue
        root, layers, image = read_tmx(level["MapPathFile"])
        check(root.get("orientation") == "orthogonal" and root.get("tilewidth") == "128"
              and root.get("tileheight") == "128", "level %d: orthogonal 128-pixel tiles" % n)
        check(exists(image), "level %d: tileset picture" % n)
        w, h = int(root.get("width")), int(root.get("height"))
        check(w * 128 > 960 and h * 128 > 640, "level %d: larger than the screen" % n)
        if not check("route" in layers and "build" in layers, "level %d: route and build layers" % n):
            continue
        route, build = layers["route"], layers["build"]
        start, end = point(level["MapStartPos"]), point(level["MapEndPos"])
        sx, sy, ex, ey = int(start[0]), int(start[1]), int(end[0]), int(end[1])
        check(sx in (0, w - 1) or sy in (0, h - 1), "level %d: start tile on a map edge" % n)
        passable = lambda x, y: 0 <= x < w and 0 <= y < h and route[y][x] != 0
        path, closed = pathsearch.find_path(passable, (sx, sy), (ex, ey))
        check(path is not None, "level %d: path found (%d closed of %d allowed)" % (n, closed, pathsearch.LIMIT))
        route_tiles = {(x, y) for y in range(h) for x in range(w) if route[y][x]}
        build_tiles = {(x, y) for y in range(h) for x in range(w) if build[y][x]}
        check(path is None or set(path) == route_tiles, "level %d: the route is one path, one tile wide" % n)
        check(not (route_tiles & build_tiles), "level %d: no building tile on the route" % n)
        check(len(build_tiles) >= 8, "level %d: at least eight building tiles" % n)
        if n == 1 and "Teach4" in records:
            check_tutorial_view(w, h, (sx, sy), build, point(records["Teach4"]["WindowPos"]))


def check_tutorial_view(w, h, start, build, square):
    """The battle brings the start tile's centre to the middle of the window, within the map's
    bounds; then the hands-on page's square ("WindowPos" of page 4) must stand on the centre of
    a building tile, and the build popup opened there must show its first button at (450, 340)
    within the tutorial's 30-point tolerance."""
    px, py = start[0] * 128 + 64, (h - start[1] - 1) * 128 + 64
    x = max(min(480 - px, 0), 960 - w * 128)
    y = max(min(320 - py, 0), 640 - h * 128)
    col, row = int((square[0] - x) // 128), int(h - (square[1] - y) // 128 - 1)
    on_tile = 0 <= col < w and 0 <= row < h and build[row][col] != 0
    check(on_tile, "level 1: a building tile under the tutorial's square at (%.0f, %.0f)" % tuple(square))
    if on_tile:
        centre = (x + col * 128 + 64, y + (h - row - 1) * 128 + 64)
        check(abs(centre[0] - square[0]) <= 1 and abs(centre[1] - square[1]) <= 1,
              "level 1: the tutorial's square centred on its tile, at (%.0f, %.0f)" % centre)
        fw, fh = png_size("data/imgs/BuilderFrame.png")
        button = (centre[0] + (0.5 - 0.5) * fw, centre[1] + (0.85 - 0.5) * fh)
        dist = ((button[0] - 450) ** 2 + (button[1] - 340) ** 2) ** 0.5
        check(dist <= 30, "level 1: first build button at (%.0f, %.0f), %.1f from (450, 340)" % (button + (dist,)))
        uw, uh = png_size("data/imgs/BuilderFrame02.png")
        up = (centre[0], centre[1] + 0.35 * uh)
        check(abs(up[0] - 450) ** 2 + abs(up[1] - 340) ** 2 <= 900, "level 1: upgrade button near (450, 340)")


def armature(rel, name):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        data = json.load(f)
    for arm in data["armatures"]:
        if arm["name"] == name:
            return arm
    return None


def check_armatures(records):
    need = {}
    towers = {("data/imgs/ta1_3.ExportJson", "ta1_3"): ("t%d_a%d", "t%d_b%d", range(1, 4), 8, True),
              ("data/imgs/ta4_6.ExportJson", "ta4_6"): ("t%d_a%d", "t%d_b%d", range(4, 7), 8, True),
              ("data/imgs/ta7_9.ExportJson", "ta7_9"): ("t%d_a%d", "t%d_b%d", range(7, 10), 4, False),
              ("data/imgs/td_1_3.ExportJson", "td_1_3"): ("td%d_a%d", "td%d_d%d", range(1, 4), 4, True)}
    for key, (idle, shot, ns, facings, loops) in towers.items():
        moves = {}
        for n in ns:
            for i in range(1, 5):
                moves[idle % (n, i)] = True
            for i in range(1, facings + 1):
                moves[shot % (n, i)] = loops
        need[key] = moves
    enemy_moves = {}
    for k, d in records.items():
        if k.startswith("EnemyData"):
            enemy_moves[d["ArmPathFile"] + "_xz"] = None
            enemy_moves[d["ArmPathFile"] + "_sw"] = None
    need[("data/imgs/e1_b1.ExportJson", "e1_b1")] = enemy_moves
    need[("data/imgs/tajianzhao.ExportJson", "tajianzhao")] = {}
    need[("data/imgs/tashengji.ExportJson", "tashengji")] = {0: True}
    need[("data/imgs/baoza.ExportJson", "baoza")] = {"lg_d4": None, "sl_d4": None, "zd_d4": None, "baoza1": True}
    need[("data/imgs/boob.ExportJson", "boob")] = {"boobfiy": False, "boobgun": None}
    need[("data/imgs/gunpaoji.ExportJson", "gunpaoji")] = {"gunpaoji": None}
    need[("data/imgs/mainshop.ExportJson", "mainshop")] = {}
    for (rel, name), moves in need.items():
        if not check(exists(rel), rel + " exists"):
            continue
        arm = armature(rel, name)
        if not check(arm is not None, "%s holds the armature %s" % (rel, name)):
            continue
        check(len(arm.get("movements", [])) >= 1, "%s has a first movement" % name)
        by_name = {m["name"]: m for m in arm.get("movements", [])}
        for move, loop in moves.items():
            m = arm["movements"][move] if isinstance(move, int) else by_name.get(move)
            if check(m is not None, "%s plays %s" % (name, move)) and loop is not None:
                check(bool(m.get("loop", False)) == loop, "%s %s %s" % (name, move, "loops" if loop else "plays once"))
        for m in arm.get("movements", []):
            for bone_name, frames in m.get("bones", {}).items():
                marks = [f["frame"] for f in frames]
                check(all(a < b for a, b in zip(marks, marks[1:])) and all(0 <= f <= m["length"] for f in marks),
                      "%s %s %s: keyframes increase within the length" % (name, m["name"], bone_name))
        for bone in arm["bones"]:
            for p in bone.get("pictures", []):
                file = p["name"] if isinstance(p, dict) else p
                check(exists(file), "%s picture %s" % (name, file))
    boob = armature("data/imgs/boob.ExportJson", "boob")
    if boob:
        check(all(b.get("pose", {}).get("picture", 0) == -1 for b in boob["bones"]), "boob shows nothing until played")


NAMED_FILES = [
    "data/font/mini.ttf", "data/font/daojufont.fnt", "data/font/jintiaofont.fnt",
    "data/particle/AddToolParticle.plist", "data/imgs/Desktop.plist",
    "data/music/mainbg.mp3", "data/music/mapbg.mp3", "data/music/gamebg1.mp3", "data/music/gamebg2.mp3",
    "data/geffect/19.wav", "data/geffect/laser.wav",
] + ["data/geffect/%s.mp3" % n for n in (
    "okbackTouch", "touchMapPop", "bomb1", "flybomb", "fly", "die1", "die2", "die3", "doorclose", "gun1", "gun2",
    "gun3", "jigun1", "jigun2", "jigun3", "leiji1", "leiji2", "win", "over")]


def check_files():
    import pictures
    for entry in pictures.NAMED:
        for name in pictures.expand(entry):
            check(exists("data/imgs/" + name), "picture data/imgs/" + name)
    for rel in ("data/teach/jiantou.png", "data/teach/shengmingxian.png"):
        check(exists(rel), "picture " + rel)
    for rel in NAMED_FILES:
        check(exists(rel) and os.path.getsize(os.path.join(ROOT, rel)) > 0, rel)
    for rel in ("data/font/daojufont.fnt", "data/font/jintiaofont.fnt"):
        text = open(os.path.join(ROOT, rel), encoding="utf-8").read()
        page = re.search(r'page id=0 file="([^"]+)"', text)
        check(page and exists(os.path.join(os.path.dirname(rel), page.group(1))), rel + " page picture")
        chars = {int(m) for m in re.findall(r"char id=(\d+)", text)}
        check(set(map(ord, "0123456789+/")) <= chars, rel + " covers digits, + and /")
    for rel in ("data/particle/AddToolParticle.plist", "data/imgs/Desktop.plist"):
        d = plist(rel)
        tex = d.get("textureFileName", "")
        check(tex == "" or exists(os.path.join(os.path.dirname(rel), tex)), rel + " texture")
    check(float(plist("data/particle/AddToolParticle.plist")["duration"]) > 0, "tool particle is a burst")
    check(float(plist("data/imgs/Desktop.plist")["duration"]) == -1, "world map particle is endless")


def main():
    records = check_definitions()
    check_maps(records)
    check_armatures(records)
    check_files()
    failed = sum(1 for ok, _ in results if not ok)
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
