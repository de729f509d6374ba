"""The string table: every text the player sees, by stable id, in each language the game speaks.
Chinese is the source language: the code's texts (Classes/lang/UiText.h) and the definition
files' shown fields (defs.py) are Chinese, and the table holds their translations. Pictures
with words are drawn from the table once per language (pictures.py). Each language's table is
written as a gettext source, data/locale/<code>/LC_MESSAGES/ramparts.po, and compiled with
msgfmt into the ramparts.mo beside it, which the game reads."""
import functools
import subprocess

import common
import defs

LANGUAGES = ["zh", "en"]
SOURCE = "zh"

# The code's texts; ids and Chinese as Classes/lang/UiText.h has them.
CODE = {
    "prompt.exit.title": ("提示", "Notice"),
    "prompt.exit.question": ("是否确定退出游戏?", "Quit the game?"),
    "prompt.ok": ("确定", "OK"),
    "prompt.cancel": ("取消", "Cancel"),
    "levelinfo.placeholder": ("关卡", "Level"),
    "skill.statistics": ("%s：%s\n伤害：%s\n范围：%s\n破甲：%s\n%s",
                         "%s: %s\nDamage: %s\nRange: %s\nPiercing: %s\n%s"),
    "target.first": ("最前", "First"),
    "target.last": ("最后", "Last"),
    "target.strongest": ("最强", "Strongest"),
    "target.closest": ("最近", "Closest"),
    "keys.title": ("键盘", "Keys"),
    "keys.wave": ("开始或提前下一波", "Start or call next wave"),
    "keys.pause": ("暂停或继续", "Pause or resume"),
    "keys.speed": ("切换速度", "Game speed"),
    "keys.build": ("建造环上的塔", "The build ring's towers"),
    "keys.upgrade": ("升级塔", "Upgrade a tower"),
    "keys.sell": ("出售塔", "Sell a tower"),
    "keys.target": ("切换攻击目标", "Targeting choice"),
    "stats.damage": ("伤害", "Damage"),
    "stats.range": ("范围", "Range"),
    "stats.rate": ("每秒攻击", "Shots/s"),
    "preview.next": ("下一波", "Next wave"),
    "preview.count": ("×%s", "×%s"),
    "preview.final": ("最后一波", "Final wave"),
    "settings.title": ("设置", "Settings"),
    "settings.music": ("音乐音量", "Music volume"),
    "settings.effects": ("音效音量", "Effects volume"),
    "settings.fullscreen": ("全屏", "Fullscreen"),
    "settings.language": ("语言", "Language"),
    "settings.motion": ("减少动态效果", "Reduced motion"),
    "continue.title": ("继续战斗", "Continue the battle"),
    "continue.question": ("上次的战斗被中断了：\n第%s关，%s，第%s波。\n是否继续？",
                          "The last battle was cut short:\nlevel %s, %s, wave %s.\n"
                          "Carry it on?"),
    "continue.yes": ("继续", "Continue"),
    "continue.no": ("放弃", "Discard"),
    "difficulty.easy": ("简单", "easy"),
    "difficulty.normal": ("普通", "normal"),
    "difficulty.hard": ("困难", "hard"),
    "continue.other_version": ("上次中断的战斗来自另一个版本的游戏，无法继续。",
                               "The battle that was cut short was saved by another version of "
                               "the game and cannot be carried on."),
    "continue.other_content": ("上次中断的战斗使用了另一套游戏内容，无法继续。",
                               "The battle that was cut short was played with other game "
                               "content and cannot be carried on."),
    "continue.failed": ("上次中断的战斗无法重现，无法继续。",
                        "The battle that was cut short could not be played back and cannot be "
                        "carried on."),
    "popup.next_level": ("下一关", "Next level"),
    "popup.statistics": ("统计", "Statistics"),
    "popup.hint.leak": ("第%s波：%s突破最多（%s个）", "Wave %s: %s got through most (%s)."),
    "popup.hint.leak_unnamed": ("第%s波：这种敌人突破最多（%s个）", "Wave %s: this kind got through most (%s)."),
    "popup.advice.flyers": ("它会飞：只有箭塔和机枪塔能打到飞行的敌人。", "It flies: only arrow and gun towers hit flyers."),
    "popup.advice.armour": ("它有重甲：电塔和炮塔的重击能击穿护甲。", "Heavy armour: lightning and cannon hits break it."),
    "popup.advice.speed": ("它跑得快：沿整条道路布置防御塔。", "It is fast: spread towers along the whole road."),
    "popup.advice.numbers": ("多建几座防御塔，并升级它们。", "Build more towers and upgrade them."),
    "popup.stats.towers": ("防御塔", "Towers"),
    "popup.stats.tower_line": ("%s %s：击杀 %s，伤害 %s", "%s %s: %s kills, %s damage"),
    "popup.stats.through": ("突破的敌人", "Got through"),
    "popup.stats.through_line": ("第%s波 ×%s", "Wave %s ×%s"),
    "popup.stats.no_tower": ("没有建造防御塔", "No tower built"),
    "popup.stats.none_through": ("没有敌人突破", "No enemy got through"),
}

