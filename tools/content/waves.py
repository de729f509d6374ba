"""The levels' waves. Each wave is a list of groups (enemy id, count, wave level); the wave level
scales hit points by 1 + (level - 1) x 0.1. Waves grow in number, size and level across the
levels; new kinds of enemy join as the campaign goes on."""

# Kinds that a level may field, in the order they join the campaign.
JOIN_ORDER = [1, 2, 3, 4, 6, 5, 8, 7, 9, 10]
KINDS_AT = {1: 2, 2: 3, 3: 4, 4: 5, 5: 6, 6: 7, 7: 8, 8: 9, 9: 10, 10: 10, 11: 10, 12: 10}
WAVE_COUNT = {1: 5, 2: 6, 3: 6, 4: 7, 5: 7, 6: 8, 7: 8, 8: 9, 9: 9, 10: 10, 11: 10, 12: 12}
# Enemies in a wave's main group (before the growth per wave) and the base wave level. The
# curve is set for a newcomer: levels 2 to 4 start at wave level 1 with short columns, so that
# towers by the entrance hold them on easy, and the automatic players measure the rest (easy
# for the novice, normal for the greedy player, hard for the planner; docs/content.md).
BASE_COUNT = {1: 5, 2: 9, 3: 10, 4: 9, 5: 11, 6: 13, 7: 10, 8: 12, 9: 9, 10: 11, 11: 8, 12: 13}
BASE_LEVEL = {1: 1, 2: 1, 3: 1, 4: 1, 5: 2, 6: 3, 7: 3, 8: 3, 9: 3, 10: 5, 11: 6, 12: 7}
# Heavy kinds come in smaller groups: a share of the main count.
WEIGHT = {1: 1.0, 2: 1.2, 3: 0.6, 4: 0.9, 5: 0.3, 6: 0.6, 7: 0.35, 8: 0.5, 9: 0.25, 10: 0.25}


def build_level(level):
    kinds = JOIN_ORDER[:KINDS_AT[level]]
    newest = kinds[-1]
    waves = []
    count = WAVE_COUNT[level]
    for w in range(1, count + 1):
        main_kind = kinds[(w + level - 2) % len(kinds)]
        size = BASE_COUNT[level] + (w - 1)
        lv = BASE_LEVEL[level] + (w - 1) // 3
        groups = [(main_kind, max(2, round(size * WEIGHT[main_kind])), lv)]
        if w >= 3:
            second = kinds[(w + level) % len(kinds)]
            if second != main_kind:
                groups.append((second, max(2, round(size * 0.5 * WEIGHT[second])), lv))
        if w == count:
            # The last wave: the newest kind leads a column of the strongest.
            strongest = max(kinds, key=lambda k: WEIGHT_RANK[k])
            groups.append((newest, max(2, round(size * 0.6 * WEIGHT[newest])), lv + 1))
            if strongest != newest:
                groups.append((strongest, max(2, round(size * 0.4 * WEIGHT[strongest])), lv + 1))
        waves.append(groups)
    return waves


# Strength order used for the last wave's escort.
WEIGHT_RANK = {1: 1, 2: 2, 3: 4, 4: 3, 6: 5, 5: 8, 8: 6, 7: 7, 9: 10, 10: 9}

LEVEL_WAVES = {level: build_level(level) for level in range(1, 13)}
# The first level is where a newcomer learns: the tutorial's tower and two more arrow towers,
# left alone, must hold it on easy even at double speed (where enemies walk twice as fast and
# towers reload as before). Short columns, the fast hounds only in pairs.
LEVEL_WAVES[1] = [
    [(1, 3, 1)],
    [(1, 4, 1)],
    [(2, 2, 1)],
    [(1, 4, 1), (2, 2, 1)],
    [(1, 5, 1), (2, 2, 1)],
]


def encode(waves):
    return "|".join(",".join("%d-%d-%d" % g for g in wave) for wave in waves)
