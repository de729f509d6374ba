"""Definition tables: towers, enemies, levels and their waves, world-map buttons, skills, tools
and tutorial pages. Each record is written as one property list under data/modelData/ with its
keys in the order the game's records list them; every value is text."""
import common
import maps

MODEL = "data/modelData/"

# ---------------------------------------------------------------- towers
TOWER_KEYS = ["TowerName", "AttDef", "CreateTime", "SaleRotePrice", "Name", "DescText", "LevelPrice",
              "SkillRote", "UpLevelPrice", "AttackRangeRote", "AttTime", "AttackRange", "EnemySpeed",
              "AttFreqRote", "CurrLevel", "AttTarget", "AttPowerRote", "AttPower", "AttFreq", "IsSky"]

# Power and range stay whole numbers: a bought skill stores its result truncated to an integer.
TOWERS = {
    1: dict(TowerName="箭塔", Name="连弩箭塔", AttDef=2, CreateTime=1.0, SaleRotePrice=0.6,
            DescText="射速均衡，可攻击空中目标，适合布置在道路拐角。", LevelPrice=100, SkillRote=1,
            UpLevelPrice=0.8, AttackRangeRote=0.1, AttTime=0.5, AttackRange=210, EnemySpeed=0,
            AttFreqRote=-0.15, CurrLevel=1, AttTarget=1, AttPowerRote=0.6, AttPower=20, AttFreq=1.0, IsSky=1),
    2: dict(TowerName="机枪塔", Name="速射机枪", AttDef=0, CreateTime=1.2, SaleRotePrice=0.6,
            DescText="射速极快，扫射瞬间命中，对重甲敌人效果较差，可攻击空中目标。", LevelPrice=110,
            SkillRote=1, UpLevelPrice=0.8, AttackRangeRote=0.08, AttTime=0.1, AttackRange=170, EnemySpeed=0,
            AttFreqRote=-0.12, CurrLevel=1, AttTarget=1, AttPowerRote=0.55, AttPower=14, AttFreq=0.5, IsSky=1),
    3: dict(TowerName="炮塔", Name="重型迫击炮", AttDef=6, CreateTime=1.5, SaleRotePrice=0.6,
            DescText="发射抛物线炮弹，爆炸伤害范围内的多个地面敌人，无法攻击空中目标。", LevelPrice=150,
            SkillRote=1, UpLevelPrice=0.9, AttackRangeRote=0.1, AttTime=0.9, AttackRange=240, EnemySpeed=0,
            AttFreqRote=-0.1, CurrLevel=1, AttTarget=3, AttPowerRote=0.6, AttPower=40, AttFreq=2.2, IsSky=0),
    4: dict(TowerName="电塔", Name="雷电塔", AttDef=10, CreateTime=1.5, SaleRotePrice=0.6,
            DescText="释放闪电，瞬间重创单个地面敌人，专克重甲。", LevelPrice=180, SkillRote=1,
            UpLevelPrice=0.9, AttackRangeRote=0.1, AttTime=0.6, AttackRange=190, EnemySpeed=0,
            AttFreqRote=-0.1, CurrLevel=1, AttTarget=1, AttPowerRote=0.7, AttPower=60, AttFreq=1.6, IsSky=0),
}

# ---------------------------------------------------------------- enemies
ENEMY_KEYS = ["MoneyDrop", "ArmPathFile", "DiamondDropRote", "Speed", "EnemyName", "IsFly", "EnemyID",
              "DiamoneMax_Min", "HeadPathFile", "Blood", "CurrLevel", "Hp", "Defence"]

