"""Reads the written tables back the way the game reads them and checks every reference.

A designer's quick check before committing; the game's own content test does the same in C++.
"""

import json
import os

import csvout
import heroes
import items
import tracks

MODELS = {"Rank", "DualMeet", "Weedout", "LimitTime"}
MISSION_TYPES = ["LimitTime", "Ranking", "Coin", "Crash", "Item", "BeHitByItem", "SpeedUp",
                 "CrashCar"]


def sound_enum():
    s = heroes.sound_names()
    return (["ButtonClick", "CloseBtClick"] + s["voices"] + s["show"] + s["extra"]
            + ["ZephonDeath", "UpgredeUi", "UpgradeJijia", "UpgredeMidLevel", "UpgredeMaxLevel",
               "CashMachine", "CoinCollision", "Lose", "Star", "WinCheer", "Win", "Get",
               "GetPower", "GetCoin", "GetScore", "Bang", "Fly", "Magnet", "Shield",
               "ShieldBroken", "Jump", "SecondJump", "Exert", "Transmit", "CompleteLevel",
               "CountDown", "StartGo", "Bomb", "ChangeRobot", "Engine_High", "Engine_Limiter",
               "Engine_Middle", "Null", "Explosion", "Fuelout"]
            + s["skill"] + s["change"]
            + ["IndoorDoctor", "HitBomb", "Warming", "Shooting", "LeftFoot", "RightFoot",
               "FlyBoost", "GetExp", "MissileExplode", "SpeedUp", "CuttleFish", "FireBall",
               "Mushroom", "BananaSlip", "ShellShoot", "ShellHit", "ShapeShift", "CarCrash",
               "CarCrashFly", "Lighting", "Drifting", "Stun", "LastLap", "CommonGift"])


class Table:
    """The game's reader: lines cut at CR only, cells at ',', row id trimmed."""

    def __init__(self, name):
        self.name = name
        with open(os.path.join(csvout.DATA_DIR, name + ".csv"), "rb") as f:
            text = f.read().decode("utf-8")
        assert text.endswith("\r\n"), name + ": must end with CR LF"
        lines = text.split("\r")
        header = lines[0].split(",")
        self.columns = header[1:]
        self.rows = {}
        for number, line in enumerate(lines[1:], start=2):
            cells = line.split(",")
            if cells[0] in ("\n", ""):
                assert number == len(lines), "%s line %d: blank line inside" % (name, number)
                continue
            assert len(cells) >= len(header), "%s line %d: short row" % (name, number)
            rid = cells[0].strip()
            assert rid not in self.rows, "%s: duplicate id %s" % (name, rid)
            self.rows[rid] = dict(zip(self.columns, cells[1:len(header)]))

    def get(self, rid, column):
        row = self.rows.get(str(rid))
        if row is None or column not in row:
            raise AssertionError("%s row %s column %s: missing" % (self.name, rid, column))
        return row[column]

    def ints(self, rid, column, sep="|"):
        text = self.get(rid, column)
        try:
            return [int(v) for v in text.split(sep)] if text else []
        except ValueError:
            raise AssertionError("%s row %s column %s: %r is no int list" % (
                self.name, rid, column, text))


def fail_unless(cond, table, rid, column, what):
    if not cond:
        raise AssertionError("%s row %s column %s: %s" % (table, rid, column, what))


def check_heroes(sounds):
    t = Table("ModelData")
    fail_unless(len(t.rows) == 25, "ModelData", "-", "-", "expected 25 rows")
    for kind in range(1, 6):
        prev_run, prev_cost = 0.0, -1
        for level in range(1, 6):
            rid = kind * 100 + level
            fail_unless(t.get(rid, "MaxLevel") == "5", "ModelData", rid, "MaxLevel", "not 5")
            fail_unless(t.get(rid, "SkillLevel") == "3", "ModelData", rid, "SkillLevel", "not 3")
            fail_unless(t.get(rid, "IsUse") == "True", "ModelData", rid, "IsUse", "not True")
            fail_unless(t.get(rid, "UpgradeCostType") in ("Coin", "Jewel"), "ModelData", rid,
                        "UpgradeCostType", "not Coin or Jewel")
            cost = int(t.get(rid, "UpgradeCost"))
            fail_unless(cost > prev_cost, "ModelData", rid, "UpgradeCost", "does not grow")
            run = float(t.get(rid, "RunSpeed"))
            fail_unless(run > prev_run, "ModelData", rid, "RunSpeed", "does not grow")
            for col in ("Acceleration", "OppRunSpeed", "OppAccleration", "ShapeTime"):
                fail_unless(float(t.get(rid, col)) > 0, "ModelData", rid, col, "not positive")
            for col in ("SkillSound", "ChangeSound", "ZephonSound", "ZephonShowSound"):
                fail_unless(t.get(rid, col) in sounds, "ModelData", rid, col, "unknown sound")
            prev_run, prev_cost = run, cost
        steps = (float(t.get(kind * 100 + 1, "RunSpeed")) - 1) / float(
            t.get(kind * 100 + 1, "Acceleration"))
        fail_unless(80 <= steps <= 120, "ModelData", kind * 100 + 1, "Acceleration",
                    "reaches top speed in %.0f steps" % steps)
    return t


