"""The hero roster: ModelData, ModelAnimationData, PlayerSkillData and BuySkillData."""

from csvout import write_table

MAX_LEVEL = 5
SKILL_LEVEL = 3
STEP = 0.02                      # physics step, seconds

# type, name, top speed at level 1, gain per level, acceleration factor, currency, costs L1..L5,
# description (| breaks lines on the menu), level skill, its description.
HEROES = [
    (1, "Blaze", 30.0, 1.5, 1.00, "Coin", [500, 1500, 3000, 6000, 12000],
     "Eldest of the Zephon family.|Hot-headed and always first off the line.",
     "Afterburner", "From level 3 every speed-up lasts 10% longer."),
    (2, "Tide", 29.5, 1.5, 1.06, "Coin", [2500, 3000, 5000, 9000, 16000],
     "Rides every bend like a wave.|Spots the coins everyone else misses.",
     "Golden Touch", "From level 3 race coins are worth 10% more."),
    (3, "Volt", 30.5, 1.5, 0.96, "Coin", [6000, 7000, 11000, 18000, 30000],
     "A tinkerer whose kart hums with stored lightning.|Sparks fly when rivals get close.",
     "Static Barrier", "From level 3 shields hold 1 second longer."),
    (4, "Frost", 31.0, 1.7, 1.00, "Jewel", [50, 60, 90, 140, 220],
     "Cool under pressure and hard to shake.|His mecha form outlasts everyone's.",
     "Cold Steel", "From level 3 the mecha form lasts 20% longer."),
    (5, "Nova", 31.5, 1.75, 1.04, "Jewel", [100, 110, 160, 240, 360],
     "The youngest Zephon and the quickest learner.|Her missiles leave rivals seeing stars.",
     "Starfall", "From level 3 missile hits stun 1 second longer."),
]

# Three further heroes have voices in the sound set but no car yet.
EXTRA_VOICES = ["Quartz", "Echo", "Ridge"]

MODEL_COLUMNS = ["Name", "Desc", "PrefabName", "MechaPrefabName", "PlayerIcon", "RoleIcon",
                 "RunSpeed", "Acceleration", "OppRunSpeed", "OppAccleration", "ShapeTime",
                 "MaxLevel", "UpgradeCost", "UpgradeCostType", "SkillLevel", "LevelSkill",
                 "LevelSkillDesc", "LevelSkillIcon", "IsUse", "SkillSound", "ChangeSound",
                 "ZephonSound", "ZephonShowSound"]


def sound_names():
    """The hero-named members of the sound enumeration, in enumeration order."""
    names = [h[1] for h in HEROES]
    return {
        "voices": ["Zephon" + n for n in names],
        "show": ["Zephon" + n + "Show" for n in names],
        "extra": ["Zephon" + n for n in EXTRA_VOICES],
        "skill": ["Skill" + n for n in names],
        "change": ["Change" + n for n in names],
    }


def speeds(hero, level):
    _, _, top, gain, acc_factor = hero[:5]
    run = top + gain * (level - 1)
    # A car starts at speed 1 and gains `acceleration` per step: reach top speed in about 2 s.
    acc = round((run - 1.0) / (2.0 / STEP) * acc_factor, 3)
    return round(run, 2), acc, round(run * 0.95, 2), round(acc * 0.9, 3)


def model_rows():
    rows = []
    for hero in HEROES:
        kind, name, _, _, _, currency, costs, desc, skill, skill_desc = hero
        low = name.lower()
        prev_run = 0.0
        for level in range(1, MAX_LEVEL + 1):
            run, acc, opp_run, opp_acc = speeds(hero, level)
            assert run > prev_run and acc > 0
            prev_run = run
            rows.append((kind * 100 + level, {
                "Name": name, "Desc": desc,
                "PrefabName": "Hero_" + name, "MechaPrefabName": "Mecha_" + name,
                "PlayerIcon": "head_" + low, "RoleIcon": "role_" + low,
                "RunSpeed": run, "Acceleration": acc, "OppRunSpeed": opp_run,
                "OppAccleration": opp_acc, "ShapeTime": 5.0 + 0.5 * (level - 1),
                "MaxLevel": MAX_LEVEL, "UpgradeCost": costs[level - 1], "UpgradeCostType": currency,
                "SkillLevel": SKILL_LEVEL, "LevelSkill": skill, "LevelSkillDesc": skill_desc,
                "LevelSkillIcon": "skill_" + low, "IsUse": True,
                "SkillSound": "Skill" + name, "ChangeSound": "Change" + name,
                "ZephonSound": "Zephon" + name, "ZephonShowSound": "Zephon" + name + "Show",
            }))
        assert costs == sorted(costs) and len(set(costs)) == len(costs), name
    return rows