# Speed is seconds per tile step (larger is slower). EnemyID 1 to 8 bleed and cry; 9 and 10 are
# machines: sparks and silence. A drop is 1 to 4 gold bars; the early kinds drop often enough
# that the first two levels won on easy pay for the cheapest tool.
ENEMIES = {
    1: dict(EnemyName="步兵", MoneyDrop=8, Speed=1.2, IsFly=0, EnemyID=1, Hp=80, Defence=0, DiamondDropRote=0.12),
    2: dict(EnemyName="猎犬", MoneyDrop=8, Speed=0.75, IsFly=0, EnemyID=2, Hp=55, Defence=0, DiamondDropRote=0.12),
    3: dict(EnemyName="盾兵", MoneyDrop=14, Speed=1.5, IsFly=0, EnemyID=3, Hp=170, Defence=5, DiamondDropRote=0.14),
    4: dict(EnemyName="蝙蝠", MoneyDrop=12, Speed=1.0, IsFly=1, EnemyID=4, Hp=70, Defence=0, DiamondDropRote=0.12),
    5: dict(EnemyName="巨魔", MoneyDrop=30, Speed=1.9, IsFly=0, EnemyID=5, Hp=420, Defence=8, DiamondDropRote=0.20),
    6: dict(EnemyName="狼骑兵", MoneyDrop=18, Speed=0.9, IsFly=0, EnemyID=6, Hp=170, Defence=3, DiamondDropRote=0.12),
    7: dict(EnemyName="飞龙", MoneyDrop=28, Speed=1.3, IsFly=1, EnemyID=7, Hp=240, Defence=3, DiamondDropRote=0.20),
    8: dict(EnemyName="巫师", MoneyDrop=20, Speed=1.3, IsFly=0, EnemyID=8, Hp=230, Defence=2, DiamondDropRote=0.16),
    9: dict(EnemyName="机甲战车", MoneyDrop=40, Speed=1.7, IsFly=0, EnemyID=9, Hp=560, Defence=12, DiamondDropRote=0.24),
    10: dict(EnemyName="飞艇", MoneyDrop=45, Speed=1.6, IsFly=1, EnemyID=10, Hp=380, Defence=6, DiamondDropRote=0.24),
}


def enemy_record(number):
    e = ENEMIES[number]
    return dict(MoneyDrop=e["MoneyDrop"], ArmPathFile="e%d" % number, DiamondDropRote=e["DiamondDropRote"],
                Speed=e["Speed"], EnemyName=e["EnemyName"], IsFly=e["IsFly"], EnemyID=e["EnemyID"],
                DiamoneMax_Min="1-4", HeadPathFile="data/imgs/head_e%d.png" % number, Blood=e["Hp"],
                CurrLevel=1, Hp=e["Hp"], Defence=e["Defence"])


# ---------------------------------------------------------------- levels
LEVEL_KEYS = ["LevelID", "MapEndPos", "Enemys", "TitlePathFile", "LevelLive", "LevelName", "MapPathFile",
              "MapStartPos", "LevelStar", "LevelDesc", "LevelLv", "LevelMoney", "EarlyBonus"]

# Battle money per enemy still on the map when the next wave is called early: a little less
# than the weakest enemy pays, growing slowly with the levels.
def early_bonus(level):
    return 2 + (level - 1) // 4

# Each wave is a list of groups (enemy id, count, wave level); see waves.py for how they grow.
import waves  # noqa: E402  (kept beside the level table it feeds)

LEVELS = {
    1: dict(LevelName="翠谷前哨", LevelMoney=450, LevelLive=20,
            LevelDesc="敌军的先头部队来了！在道路旁建造箭塔，守住山谷。"),
    2: dict(LevelName="溪边磨坊", LevelMoney=560, LevelLive=20,
            LevelDesc="猎犬跑得很快，别让它们冲过防线。"),
    3: dict(LevelName="古松林", LevelMoney=450, LevelLive=20,
            LevelDesc="蝙蝠从空中飞来，只有箭塔和机枪塔能打到它们。"),
    4: dict(LevelName="石桥渡口", LevelMoney=520, LevelLive=20,
            LevelDesc="盾兵护甲厚重，试试炮塔的范围轰炸。"),
    5: dict(LevelName="黄沙驿站", LevelMoney=640, LevelLive=20,
            LevelDesc="巨魔皮糙肉厚，雷电塔能给它们致命一击。"),
    6: dict(LevelName="枯井绿洲", LevelMoney=640, LevelLive=20,
            LevelDesc="狼骑兵成群结队冲锋，集中火力！"),
    7: dict(LevelName="赤岩峡谷", LevelMoney=640, LevelLive=20,
            LevelDesc="飞龙盘旋而至，准备好对空火力。"),
    8: dict(LevelName="沙漠要塞", LevelMoney=650, LevelLive=20,
            LevelDesc="巫师和机甲战车混在大军之中，合理搭配各种防御塔。"),
    9: dict(LevelName="冰封湖畔", LevelMoney=840, LevelLive=20,
            LevelDesc="严寒中敌人更加顽强，升级你的防御塔。"),
    10: dict(LevelName="雪原哨站", LevelMoney=800, LevelLive=20,
             LevelDesc="飞艇装甲坚固，需要升级后的对空火力。"),
    11: dict(LevelName="寒霜关隘", LevelMoney=880, LevelLive=20,
             LevelDesc="敌人倾巢而出，这是最后的关隘。"),
    12: dict(LevelName="雪山王城", LevelMoney=900, LevelLive=20,
             LevelDesc="决战时刻！守住王城，击退所有敌人。"),
}


