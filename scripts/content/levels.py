"""The level ladder, its star missions and rewards, the endless mode and the level map layout."""

import math
import random

from csvout import write_table, write_json
from heroes import HEROES
import items

LEVELS = 40
MODELS = ("R R R D R L R W  R D L R W R L D  R W L R D R L W  R D L R W R L D  R W L R D L W R"
          .split())
MODEL_NAMES = {"R": "Rank", "D": "DualMeet", "W": "Weedout", "L": "LimitTime"}
MODEL_TITLES = {"R": "Grand Prix", "D": "Duel", "W": "Knockout", "L": "Time Trial"}
TRACK_OF_LEVEL = [1, 1, 2, 1, 2, 2, 1, 2,
                  3, 2, 3, 3, 4, 3, 4, 4,
                  5, 4, 5, 5, 3, 6, 5, 6,
                  6, 4, 6, 5, 6, 2, 3, 6,
                  1, 5, 4, 3, 2, 6, 5, 1]
BAND_SPEED = [30.0, 31.5, 33.0, 34.5, 36.0]      # a player who upgrades as the ladder asks

# Missions: id, MissionType, ItemType, Icon, Desc ("N" becomes the target), GameDes
MISSIONS = [
    (1, "LimitTime", "AddTime", "mission_time", "Finish within N seconds", "Beat the clock"),
    (2, "Ranking", "Score", "mission_rank", "Finish in place N or better", "Podium"),
    (3, "Coin", "Coin", "mission_coin", "Collect N coins", "Coins"),
    (4, "Crash", "ProtectShield", "mission_crash", "Bump other cars fewer than N times",
     "Clean driving"),
    (5, "Item", "FlyBomb", "mission_item", "Use N power-ups", "Power-ups"),
    (6, "BeHitByItem", "ProtectShield", "mission_behit", "Get hit by weapons fewer than N times",
     "Dodge"),
    (7, "SpeedUp", "SpeedUp", "mission_speedup", "Take N speed boosts", "Boosts"),
    (8, "CrashCar", "ExtraPower", "mission_crashcar", "Knock N traffic cars off the road",
     "Knock-offs"),
    (9, "Ranking", "Score", "mission_first", "Take first place", "Victory"),
]
MISSION_OF_TYPE = {"LimitTime": 1, "Ranking": 2, "Coin": 3, "Crash": 4, "Item": 5,
                   "BeHitByItem": 6, "SpeedUp": 7, "CrashCar": 8}

EASY = [1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108]
MEDIUM = [1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208]
HARD = [1301, 1302, 1303, 1304, 1305, 1306, 1307, 1308]
BAND_MIX = [(4, 1, 0), (2, 3, 0), (1, 3, 1), (0, 2, 3), (0, 2, 4)]   # easy, medium, hard per band
FRUIT_REWARDS = [10, 11, 12, 13, 15]
KIT_REWARDS = [24, 23, 25]


def _round_to(v, step):
    return int(math.ceil(v / step) * step)


def opponents(level, model, band):
    """Hero ids of the rivals; lists never exceed four once the player's own type is removed."""
    opp_level = band + 1
    turn = level % 4                            # the lead rival changes from level to level
    others = [2, 3, 4, 5][turn:] + [2, 3, 4, 5][:turn]
    if model == "D":
        types = others[:2]
    elif model == "W":
        types = others if band == 0 else [1] + others
    elif band == 0:
        types = others[:2] if level <= 2 else others[:3]
    elif band == 1:
        types = others
    else:
        types = others[:2] + [1] + others[2:]
    return [t * 100 + opp_level for t in types]


def group_list(level, band):
    if level == 1:
        return [1001, 1101, 1104, 1102, 1107]
    if level == 2:
        return [1002, 1103, 1105, 1106, 1104]
    rng = random.Random(level)
    easy, medium, hard = BAND_MIX[band]
    picks = rng.sample(EASY, easy) + rng.sample(MEDIUM, medium) + rng.sample(HARD, hard)
    rng.shuffle(picks)
    opener = rng.choice([g for g in EASY if g not in picks] or EASY)
    return [opener] + picks


