"""Props, rewards and the item groups laid along the tracks."""

from csvout import write_table

ITEM_TYPES = ["Coin", "Jewel", "Strength", "DoubleCoin", "FlyBomb", "ProtectShield", "SpeedUp",
              "ChangeToRobot", "AddTime", "Apple", "Pear", "Banana", "Grape", "Ginseng",
              "Ganoderma", "Magnet", "ExtraPower", "ColorEgg", "Score"]

# id, PropType name, SkillTime, VertigoTime, player weight, opponent weight, icon
PROPS = [
    (11, "SpeedUp", 3.0, 1.0, 0.0, 0.0, "prop_speedup"),
    (12, "FlyBmob", 8.0, 0.0, 0.0, 0.0, "prop_flybomb"),
    (13, "Shield", 6.0, 0.0, 0.0, 0.0, "prop_shield"),
    (14, "ShapeShift", 0.0, 0.0, 0.05, 0.04, "prop_shapeshift"),
    (15, "Missile", 0.0, 1.5, 0.10, 0.10, "prop_missile"),
    (16, "BananaPeel", 0.0, 0.0, 0.09, 0.12, "prop_bananapeel"),
    (17, "Mushroom", 3.0, 1.2, 0.10, 0.10, "prop_mushroom"),
    (18, "FireBall", 4.0, 0.0, 0.08, 0.06, "prop_fireball"),
    (19, "Mine", 0.0, 1.5, 0.08, 0.10, "prop_mine"),
    (20, "Gloves", 3.0, 1.2, 0.08, 0.06, "prop_gloves"),
    (21, "CuttleFish", 3.0, 0.0, 0.06, 0.05, "prop_cuttlefish"),
    (22, "GreenTurtleShell", 0.0, 1.2, 0.10, 0.12, "prop_greenturtleshell"),
    (23, "RedTurtleShell", 0.0, 1.2, 0.08, 0.08, "prop_redturtleshell"),
    (24, "Lighting", 0.0, 2.0, 0.04, 0.02, "prop_lighting"),
    (25, "SpeedAdd", 2.0, 0.0, 0.12, 0.12, "prop_speedadd"),
]

# Track-item templates and the prop-table rows they carry as their id.
COIN_TEMPLATES = {"CoinSmall": (1, 1), "CoinBig": (2, 5)}          # template: (id, coins)
TRAFFIC_TEMPLATES = {"NormalCar1": (31, 10), "NormalCar2": (32, 10), "NormalCar3": (33, 12),
                     "NormalCar4": (34, 12), "NormalCar5": (35, 15), "NormalNPCCar1": (41, 15),
                     "NormalNPCCar2": (42, 18), "NormalNPCCar3": (43, 20),
                     "NormalNPCCar4": (44, 25)}
FIXED_BOXES = {"SpeedUpBox": 11, "FlyBombBox": 12, "ShieldBox": 13}  # template: prop id granted
OTHER_TEMPLATES = ["RandomBox", "SpeedPad", "ColorEggItem", "GuideTrigger"]
TEMPLATES = (set(COIN_TEMPLATES) | set(TRAFFIC_TEMPLATES) | set(FIXED_BOXES)
             | set(OTHER_TEMPLATES))

PROP_COLUMNS = ["PropRate", "NPCPropRate", "SkillTime", "VertigoTime", "AddCoin", "IconName"]


def prop_rows():
    rows = []
    for pid, coins in COIN_TEMPLATES.values():
        rows.append((pid, {"PropRate": 0.0, "NPCPropRate": 0.0, "SkillTime": 0.0,
                           "VertigoTime": 0.0, "AddCoin": coins, "IconName": "coin_icon"}))
    for pid, _, skill, vertigo, rate, npc, icon in PROPS:
        rows.append((pid, {"PropRate": rate, "NPCPropRate": npc, "SkillTime": skill,
                           "VertigoTime": vertigo, "AddCoin": 0, "IconName": icon}))
    for pid, coins in TRAFFIC_TEMPLATES.values():
        rows.append((pid, {"PropRate": 0.0, "NPCPropRate": 0.0, "SkillTime": 0.0,
                           "VertigoTime": 0.0, "AddCoin": coins,
                           "IconName": "coin_icon"}))
    player = sum(p[4] for p in PROPS)
    npc = sum(p[5] for p in PROPS)
    # What the weights leave over goes to the shape-shift in the draw; keep a margin below 1.
    assert player <= 0.99 and npc <= 0.99, (player, npc)
    return rows