def level_record(level):
    width, height, theme, corners = maps.LEVEL_MAPS[level]
    start, end = corners[0], corners[-1]
    d = LEVELS[level]
    return dict(LevelID=level, MapEndPos="{%d,%d}" % end, Enemys=waves.encode(waves.LEVEL_WAVES[level]),
                TitlePathFile="data/imgs/leveltitle%d.png" % level, LevelLive=d["LevelLive"],
                LevelName=d["LevelName"], MapPathFile=maps.map_file(level), MapStartPos="{%d,%d}" % start,
                LevelStar=0, LevelDesc=d["LevelDesc"], LevelLv=1, LevelMoney=d["LevelMoney"],
                EarlyBonus=early_bonus(level))


# ---------------------------------------------------------------- world-map buttons
BUTTON_KEYS = ["MapPos", "OpenPathFile", "ClosePathFile", "PathPos", "PathDirection", "ButtonID"]

# Level places on the world-map picture (1920 x 1280, y up from its lower-left corner).
WORLD_SIZE = (1920, 1280)
WORLD_PLACES = {
    1: (260, 250), 2: (560, 200), 3: (860, 290), 4: (1130, 200), 5: (1420, 300), 6: (1650, 470),
    7: (1400, 640), 8: (1090, 600), 9: (800, 680), 10: (520, 780), 11: (760, 980), 12: (1120, 1040),
}


def road_box(level):
    """The rectangle (left, bottom, right, top) of the road picture leading into a level."""
    (x0, y0), (x1, y1) = WORLD_PLACES[level - 1], WORLD_PLACES[level]
    margin = 24
    return (min(x0, x1) - margin, min(y0, y1) - margin, max(x0, x1) + margin, max(y0, y1) + margin)


def road_direction(level):
    """How the open road is drawn in: from the earlier level towards this one (0 up, 1 down,
    2 right to left, 3 left to right), along the road's longer axis."""
    (x0, y0), (x1, y1) = WORLD_PLACES[level - 1], WORLD_PLACES[level]
    if abs(x1 - x0) >= abs(y1 - y0):
        return 3 if x1 > x0 else 2
    return 0 if y1 > y0 else 1