# Texts drawn into pictures.
PICTURES = {
    "picture.logo.title": ("城垣保卫战", "RAMPARTS"),
    "picture.logo.subtitle": ("RAMPARTS", "HOLD THE WALLS"),
    "picture.menu.start": ("开始游戏", "Start Game"),
    "picture.hud.start_wave": ("开战", "Fight!"),
    "picture.hud.no_money": ("金币不足！", "Not enough coins!"),
    "picture.pause.title": ("游戏选项", "Options"),
    "picture.pause.resume": ("继续游戏", "Resume"),
    "picture.pause.leave": ("离开本关", "Leave Level"),
    "picture.pause.restart": ("重新开始", "Restart"),
    "picture.win.title": ("胜利！", "Victory!"),
    "picture.win.message": ("成功守住了防线！", "You held the line!"),
    "picture.win.continue": ("继续游戏", "Continue"),
    "picture.win.replay": ("再玩一次", "Play Again"),
    "picture.lose.title": ("失败", "Defeat"),
    "picture.lose.message": ("防线被突破了……", "The line has fallen."),
    "picture.lose.leave": ("离开本关", "Leave Level"),
    "picture.worldmap.store": ("商店", "Store"),
    "picture.worldmap.skills": ("技能", "Skills"),
    "picture.worldmap.shop_sign": ("商", "SHOP"),
    "picture.levelinfo.start": ("开始战斗", "To Battle"),
    "picture.levelinfo.easy": ("简单", "Easy"),
    "picture.levelinfo.normal": ("普通", "Normal"),
    "picture.levelinfo.hard": ("困难", "Hard"),
    "picture.levelinfo.number": ("第%d关", "Level %d"),
    "picture.levelinfo.locked2": ("在简单难度获胜即可开启普通", "Win Easy to open Normal"),
    "picture.levelinfo.locked3": ("在普通难度获胜即可开启困难", "Win Normal to open Hard"),
    "picture.shop.buy": ("购买", "Buy"),
    "picture.shop.bought": ("已购买", "Bought"),
    "picture.shop.no_gold": ("金条不足！", "Not enough gold bars!"),
    "picture.skill.tab1": ("箭塔", "Arrow"),
    "picture.skill.tab2": ("机枪塔", "Gun"),
    "picture.skill.tab3": ("炮塔", "Cannon"),
    "picture.skill.tab4": ("电塔", "Lightning"),
    "picture.tip.1": ("这是你的生命值。\n每有一个敌人到达终点，\n就会减少一点生命。",
                      "These are your lives.\nEach enemy that reaches the end\ncosts you one life."),
    "picture.tip.2": ("这是你的战斗金币。\n消灭敌人可以获得金币，\n用来建造和升级防御塔。",
                      "This is your battle money.\nDefeated enemies pay coins\nto build and upgrade towers."),
    "picture.tip.3": ("这是当前波次和总波次。\n守住全部波次即可获胜。",
                      "This is the current wave\nand how many waves there are.\nHold them all to win."),
    "picture.tip.4": ("点击道路旁的建造台建造防御塔，\n再点击防御塔可以升级或出售。",
                      "Tap a building plate by the road\nto build a tower on it.\nTap a tower to upgrade or sell it."),
    "picture.tip.5": ("敌人会从这里出现，\n沿着道路冲向终点。",
                      "Enemies come in here\nand march down the road."),
    "picture.tip.6": ("准备好了吗？\n点击开战按钮，迎接第一波敌人！",
                      "Ready?\nTap Fight! to meet the first wave!"),
    "picture.tip.hint.next": ("点击继续", "Tap to go on"),
    "picture.tip.hint.box": ("点击方框", "Tap the box"),
    "picture.tip.hint.fight": ("点击开战", "Tap Fight!"),
}

