#!/usr/bin/env python3
"""Plays every level on the three difficulties with a simple greedy player and reports lives
left, so the wave tables can be tuned: a level should be won comfortably on easy, with losses on
normal and only narrowly (or not at all, without tools and skills) on hard.

The model follows the battle rules: enemies take "Speed" seconds per tile and enter one after
another 0.9375 x "Speed" apart; a wave starts when the previous one is gone; towers take the
first enemy of the wave in range; armour is taken off each hit (at least 5 is lost); arrows land
after 0.5 s plus the flight, bombs after 0.89 s on the spot where the target stood; a killed enemy
pays its money when its 2-second death is over. The player builds before the first wave and then
buys whatever gives the most damage per coin."""
import math
import sys

import defs
import maps
import waves

DT = 0.05
TILE = 128
RANK = {1: 0.8, 2: 1.0, 3: 1.2}


class Tower:
    def __init__(self, kind, pos):
        self.kind, self.pos, self.level = kind, pos, 1
        self.d = defs.TOWERS[kind]
        self.ready_at = self.d["CreateTime"]
        self.spent = self.d["LevelPrice"]

    def stat(self, key, level=None):
        level = level or self.level
        base = self.d[key]
        return base + base * self.d[key + "Rote"] * (level - 1)

    def up_price(self):
        return int(self.level * self.d["UpLevelPrice"] * self.d["LevelPrice"])


def stats(kind, level):
    d = defs.TOWERS[kind]
    f = lambda key: d[key] + d[key] * d[key + "Rote"] * (level - 1)
    return f("AttPower"), f("AttFreq"), f("AttackRange")


def coverage(pos, path, rng):
    return sum(1 for p in path if math.dist(p, pos) <= rng)


def dps_value(kind, level, pos, path, armour):
    power, freq, rng = stats(kind, level)
    hit = max(5, power - armour)
    if kind == 3:
        hit *= 1.8  # a bomb usually finds more than one enemy
    return hit / freq * coverage(pos, path, rng)


def utility(towers_value, fly_share):
    """Concave in the damage against ground and air, so the player spreads over both."""
    ground = sum(g for g, a in towers_value)
    air = sum(a for g, a in towers_value)
    return (1 - fly_share) * math.log(1 + ground) + fly_share * math.log(1 + air)