def parse_vector(text, count):
    parts = text.split("*")
    assert len(parts) >= count, text
    return [float(p) for p in parts[:count]]


def parse_group(t, gid):
    content = t.get(gid, "Content")
    fail_unless(content, "ItemGroupData", gid, "Content", "empty")
    out = []
    for entry in content.split("|"):
        fields = entry.split("^")
        fail_unless(len(fields) >= 3, "ItemGroupData", gid, "Content", "short entry " + entry)
        fail_unless(fields[0] in items.TEMPLATES, "ItemGroupData", gid, "Content",
                    "unknown template " + fields[0])
        x, _, z = parse_vector(fields[1], 3)
        if fields[2] and fields[2] != "0.0* 0.0* 0.0* 1.0":
            parse_vector(fields[2], 4)
        extra = fields[4] if len(fields) > 4 else ""
        if fields[0] in ("RandomBox", "GuideTrigger"):
            a, b = extra.split("&")
            int(a), int(b)
        out.append((fields[0], x, z, extra))
    zs = [e[2] for e in out]
    fail_unless(zs[0] > 0 and all(a < b for a, b in zip(zs, zs[1:])), "ItemGroupData", gid,
                "Content", "z not increasing from above 0")
    fail_unless(all(-18 <= e[1] <= 18 for e in out), "ItemGroupData", gid, "Content",
                "lateral offset outside +-18")
    return out


def check_props_rewards():
    p = Table("PropConfigData")
    for col in ("PropRate", "NPCPropRate"):
        total = sum(float(p.get(i, col)) for i in range(14, 26))
        fail_unless(total <= 1.0, "PropConfigData", "14-25", col, "weights sum %.3f" % total)
    for i in range(11, 26):
        for col in ("SkillTime", "VertigoTime", "AddCoin", "IconName"):
            p.get(i, col)
    for tid, _ in list(items.COIN_TEMPLATES.values()) + list(items.TRAFFIC_TEMPLATES.values()):
        fail_unless(not 11 <= tid <= 25, "PropConfigData", tid, "-", "collides with prop ids")
        fail_unless(int(p.get(tid, "AddCoin")) > 0, "PropConfigData", tid, "AddCoin", "no coins")
    r = Table("RewardData")
    for rid in r.rows:
        fail_unless(r.get(rid, "ItemType") in items.ITEM_TYPES, "RewardData", rid, "ItemType",
                    "unknown item type")
    for n in range(1, 20):
        fail_unless(r.get(n, "ItemType") == items.ITEM_TYPES[n - 1], "RewardData", n, "ItemType",
                    "does not grant item %d" % n)
    return r


