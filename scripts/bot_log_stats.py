#!/usr/bin/env python3
"""Figures from one match's --bot-log file: where replacement bots appeared, which navigation won
the decision checks (checks with navigation votes) and what the bots were doing after every check,
and how long bots stood still.

    scripts/bot_log_stats.py BOTLOG.json [--initial N]

Prints one JSON object. A bot counts as standing still while it stays within one unit of where a
stretch began; stretches that begin with the bot's first record are left out, because bots wait
there until the gameplay screen releases them."""
import json
import math
import sys

STILL_RADIUS = 1.0
ORIGIN_RADIUS = 1.0


def seconds(record):
    return float(record["time"].lstrip("+"))


def still_stretches(records):
    """(start, length) of every stretch a bot stayed within STILL_RADIUS, past its first record."""
    stretches = []
    anchor = None
    last = 0.0
    for record in records:
        t, p = seconds(record), record["position"]
        if anchor is None:
            anchor = (t, p, True)
        elif math.dist((p[0], p[2]), (anchor[1][0], anchor[1][2])) > STILL_RADIUS:
            if not anchor[2]:
                stretches.append((anchor[0], last - anchor[0]))
            anchor = (t, p, False)
        last = t
    if anchor is not None and not anchor[2] and records:
        stretches.append((anchor[0], seconds(records[-1]) - anchor[0]))
    return stretches


def analyse(log, initial=None):
    bots = log["logs"]
    if initial is None:
        initial = len(bots)
    spawns = [b["records"][0]["position"] for b in bots[initial:] if b["records"]]
    at_origin = sum(1 for p in spawns if math.hypot(p[0], p[2]) < ORIGIN_RADIUS)
    wins = {}
    share = {}
    for b in bots:
        for r in b["records"]:
            if r["message"] != "fuzzy rules check":
                continue
            share[r["navigation"]] = share.get(r["navigation"], 0) + 1
            if r["navigationVotes"]:
                wins[r["navigation"]] = wins.get(r["navigation"], 0) + 1
    longest = 0.0
    over10 = 0
    for b in bots:
        stretches = still_stretches(b["records"])
        if stretches:
            longest = max(longest, max(s[1] for s in stretches))
        if any(s[1] > 10.0 for s in stretches):
            over10 += 1
    return {
        "bots": len(bots),
        "replacements": len(spawns),
        "replacementsAtOrigin": at_origin,
        "replacementSpawns": [[round(p[0], 1), round(p[2], 1)] for p in spawns],
        "navigationWins": wins,
        "navigationAfterChecks": share,
        "longestStillSeconds": round(longest, 1),
        "botsStillOver10s": over10,
    }


def main(argv):
    initial = None
    if "--initial" in argv:
        initial = int(argv[argv.index("--initial") + 1])
    with open(argv[1]) as f:
        print(json.dumps(analyse(json.load(f), initial)))


if __name__ == "__main__":
    main(sys.argv)
