"""The game's grid path search, step for step, so the generator can prove every level's route
is found within the search's limit of 350 closed nodes (expansion order: below, above, right,
left; a stable sort by f after every expansion; duplicates in the open list allowed)."""

LIMIT = 350


class Node:
    __slots__ = ("x", "y", "g", "h", "f", "parent")

    def __init__(self, x, y, g, h, parent):
        self.x, self.y, self.g, self.h, self.f, self.parent = x, y, g, h, g + h, parent


def find_path(passable, start, end):
    """passable(x, y) -> bool. Answers (path from start to end as [(x, y)], closed count) or
    (None, closed count) when the search fails or reaches its limit."""
    ex, ey = end
    sx, sy = start
    open_list = [Node(sx, sy, 0, (abs(sx - ex) + abs(sy - ey)) * 10, None)]
    closed = []
    closed_tiles = set()
    while open_list:
        cur = open_list[0]
        children = []
        for nx, ny in ((cur.x, cur.y + 1), (cur.x, cur.y - 1), (cur.x + 1, cur.y), (cur.x - 1, cur.y)):
            if passable(nx, ny) and (nx, ny) not in closed_tiles:
                children.append(Node(nx, ny, cur.g + 10, (abs(nx - ex) + abs(ny - ey)) * 10, cur))
        open_list.extend(children)
        open_list.sort(key=lambda n: n.f)  # Python's sort is stable, as the game's is
        closed.append(cur)
        closed_tiles.add((cur.x, cur.y))
        open_list.remove(cur)
        if len(closed) > LIMIT:
            return None, len(closed)
        if (cur.x, cur.y) == (ex, ey):
            path = []
            node = cur
            while node is not None:
                path.append((node.x, node.y))
                node = node.parent
            return path[::-1], len(closed)
    return None, len(closed)
