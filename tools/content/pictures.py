"""The table of every picture the game names, with its role, and the code that draws them all.
Pictures live under data/imgs/ (interface, units, effects), data/teach/ (tutorial) and
data/maps/ (tilesets); armature part pictures under data/imgs/arm/."""
import common
import texts

import defs
import pictures_settings
import sharp
import pictures_ui as UI
import scenery
import units

# Roles of the pictures that the game's code names; the generator checks that it drew each one.
NAMED = {
    "fengmian.png": "main menu background", "fmuishang.png": "main menu top strip",
    "fmuixia.png": "main menu bottom strip", "fmlogo.png": "game logo",
    "fmuiexit_1.png": "main menu exit button", "fmuiexit_2.png": "main menu exit button, pressed",
    "opengame_1.png": "main menu start button", "opengame_2.png": "main menu start button, pressed",
    "MainSoundButton1.png": "effects on", "MainSoundButton2.png": "effects on, pressed",
    "MainSoundButtonShut1.png": "effects off", "MainSoundButtonShut2.png": "effects off, pressed",
    "MainMusicButton1.png": "music on", "MainMusicButton2.png": "music on, pressed",
    "MainMusicButtonShut1.png": "music off", "MainMusicButtonShut2.png": "music off, pressed",
    "MainLangButtonZh1.png": "language: Chinese", "MainLangButtonZh2.png": "language: Chinese, pressed",
    "MainLangButtonEn1.png": "language: English", "MainLangButtonEn2.png": "language: English, pressed",
    "door1.png": "door, upper half", "door2.png": "door, lower half",
    "popuplayer/bg.png": "message box background", "popuplayer/pop_button1.png": "message box button",
    "popuplayer/pop_button2.png": "message box button, pressed",
    "openzhandou_1.png": "start-wave button", "openzhandou_2.png": "start-wave button, pressed",
    "jiasu_1.png": "speed x1", "jiasu_2.png": "speed x1, pressed", "jiasu_3.png": "speed x2",
    "jiasu_4.png": "speed x2, pressed", "pausebtn.png": "pause button", "pausebtn_2.png": "pause button, pressed",
    "liveboard.png": "HUD counters board", "shengming.png": "lives icon", "shibing.png": "wave icon",
    "qian.png": "money icon", "uiToolBar.png": "battle tool bar", "nomoney.png": "no-money warning",
    "nogold.png": "not-enough-gold-bars notice (store, skill screen)",
    "xiaogun.png": "mortar (small)", "xiaofeiji.png": "airstrike (small)", "xiaoxl.png": "medical kit (small)",
    "xiaowuzi.png": "money box (small)", "inmapicon.png": "end of the enemies' path",
    "kaishi_1.png": "start marker frame 1", "kaishi_2.png": "start marker frame 2",
    "kaishi_3.png": "start marker frame 3", "attackscopecircle2.png": "tower range circle (150 at scale 1)",
    "BuilderFrame.png": "build popup ring", "BuilderFrame02.png": "upgrade popup ring",
    "BuilderArea.png": "build popup tile highlight", "t1.png": "build arrow tower", "t2.png": "build machine-gun tower",
    "t3.png": "build cannon tower", "t4.png": "build lightning tower", "shengji.png": "upgrade button",
    "maichu.png": "sell button", "ringprice.png": "price plate of the rings' buttons (coin at the left)",
    "ringlabel.png": "plate of the upgrade ring's targeting choice",
    "edgearrow.png": "arrow at the screen's edge towards an enemy out of view (points right, tinted)",
    "mubiao.png": "targeting button (upgrade popup)", "feixing.png": "flying-enemy mark (next-wave panel)", "towerseat.png": "tower seat", "CDdown.png": "build countdown frame",
    "CDline.png": "build countdown fill", "HPdown.png": "health bar background", "heath.png": "health bar fill",
    "shadow.png": "enemy shadow", "xiaogold.png": "gold bar drop", "flyyinying.png": "airstrike plane",
    "saoshe_%d.png (1-7)": "strafe effect frames", "xuewu_%d.png (1-4)": "blood frames",
    "huohua_%d.png (1-4)": "spark frames", "LightSpr%d_%d.png (1-3, 1-3)": "lightning beam frames per level",
    "LightHit%d-%d.png (1-3, 1-5)": "lightning hit frames per level",
    "youxixuanxiang.png": "pause panel", "jxyx_1.png": "continue", "jxyx_2.png": "continue, pressed",
    "lkbg_1.png": "leave level", "lkbg_2.png": "leave level, pressed", "cxks_1.png": "restart",
    "cxks_2.png": "restart, pressed", "winjiemian.png": "win panel", "winjiemian_2.png": "lose panel",
    "warlight.png": "win light rays", "winxingxing.png": "win star", "jixugame_1.png": "continue (win)",
    "jixugame_2.png": "continue (win), pressed", "chongxingame_1.png": "replay", "chongxingame_2.png": "replay, pressed",
    "shibailikaibenguan_1.png": "leave (lose)", "shibailikaibenguan_2.png": "leave (lose), pressed",
    "worldmap.png": "world map (1920 x 1280)", "liangxing.png": "open level button", "anxing.png": "closed level",
    "xqiang.png": "level stars plate", "xingxing.png": "level star", "xinshoujiantou.png": "newest level arrow",
    "cloud-1.png": "world map cloud", "maphuiji.png": "world map airship",
    "hqlogo_1.png": "tool store button", "hqlogo_2.png": "tool store button, pressed; store title",
    "jilogo_1.png": "skill button", "jilogo_2.png": "skill button, pressed; skill title",
    "uiexit_1.png": "back button", "uiexit_2.png": "back button, pressed",
    "road%d_open.png (2-12)": "open road into a level", "road%d_close.png (2-12)": "closed road into a level",
    "levelnumber.png": "level number plate", "levelinfobg.png": "level information panel", "shutbtn1_1.png": "close", "shutbtn1_2.png": "close, pressed",
    "startgame1_1.png": "start level", "startgame1_2.png": "start level, pressed", "starbg.png": "difficulty stars plate",
    "star.png": "difficulty star", "easebtn1_1.png": "easy", "easebtn1_2.png": "easy, pressed",
    "normalbtn1_1.png": "normal", "normalbtn1_2.png": "normal, pressed", "hardbtn1_1.png": "hard",
    "hardbtn1_2.png": "hard, pressed", "easebtn1_3.png": "easy, locked", "normalbtn1_3.png": "normal, locked",
    "hardbtn1_3.png": "hard, locked", "lockhint%d.png (2-3)": "what opens a locked difficulty",
    "leveltitle%d.png (1-12)": "level title picture",
    "jsbeijing.png": "skill screen background", "goumai_1.png": "buy", "goumai_2.png": "buy, pressed",
    "qianlan.png": "gold-bar panel", "jieshaok.png": "description box", "jisukuang.png": "skill panel",
    "bksss_1.png": "arrow tower tab, selected", "bksss_2.png": "arrow tower tab",
    "bksx_1.png": "machine-gun tab, selected", "bksx_2.png": "machine-gun tab",
    "bkzdm_1.png": "cannon tab, selected", "bkzdm_2.png": "cannon tab", "bkbs_1.png": "lightning tab, selected",
    "bkbs_2.png": "lightning tab", "tykuang.png": "skill item", "tykuang_2.png": "skill item, selected",
    "yigoumai.png": "bought stamp", "skill%d.png (1-16)": "skill icons",
    "shangdianbeijing.png": "tool store background", "shangdiank.png": "store tool bar",
    "xuanzhong.png": "chosen tool's frame", "pricetool%d.png (1-4)": "tool beside its price",
    "feiji_1.png": "airstrike", "feiji_2.png": "airstrike, pressed", "dagun_1.png": "mortar",
    "dagun_2.png": "mortar, pressed", "xiouli_1.png": "medical kit", "xiouli_2.png": "medical kit, pressed",
    "wuzi_1.png": "money box", "wuzi_2.png": "money box, pressed", "head_e%d.png (1-10)": "enemy heads (carried)",
}