def laid_out(groups, distance):
    """Track items laid before `distance`: the first group once, then the rest in a cycle."""
    total, stats, index, first = 0.0, {"coins": 0, "boxes": 0, "pads": 0, "cars": 0}, 0, True
    while total < distance:
        gid = groups[0] if first else groups[1 + index % (len(groups) - 1)]
        if not first:
            index += 1
        first = False
        for prefab, _, z, _ in items.GROUPS[gid][1]:
            if total + z >= distance:
                break
            if prefab in items.COIN_TEMPLATES:
                stats["coins"] += items.COIN_TEMPLATES[prefab][1]
            elif prefab in items.TRAFFIC_TEMPLATES:
                stats["cars"] += 1
            elif prefab == "SpeedPad":
                stats["pads"] += 1
        # A row of boxes gives one box to a car, so count rows rather than boxes.
        rows = {z for p, _, z, _ in items.GROUPS[gid][1]
                if (p == "RandomBox" or p in items.FIXED_BOXES) and total + z < distance}
        stats["boxes"] += len(rows)
        total += items.group_len(items.GROUPS[gid][1])
    return stats


def missions(level, model, band, stats, use_time, min_rank):
    chosen = []
    if model == "R":
        chosen.append((9 if min_rank == 1 else 2, min_rank))
    if model == "L":
        chosen.append((1, use_time))
    progress = (level - 1) / (LEVELS - 1)
    options = {
        "Coin": _round_to(max(10, stats["coins"] * (0.30 + 0.25 * progress)), 5),
        "Item": min(2 + band, max(1, int(stats["boxes"] * 0.6))),
        "Crash": max(3, 6 - band),
        "BeHitByItem": max(3, 6 - band),
    }
    if stats["pads"] >= 2:
        options["SpeedUp"] = min(1 + band // 2, stats["pads"] // 2)
    if stats["cars"] >= 3:
        options["CrashCar"] = min(1 + band // 2, int(stats["cars"] * 0.4))
    # Early levels lean on coins and power-ups; later ones rotate through everything.
    order = ["Coin", "Item"] if band == 0 else ["Coin", "Item", "Crash", "BeHitByItem",
                                                "SpeedUp", "CrashCar"]
    order = order[level % len(order):] + order[:level % len(order)]
    order += [t for t in ["Coin", "Item", "Crash", "BeHitByItem"] if t not in order]
    for kind in order:
        if len(chosen) == 3:
            break
        if kind in options:
            chosen.append((MISSION_OF_TYPE[kind], options[kind]))
    types = [next(m[1] for m in MISSIONS if m[0] == mid) for mid, _ in chosen]
    assert len(chosen) == 3 and len(set(types)) == 3, (level, chosen)
    return chosen


def star_awards(level, band):
    one = "20=%d" % (100 + 10 * level)
    if level == 1:
        one += "|24=2|23=2"        # level 2's tutorial asks the player to fire both
    two = "20=%d|%d=%d" % (150 + 15 * level, KIT_REWARDS[level % 3], 1 + band // 2)
    three = "21=%d" % (3 + 2 * band)
    if level % 4 == 0:
        three += "|22=3"
    return one, two, three


def drops(level, band):
    rng = random.Random(1000 + level)
    ids = rng.sample(FRUIT_REWARDS, 3)
    if level % 5 == 0:
        ids[2] = 14                # ginseng: the revive item
    if band >= 2 and level % 3 == 0:
        ids[1] = [5, 6, 7][level % 3]
    counts = [2 if rid in (5, 6, 7, 14) else 3 + band // 2 for rid in ids]
    return ids, counts


def build(tracks_built):
    game_rows, level_rows, ladder = [], [], []
    heroes_by_type = {h[0]: h[1] for h in HEROES}
    for level in range(1, LEVELS + 1):
        model = MODELS[level - 1]
        band = (level - 1) // 8
        spec, _, measure = tracks_built[TRACK_OF_LEVEL[level - 1]]
        lap = measure["lap"]
        speed = BAND_SPEED[band]
        opps = opponents(level, model, band)
        progress = (level - 1) / (LEVELS - 1)
        if model == "W":
            interval = [35, 32, 28, 25, 22][band]
            use_time = interval
            rounds = len(opps)
            race_distance = rounds * interval * speed * 0.9
            laps = int(math.ceil(race_distance * 1.3 / lap)) + 1
        else:
            laps = {"R": [1, 2, 2, 3, 3], "D": [1, 2, 2, 2, 3], "L": [1, 1, 2, 2, 2]}[model][band]
            if model == "R" and band == 0 and level <= 3:
                laps = 1
            elif model == "R" and band == 0:
                laps = 2
            race_distance = laps * lap
            estimate = race_distance / speed + 3.0
            margin = 1.40 - 0.28 * progress
            use_time = _round_to(estimate * margin, 5) if model == "L" else _round_to(estimate, 5)
        # The rank a Rank level must reach: the podium early on, first place in the last band.
        min_rank = 0
        if model == "R":
            min_rank = 2 if band == 1 and level > 12 else [3, 3, 2, 2, 1][band]
        groups = group_list(level, band)
        stats = laid_out(groups, race_distance)
        chosen = missions(level, model, band, stats, use_time, min_rank)
        awards = star_awards(level, band)
        drop_ids, drop_counts = drops(level, band)
        title = "Tutorial" if level <= 2 else MODEL_TITLES[model]
        game_rows.append((level, {
            "Note": "%s %s" % (spec.name, title),
            "Content": "|".join(str(g) for g in groups),
            "UseTime": use_time, "CircleCount": laps,
            "OpponentList": "|".join(str(o) for o in opps),
            "GameLevelModel": MODEL_NAMES[model], "SceneType": spec.scene,
            "RoadModelName": spec.road, "RoadPointID": str(spec.row_id),
        }))
        level_rows.append((level, {
            "Star": 3,
            "LevelIcon": "head_" + heroes_by_type[opps[0] // 100].lower(),
            "LevelAward1Star": awards[0], "LevelAward2Star": awards[1],
            "LevelAward3Star": awards[2],
            "LevelTotalTime": use_time,
            "AheadDis": _round_to(60 + 140 * progress, 5),
            "LastDis": _round_to(250 - 150 * progress, 5),
            "MechaCoolTimeReduceValue": 0,
            "MissionIdList": "|".join(str(m) for m, _ in chosen),
            "MissionNumList": "|".join(str(n) for _, n in chosen),
            "DropItemRewardIdList": "|".join(str(r) for r in drop_ids),
            "DropItemRewardIdListCount": "|".join(str(c) for c in drop_counts),
            "LittleMonsterPropPercent": 0, "BigMonsterPropPercent": 0,
        }))
        ladder.append((level, MODEL_NAMES[model], laps, len(opps), spec.row_id, use_time,
                       chosen))
    return game_rows, level_rows, ladder


ENDLESS_PATHS = [7, 8, 5, 3]


def endless_rows(tracks_built):
    rows = []
    for i, road in enumerate(ENDLESS_PATHS, start=1):
        spec, _, m = tracks_built[road]
        lap = m["lap"]
        rows.append((i, {"PathId": road, "PathModelName": spec.road, "SceneName": spec.scene,
                         "InitTime": float(_round_to(lap / 30.0 * 1.3, 1)),
                         "MinTime": float(_round_to(lap / 36.0 * 1.05, 1)),
                         "ReduceTime": float(_round_to(lap / 30.0 * 0.05, 1))}))
    return rows


def layout():
    """Buttons wind along the scrolling map; x stays inside the map's 0..7900 content."""
    return {"level%d" % i: "%d|%d|0" % (150 + 185 * i, round(140 * math.sin(i * 0.75)) - 20)
            for i in range(LEVELS)}


def write(tracks_built):
    write_table("MissionData", ["MissionType", "ItemType", "Icon", "Desc", "GameDes"],
                [(mid, {"MissionType": t, "ItemType": it, "Icon": icon, "Desc": d, "GameDes": g})
                 for mid, t, it, icon, d, g in MISSIONS])
    for _, _, _, _, desc, game_des in MISSIONS:
        assert desc.count("N") <= 1 and "N" not in game_des, desc
    game_rows, level_rows, ladder = build(tracks_built)
    write_table("GameLevelData", ["Note", "Content", "UseTime", "CircleCount", "OpponentList",
                                  "GameLevelModel", "SceneType", "RoadModelName", "RoadPointID"],
                game_rows)
    write_table("LevelData", ["Star", "LevelIcon", "LevelAward1Star", "LevelAward2Star",
                              "LevelAward3Star", "LevelTotalTime", "AheadDis", "LastDis",
                              "MechaCoolTimeReduceValue", "MissionIdList", "MissionNumList",
                              "DropItemRewardIdList", "DropItemRewardIdListCount",
                              "LittleMonsterPropPercent", "BigMonsterPropPercent"], level_rows)
    write_table("WuJingScenepathData", ["PathId", "PathModelName", "SceneName", "InitTime",
                                        "MinTime", "ReduceTime"], endless_rows(tracks_built))
    write_table("WuJingConfigData", ["IDList", "InitTime", "MinTime", "ReduceTime",
                                     "OpponentList", "RewardDis", "RewardJewelCount"], [
        (1, {"IDList": "2001|2002|2003|2004|2005|2006", "InitTime": 90.0, "MinTime": 60.0,
             "ReduceTime": 4.0, "OpponentList": "101|201|301|401|501",
             "RewardDis": "0|500|1000|2000|3000|5000|8000",
             "RewardJewelCount": "1|2|3|5|8|12|20"}),
    ])
    write_json("LevelItemJsonData", layout())
    return ladder