def simulate(level, rank, verbose=False):
    info = maps.layout(level)
    height = info["height"]
    centre = lambda t: (t[0] * TILE + 64, (height - t[1] - 1) * TILE + 64)
    path = [centre(t) for t in info["route"]]
    free = [centre(t) for t in info["build"]]
    wave_list = waves.LEVEL_WAVES[level]
    kinds_in_level = {g[0] for w in wave_list for g in w}
    total_hp = sum(defs.ENEMIES[g[0]]["Hp"] * g[1] for w in wave_list for g in w)
    fly_share = sum(defs.ENEMIES[g[0]]["Hp"] * g[1] for w in wave_list for g in w
                    if defs.ENEMIES[g[0]]["IsFly"]) / total_hp
    armour = sum(defs.ENEMIES[g[0]]["Defence"] * defs.ENEMIES[g[0]]["Hp"] * g[1] for w in wave_list for g in w) / \
        sum(defs.ENEMIES[g[0]]["Hp"] * g[1] for w in wave_list for g in w)
    money = defs.LEVELS[level]["LevelMoney"]
    lives = defs.LEVELS[level]["LevelLive"]
    towers, pending, t = [], [], 0.0

    def value(kind, level, pos):
        v = dps_value(kind, level, pos, path, armour)
        return (v, v if defs.TOWERS[kind]["IsSky"] else 0.0)

    def best_action():
        best = None
        values = [value(tw.kind, tw.level, tw.pos) for tw in towers]
        now = utility(values, fly_share)
        for i, tw in enumerate(towers):
            if tw.level < 3:
                trial = values[:i] + [value(tw.kind, tw.level + 1, tw.pos)] + values[i + 1:]
                gain = utility(trial, fly_share) - now
                cost = tw.up_price()
                if best is None or gain / cost > best[0]:
                    best = (gain / cost, cost, ("up", tw))
        for pos in free:
            for kind in defs.TOWERS:
                gain = utility(values + [value(kind, 1, pos)], fly_share) - now
                cost = defs.TOWERS[kind]["LevelPrice"]
                if best is None or gain / cost > best[0]:
                    best = (gain / cost, cost, ("build", kind, pos))
        return best

    def spend():
        nonlocal money
        while True:
            best = best_action()
            if best is None or best[1] > money:
                return
            money -= best[1]
            action = best[2]
            if action[0] == "up":
                tw = action[1]
                tw.level += 1
                tw.ready_at = max(tw.ready_at, t + 1.0)
            else:
                tw = Tower(action[1], action[2])
                tw.ready_at = t + tw.d["CreateTime"]
                towers.append(tw)
                free.remove(action[2])

    spend()
    for number, wave in enumerate(wave_list, start=1):
        if verbose:
            print("wave", number, "t=%.0f lives %d money %d towers %s" % (t, lives, money, [(tw.kind, tw.level) for tw in towers]))
        enemies, delay = [], 0.0
        for kind, count, lv in wave:
            e = defs.ENEMIES[kind]
            for _ in range(count):
                hp = e["Hp"] * (1 + (lv - 1) * 0.1 if lv > 0 else 1) * RANK[rank]
                delay += e["Speed"] / 1.6 * 1.5
                enemies.append(dict(kind=kind, hp=hp, start=t + delay, speed=e["Speed"], fly=e["IsFly"],
                                    armour=max(0, e["Defence"]), money=e["MoneyDrop"], dead_at=None))
        while enemies:
            t += DT
            live = []
            for en in enemies:
                if en["dead_at"] is not None:
                    if t >= en["dead_at"] + 2.0:
                        money += en["money"]
                        continue
                else:
                    steps = (t - en["start"]) / en["speed"]
                    if steps >= len(path):
                        lives -= 1
                        if lives < 1:
                            return 0, number
                        continue
                    if steps >= 0:
                        i = int(steps)
                        a = path[i - 1] if i >= 1 else (2 * path[0][0] - path[1][0], 2 * path[0][1] - path[1][1])
                        b = path[i]
                        f = steps - i
                        en["pos"] = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
                live.append(en)
            enemies[:] = live
            # Damage that lands now.
            for item in list(pending):
                when, target, power, blast = item
                if when > t:
                    continue
                pending.remove(item)
                if blast is None:
                    if target["dead_at"] is None:
                        hit(target, power, t)
                else:
                    centre_pos, radius, limit = blast
                    n = 0
                    for en in enemies:
                        if en["dead_at"] is not None or en["fly"] or "pos" not in en:
                            continue
                        if math.dist(en["pos"], centre_pos) <= radius:
                            if n > limit:
                                break
                            hit(en, power, t)
                            n += 1
            for tw in towers:
                if t < tw.ready_at:
                    continue
                power, freq, rng = stats(tw.kind, tw.level)
                for en in enemies:
                    if en["dead_at"] is not None or "pos" not in en or t < en["start"]:
                        continue
                    if en["fly"] and not tw.d["IsSky"]:
                        continue
                    if math.dist(en["pos"], tw.pos) > rng:
                        continue
                    tw.ready_at = t + freq
                    if tw.kind == 1:
                        flight = max(0.2, math.dist(en["pos"], tw.pos) / 750)
                        pending.append((t + 0.5 + flight, en, power, None))
                    elif tw.kind == 3:
                        radius = 300 if tw.d["AttTarget"] > 3 else 150
                        pending.append((t + 0.89, None, int(power), (en["pos"], radius, tw.d["AttTarget"])))
                    else:
                        hit(en, power, t)
                    break
            spend()
    return lives, len(wave_list)


def hit(en, power, t):
    loss = 5 if power <= en["armour"] else power - en["armour"]
    en["hp"] -= loss
    if en["hp"] <= 0 and en["dead_at"] is None:
        en["dead_at"] = t


def main():
    levels = [int(a) for a in sys.argv[1:]] or list(range(1, 13))
    print("level  easy  normal  hard   (lives left of %d; 0 = lost at wave n)" % defs.LEVELS[1]["LevelLive"])
    for level in levels:
        cells = []
        for rank in (1, 2, 3):
            lives, wave = simulate(level, rank)
            cells.append("%5d" % lives if lives > 0 else "  L%-2d" % wave)
        print("%5d %s" % (level, "  ".join(cells)))


if __name__ == "__main__":
    main()
