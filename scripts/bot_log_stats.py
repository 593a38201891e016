#!/usr/bin/env python3
"""Figures from one match's --bot-log file: where replacement bots appeared, which navigation won
the decision checks (checks with navigation votes) and what the bots were doing after every check,
how long bots stood still, what each temperament did, and the heaviest bot at given times.

    scripts/bot_log_stats.py BOTLOG.json [--initial N] [--temperaments]

Prints one JSON object (with --temperaments, a table per temperament instead). A bot counts as
standing still while it stays within one unit of where a stretch began; stretches that begin with
the bot's first record are left out, because bots wait there until the gameplay screen releases
them.

Per temperament (the name in the bot's log id, e.g. "003 BotActor (Bots/Hunter)"): the share of
decision checks after which the bot was chasing a pig (a bot or the player), fleeing, going for
food or roaming (wandering, or walking on with no target); the distance walked per minute (steps
longer than a world wrap could make are left out); pigs and foods eaten per bot per minute; and
the mass gained per bot (its heaviest record less its first)."""
import json
import math
import sys

STILL_RADIUS = 1.0
ORIGIN_RADIUS = 1.0
# Between two records a bot walks a few units at most; a longer step is the world wrapping it.
WRAP_STEP = 25.0
CHASING = ("HuntingBot", "HuntingPlayer")
ROAMING = ("Wandering", "NoTarget")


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


def temperament_of(bot):
    """"Hunter" for a log id "003 BotActor (Bots/Hunter)"; "" when the id names none."""
    name = bot.get("id", "")
    if "(" not in name:
        return ""
    return name[name.rindex("(") + 1:].rstrip(")").split("/")[-1]


def temperaments(bots):
    """What every temperament did, summed over its bots."""
    sums = {}
    for b in bots:
        records = b["records"]
        if not records:
            continue
        t = sums.setdefault(temperament_of(b), {"bots": 0, "checks": 0, "chase": 0, "flee": 0, "graze": 0,
                                                "roam": 0, "walked": 0.0, "seconds": 0.0, "kills": 0,
                                                "bites": 0, "gained": 0})
        t["bots"] += 1
        for r in records:
            if r["message"] == "fuzzy rules check":
                t["checks"] += 1
                n = r["navigation"]
                t["chase"] += n in CHASING
                t["flee"] += n == "Escaping"
                t["graze"] += n == "HuntingFood"
                t["roam"] += n in ROAMING
            elif r["message"] == "just ate a pig":
                t["kills"] += 1
            elif r["message"] == "just consumed food":
                t["bites"] += 1
        for a, b2 in zip(records, records[1:]):
            step = math.dist((a["position"][0], a["position"][2]), (b2["position"][0], b2["position"][2]))
            if step < WRAP_STEP:
                t["walked"] += step
        t["seconds"] += seconds(records[-1]) - seconds(records[0])
        masses = [r.get("mass", 0) for r in records]
        t["gained"] += max(masses) - masses[0]
    table = {}
    for name, t in sorted(sums.items()):
        checks = max(1, t["checks"])
        minutes = max(1e-6, t["seconds"] / 60.0)
        table[name] = {
            "bots": t["bots"],
            "chase%": round(100.0 * t["chase"] / checks, 1),
            "flee%": round(100.0 * t["flee"] / checks, 1),
            "graze%": round(100.0 * t["graze"] / checks, 1),
            "roam%": round(100.0 * t["roam"] / checks, 1),
            "travel/min": round(t["walked"] / minutes, 1),
            "kills/min": round(t["kills"] / minutes, 3),
            "bites/min": round(t["bites"] / minutes, 2),
            "gained/bot": round(t["gained"] / t["bots"], 1),
            # the raw sums, so that several matches can be added up
            "sums": t,
        }
    return table


def heaviest_at(bots, times):
    """The heaviest live bot's mass at each of `times` (seconds since the logs began)."""
    result = []
    for when in times:
        best = 0
        for b in bots:
            records = b["records"]
            if not records or seconds(records[0]) > when or seconds(records[-1]) < when - 1.0:
                continue
            last = None
            for r in records:
                if seconds(r) > when:
                    break
                last = r
            if last is not None:
                best = max(best, last.get("mass", 0))
        result.append(best)
    return result


def analyse(log, initial=None, times=None):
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
        "temperaments": temperaments(bots),
        "heaviestBotAt": heaviest_at(bots, times or []),
    }


def main(argv):
    initial = None
    if "--initial" in argv:
        initial = int(argv[argv.index("--initial") + 1])
    with open(argv[1]) as f:
        result = analyse(json.load(f), initial)
    if "--temperaments" in argv:
        for name, row in result["temperaments"].items():
            print(name or "-", {k: v for k, v in row.items() if k != "sums"})
    else:
        print(json.dumps(result))


if __name__ == "__main__":
    main(sys.argv)
