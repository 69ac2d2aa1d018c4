"""Generates the game's content tables in assets/Data and checks them.

Run from anywhere: python3 scripts/content/generate.py. The outputs are committed; the build never
runs this script. It prints each track's lap and tightest radius and the level ladder.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import csvout      # noqa: E402
import heroes      # noqa: E402
import items       # noqa: E402
import levels      # noqa: E402
import tracks      # noqa: E402
import verify      # noqa: E402


def write_roads(built):
    rows = []
    for row_id, (spec, points, m) in sorted(built.items()):
        rows.append((row_id, {"Type": spec.kind,
                              "Note": "%s (lap %d)" % (spec.name, round(m["lap"])),
                              "Content": tracks.content(points)}))
    csvout.write_table("RoadData", ["Type", "Note", "Content"], rows)


def main():
    os.makedirs(csvout.DATA_DIR, exist_ok=True)
    built = tracks.build_all()
    write_roads(built)
    heroes.write()
    items.write()
    ladder = levels.write(built)
    print()
    for level, model, laps, opps, road, use_time, chosen in ladder:
        print("level %2d %-9s road %d laps %d rivals %d time %3d missions %s" % (
            level, model, road, laps, opps, use_time,
            " ".join("%d:%d" % m for m in chosen)))
    print()
    for hero in heroes.HEROES:
        runs = [heroes.speeds(hero, lv) for lv in range(1, heroes.MAX_LEVEL + 1)]
        print("hero %d %-6s run %s acc %s cost %s %s" % (
            hero[0], hero[1], "/".join("%g" % r[0] for r in runs),
            "/".join("%g" % r[1] for r in runs), "/".join(str(c) for c in hero[6]), hero[5]))
    verify.run()


if __name__ == "__main__":
    main()