# English of the definition files' shown fields, by id (file stem and key, as
# Classes/lang/ContentText makes them); their Chinese is defs.py's.
CONTENT_ENGLISH = {
    "TowerData1.TowerName": "Arrow Tower",
    "TowerData1.Name": "Crossbow Tower",
    "TowerData1.DescText": "Steady fire that also hits flyers; best at the road's bends.",
    "TowerData2.TowerName": "Gun Tower",
    "TowerData2.Name": "Rapid Gun",
    "TowerData2.DescText": "Very fast bursts that hit at once; weak on heavy armour, hits flyers.",
    "TowerData3.TowerName": "Cannon",
    "TowerData3.Name": "Heavy Mortar",
    "TowerData3.DescText": "Lobbed shells blast several ground enemies; cannot hit flyers.",
    "TowerData4.TowerName": "Lightning",
    "TowerData4.Name": "Thunder Tower",
    "TowerData4.DescText": "Strikes one ground enemy at once; the bane of heavy armour.",
    "LevelData1.LevelName": "Green Vale Outpost",
    "LevelData1.LevelDesc": "The enemy vanguard is here! Build arrow towers by the road and hold the valley.",
    "LevelData2.LevelName": "Brookside Mill",
    "LevelData2.LevelDesc": "Hounds run fast. Don't let them break through the line.",
    "LevelData3.LevelName": "Old Pine Wood",
    "LevelData3.LevelDesc": "Bats fly in. Only arrow and gun towers can hit them.",
    "LevelData4.LevelName": "Stone Bridge Ford",
    "LevelData4.LevelDesc": "Shield bearers wear heavy armour. Try the cannon's blasts.",
    "LevelData5.LevelName": "Sandy Waystation",
    "LevelData5.LevelDesc": "Trolls are thick-skinned. Lightning towers deal them deadly blows.",
    "LevelData6.LevelName": "Dry Well Oasis",
    "LevelData6.LevelDesc": "Wolf riders charge in packs. Focus your fire!",
    "LevelData7.LevelName": "Red Rock Canyon",
    "LevelData7.LevelDesc": "Drakes come circling in. Get your anti-air ready.",
    "LevelData8.LevelName": "Desert Fortress",
    "LevelData8.LevelDesc": "Wizards and war machines march with the horde. Mix your towers well.",
    "LevelData9.LevelName": "Frozen Lakeside",
    "LevelData9.LevelDesc": "The cold makes enemies tougher. Upgrade your towers.",
    "LevelData10.LevelName": "Snowfield Post",
    "LevelData10.LevelDesc": "Airships are heavily armoured. You need upgraded anti-air.",
    "LevelData11.LevelName": "Frost Pass",
    "LevelData11.LevelDesc": "The enemy comes in full force. This is the last pass.",
    "LevelData12.LevelName": "Snow Peak Citadel",
    "LevelData12.LevelDesc": "The final battle! Hold the citadel and drive back every enemy.",
    "Skill1.Name": "Keen Arrows",
    "Skill1.Des": "Honed arrowheads: arrow tower damage +20%.",
    "Skill2.Name": "Eagle Eye",
    "Skill2.Des": "Trained archers: arrow tower range +30.",
    "Skill3.Name": "Piercing Arrows",
    "Skill3.Des": "Armour-piercing heads: each hit deals 8 more damage.",
    "Skill4.Name": "Standard Plans",
    "Skill4.Des": "Standard plans: an arrow tower costs 85 to build.",
    "Skill5.Name": "AP Rounds",
    "Skill5.Des": "Tungsten-core rounds: each gun burst deals 6 more damage.",
    "Skill6.Name": "Long Barrels",
    "Skill6.Des": "Longer barrels: gun tower range +25.",
    "Skill7.Name": "HE Rounds",
    "Skill7.Des": "High-explosive rounds: gun tower damage +25%.",
    "Skill8.Name": "Light Mounts",
    "Skill8.Des": "Light mounts: a gun tower costs 100 to build.",
    "Skill9.Name": "Strong Charges",
    "Skill9.Des": "Stronger charges: cannon damage +25%.",
    "Skill10.Name": "Long Cannon",
    "Skill10.Des": "Longer barrels: cannon range +40.",
    "Skill11.Name": "Cluster Bombs",
    "Skill11.Des": "Cluster bombs: twice the blast radius, hitting more enemies at once.",
    "Skill12.Name": "Prefab Mounts",
    "Skill12.Des": "Prefab parts: a cannon costs 15% less to build.",
    "Skill13.Name": "High Voltage",
    "Skill13.Des": "A stronger current: lightning tower damage +20%.",
    "Skill14.Name": "Sky Coil",
    "Skill14.Des": "An anti-air coil: lightning towers can hit flying enemies.",
    "Skill15.Name": "Tall Rods",
    "Skill15.Des": "Taller rods: lightning tower range +30.",
    "Skill16.Name": "Chain Lightning",
    "Skill16.Des": "Lightning chains through its target: each hit deals 25 more damage.",
    "Tools1.Name": "Mortar",
    "Tools1.Des": "Shells one spot and the foes near it.",
    "Tools2.Name": "Airstrike",
    "Tools2.Des": "Calls in bombers to wipe out the wave.",
    "Tools3.Name": "Medical Kit",
    "Tools3.Des": "Gives back 5 lives at once.",
    "Tools4.Name": "Supply Box",
    "Tools4.Des": "Gives 200 battle coins at once.",
    "EnemyData1.EnemyName": "Foot Soldier",
    "EnemyData2.EnemyName": "Hound",
    "EnemyData3.EnemyName": "Shield Bearer",
    "EnemyData4.EnemyName": "Bat",
    "EnemyData5.EnemyName": "Troll",
    "EnemyData6.EnemyName": "Wolf Rider",
    "EnemyData7.EnemyName": "Drake",
    "EnemyData8.EnemyName": "Wizard",
    "EnemyData9.EnemyName": "War Machine",
    "EnemyData10.EnemyName": "Airship",
}


