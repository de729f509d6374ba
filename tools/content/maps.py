"""The twelve battle maps: routes as corner lists, building tiles chosen along them, ground and
decoration layers, written as TMX files (orthogonal, 128-pixel tiles, CSV layer data)."""
import math
import random

import common
import pathsearch

TILE = 128

# (width, height, theme, corners of the route from the start tile to the end tile).
# The start tile lies on a map edge, away from the corners the HUD covers on first view (top
# left: lives and money; bottom right: the tool bar); segments are straight; parallel runs keep one free tile
# between them, so the route is one tile wide everywhere and the search never branches.
LEVEL_MAPS = {
    1: (12, 8, "grass", [(0, 3), (6, 3), (6, 1), (9, 1), (9, 5), (11, 5)]),
    2: (12, 8, "grass", [(0, 4), (5, 4), (5, 1), (8, 1), (8, 6), (11, 6)]),
    3: (13, 8, "grass", [(0, 6), (3, 6), (3, 2), (6, 2), (6, 5), (9, 5), (9, 1), (12, 1)]),
    4: (14, 9, "grass", [(0, 1), (4, 1), (4, 4), (1, 4), (1, 7), (7, 7), (7, 3), (10, 3), (10, 6), (13, 6)]),
    5: (14, 9, "sand", [(13, 2), (9, 2), (9, 6), (5, 6), (5, 1), (2, 1), (2, 7), (0, 7)]),
    6: (15, 9, "sand", [(7, 0), (7, 2), (2, 2), (2, 6), (6, 6), (6, 4), (9, 4), (9, 7), (12, 7), (12, 2), (14, 2)]),
    7: (15, 10, "sand", [(0, 8), (4, 8), (4, 5), (1, 5), (1, 2), (7, 2), (7, 7), (10, 7), (10, 1), (13, 1), (13, 9)]),
    8: (16, 10, "sand", [(2, 9), (2, 6), (6, 6), (6, 8), (10, 8), (10, 4), (4, 4), (4, 1), (13, 1), (13, 7), (15, 7)]),
    9: (16, 10, "snow", [(15, 8), (11, 8), (11, 5), (14, 5), (14, 1), (8, 1), (8, 7), (5, 7), (5, 3), (2, 3), (2, 9)]),
    10: (16, 11, "snow", [(0, 4), (4, 4), (4, 1), (8, 1), (8, 7), (3, 7), (3, 9), (12, 9), (12, 3), (15, 3)]),
    11: (17, 11, "snow", [(0, 1), (5, 1), (5, 4), (2, 4), (2, 9), (7, 9), (7, 6), (10, 6), (10, 2), (14, 2), (14, 8), (16, 8)]),
    12: (18, 12, "snow", [(17, 8), (12, 8), (12, 10), (8, 10), (8, 6), (13, 6), (13, 2), (9, 2), (9, 4),
                          (4, 4), (4, 9), (1, 9), (1, 1), (5, 1), (5, 0)]),
}

# Building tiles every map must have: level 1's tutorial builds its tower on (3, 4), the tile
# under the screen point (450, 203) once the view is brought to the start tile.
FORCED_BUILD = {1: [(3, 4)]}

# Local tile ids of a tileset (see tiles.py for the pictures); a layer stores id + 1 (the GID).
GRASS = [0, 1, 2, 3]
ROAD_BASE = 4          # + mask of the road's neighbours: 1 up, 2 right, 4 down, 8 left
BUILD_PAD = 20
ROUTE_MARK = 21
DECO_TREES = [22, 23, 24]
DECO_SMALL = [25, 26, 27, 28, 29, 30, 31]
TILESET_COLUMNS = 8
TILESET_COUNT = 32

RANGE_TILES = 1.65     # about the range of a level-1 tower, in tiles, for scoring building tiles


def route_tiles(corners):
    tiles = [corners[0]]
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        assert x0 == x1 or y0 == y1, "route segments must be straight"
        dx = (x1 > x0) - (x1 < x0)
        dy = (y1 > y0) - (y1 < y0)
        x, y = x0, y0
        while (x, y) != (x1, y1):
            x, y = x + dx, y + dy
            tiles.append((x, y))
    return tiles


def check_route(level, width, height, tiles):
    assert len(set(tiles)) == len(tiles), "level %d: route crosses itself" % level
    index = {t: i for i, t in enumerate(tiles)}
    for (x, y), i in index.items():
        assert 0 <= x < width and 0 <= y < height, "level %d: route leaves the map" % level
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in index:
                assert abs(index[n] - i) == 1, "level %d: route touches itself at %s" % (level, n)
    sx, sy = tiles[0]
    assert sx in (0, width - 1) or sy in (0, height - 1), "level %d: start not on an edge" % level