def collect():
    """Every picture as {path under the repository: image}."""
    out = {}
    imgs = {}
    sky = scenery.Sky()
    tower_icons = {k: units.tower_icon(k) for k in (1, 2, 3, 4)}
    tool_icons = {k: units.tool_icon(k) for k in (1, 2, 3, 4)}
    imgs.update(UI.main_menu(sky))
    imgs.update(pictures_settings.settings_screen())
    imgs.update(UI.hud())
    imgs.update(UI.builder())
    imgs.update(UI.tower_buttons(tower_icons))
    imgs.update(UI.battle_popups())
    imgs.update(UI.world_pieces())
    imgs.update(UI.skill_screen(sky))
    imgs.update(UI.store_screen(sky, tool_icons))
    for tool, name in ((1, "xiaogun"), (2, "xiaofeiji"), (3, "xiaoxl"), (4, "xiaowuzi")):
        imgs[name + ".png"] = UI.small_tool(tool_icons[tool])
        imgs["pricetool%d.png" % tool] = UI.price_tool(tool_icons[tool])
    for level in range(1, 13):
        imgs["leveltitle%d.png" % level] = level_title(level)
    for number in range(1, 17):
        imgs["skill%d.png" % number] = units.skill_icon(defs.SKILLS[number - 1][0], number, tower_icons)
    imgs["towerseat.png"] = units.tower_seat()
    imgs.update(units.bars())
    imgs["flyyinying.png"] = units.plane()
    imgs["maphuiji.png"] = units.world_flyer()
    imgs["cloud-1.png"] = scenery.cloud_picture()
    for i in range(1, 4):
        imgs["kaishi_%d.png" % i] = units.start_marker(i - 1)
    imgs["inmapicon.png"] = units.end_icon()
    imgs["attackscopecircle2.png"] = units.range_circle()
    for i, frame in enumerate(units.splash_frames((200, 20, 20), False), start=1):
        imgs["xuewu_%d.png" % i] = frame
    for i, frame in enumerate(units.splash_frames((255, 220, 120), True), start=1):
        imgs["huohua_%d.png" % i] = frame
    for level in (1, 2, 3):
        for i in range(1, 4):
            imgs["LightSpr%d_%d.png" % (level, i)] = units.lightning_beam(level, i)
        for i in range(1, 6):
            imgs["LightHit%d-%d.png" % (level, i)] = units.lightning_hit(level, i)
    for i in range(1, 8):
        imgs["saoshe_%d.png" % i] = units.strafe_frame(i - 1)
    for number in range(1, 11):
        imgs["head_e%d.png" % number] = units.enemy_head(number)
    imgs["worldmap.png"] = scenery.world_map(defs.WORLD_PLACES, defs.WORLD_SIZE)
    for level in range(2, 13):
        box = defs.road_box(level)
        imgs["road%d_open.png" % level] = scenery.road_pictures(defs.WORLD_PLACES, level, box, True)
        imgs["road%d_close.png" % level] = scenery.road_pictures(defs.WORLD_PLACES, level, box, False)
    for name, img in imgs.items():
        if name.startswith("teach/"):
            continue
        out["data/imgs/" + name] = img
    for name, img in UI.tutorial().items():
        out["data/" + name] = img
    for page in range(1, 7):
        out["data/teach/tip%d.png" % page] = UI.tip(page)
    for theme in sorted(scenery.THEMES):
        out["data/maps/tiles_%s.png" % theme] = scenery.tileset(theme)
    out.update(arm_pictures())
    return out