# Clip ranges of the procedural hero and mecha animations (informational; nothing reads them).
HERO_CLIPS = [("Idle", 0, 60, True, "Loop", ""), ("Run", 61, 90, True, "Loop", ""),
              ("Show1", 91, 150, False, "Once", "OnShowEnd"),
              ("Show2", 151, 220, False, "Once", "OnShowEnd"),
              ("SpeedUp", 221, 240, False, "ClampForever", ""),
              ("SpeedUpBack", 241, 260, False, "Once", ""),
              ("Setting", 261, 300, False, "Once", "")]
MECHA_CLIPS = [("Init", 0, 10, False, "Once", ""), ("Open", 11, 50, False, "Once", "OnOpenEnd"),
               ("Run", 51, 80, True, "Loop", ""), ("Attack", 81, 130, False, "Once", "OnAttackEnd")]


def animation_rows():
    rows, next_id = [], 1
    for hero in HEROES:
        for prefix, clips in (("Hero_", HERO_CLIPS), ("Mecha_", MECHA_CLIPS)):
            for clip, first, last, loop, wrap, callback in clips:
                rows.append((next_id, {
                    "ModelName": prefix + hero[1], "AnimationName": clip, "FirstFrame": first,
                    "LastFrame": last, "Loop": loop, "WrapMode": wrap,
                    "LockRotation": clip in ("Show1", "Show2", "Open"), "LockXZ": True,
                    "LockY": clip != "Attack", "CallBack": callback,
                }))
                next_id += 1
    return rows


def write():
    write_table("ModelData", MODEL_COLUMNS, model_rows())
    write_table("ModelAnimationData",
                ["ModelName", "AnimationName", "FirstFrame", "LastFrame", "Loop", "WrapMode",
                 "LockRotation", "LockXZ", "LockY", "CallBack"], animation_rows())
    write_table("PlayerSkillData",
                ["Title", "Desc", "IconName", "CostCount", "CostType", "ItemType", "TypeName"], [
        (1, {"Title": "Fly-bomb Volley", "Desc": "Three bombs arc onto the cars ahead.",
             "IconName": "flybomb_icon", "CostCount": 3, "CostType": "Jewel",
             "ItemType": "FlyBomb", "TypeName": "FlyBmob"}),
        (2, {"Title": "Shield", "Desc": "Shrugs off the next hit.",
             "IconName": "protectshield_icon", "CostCount": 3, "CostType": "Jewel",
             "ItemType": "ProtectShield", "TypeName": "Shield"}),
        (3, {"Title": "Speed-up", "Desc": "A burst of top speed that jolts every rival.",
             "IconName": "speedup_icon", "CostCount": 300, "CostType": "Coin",
             "ItemType": "SpeedUp", "TypeName": "SpeedUp"}),
        (4, {"Title": "Magnet", "Desc": "Pulls nearby coins and boxes to the kart.",
             "IconName": "magnet_icon", "CostCount": 200, "CostType": "Coin",
             "ItemType": "Magnet", "TypeName": "Magnet"}),
    ])
    # Race items bought from the HUD when the player has none, keyed by inventory item type.
    write_table("BuySkillData", ["BuyType", "Cost"], [
        (5, {"BuyType": "Jewel", "Cost": 3}),
        (6, {"BuyType": "Jewel", "Cost": 3}),
        (7, {"BuyType": "Coin", "Cost": 300}),
    ])