def check_levels(models, groups, rewards, roads):
    g, lv, m = Table("GameLevelData"), Table("LevelData"), Table("MissionData")
    mission_types = {rid: m.get(rid, "MissionType") for rid in m.rows}
    fail_unless(set(mission_types.values()) == set(MISSION_TYPES), "MissionData", "-",
                "MissionType", "does not cover every type")
    used_models = set()
    for level in range(1, 41):
        model = g.get(level, "GameLevelModel")
        fail_unless(model in MODELS, "GameLevelData", level, "GameLevelModel", "unknown mode")
        used_models.add(model)
        fail_unless(g.get(level, "RoadPointID") in roads, "GameLevelData", level, "RoadPointID",
                    "no such road")
        ids = g.get(level, "Content").split("|")
        fail_unless(len(ids) >= 2 and all(i in groups.rows for i in ids), "GameLevelData", level,
                    "Content", "needs two or more existing groups")
        opps = g.ints(level, "OpponentList")
        fail_unless(all(str(o) in models.rows for o in opps), "GameLevelData", level,
                    "OpponentList", "unknown hero")
        for player in range(1, 6):
            fail_unless(len([o for o in opps if o // 100 != player]) <= 4, "GameLevelData", level,
                        "OpponentList", "more than four rivals for hero type %d" % player)
        int(g.get(level, "UseTime")), int(g.get(level, "CircleCount"))
        mids, nums = lv.ints(level, "MissionIdList"), lv.ints(level, "MissionNumList")
        fail_unless(len(mids) == 3 and len(nums) == 3, "LevelData", level, "MissionIdList",
                    "needs three missions and targets")
        kinds = [mission_types.get(str(i)) for i in mids]
        fail_unless(None not in kinds and len(set(kinds)) == 3, "LevelData", level,
                    "MissionIdList", "unknown or repeated mission type")
        fail_unless(model != "Rank" or "Ranking" in kinds, "LevelData", level, "MissionIdList",
                    "rank level without a Ranking mission")
        fail_unless(model == "LimitTime" or "LimitTime" not in kinds, "LevelData", level,
                    "MissionIdList", "time mission outside a time-limit level")
        drops, counts = lv.ints(level, "DropItemRewardIdList"), lv.ints(
            level, "DropItemRewardIdListCount")
        fail_unless(len(drops) == 3 and len(counts) == 3 and all(str(d) in rewards.rows
                                                                 for d in drops),
                    "LevelData", level, "DropItemRewardIdList", "needs three existing rewards")
        for star in (1, 2, 3):
            col = "LevelAward%dStar" % star
            cell = lv.get(level, col)
            fail_unless(cell, "LevelData", level, col, "empty")
            for award in cell.split("|"):
                rid, count = award.split("=")
                fail_unless(rid in rewards.rows and int(count) > 0, "LevelData", level, col,
                            "bad award " + award)
        float(lv.get(level, "AheadDis")), float(lv.get(level, "LastDis"))
    fail_unless(used_models == MODELS, "GameLevelData", "-", "GameLevelModel", "a mode unused")
    return g


def check_tutorial(g, groups):
    def steps_of(level):
        first = g.get(level, "Content").split("|")[0]
        return [(e[0], int(e[3].split("&")[1]) if e[0] == "GuideTrigger" else None)
                for e in parse_group(groups, first)]
    one = steps_of(1)
    guide = [s for p, s in one if p == "GuideTrigger"]
    assert guide == [0, 1, 2], guide
    first_box = next(i for i, (p, _) in enumerate(one) if p == "RandomBox")
    use_prop = next(i for i, (p, s) in enumerate(one) if p == "GuideTrigger" and s == 2)
    assert first_box < use_prop, "level 1 must give a box before the use-prop prompt"
    assert [s for p, s in steps_of(2) if p == "GuideTrigger"] == [3, 4]


def run():
    sounds = set(sound_enum())
    assert len(sound_enum()) == 84
    models = check_heroes(sounds)
    rewards = check_props_rewards()
    roads = Table("RoadData")
    for rid in roads.rows:
        points = [tuple(parse_vector(p, 3)) for p in roads.get(rid, "Content").split("^")]
        m = tracks.measure(points)
        spec = next(s for s in tracks.TRACKS if str(s.row_id) == rid)
        tracks.check(spec, m)
    groups = Table("ItemGroupData")
    for gid in groups.rows:
        parse_group(groups, gid)
    assert all(e[0] in items.COIN_TEMPLATES for e in parse_group(groups, "5000"))
    g = check_levels(models, groups, rewards, roads.rows)
    check_tutorial(g, groups)
    paths, cfg = Table("WuJingScenepathData"), Table("WuJingConfigData")
    assert len(paths.rows) >= 3
    for rid in paths.rows:
        fail_unless(paths.get(rid, "PathId") in roads.rows, "WuJingScenepathData", rid, "PathId",
                    "no such road")
    ids = cfg.get(1, "IDList").split("|")
    fail_unless(len(ids) >= 2 and all(i in groups.rows for i in ids), "WuJingConfigData", 1,
                "IDList", "unknown group")
    dis = cfg.ints(1, "RewardDis")
    fail_unless(dis == sorted(dis), "WuJingConfigData", 1, "RewardDis", "not ascending")
    buy = Table("BuySkillData")
    for rid in (5, 6, 7):
        fail_unless(buy.get(rid, "BuyType") in ("Coin", "Jewel"), "BuySkillData", rid, "BuyType",
                    "bad currency")
        int(buy.get(rid, "Cost"))
    with open(os.path.join(csvout.DATA_DIR, "LevelItemJsonData.json")) as f:
        layout = json.load(f)
    assert sorted(layout) == sorted("level%d" % i for i in range(40))
    for key, value in layout.items():
        assert len([float(v) for v in value.split("|")]) == 3, key
    print("content check passed")