def arm_pictures():
    out = {}
    base = "data/imgs/arm/"
    for kind in (1, 2, 3, 4):
        for level in (1, 2, 3):
            out[base + "tower%d_base%d.png" % (kind, level)] = units.tower_base(kind, level)
            out[base + "tower%d_head%d.png" % (kind, level)] = units.tower_head(kind, level)
        out[base + "tower%d_flash.png" % kind] = units.muzzle_flash(kind)
    for number in range(1, 11):
        for phase in range(3):
            out[base + "enemy%d_%d.png" % (number, phase)] = units.enemy_frame(number, phase)
    out[base + "scaffold.png"] = units.scaffold()
    out[base + "hammer.png"] = units.hammer()
    out[base + "upgrade_ring.png"] = units.upgrade_ring()
    out[base + "upgrade_arrow.png"] = units.upgrade_arrow()
    for kind in ("lg", "sl", "zd"):
        out[base + "shell_%s.png" % kind] = units.shell(kind)
    for i in range(6):
        out[base + "explosion%d.png" % i] = units.explosion(i)
    out[base + "air_bomb.png"] = units.air_bomb()
    out[base + "crosshair.png"] = units.crosshair()
    out[base + "balloon_shop.png"] = units.balloon_shop()
    out["data/particle/spark.png"] = units.spark_texture(32, (255, 240, 180))
    out["data/imgs/particle_mist.png"] = units.spark_texture(48, (255, 255, 255))
    return out