# Rewards 1-19 grant the inventory item of the same number; further rows are named bundles.
EXTRA_REWARDS = [
    (20, "Coin Pile", "Coin", "coin_pile_icon"),
    (21, "Jewel Pouch", "Jewel", "jewel_pouch_icon"),
    (22, "Stamina Drink", "Strength", "strength_drink_icon"),
    (23, "Boost Kit", "SpeedUp", "speedup_kit_icon"),
    (24, "Bomb Kit", "FlyBomb", "flybomb_kit_icon"),
    (25, "Shield Kit", "ProtectShield", "shield_kit_icon"),
    (26, "Lucky Points", "Score", "score_icon"),
    (27, "Robot Core", "ChangeToRobot", "changetorobot_icon"),
    (28, "Time Capsule", "AddTime", "addtime_icon"),
    (29, "Power Cell", "ExtraPower", "extrapower_icon"),
    (30, "Double Coin Card", "DoubleCoin", "doublecoin_icon"),
]
REWARD_NAMES = {"Coin": "Coins", "Jewel": "Jewels", "Strength": "Stamina",
                "DoubleCoin": "Double Coins", "FlyBomb": "Fly-bomb", "ProtectShield": "Shield",
                "SpeedUp": "Speed-up", "ChangeToRobot": "Mecha Charge", "AddTime": "Extra Time",
                "Apple": "Apple", "Pear": "Pear", "Banana": "Banana", "Grape": "Grapes",
                "Ginseng": "Ginseng", "Ganoderma": "Lingzhi", "Magnet": "Magnet",
                "ExtraPower": "Extra Power", "ColorEgg": "Colour Egg", "Score": "Points"}


def reward_rows():
    rows = [(i + 1, {"Name": REWARD_NAMES[t], "ItemType": t, "IconName": t.lower() + "_icon"})
            for i, t in enumerate(ITEM_TYPES)]
    rows += [(rid, {"Name": name, "ItemType": t, "IconName": icon})
             for rid, name, t, icon in EXTRA_REWARDS]
    return rows


REWARD_ITEM = {rid: vals["ItemType"] for rid, vals in reward_rows()}


# ---- item groups ----------------------------------------------------------------------------

def _num(v):
    return "%.1f" % v


def entry_text(e):
    prefab, x, z, extra = e
    assert prefab in TEMPLATES, prefab
    assert -18.0 <= x <= 18.0, e
    fields = [prefab, "%s* 0.0* %s" % (_num(x), _num(z)), "", ""]
    if extra:
        fields.append(extra)
    return "^".join(fields)


def coins(x, z0, count, dz=10.0, big_every=0):
    return [("CoinBig" if big_every and (i + 1) % big_every == 0 else "CoinSmall", x, z0 + i * dz,
             "") for i in range(count)]


def slalom(z0, count, amp, wave=8, dz=10.0, centre=0.0):
    import math
    return [("CoinSmall", round(centre + amp * math.sin(2 * math.pi * i / wave), 1), z0 + i * dz, "")
            for i in range(count)]


def boxes(z, xs, fixed=0):
    return [("RandomBox", x, z, "0&%d" % fixed) for x in xs]


def car(template, x, z):
    return [(template, x, z, "")]


def pad(x, z):
    return [("SpeedPad", x, z, "")]


def egg(x, z):
    return [("ColorEggItem", x, z, "")]


def fixed(template, x, z):
    return [(template, x, z, "")]


def guide(step, z):
    # The trigger template spans the road, so it sits on the centre line.
    return [("GuideTrigger", 0.0, z, "0&%d" % step)]


L3 = [-12.0, 0.0, 12.0]
L4 = [-13.5, -4.5, 4.5, 13.5]

