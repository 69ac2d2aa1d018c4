#!/usr/bin/env python3
"""Draws the campaign ladder from `zephon-sim --campaign` output: the win rate of each level and
the races each campaign needed to win it. Reads one or more campaigns (one after another, as
several seeds' runs concatenated) from a file or stdin; writes a PNG."""
import argparse
import json
import sys


def read_campaigns(stream, name):
    """Campaigns in the order they appear: each a list of race lines and its summary (or None).
    A new campaign starts at race 1 or after a summary line."""
    campaigns = []
    current = None
    for number, text in enumerate(stream, 1):
        text = text.strip()
        if not text:
            continue
        try:
            line = json.loads(text)
        except json.JSONDecodeError as error:
            print(f"ladder: {name}:{number}: not a JSON line ({error.msg}); skipped", file=sys.stderr)
            continue
        if not isinstance(line, dict):
            print(f"ladder: {name}:{number}: not a JSON object; skipped", file=sys.stderr)
            continue
        if "summary" in line:
            if current is None:
                current = {"races": [], "summary": None}
                campaigns.append(current)
            current["summary"] = line["summary"]
            current = None
            continue
        if "campaign_race" not in line or "level" not in line or "result" not in line:
            print(f"ladder: {name}:{number}: no campaign race (campaign_race, level, result); skipped",
                  file=sys.stderr)
            continue
        if current is None or line["campaign_race"] == 1:
            current = {"races": [], "summary": None}
            campaigns.append(current)
        current["races"].append(line)
    return [c for c in campaigns if c["races"] or c["summary"]]


def per_level(campaign):
    """{level: (races, wins)} of one campaign."""
    levels = {}
    for race in campaign["races"]:
        races, wins = levels.get(race["level"], (0, 0))
        levels[race["level"]] = (races + 1, wins + (1 if race["result"] == "win" else 0))
    return levels


def label(campaign, index):
    summary = campaign["summary"] or {}
    seed = summary.get("seed")
    if seed is None and campaign["races"]:
        seed = campaign["races"][0].get("seed")
    text = f"seed {seed}" if seed is not None else f"campaign {index + 1}"
    if summary.get("stuck"):
        text += f" (stuck at {summary['stuck']['level']})"
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("input", nargs="?", default="-", help="campaign output (default: stdin)")
    parser.add_argument("-o", "--output", default="ladder.png", help="PNG to write (default: ladder.png)")
    args = parser.parse_args()

    if args.input == "-":
        campaigns = read_campaigns(sys.stdin, "stdin")
    else:
        try:
            with open(args.input, encoding="utf-8") as stream:
                campaigns = read_campaigns(stream, args.input)
        except OSError as error:
            print(f"ladder: {args.input}: {error.strerror}", file=sys.stderr)
            return 1
    if not any(c["races"] for c in campaigns):
        print(f"ladder: {args.input if args.input != '-' else 'stdin'}: no campaign races to draw", file=sys.stderr)
        return 1

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print(f"ladder: {sys.executable} has no matplotlib; install python3-matplotlib (make ladder does)"
              " and run it with /usr/bin/python3", file=sys.stderr)
        return 1

    tables = [per_level(c) for c in campaigns]
    levels = sorted({level for table in tables for level in table})
    races = [sum(t.get(level, (0, 0))[0] for t in tables) for level in levels]
    wins = [sum(t.get(level, (0, 0))[1] for t in tables) for level in levels]
    rates = [w / r if r else 0.0 for w, r in zip(wins, races)]

    figure, (top, bottom) = plt.subplots(2, 1, figsize=(max(8, len(levels) * 0.3), 8), sharex=True)
    top.bar(levels, rates, color="tab:green")
    for level, w, r in zip(levels, wins, races):
        if w == 0:
            top.text(level, 0.02, f"0/{r}", ha="center", va="bottom", fontsize="small", color="tab:red", rotation=90)
    top.set_ylim(0, 1.05)
    top.set_ylabel("win rate")
    top.set_title(f"Campaign ladder: {len(campaigns)} campaign(s), {sum(races)} races")
    top.grid(axis="y", alpha=0.3)

    for index, (campaign, table) in enumerate(zip(campaigns, tables)):
        xs = [level for level in levels if level in table]
        ys = [table[level][0] for level in xs]
        line, = bottom.plot(xs, ys, marker="o", markersize=3, label=label(campaign, index))
        # A level still unwon at the end is where that campaign stopped.
        unwon = [level for level in xs if table[level][1] == 0]
        if unwon:
            bottom.scatter(unwon, [table[level][0] for level in unwon], marker="x", s=60, color=line.get_color())
    bottom.set_xlabel("level")
    # One stuck level can need hundreds of races; a log scale keeps the ones and twos readable.
    bottom.set_yscale("log")
    bottom.set_ylabel("races needed (x: not won)")
    bottom.grid(alpha=0.3)
    bottom.legend(fontsize="small")
    if levels:
        bottom.set_xticks(levels)
        bottom.tick_params(axis="x", labelsize="small")
    figure.tight_layout()
    figure.savefig(args.output, dpi=100)
    print(f"ladder: wrote {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
