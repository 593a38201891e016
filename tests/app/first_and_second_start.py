#!/usr/bin/env python3
"""A new player's whole first start, then their second, through the real screens.

The first run, on an empty data folder, accepts the privacy policy, skips the comic, plays a first
match (with its tutorial), reads the menu tutorial, wins coins for a video in the shop and buys a
coin skin with them, starts a time match from the mode selection, plays it out and comes back to
the menu (tests/ui/first_start.json). The second run, on the same folder, must open on the start-up
screen and the main menu with no consent, comic or tutorial, the bought skin worn
(tests/ui/second_start.json).

    first_and_second_start.py path/to/gobblehog path/to/tests/ui
"""
import json
import os
import subprocess
import sys
import tempfile


def run(game, script, data):
    out = subprocess.run([game, "--headless", "--seed", "1", "--ui-script", script, "--data-dir", data],
                         capture_output=True, text=True, timeout=900,
                         env=dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy"))
    if out.returncode != 0:
        print(f"FAIL: {os.path.basename(script)} exited with {out.returncode}:\n{out.stderr[-3000:]}")
        sys.exit(1)
    report = json.loads(out.stdout[out.stdout.index("{"):])
    print(f"{os.path.basename(script)}: {report['steps']} steps; windows {report['windows']}")
    if report["top"] != "MainMenu":
        print(f"FAIL: {os.path.basename(script)} ended on {report['top']}, not the main menu")
        sys.exit(1)
    return report["windows"]


def main():
    game, scripts = sys.argv[1], sys.argv[2]
    data = tempfile.mkdtemp(prefix="first-start-")
    first = run(game, os.path.join(scripts, "first_start.json"), data)
    expected = ["PolicyConsent", "Comic", "InitialFakeLoading", "MainMenu", "Tutorial_1", "Tutorial_4_1",
                "MainAvatarSelect", "SkinUnlockedBar", "MainLevelSelect", "EndTimeMode"]
    missing = [w for w in expected if w not in first]
    if missing or first[:3] != expected[:3]:
        print(f"FAIL: the first start did not go consent, comic, start-up ... menu; missing {missing}")
        return 1
    second = run(game, os.path.join(scripts, "second_start.json"), data)
    again = [w for w in second if w in ("PolicyConsent", "Comic") or w.startswith("Tutorial")]
    if second[:2] != ["InitialFakeLoading", "MainMenu"] or again:
        print(f"FAIL: the second start showed {again or second[:2]}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