GROUPS = {
    # Level 1 opener: coins, a left and a right prompt, a box, then the prompt to use it.
    1001: ("Tutorial: steer left then right and use a box",
           coins(0.0, 30, 6) + guide(0, 100) + coins(6.0, 140, 7) + guide(1, 240)
           + coins(-6.0, 280, 7) + boxes(380, L3, fixed=15) + guide(2, 460) + coins(0.0, 500, 8)),
    # Level 2 opener: prompts for the fly-bomb and the speed-up buttons.
    1002: ("Tutorial: fire a fly-bomb and a speed-up",
           coins(0.0, 30, 8) + guide(3, 150) + coins(8.0, 200, 10) + guide(4, 420)
           + coins(0.0, 470, 18, dz=9.0, big_every=6)),
    1101: ("Centre coin line", coins(0.0, 30, 17, big_every=8)),
    1102: ("Left then right coin lines", coins(8.0, 30, 9) + coins(-8.0, 150, 9, big_every=9)),
    1103: ("Coin slalom", slalom(30, 25, 10.0)),
    1104: ("Box gate", coins(0.0, 30, 7) + boxes(130, L3) + coins(-12.0, 170, 6) + coins(12.0, 170, 6)),
    1105: ("Speed pad and coin run", pad(0.0, 50) + coins(0.0, 80, 20, dz=9.0, big_every=5)),
    1106: ("Egg hunt", coins(-12.0, 30, 8) + egg(0.0, 80) + coins(12.0, 110, 8) + egg(0.0, 200)),
    1107: ("Twin lines and a box", coins(-6.0, 30, 12) + coins(6.0, 30, 12) + boxes(170, [0.0])),
    1108: ("Shield stop", fixed("ShieldBox", 0.0, 50) + slalom(90, 16, 12.0, wave=16)),
    1201: ("Slow lane", car("NormalCar1", -6.0, 80) + coins(6.0, 40, 14) + boxes(220, L3)),
    1202: ("Pass the van", car("NormalCar2", 0.0, 100) + coins(-10.0, 40, 10)
           + coins(10.0, 40, 10) + pad(0.0, 220) + coins(0.0, 240, 8)),
    1203: ("Weave through", car("NormalCar3", -10.0, 60) + car("NormalCar4", 10.0, 180)
           + slalom(40, 26, 8.0)),
    1204: ("Box gate wide", boxes(50, L4) + coins(0.0, 90, 14, big_every=7) + boxes(250, L4)),
    1205: ("Pad chain", pad(0.0, 40) + coins(0.0, 60, 8) + pad(-10.0, 150) + coins(-10.0, 170, 8)
           + pad(10.0, 260) + coins(10.0, 280, 6) + car("NormalCar5", 0.0, 380)),
    1206: ("Coin fan and bombs", slalom(30, 16, 15.0, wave=16) + fixed("FlyBombBox", 0.0, 200)
           + coins(0.0, 230, 8)),
    1207: ("Egg lane", egg(-12.0, 60) + car("NormalCar1", 0.0, 90) + coins(12.0, 40, 12)
           + egg(-12.0, 180) + boxes(260, [0.0])),
    1208: ("Edge run", coins(16.0, 30, 12, big_every=4) + car("NormalCar2", -8.0, 120)
           + coins(-16.0, 170, 12, big_every=4)),
    1301: ("Rush hour", car("NormalCar1", -12.0, 60) + car("NormalCar2", 0.0, 100)
           + car("NormalCar5", 12.0, 140) + coins(-6.0, 40, 16) + boxes(240, L3)),
    1302: ("Convoy", car("NormalNPCCar1", -6.0, 60) + car("NormalNPCCar1", -6.0, 90)
           + car("NormalNPCCar2", -6.0, 120) + coins(8.0, 40, 14) + pad(8.0, 200)),
    1303: ("Gauntlet", boxes(40, [-9.0, 9.0]) + car("NormalCar3", 0.0, 100) + boxes(160, L3)
           + car("NormalCar4", -12.0, 220) + car("NormalCar4", 12.0, 220) + coins(0.0, 250, 10)),
    1304: ("Chicane", slalom(30, 32, 14.0, wave=16) + car("NormalCar2", 14.0, 110)
           + car("NormalCar3", -14.0, 190)),
    1305: ("Box storm", boxes(40, L3) + coins(0.0, 70, 5) + boxes(130, L4) + coins(0.0, 160, 5)
           + boxes(220, L3)),
    1306: ("Truck stop", pad(0.0, 40) + car("NormalNPCCar2", 0.0, 110) + coins(0.0, 130, 6)
           + car("NormalNPCCar3", -10.0, 220) + car("NormalNPCCar4", 10.0, 300)
           + coins(-10.0, 320, 6)),
    1307: ("Long pad straight", pad(-6.0, 40) + pad(6.0, 40) + coins(-6.0, 70, 15, dz=12.0)
           + coins(6.0, 70, 15, dz=12.0, big_every=5) + fixed("SpeedUpBox", 0.0, 260)),
    1308: ("Mixed bag", boxes(40, [0.0]) + car("NormalCar5", -10.0, 90) + egg(10.0, 120)
           + slalom(150, 16, 10.0) + fixed("ShieldBox", 0.0, 320) + car("NormalNPCCar1", 8.0, 360)),
    2001: ("Endless start", coins(0.0, 30, 20, big_every=5) + boxes(240, L3)),
    2002: ("Endless cruise", slalom(30, 24, 12.0, wave=12) + pad(0.0, 280) + coins(0.0, 300, 10)),
    2003: ("Endless traffic", car("NormalCar1", -10.0, 60) + car("NormalCar3", 10.0, 120)
           + coins(0.0, 40, 16) + boxes(220, L3)),
    2004: ("Endless eggs", egg(-12.0, 50) + egg(12.0, 50) + coins(0.0, 40, 14, big_every=7)
           + fixed("SpeedUpBox", 0.0, 200)),
    2005: ("Endless gauntlet", boxes(40, L4) + car("NormalNPCCar1", 0.0, 110)
           + car("NormalNPCCar2", -12.0, 170) + coins(12.0, 90, 14) + pad(0.0, 260)),
    2006: ("Endless shields", fixed("ShieldBox", -9.0, 40) + fixed("FlyBombBox", 9.0, 40)
           + slalom(80, 24, 14.0, wave=12)),
    # Laid ahead of the player after a speed-up from the HUD: a straight run of coins.
    5000: ("Boost run: coins on the centre line", coins(0.0, 10, 30, big_every=5)),
}