def content_chinese():
    """The Chinese of the definition files' shown fields, by id, in the order the files come."""
    out = {}
    for kind in (1, 2, 3, 4):
        for key in ("TowerName", "Name", "DescText"):
            out["TowerData%d.%s" % (kind, key)] = defs.TOWERS[kind][key]
    for level in range(1, 13):
        for key in ("LevelName", "LevelDesc"):
            out["LevelData%d.%s" % (level, key)] = defs.LEVELS[level][key]
    for number in range(1, 17):
        record = defs.skill_record(number)
        for key in ("Name", "Des"):
            out["Skill%d.%s" % (number, key)] = record[key]
    for number in range(1, 5):
        for key in ("Name", "Des"):
            out["Tools%d.%s" % (number, key)] = defs.TOOLS[number][key]
    for number in sorted(defs.ENEMIES):
        out["EnemyData%d.EnemyName" % number] = defs.ENEMIES[number]["EnemyName"]
    return out


@functools.lru_cache(maxsize=None)
def table():
    """{id: {language: text}} for every text, code first, then content, then pictures."""
    out = {}
    for group in (CODE, PICTURES):
        for key, (zh, en) in group.items():
            out[key] = {"zh": zh, "en": en}
    chinese = content_chinese()
    missing = sorted(set(chinese) ^ set(CONTENT_ENGLISH))
    assert not missing, "content texts without both languages: %s" % missing
    for key, zh in chinese.items():
        out[key] = {"zh": zh, "en": CONTENT_ENGLISH[key]}
    # The ids are the messages, so msgfmt cannot compare a translation's placeholders with its
    # source's: this does.
    for key, languages in out.items():
        places = {(t.count("%s"), t.count("%d")) for t in languages.values()}
        assert len(places) == 1, "%s: the languages' placeholders differ" % key
    return out


current = SOURCE


def T(key):
    """A text in the language pictures are being drawn in."""
    return table()[key][current]


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return '"%s"' % lines[0]
    parts = ['"%s\\n"' % line for line in lines[:-1]]
    if lines[-1]:
        parts.append('"%s"' % lines[-1])
    return '""\n' + "\n".join(parts)


def po_source(language, entries):
    """A gettext source with no dates or tool versions, so equal tables give equal bytes."""
    head = ['# Ramparts: the game\'s texts in language "%s", by stable id.' % language,
            "# Written by tools/content/texts.py; edit the table there, not this file.",
            'msgid ""',
            'msgstr ""',
            '"Project-Id-Version: ramparts\\n"',
            '"Language: %s\\n"' % language,
            '"MIME-Version: 1.0\\n"',
            '"Content-Type: text/plain; charset=UTF-8\\n"',
            '"Content-Transfer-Encoding: 8bit\\n"',
            ""]
    body = []
    for key, texts in entries.items():
        if language != SOURCE:
            body.append("#. %s" % texts[SOURCE].replace("\n", "\\n"))
        body.append("msgid %s" % po_string(key))
        body.append("msgstr %s" % po_string(texts[language]))
        body.append("")
    return "\n".join(head + body)


def generate():
    entries = table()
    for language in LANGUAGES:
        folder = "data/locale/%s/LC_MESSAGES/" % language
        common.write_text(folder + "ramparts.po", po_source(language, entries))
        mo = common.out_path(folder + "ramparts.mo")
        subprocess.run(["msgfmt", "-o", mo,
                        common.out_path(folder + "ramparts.po")], check=True)