def choose_build_tiles(level, width, height, tiles):
    route = set(tiles)
    count = 8 + level
    chosen = list(FORCED_BUILD.get(level, []))
    candidates = []
    for y in range(height):
        for x in range(width):
            if (x, y) in route:
                continue
            near = any((x + dx, y + dy) in route for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if not near:
                continue
            score = sum(1 for (rx, ry) in tiles if math.hypot(rx - x, ry - y) <= RANGE_TILES)
            candidates.append((-score, y, x))
    candidates.sort()
    for _, y, x in candidates:
        if len(chosen) >= count:
            break
        if (x, y) in chosen:
            continue
        if any(abs(x - cx) + abs(y - cy) == 1 for cx, cy in chosen):
            continue
        chosen.append((x, y))
    for t in chosen:
        assert t not in route, "level %d: building tile %s on the route" % (level, t)
    return sorted(chosen, key=lambda t: (t[1], t[0]))


def road_mask(tile, route, width, height, ends):
    x, y = tile
    mask = 0
    for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
        n = (x + dx, y + dy)
        off_map = not (0 <= n[0] < width and 0 <= n[1] < height)
        if n in route or (off_map and tile in ends):
            mask |= bit
    return mask


def layout(level):
    width, height, theme, corners = LEVEL_MAPS[level]
    tiles = route_tiles(corners)
    check_route(level, width, height, tiles)
    route = set(tiles)
    passable = lambda x, y: (x, y) in route
    path, closed = pathsearch.find_path(passable, tiles[0], tiles[-1])
    assert path == tiles, "level %d: the search does not follow the route" % level
    build = choose_build_tiles(level, width, height, tiles)
    rng = random.Random(1000 + level)
    ground, road, deco, build_layer, route_layer = ([[0] * width for _ in range(height)] for _ in range(5))
    build_set = set(build)
    # The start tile's road runs off the map where the enemies come in; the end tile's does not.
    ends = {tiles[0]}
    for y in range(height):
        for x in range(width):
            ground[y][x] = 1 + (GRASS[0] if rng.random() < 0.55 else rng.choice(GRASS))
            if (x, y) in route:
                road[y][x] = 1 + ROAD_BASE + road_mask((x, y), route, width, height, ends)
                route_layer[y][x] = 1 + ROUTE_MARK
            elif (x, y) in build_set:
                build_layer[y][x] = 1 + BUILD_PAD
            else:
                near_road = any((x + dx, y + dy) in route for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                roll = rng.random()
                if not near_road and roll < 0.28:
                    deco[y][x] = 1 + rng.choice(DECO_TREES)
                elif roll < 0.42:
                    deco[y][x] = 1 + rng.choice(DECO_SMALL)
    return {
        "width": width, "height": height, "theme": theme, "route": tiles, "build": build,
        "closed": closed,
        "layers": [("ground", ground), ("road", road), ("deco", deco), ("build", build_layer),
                   ("route", route_layer)],
    }


def tmx_text(info):
    width, height = info["width"], info["height"]
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<map version="1.2" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
        'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" nextobjectid="1">'
        % (width, height, TILE, TILE, len(info["layers"]) + 1),
        ' <tileset firstgid="1" name="%s" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">'
        % (info["theme"], TILE, TILE, TILESET_COUNT, TILESET_COLUMNS),
        '  <image source="tiles_%s.png" width="%d" height="%d"/>'
        % (info["theme"], TILE * TILESET_COLUMNS, TILE * (TILESET_COUNT // TILESET_COLUMNS)),
        ' </tileset>',
    ]
    for layer_id, (name, grid) in enumerate(info["layers"], start=1):
        hidden = ' visible="0"' if name == "route" else ""
        lines.append(' <layer id="%d" name="%s" width="%d" height="%d"%s>' % (layer_id, name, width, height, hidden))
        lines.append('  <data encoding="csv">')
        rows = [",".join(str(v) for v in row) for row in grid]
        lines.append(",\n".join(rows))
        lines.append('</data>')
        lines.append(' </layer>')
    lines.append('</map>')
    return "\n".join(lines) + "\n"


def map_file(level):
    return "data/maps/level%d.tmx" % level


def generate():
    infos = {}
    for level in sorted(LEVEL_MAPS):
        info = layout(level)
        common.write_text(map_file(level), tmx_text(info))
        infos[level] = info
    return infos


def view_origin(info, start):
    """Where the battle puts the map when it first shows it: the start tile's centre brought to
    the middle of the 960 x 640 window, held inside the map's bounds (x, y of the map node)."""
    px = start[0] * TILE + 64
    py = (info["height"] - start[1] - 1) * TILE + 64
    x = min(480 - px, 0)
    y = min(320 - py, 0)
    x = max(x, 960 - info["width"] * TILE)
    y = max(y, 640 - info["height"] * TILE)
    return x, y