def _in_track_order(entries):
    """Sorted by z, strictly increasing: objects side by side are staggered by half a unit."""
    out = []
    for prefab, x, z, extra in sorted(entries, key=lambda e: e[2]):
        if out and z <= out[-1][2]:
            z = out[-1][2] + 0.5
        out.append((prefab, x, z, extra))
    return out


GROUPS = {gid: (note, _in_track_order(entries)) for gid, (note, entries) in GROUPS.items()}


def group_len(entries):
    return entries[-1][2]


def group_stats(gid):
    entries = GROUPS[gid][1]
    coin_value = sum(COIN_TEMPLATES[e[0]][1] for e in entries if e[0] in COIN_TEMPLATES)
    return {
        "len": group_len(entries), "coins": coin_value,
        "boxes": sum(1 for e in entries if e[0] == "RandomBox" or e[0] in FIXED_BOXES),
        "pads": sum(1 for e in entries if e[0] == "SpeedPad"),
        "cars": sum(1 for e in entries if e[0] in TRAFFIC_TEMPLATES),
    }


def group_rows():
    rows = []
    for gid, (note, entries) in sorted(GROUPS.items()):
        zs = [e[2] for e in entries]
        assert zs[0] > 0 and all(a < b for a, b in zip(zs, zs[1:])), (gid, zs)
        rows.append((gid, {"Note": note, "Content": "|".join(entry_text(e) for e in entries)}))
    return rows


def write():
    write_table("PropConfigData", PROP_COLUMNS, prop_rows())
    write_table("RewardData", ["Name", "ItemType", "IconName"], reward_rows())
    write_table("ItemGroupData", ["Note", "Content"], group_rows())
