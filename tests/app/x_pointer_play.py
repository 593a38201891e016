#!/usr/bin/env python3
"""Plays the game in a real X window with real pointer events, as a player with a mouse would.

Under a private Xvfb server, xdotool clicks Play in the main menu, Start on the pre-gameplay
screen and the tutorial's button, then presses in the match and drags; the pig must walk. The
game runs a UI script that only watches: it says where it is ("say" steps) so this program knows
when to click, and reports how far the player's pig walked.

Where the machine has no Xvfb or no xdotool the test is skipped (exit 77) with a message.

    x_pointer_play.py path/to/gobblehog
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
WIDTH, HEIGHT = 540, 960


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def env_for(display=None):
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    if display:
        env["DISPLAY"] = display
        env["SDL_VIDEODRIVER"] = "x11"
    return env


def layout(game, work, name, steps):
    """Where the elements of a screen are, in window pixels, found by a headless run that stops there."""
    script = os.path.join(work, name + ".json")
    with open(script, "w") as f:
        json.dump(steps, f)
    data = tempfile.mkdtemp(dir=work)
    out = subprocess.run([game, "--headless", "--accepted", "--lang", "EN", "--size", f"{WIDTH}x{HEIGHT}", "--data-dir", data,
                          "--ui-script", script, "--dump-ui"], env=env_for(), capture_output=True, text=True,
                         timeout=180)
    if out.returncode != 0:
        fail(f"the headless run to {name} failed:\n{out.stderr[-2000:]}")
    # The script's summary comes first, the dump after it: two JSON documents.
    decoder = json.JSONDecoder()
    _, end = decoder.raw_decode(out.stdout)
    dump, _ = decoder.raw_decode(out.stdout[end:].lstrip())
    return {e["path"]: e for e in dump["elements"]}


def centre(elements, path):
    if path not in elements:
        fail(f"no element {path} on screen; elements: {sorted(elements)[:40]}")
    x, y, w, h = elements[path]["rect"]
    return int((x + w / 2) * WIDTH), int((y + h / 2) * HEIGHT)


def button_reading(elements, text):
    for path, e in elements.items():
        if e["interactable"] and e["text"] == text:
            return path
    fail(f"no button reads '{text}'")


def main():
    game = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed (scripts/deps.sh installs it)")
            return SKIP
    work = tempfile.mkdtemp(prefix="x-pointer-")
    try:
        return play(game, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def play(game, work):
    to_menu = [{"until": "MainMenu", "timeout": 60}]
    menu = layout(game, work, "menu", to_menu)
    play_button = centre(menu, button_reading(menu, "Play"))
    to_pre = to_menu + [{"tapText": "Play"}, {"until": "PreGameplay", "timeout": 60}]
    pre = layout(game, work, "pre", to_pre)
    start_button = centre(pre, "PreGameplay/Bottom/Classic/ButtonStart")
    tutorial = layout(game, work, "tutorial", to_pre + [{"tap": "PreGameplay/Bottom/Classic/ButtonStart"},
                                                        {"until": "Tutorial_1", "timeout": 30}])
    next_button = centre(tutorial, "Tutorial_1/Panel/ButtonNext")

    # A private X server on the first free display number.
    number = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
        if time.time() > deadline or xvfb.poll() is not None:
            fail("Xvfb did not start")
        time.sleep(0.1)
    display = f":{number}"
    game_proc = None
    try:
        watch = os.path.join(work, "watch.json")
        with open(watch, "w") as f:
            json.dump([{"until": "MainMenu", "timeout": 90}, {"wait": 0.5}, {"say": "menu"},
                       {"until": "PreGameplay", "timeout": 90}, {"wait": 0.5}, {"say": "pregameplay"},
                       {"until": "Tutorial_1", "timeout": 60}, {"wait": 1.0}, {"say": "tutorial"},
                       {"until": "Gameplay", "timeout": 60}, {"wait": 0.5}, {"say": "gameplay"},
                       {"wait": 7.0}], f)
        data = tempfile.mkdtemp(dir=work)
        game_proc = subprocess.Popen([game, "--accepted", "--lang", "EN", "--size", f"{WIDTH}x{HEIGHT}", "--data-dir", data,
                                      "--ui-script", watch], env=env_for(display), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        xenv = env_for(display)

        def xdo(*args):
            subprocess.run(["xdotool", *map(str, args)], env=xenv, check=True, timeout=30)

        def window():
            deadline = time.time() + 60
            while time.time() < deadline:
                found = subprocess.run(["xdotool", "search", "--pid", str(game_proc.pid)], env=xenv,
                                       capture_output=True, text=True)
                ids = found.stdout.split()
                if ids:
                    return ids[-1]
                time.sleep(0.2)
            fail("the game's window did not appear")

        def click(wid, point):
            xdo("mousemove", "--window", wid, *point)
            time.sleep(0.1)
            xdo("mousedown", 1)
            time.sleep(0.1)
            xdo("mouseup", 1)

        def expect_say(word):
            line = game_proc.stdout.readline()
            while line and not line.startswith("say: "):
                line = game_proc.stdout.readline()
            if line.strip() != "say: " + word:
                game_proc.kill()
                fail(f"expected the game at '{word}', got {line.strip()!r}:\n{game_proc.stderr.read()[-3000:]}")

        expect_say("menu")
        wid = window()
        click(wid, play_button)
        expect_say("pregameplay")
        click(wid, start_button)
        expect_say("tutorial")
        click(wid, next_button)
        expect_say("gameplay")
        # Press in the lower middle of the screen and drag to the right: a floating joystick.
        x, y = WIDTH // 2, HEIGHT * 2 // 3
        xdo("mousemove", "--window", wid, x, y)
        xdo("mousedown", 1)
        for step in range(1, 11):
            xdo("mousemove", "--window", wid, x + 15 * step, y - 5 * step)
            time.sleep(0.05)
        time.sleep(3.0)
        xdo("mouseup", 1)
        out, err = game_proc.communicate(timeout=60)
        if game_proc.returncode != 0:
            fail(f"the game exited with {game_proc.returncode}:\n{err[-3000:]}")
        report = json.loads(out[out.index("{"):])
        travel = report["playerTravel"]
        print(f"windows {report['windows']}; the pig walked {travel:.1f} units")
        if travel < 3.0:
            fail(f"the pig walked only {travel:.2f} units while the pointer was dragged")
        return 0
    finally:
        if game_proc and game_proc.poll() is None:
            game_proc.kill()
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