def level_title(level):
    return UI.level_title(level, texts.T("LevelData%d.LevelName" % level))


# The pictures with words: each language other than Chinese has its own copy of each under
# data/locale/<code>/ (data/imgs/x.png as data/locale/en/imgs/x.png), which the game finds in
# place of the Chinese one. Classes/app/ContentManifest lists the same names.
WORDED = sorted(
    ["data/imgs/%s.png" % n for n in (
        "fmlogo", "opengame_1", "opengame_2", "openzhandou_1", "openzhandou_2", "nomoney", "nogold",
        "youxixuanxiang", "jxyx_1", "jxyx_2", "lkbg_1", "lkbg_2", "cxks_1", "cxks_2", "winjiemian",
        "winjiemian_2", "jixugame_1", "jixugame_2", "shibailikaibenguan_1", "shibailikaibenguan_2",
        "chongxingame_1", "chongxingame_2", "hqlogo_1", "hqlogo_2", "jilogo_1", "jilogo_2",
        "startgame1_1", "startgame1_2", "easebtn1_1", "easebtn1_2", "easebtn1_3", "normalbtn1_1", "normalbtn1_2",
        "normalbtn1_3", "hardbtn1_1", "hardbtn1_2", "hardbtn1_3", "lockhint2", "lockhint3", "goumai_1", "goumai_2", "yigoumai", "bksss_1", "bksss_2", "bksx_1",
        "bksx_2", "bkzdm_1", "bkzdm_2", "bkbs_1", "bkbs_2", "arm/balloon_shop")]
    + ["data/imgs/leveltitle%d.png" % level for level in range(1, 13)]
    + ["data/teach/tip%d.png" % page for page in range(1, 7)])


def worded():
    """The pictures with words, drawn in the language texts.current names."""
    sky = scenery.Sky()
    tool_icons = {k: units.tool_icon(k) for k in (1, 2, 3, 4)}
    imgs = {}
    for part in (UI.main_menu(sky), UI.hud(), UI.battle_popups(), UI.world_pieces(), UI.skill_screen(sky),
                 UI.store_screen(sky, tool_icons)):
        imgs.update(part)
    for level in range(1, 13):
        imgs["leveltitle%d.png" % level] = level_title(level)
    imgs["arm/balloon_shop.png"] = units.balloon_shop()
    out = {"data/imgs/" + name: img for name, img in imgs.items()}
    for page in range(1, 7):
        out["data/teach/tip%d.png" % page] = UI.tip(page)
    return {rel: out[rel] for rel in WORDED}


def localized(rel, language):
    return "data/locale/%s/%s" % (language, rel[len("data/"):])


def expand(name):
    """The concrete file names of a table entry such as "saoshe_%d.png (1-7)"."""
    if " (" not in name:
        return [name]
    pattern, ranges = name.split(" (")
    parts = [tuple(int(v) for v in r.split("-")) for r in ranges.rstrip(")").split(", ")]
    names = [pattern]
    for lo, hi in parts:
        names = [n.replace("%d", str(v), 1) for n in names for v in range(lo, hi + 1)]
    return names


def draw_all(place):
    """Draws every picture and writes it under `place(standard path)`; answers the standard
    paths written."""
    drawn = collect()
    for rel in sorted(drawn):
        common.save_png(place(rel), drawn[rel].convert("RGBA"))
    missing = [n for entry in NAMED for n in expand(entry) if "data/imgs/" + n not in drawn]
    assert not missing, "pictures named but not drawn: %s" % missing
    assert set(WORDED) <= set(drawn), sorted(set(WORDED) - set(drawn))
    written = set(drawn)
    for language in texts.LANGUAGES:
        if language == texts.SOURCE:
            continue
        texts.current = language
        try:
            local = worded()
        finally:
            texts.current = texts.SOURCE
        for rel in WORDED:
            common.save_png(place(localized(rel, language)), local[rel].convert("RGBA"))
            written.add(localized(rel, language))
    common.flush()
    return sorted(written)


def generate():
    sharp_run = sharp.start()
    sharp.finish(sharp_run, draw_all(lambda rel: rel))