def button_record(level):
    if level == 1:
        open_file, close_file, path_pos, direction = "", "", "{0,0}", 0
    else:
        left, bottom, right, top = road_box(level)
        open_file = "data/imgs/road%d_open.png" % level
        close_file = "data/imgs/road%d_close.png" % level
        path_pos = "{%d,%d}" % ((left + right) // 2, (bottom + top) // 2)
        direction = road_direction(level)
    x, y = WORLD_PLACES[level]
    return dict(MapPos="{%d,%d}" % (x, y), OpenPathFile=open_file, ClosePathFile=close_file,
                PathPos=path_pos, PathDirection=direction, ButtonID=level)


# ---------------------------------------------------------------- skills
SKILL_KEYS = ["FuncDes", "SkillID", "IconPath", "Type", "Price", "Name", "Des", "SkillFunc"]

# Only whole-number keys are changed: the game stores a skill's result truncated to an integer,
# so intervals and rates (decimals) are never a skill's target.
SKILLS = [
    (1, "锐利箭头", "AttPower|*|1.2", 30, "箭塔伤害提高20%", "打磨过的箭头，箭塔的伤害提高20%。"),
    (1, "鹰眼", "AttackRange|+|30", 40, "箭塔射程增加30", "训练有素的射手，箭塔的攻击范围增加30。"),
    (1, "破甲箭", "AttPower|+|8", 60, "箭塔伤害增加8", "特制的破甲箭头，每次命中额外造成8点伤害。"),
    (1, "标准图纸", "LevelPrice|=|85", 80, "箭塔建造价格变为85", "统一的建造图纸，箭塔的建造价格降为85。"),
    (2, "穿甲弹", "AttPower|+|6", 40, "机枪塔伤害增加6", "钨芯穿甲弹，机枪塔每次扫射额外造成6点伤害。"),
    (2, "长枪管", "AttackRange|+|25", 50, "机枪塔射程增加25", "加长的枪管，机枪塔的攻击范围增加25。"),
    (2, "高爆弹头", "AttPower|*|1.25", 80, "机枪塔伤害提高25%", "装填高爆弹头，机枪塔的伤害提高25%。"),
    (2, "简易支架", "LevelPrice|=|100", 60, "机枪塔建造价格变为100", "轻便的支架，机枪塔的建造价格降为100。"),
    (3, "高爆炸药", "AttPower|*|1.25", 60, "炮塔伤害提高25%", "威力更大的炸药，炮塔的伤害提高25%。"),
    (3, "远程炮管", "AttackRange|+|40", 50, "炮塔射程增加40", "加长的炮管，炮塔的攻击范围增加40。"),
    (3, "集束炸弹", "AttTarget|=|5", 120, "炮塔爆炸范围扩大一倍", "集束炸弹，爆炸半径扩大一倍，可同时命中更多敌人。"),
    (3, "预制炮台", "LevelPrice|*|0.85", 80, "炮塔建造价格降低15%", "预制的炮台部件，炮塔的建造价格降低15%。"),
    (4, "高压电流", "AttPower|*|1.2", 70, "电塔伤害提高20%", "更强的电流，电塔的伤害提高20%。"),
    (4, "对空线圈", "IsSky|=|1", 120, "电塔可以攻击空中目标", "加装对空线圈，电塔可以攻击飞行的敌人。"),
    (4, "避雷长杆", "AttackRange|+|30", 60, "电塔射程增加30", "更高的避雷杆，电塔的攻击范围增加30。"),
    (4, "连锁闪电", "AttPower|+|25", 90, "电塔伤害增加25", "闪电在目标身上连锁，每次额外造成25点伤害。"),
]


def skill_record(number):
    kind, name, func, price, func_des, des = SKILLS[number - 1]
    return dict(FuncDes=func_des, SkillID=number, IconPath="data/imgs/skill%d.png" % number, Type=kind,
                Price=price, Name=name, Des=des, SkillFunc=func)


# ---------------------------------------------------------------- tools
TOOL_KEYS = ["Des", "Type", "Price", "Name", "ToolsID", "ToolsFunc"]

TOOLS = {
    1: dict(Name="迫击炮", Price=20, ToolsFunc=0, Type=1, Des="定点炮击，炸伤周围敌人"),
    2: dict(Name="空袭", Price=50, ToolsFunc=0, Type=2, Des="呼叫轰炸机，消灭本波敌人"),
    3: dict(Name="医疗箱", Price=15, ToolsFunc=5, Type=3, Des="立即恢复5点生命。"),
    4: dict(Name="物资箱", Price=15, ToolsFunc=200, Type=4, Des="立即获得200战斗金币。"),
}


def tool_record(number):
    t = TOOLS[number]
    return dict(Des=t["Des"], Type=t["Type"], Price=t["Price"], Name=t["Name"], ToolsID=number,
                ToolsFunc=t["ToolsFunc"])


# ---------------------------------------------------------------- tutorial pages
TEACH_KEYS = ["TipFile", "TeachID", "TipPos", "ArrowDirection", "ArrowFile", "WindowPos", "Name",
              "WindowsFile", "ArrowPos", "TeachDes"]

# Screen positions match the battle HUD (live board at (192, 582) with its icons, the speed and
# pause buttons at (624, 602) and (902, 602), the start button at (77, 70), the tool bar at
# (768, 64)) and level 1's first view. "LinePos" (written as the record's "ArrowPos") places
# the underline of pages 1-3 and 5 just under its window; the tips stay off the HUD's buttons
# and off the board whose counters the first pages explain, and those of pages 5 and 6 above
# the tower the player has just built. Page 4 has no window: its "WindowPos" is the centre of
# the building plate (3, 4) as level 1 is first shown, where the tutorial's square stands.
TEACH = {
    1: dict(Name="生命", WindowsFile="data/teach/window_life.png", WindowPos=(128, 603),
            TipFile="data/teach/tip1.png", TipPos=(520, 440), LinePos=(128, 567),
            TeachDes="这是你的生命值，每有一个敌人到达终点就会减少一点。"),
    2: dict(Name="金币", WindowsFile="data/teach/window_money.png", WindowPos=(130, 555),
            TipFile="data/teach/tip2.png", TipPos=(520, 420), LinePos=(130, 519),
            TeachDes="这是你的战斗金币，用来建造和升级防御塔。"),
    3: dict(Name="波次", WindowsFile="data/teach/window_wave.png", WindowPos=(218, 603),
            TipFile="data/teach/tip3.png", TipPos=(540, 450), LinePos=(218, 567),
            TeachDes="这是当前波次和总波次，守住所有波次即可获胜。"),
    4: dict(Name="建造", WindowsFile="", WindowPos=(448, 192),
            TipFile="data/teach/tip4.png", TipPos=(700, 400),
            TeachDes="点击道路旁的建造台建造防御塔，再次点击可以升级。"),
    5: dict(Name="敌人", WindowsFile="data/teach/window_enemy.png", WindowPos=(64, 320),
            TipFile="data/teach/tip5.png", TipPos=(300, 440), LinePos=(64, 236),
            TeachDes="敌人会从这里出现，沿着道路前进。"),
    6: dict(Name="开战", WindowsFile="data/teach/window_start.png", WindowPos=(77, 70),
            TipFile="data/teach/tip6.png", TipPos=(330, 450),
            TeachDes="准备好了吗？点击开战按钮，迎接第一波敌人！"),
}


def teach_record(page):
    t = TEACH[page]
    return dict(TipFile=t["TipFile"], TeachID=page, TipPos="{%d,%d}" % t["TipPos"],
                ArrowDirection=0, ArrowFile="data/teach/jiantou.png", WindowPos="{%d,%d}" % t["WindowPos"],
                Name=t["Name"], WindowsFile=t["WindowsFile"],
                ArrowPos="{%d,%d}" % t["LinePos"] if "LinePos" in t else "",
                TeachDes=t["TeachDes"])


def ordered(keys, record):
    assert set(keys) == set(record), sorted(set(keys) ^ set(record))
    return {k: common.fmt(record[k]) for k in keys}


def generate():
    for k in sorted(TOWERS):
        common.write_plist(MODEL + "TowerData%d.plist" % k, ordered(TOWER_KEYS, TOWERS[k]))
    for k in sorted(ENEMIES):
        common.write_plist(MODEL + "EnemyData%d.plist" % k, ordered(ENEMY_KEYS, enemy_record(k)))
    for k in sorted(LEVELS):
        common.write_plist(MODEL + "LevelData%d.plist" % k, ordered(LEVEL_KEYS, level_record(k)))
        common.write_plist(MODEL + "LevelButton%d.plist" % k, ordered(BUTTON_KEYS, button_record(k)))
    for k in range(1, len(SKILLS) + 1):
        common.write_plist(MODEL + "Skill%d.plist" % k, ordered(SKILL_KEYS, skill_record(k)))
    for k in sorted(TOOLS):
        common.write_plist(MODEL + "Tools%d.plist" % k, ordered(TOOL_KEYS, tool_record(k)))
    for k in sorted(TEACH):
        common.write_plist(MODEL + "Teach%d.plist" % k, ordered(TEACH_KEYS, teach_record(k)))
