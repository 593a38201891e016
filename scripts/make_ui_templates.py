#!/usr/bin/env python3
"""Writes the window templates under data/UI/ from one set of building blocks, so every screen
shares the same look: colours, fonts, button shapes and margins.

Layouts are drawn for a portrait phone of 1080 x 1920 canvas units. The game's canvas keeps that
whole area on screen in any window (it grows along the longer side), so panels sit in the middle
and HUD pieces are anchored to the corners they belong to.

    python3 scripts/make_ui_templates.py      # rewrites data/UI/*.json
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "UI")

# The palette: a pink pig on a dusky evening, warm light, fresh greens.
INK = "#3A2E4F"
PINK = "#FF7FA0"
PINK_DARK = "#E85D75"
PURPLE = "#6C5FC7"
NIGHT = "#2E2A4F"
CREAM = "#FFF6EC"
GOLD = "#FFD54A"
GREEN = "#7ED957"
WHITE = "#FFFFFF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [inset, inset],
            "offsetMax": [-inset, -inset]}


def image(color, sprite="rounded_rect", sliced=True, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sliced:
            c["imageType"] = "Sliced"
    return c


def label(key=None, size=56, color=INK, align="MiddleCenter", bold=False, text="", wrap=True):
    comps = [{"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "bold": bold,
              "wordWrap": wrap, "raycastTarget": False}]
    if key:
        comps.append({"type": "KLocalizeMe", "code": key})
    return comps


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text_node(name, r, key=None, **kw):
    return node(name, [r] + label(key, **kw))


def shrink_to_fit(n, min_size):
    """Lets a one-line label shrink down to min_size so a long text stays inside it."""
    for c in n["components"]:
        if c["type"] == "Text":
            c.update({"autoSize": True, "minFontSize": min_size, "maxFontSize": c["fontSize"]})
    return n


def shrink_label(b, min_size):
    """A button whose one-line label shrinks rather than wrapping out of it."""
    for child in b["children"]:
        if child["name"] == "Label":
            for c in child["components"]:
                if c["type"] == "Text":
                    c["wordWrap"] = False
            shrink_to_fit(child, min_size)
    return b


def button(name, key, r, color=PINK, text_color=WHITE, size=64, icon=None):
    """A rounded button with a localised label (and an optional sprite before it)."""
    # Beside an icon the label keeps clear of it, so a long word never runs under the icon.
    label_rect = stretch(12) if not icon else {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "offsetMin": [112, 12], "offsetMax": [-24, -12]}
    children = [text_node("Label", label_rect, key, size=size, color=text_color, bold=True)]
    if icon:
        children.insert(0, node("Icon", [rect((0, 0.5), pos=(70, 0), size=(72, 72)),
                                         image(WHITE, sprite=icon, sliced=False)]))
    return node(name, [r, image(color, raycast=True), {"type": "Button"}], children)


def dim():
    return node("Dim", [stretch(-200), image("#140F24B0", sprite="white", sliced=False, raycast=True)])


def backdrop(color=NIGHT):
    """A full-screen background with a few soft blobs for depth."""
    blobs = [node(f"Blob{i}", [rect((x, y), size=(s, s)), image(c, sprite="soft_circle", sliced=False)])
             for i, (x, y, s, c) in enumerate([(0.1, 0.85, 900, "#FFFFFF14"), (0.95, 0.3, 1100, "#FFFFFF10"),
                                              (0.5, -0.05, 1400, "#FF7FA022")])]
    # Past the screen's edges: a stretched sprite fades out over its last texel.
    return node("Background", [stretch(-200), image(color, sprite="white", sliced=False, raycast=True)], blobs)


def pig_zone(pos, size, pivot=(0.5, 0.5), anchor=(0.5, 0.5)):
    """Where the 3D menu pig is drawn while this window is on top (it draws over the layout)."""
    return node("PigZone", [rect(anchor, pos=pos, size=size, pivot=pivot), {"type": "MenuPigZone"}])


def window(name, component, children, extra=None):
    comps = [stretch(), {"type": "CanvasGroup"}, dict({"type": component}, **(extra or {}))]
    return {"name": name, "components": comps, "children": children}


def panel(width, height, children, pos=(0, 0), color=CREAM, name="Panel"):
    return node(name, [rect(size=(width, height), pos=pos), image(color)], children)


def switch_row(name, key, kind, y, width=720):
    """A sound, music or vibration switch: the label and an On/Off state on one wide button."""
    return node(name, [rect((0.5, 1), pos=(0, y), size=(width, 130), pivot=(0.5, 1)), image(PURPLE, raycast=True),
                       {"type": "Button"}], switch_parts(key))


def switch_parts(key):
    """A switch's label on the left (shrinking rather than running into the state) and its On/Off state."""
    return [shrink_to_fit(text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.66, 1],
                                              "offsetMin": [40, 0], "offsetMax": [0, 0]}, key, size=56, color=WHITE,
                                    align="MiddleLeft", bold=True, wrap=False), 36),
            text_node("On", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                             "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_on", size=56, color=GREEN,
                      align="MiddleRight", bold=True),
            text_node("Off", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                              "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_off", size=56, color="#C9C2E8",
                      align="MiddleRight", bold=True)]


def with_switch(row, kind, path):
    """Makes a switch row drive a mute (or the vibration) setting; `path` is the row's path from the window root."""
    row["components"].append({"type": "AudioSettingsButton", "kind": kind, "on": path + "/On", "off": path + "/Off"})
    return row


def with_window_button(button_node, window_type):
    """Makes a button open a window with no code of its own."""
    button_node["components"].append({"type": "ShowWindowButton", "window": window_type})
    return button_node


def write(name, tree):
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- screens ------------------------------------------------------------------------------------

def fake_loading():
    return window("InitialFakeLoading", "FakeLoadingUI", [
        backdrop(),
        node("Pig", [rect(pos=(0, 260), size=(520, 520)), image(PINK, sprite="circle", sliced=False)], [
            node("EyeL", [rect(pos=(-110, 70), size=(70, 70)), image(INK, sprite="circle", sliced=False)]),
            node("EyeR", [rect(pos=(110, 70), size=(70, 70)), image(INK, sprite="circle", sliced=False)]),
            node("Snout", [rect(pos=(0, -70), size=(230, 160)), image(PINK_DARK, sprite="circle", sliced=False)])]),
        text_node("Hint", rect(pos=(0, -220), size=(1000, 180)), size=130, color=WHITE, bold=True),
        text_node("Tagline", rect(pos=(0, -340), size=(1000, 90)), "loading_startup", size=56, color=GOLD),
        node("BarBack", [rect((0.5, 0), pos=(0, 260), size=(760, 56)), image("#FFFFFF33")], [
            node("Fill", [stretch(), {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                      "fillAmount": 0, "color": GREEN, "raycastTarget": False}])]),
    ], {"hintText": "Hint:Text", "barLoading": "BarBack/Fill:Image"})


def loading():
    return window("MainLevelLoading", "LoadingUI", [
        backdrop(),
        text_node("Title", rect(pos=(0, 200), size=(1000, 160)), "loading_title", size=92, color=WHITE, bold=True),
        node("BarBack", [rect(pos=(0, 20), size=(820, 64)), image("#FFFFFF33")], [
            node("Fill", [stretch(), {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                      "fillAmount": 0, "color": GREEN, "raycastTarget": False}])]),
        node("HintPanel", [rect((0.5, 0), pos=(0, 220), size=(960, 300), pivot=(0.5, 0)), image("#FFFFFF18")], [
            node("Bulb", [rect((0.5, 1), pos=(0, -20), size=(80, 80), pivot=(0.5, 1)),
                          image(GOLD, sprite="star", sliced=False)]),
            text_node("Hint", stretch(40), size=54, color=WHITE)]),
    ], {"hintText": "HintPanel/Hint:Text", "barLoading": "BarBack/Fill:Image"})


def pre_gameplay():
    return window("PreGameplay", "PreGameplayUI", [
        node("Bottom", [rect((0.5, 0), pos=(0, 60), size=(980, 720), pivot=(0.5, 0)), image("#2E2A4FD0")], [
            text_node("Title", rect((0.5, 1), pos=(0, -40), size=(900, 120), pivot=(0.5, 1)), size=96, color=WHITE,
                      bold=True),
            text_node("Hint", rect((0.5, 1), pos=(0, -170), size=(900, 130), pivot=(0.5, 1)), size=50, color="#E6E0F5"),
            node("Classic", [stretch()], [
                button("ButtonStart", "pregameplay_start", rect((0.5, 0), pos=(0, 170), size=(640, 170),
                                                                pivot=(0.5, 0)), icon="play", size=80),
                button("ButtonStartBig", "pregameplay_start_big", rect((0.5, 0), pos=(0, 40), size=(520, 110),
                                                                       pivot=(0.5, 0)), color=PURPLE, size=50)]),
            node("Timed", [stretch()], [
                text_node("Countdown", rect(pos=(0, -80), size=(900, 300)), size=240, color=GOLD, bold=True)]),
        ]),
    ], {"topDownButtons": ["Bottom/Classic/ButtonStart:Button", "Bottom/Classic/ButtonStartBig:Button"],
        "buttonStartNormal": "Bottom/Classic/ButtonStart:Button", "buttonStartBig": "Bottom/Classic/ButtonStartBig:Button",
        "groupClassicMode": "Bottom/Classic", "groupBattleRoyaleMode": "Bottom/Timed", "textTitle": "Bottom/Title:Text",
        "textHint": "Bottom/Hint:Text", "textCountdown": "Bottom/Timed/Countdown:Text", "digitFadeTime": 0.8,
        "startShowTime": 0.6})


def gameplay():
    hearts = [node(f"Heart{i}", [rect((1, 0.5), pos=(-40 - (4 - i) * 62, 0), size=(58, 58), pivot=(1, 0.5)),
                                 image(WHITE, sprite="heart", sliced=False)]) for i in range(5)]
    return window("Gameplay", "GameplayUI", [
        # Under everything: the surface a finger steers the pig on.
        node("TouchSurface", [stretch(), image("#00000000", sprite="white", sliced=False, raycast=True)]),
        node("LevelMusic", [{"type": "AudioComponent", "audioType": "Music", "loop": True}]),
        node("TopPanel", [rect((0.5, 1), pos=(-10, -48), size=(400, 84), pivot=(0.5, 1))], [
            node("Progress", [stretch()], [
                node("Back", [stretch(), image("#2E2A4FB0")]),
                node("Fill", [stretch(8), {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                           "fillAmount": 0, "color": GREEN, "raycastTarget": False}]),
                text_node("Percent", stretch(), size=48, color=WHITE, bold=True)])]),
        # The block's own position is 0 in Classic and the offset in the timed modes.
        # Rows shrink a long name (and a big mass) to fit rather than running out of the panel.
        node("RatingAnchor", [rect((0, 1), pos=(40, -180), size=(680, 200), pivot=(0, 1))], [
            node("Rating", [rect((0, 1), pos=(0, 0), size=(680, 200), pivot=(0, 1)), image("#2E2A4F80")],
                 [node(f"Row{i + 1}", [rect((0, 1), pos=(20, -8 - i * 62), size=(640, 60), pivot=(0, 1))],
                       [shrink_to_fit(text_node("Text", stretch(), size=42, color=[GOLD, WHITE, WHITE][i],
                                                align="MiddleLeft", bold=i == 0, wrap=False), 26)])
                  for i in range(3)])]),
        text_node("Nick", rect((0, 0), pos=(40, 60), size=(500, 60), pivot=(0, 0)), size=40, color=WHITE,
                  align="MiddleLeft", wrap=False),
        node("Lives", [rect((1, 1), pos=(0, -60), size=(400, 80), pivot=(1, 1))], hearts + [
            text_node("Timer", rect((1, 0.5), pos=(-40, -70), size=(300, 50), pivot=(1, 0.5)), size=38, color=WHITE,
                      align="MiddleRight")]),
        node("BattleRoyale", [rect((0.5, 1), pos=(-10, -48), size=(480, 84), pivot=(0.5, 1)), image("#2E2A4FB0")], [
            text_node("Players", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                  "offsetMin": [24, 0], "offsetMax": [0, 0]}, size=36, color=WHITE, bold=True),
            text_node("Kills", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                                "offsetMin": [0, 0], "offsetMax": [-24, 0]}, size=36, color=GOLD, bold=True)]),
        node("TimeMode", [rect((0.5, 1), pos=(-10, -44), size=(300, 96), pivot=(0.5, 1)), image("#2E2A4FB0")], [
            text_node("Clock", stretch(), size=76, color=WHITE, bold=True, text="00:00")]),
        text_node("NoticeNormal", rect(pos=(0, 240), size=(600, 100)), size=64, color=WHITE, bold=True, wrap=False),
        text_node("NoticeMega", rect(pos=(0, 260), size=(700, 140)), size=100, color=GOLD, bold=True, wrap=False),
        node("ButtonPause", [rect((0, 1), pos=(40, -40), size=(110, 110), pivot=(0, 1)), image("#2E2A4FB0", raycast=True),
                             {"type": "Button"}],
             [node("Icon", [stretch(26), image(WHITE, sprite="pause", sliced=False)])]),
        node("ButtonClone", [rect((1, 0), pos=(-60, 80), size=(220, 220), pivot=(1, 0)),
                             image(PINK, sprite="circle", sliced=False, raycast=True), {"type": "Button"}],
             [text_node("Label", stretch(20), "gameplay_clone", size=46, color=WHITE, bold=True)]),
    ], {"levelMusicComponent": "LevelMusic:AudioComponent", "groupLives": "Lives", "timerText": "Lives/Timer:Text",
        "heartImages": [f"Lives/Heart{i}:Image" for i in range(5)],
        "topScore1": "RatingAnchor/Rating/Row1/Text:Text", "topScore2": "RatingAnchor/Rating/Row2/Text:Text",
        "topScore3": "RatingAnchor/Rating/Row3/Text:Text", "topScore2Object": "RatingAnchor/Rating/Row2",
        "topScore3Object": "RatingAnchor/Rating/Row3", "playerNick": "Nick:Text",
        "groupProgress": "TopPanel/Progress", "imageProgress": "TopPanel/Progress/Fill:Image",
        "textProgress": "TopPanel/Progress/Percent:Text", "topPanelGroup": "TopPanel", "groupRatingRt": "RatingAnchor/Rating:RectTransform",
        "groupRatingBattleRoyaleOffset": -10, "battleRoyaleGroup": "BattleRoyale",
        "textBattleRoyalePlayers": "BattleRoyale/Players:Text", "textBattleRoyaleKills": "BattleRoyale/Kills:Text",
        "timeModeGroup": "TimeMode", "timer": "TimeMode/Clock:Text", "textNotificationPresetNormal": "NoticeNormal:Text",
        "textNotificationPresetMega": "NoticeMega:Text", "buttonPause": "ButtonPause:Button",
        "buttonClone": "ButtonClone:Button"})


LANGUAGES = [("EN", "language_name_EN"), ("RU", "language_name_RU"), ("JP", "language_name_JP"),
             ("DE", "language_name_DE"), ("PT", "language_name_PT"), ("KO", "language_name_KO")]


def settings():
    lang_buttons = []
    for i, (code, key) in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        lang_buttons.append(node(f"Lang{code}", [rect((0.5, 1), pos=(-300 + col * 300, -90 - row * 130),
                                                      size=(280, 110), pivot=(0.5, 1)), image(PURPLE, raycast=True),
                                                 {"type": "Button"}],
                                 [node("Selected", [stretch(-6), image(GOLD, sprite="rounded_outline")]),
                                  text_node("Label", stretch(8), key, size=42, color=WHITE, bold=True, wrap=False)]))
    return window("MainSettings", "SettingsUI", [
        backdrop(),
        text_node("Title", rect((0.5, 1), pos=(0, -110), size=(1000, 150), pivot=(0.5, 1)), "settings_title", size=110,
                  color=WHITE, bold=True),
        with_switch(switch_row("Sound", "settings_sound", "Sounds", -270), "Sounds", "Sound"),
        with_switch(switch_row("Music", "settings_music", "Music", -410), "Music", "Music"),
        with_switch(switch_row("Vibration", "settings_vibration", "Vibration", -550), "Vibration", "Vibration"),
        node("Language", [rect((0.5, 1), pos=(0, -700), size=(940, 360), pivot=(0.5, 1)), image("#FFFFFF18")], [
            text_node("Caption", rect((0.5, 1), pos=(0, -10), size=(900, 70), pivot=(0.5, 1)), "settings_language",
                      size=48, color="#D9D2E9")] + lang_buttons),
        button("ButtonFullscreen", None, rect((0.5, 1), pos=(0, -1080), size=(720, 120), pivot=(0.5, 1)), color=PURPLE),
        button("ButtonRateUs", "settings_rate_us", rect((0.5, 1), pos=(-240, -1225), size=(440, 120), pivot=(0.5, 1)),
               color="#FFFFFF30", size=50),
        button("ButtonMoreGames", "settings_more_games", rect((0.5, 1), pos=(240, -1225), size=(440, 120),
                                                              pivot=(0.5, 1)), color="#FFFFFF30", size=50),
        button("ButtonPolicy", "settings_policy", rect((0.5, 1), pos=(0, -1370), size=(720, 110), pivot=(0.5, 1)),
               color="#FFFFFF30", size=46),
        button("ButtonClose", "common_back", rect((0.5, 0), pos=(0, 120), size=(560, 160), pivot=(0.5, 0)), size=70),
    ], {"soundEffectButtons": ["Sound:AudioSettingsButton", "Music:AudioSettingsButton",
                               "Vibration:AudioSettingsButton"],
        "topDownButtons": ["Sound:Button", "Music:Button", "Vibration:Button", "ButtonFullscreen:Button", "ButtonRateUs:Button",
                           "ButtonMoreGames:Button", "ButtonPolicy:Button", "ButtonClose:Button"],
        "buttonClose": "ButtonClose:Button", "buttonRateUs": "ButtonRateUs:Button",
        "buttonMoreGames": "ButtonMoreGames:Button", "buttonPolicy": "ButtonPolicy:Button",
        "buttonFullscreen": "ButtonFullscreen:Button", "fullscreenOn": "ButtonFullscreen/On",
        "fullscreenOff": "ButtonFullscreen/Off",
        "languages": [{"code": code, "button": f"Language/Lang{code}:Button", "selected": f"Language/Lang{code}/Selected"}
                      for code, _ in LANGUAGES]})


def fix_fullscreen(tree):
    """The full-screen button reads "Full screen: On/Off" like the sound switches."""
    for child in tree["children"]:
        if child["name"] == "ButtonFullscreen":
            child["children"] = switch_parts("settings_fullscreen")
    return tree


def banner_zone():
    """Room kept free at the bottom for an advert banner (0 high while none shows)."""
    return node("BannerZone", [rect((0.5, 0), pos=(0, 0), size=(1080, 0), pivot=(0.5, 0))])


def coins_label():
    return text_node("Coins", rect((1, 1), pos=(-50, -60), size=(420, 90), pivot=(1, 1)), size=58, color=GOLD,
                     align="MiddleRight", bold=True, wrap=False)


def icon_button(name, key, r, color=PINK, text_color=WHITE, size=64, icon="play"):
    """A button with its icon at the left and the label in the room beside it, so a long label
    (German, Portuguese) never runs over the icon."""
    return node(name, [r, image(color, raycast=True), {"type": "Button"}], [
        node("Icon", [rect((0, 0.5), pos=(64, 0), size=(64, 64)), image(WHITE, sprite=icon, sliced=False)]),
        text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [110, 8],
                            "offsetMax": [-24, -8]}, key, size=size, color=text_color, bold=True)])


def video_button(name, key, r, color=GREEN, size=58):
    """A rewarded offer: the video icon says that it plays an advert."""
    return icon_button(name, key, r, color=color, size=size, icon="play")


def result(name, component, main_key, middle, extra=None, icon="star", icon_color=GOLD, menu_y=-700, main_y=-500):
    """A result screen: title and detail at the top, what the mode shows in the middle, the main
    button (it blinks for attention) and the menu button below, made usable top down."""
    return window(name, component, [
        backdrop(),
        banner_zone(),
        coins_label(),
        node("Star", [rect(pos=(0, 700), size=(220, 220)), image(icon_color, sprite=icon, sliced=False)]),
        text_node("Title", rect(pos=(0, 500), size=(1040, 160)), size=96, color=WHITE, bold=True, wrap=False),
        text_node("Details", rect(pos=(0, 380), size=(940, 100)), size=56, color="#E6E0F5"),
    ] + middle + [
        icon_button("ButtonMain", main_key, rect(pos=(0, main_y), size=(760, 170)), size=64),
        button("ButtonMenu", "result_menu", rect(pos=(0, menu_y), size=(460, 130)), color=PURPLE, size=56),
    ], dict({"textTitle": "Title:Text", "textDetails": "Details:Text", "textCoins": "Coins:Text",
             "buttonMain": "ButtonMain:Button", "buttonMenu": "ButtonMenu:Button", "bannerZone": "BannerZone:RectTransform",
             "topDownButtons": ["ButtonMain:Button", "ButtonMenu:Button"], "blinkOnButton": "ButtonMain"},
            **(extra or {})))


def game_over():
    tree = result("GameOver", "GameOverUI", "result_restart", [
        # The drawn portrait stays in the layout for the code that sets it, but the 3D pig takes its
        # place: both at once would show two pigs.
        node("Pig", [rect(pos=(0, 60), size=(420, 420)), image("#FFFFFFB0", sprite=None)], active=False),
        pig_zone(pos=(0, 40), size=(760, 520)),
    ], {"imagePig": "Pig:Image"}, icon="cross", icon_color=PINK_DARK)
    del tree["components"][2]["blinkOnButton"]  # the game-over screen does not blink
    return with_shop_button(tree)


def evolution():
    middle = [
        text_node("Level", rect(pos=(0, 290), size=(900, 90)), size=60, color=GOLD, bold=True),
        node("Effects", [rect(pos=(0, 40), size=(760, 760)), image("#FFD54A30", sprite="soft_circle", sliced=False)],
             active=False),
        node("Pig", [rect(pos=(0, 40), size=(380, 380)), image(WHITE, sprite=None)], active=False),
        pig_zone(pos=(0, 60), size=(760, 350)),
        node("Progress", [rect(pos=(0, -190), size=(900, 150))], [
            node("Left", [rect((0, 0.5), pos=(70, 0), size=(140, 140)), image(WHITE, sprite=None)]),
            node("BarBack", [rect(pos=(0, 0), size=(520, 46)), image("#2E2A4FC0")], [
                node("Fill", [stretch(6), {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                           "fillAmount": 0, "color": GREEN, "raycastTarget": False}])]),
            node("Right", [rect((1, 0.5), pos=(-70, 0), size=(140, 140)), image("#FFFFFF40", sprite=None)]),
            node("RightFill", [rect((1, 0.5), pos=(-70, 0), size=(140, 140)),
                               {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0,
                                "color": WHITE, "raycastTarget": False}]),
        ]),
        node("Buttons1", [rect(pos=(0, -340), size=(760, 130))], [
            video_button("ButtonCheckpoint", "evolution_checkpoint", stretch(), size=50)]),
        node("Buttons2", [rect(pos=(0, -340), size=(760, 130))], [
            node("Saved", [stretch(), image("#7ED95740")], [
                node("Icon", [rect((0, 0.5), pos=(64, 0), size=(64, 64)), image(GREEN, sprite="check", sliced=False)]),
                text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "offsetMin": [110, 8], "offsetMax": [-24, -8]}, "evolution_checkpoint_saved",
                          size=50, color=WHITE, bold=True)])],
             active=False),
    ]
    return with_shop_button(result("EndEvolution", "EvolutionUI", "result_next_level", middle, {
        "textLevel": "Level:Text", "imagePig": "Pig:Image", "effects": "Effects", "groupProgress": "Progress",
        "imageLeft": "Progress/Left:Image", "imageRight": "Progress/Right:Image", "barFill": "Progress/BarBack/Fill:Image",
        "iconFill": "Progress/RightFill:Image", "groupButtons1": "Buttons1", "groupButtons2": "Buttons2",
        "animCheckpointSaved": "Buttons2/Saved", "buttonCheckpoint": "Buttons1/ButtonCheckpoint:Button",
        "topDownButtons": ["ButtonMain:Button", "Buttons1/ButtonCheckpoint:Button", "ButtonMenu:Button"],
        "blinkOnButton": "Buttons1/ButtonCheckpoint"}, icon="star", main_y=-540, menu_y=-730))


def end_battle_royale():
    middle = [
        node("Victory", [rect(pos=(0, 120), size=(300, 300)), image(GOLD, sprite="star", sliced=False)]),
        node("Defeat", [rect(pos=(0, 120), size=(260, 260)), image(PINK_DARK, sprite="cross", sliced=False)]),
        text_node("Rank", rect(pos=(0, -110), size=(900, 110)), size=84, color=WHITE, bold=True),
        text_node("Reward", rect(pos=(0, -220), size=(900, 100)), size=72, color=GOLD, bold=True),
        video_button("ButtonDoubleReward", "result_double_reward", rect(pos=(0, -350), size=(640, 130)), size=52),
    ]
    return result("EndBattleRoyale", "EndBattleRoyaleUI", "result_restart", middle, {
        "groupVictory": "Victory", "groupDefeat": "Defeat", "textRank": "Rank:Text", "textEarnedReward": "Reward:Text",
        "buttonDoubleReward": "ButtonDoubleReward:Button",
        "topDownButtons": ["ButtonMain:Button", "ButtonDoubleReward:Button", "ButtonMenu:Button"]},
        icon="play", icon_color="#00000000", main_y=-520, menu_y=-710)


def result_row():
    return node("ResultRow", [rect((0.5, 1), pos=(0, 0), size=(900, 74), pivot=(0.5, 1)), image("#2E2A4FB0"), {"type": "ResultItem"}], [
        text_node("Place", rect((0, 0.5), pos=(30, 0), size=(80, 70), pivot=(0, 0.5)), size=46, color=GOLD, bold=True),
        text_node("Name", rect((0, 0.5), pos=(120, 0), size=(380, 70), pivot=(0, 0.5)), size=40, color=WHITE,
                  align="MiddleLeft", wrap=False),
        text_node("Mass", rect((0, 0.5), pos=(500, 0), size=(230, 70), pivot=(0, 0.5)), size=36, color="#E6E0F5",
                  align="MiddleLeft", wrap=False),
        text_node("Score", rect((1, 0.5), pos=(-30, 0), size=(140, 70), pivot=(1, 0.5)), size=46, color=GOLD,
                  align="MiddleRight", bold=True)])


def end_time_mode():
    middle = [
        node("Rows", [rect(pos=(0, 300), size=(900, 800), pivot=(0.5, 1))]),
        video_button("DoubleReward", "result_double_reward", rect(pos=(0, -570), size=(640, 120)), size=50),
    ]
    return result("EndTimeMode", "TimeModeResultUI", "result_restart", middle, {
        "container": "Rows", "resultItem": "UI/ResultRow", "doubleReward": "DoubleReward:Button",
        "rowHeight": 80, "topDownButtons": ["ButtonMain:Button", "DoubleReward:Button", "ButtonMenu:Button"],
        "blinkOnButton": "DoubleReward"}, icon="star", main_y=-720, menu_y=-880)


def win_game():
    sparks = [node(f"Spark{i}", [rect(pos=(x, y), size=(s, s)), image(c, sprite="star", sliced=False)])
              for i, (x, y, s, c) in enumerate([(-360, 520, 120, GOLD), (380, 600, 90, PINK), (-200, 760, 70, GREEN),
                                                (260, 300, 110, GOLD), (-420, 180, 80, PINK), (420, 820, 70, WHITE)])]
    return window("GameOverWin", "WinGameUI", [
        node("ButtonClose", [stretch(), image("#00000000", sprite="white", sliced=False, raycast=True), {"type": "Button"}]),
        node("Fireworks", [stretch()], [
            node("Burst", [rect(pos=(0, 200), size=(1000, 1000)), image("#FFD54A40", sprite="soft_circle", sliced=False)])]
             + sparks, active=False),
        # The banner reaches past the screen's sides; its text keeps inside the screen.
        node("Bar", [rect(pos=(0, 200), size=(1400, 260)), image("#2E2A4FD0", sprite="white", sliced=False)], [
            text_node("Title", rect(pos=(0, 0), size=(1000, 240)), "win_title", size=112, color=GOLD, bold=True)]),
    ], {"buttonClose": "ButtonClose:Button", "barRect": "Bar:RectTransform", "fireworks": "Fireworks",
        "duration": 2, "speed": 0.4, "beginPos": [0, 1400], "endPos": [0, 200]})


def house_advert():
    """The ad network's stand-in: our own advert, full screen, over every window."""
    return {"name": "HouseAdvert", "components": [
        {"type": "Canvas", "scaleMode": "Expand", "referenceResolution": [1080, 1920], "sortingOrder": 100},
        {"type": "HouseAdvert", "countdownSeconds": 5, "noticeSeconds": 2.5, "panel": "Panel", "notice": "Notice",
         "textTip": "Panel/Tip:Text", "textCountdown": "Panel/Clock/Seconds:Text", "clock": "Panel/Clock", "textNotice": "Notice/Text:Text",
         "buttonSkip": "Panel/ButtonSkip:Button", "buttonClose": "Panel/ButtonClose:Button",
         "tipKeys": ["ads_house_tip_1", "ads_house_tip_2", "ads_house_tip_3", "ads_house_tip_4"]}], "children": [
        node("Panel", [stretch()], [
            backdrop("#1E1A3A"),
            text_node("Label", rect((0.5, 1), pos=(0, -60), size=(1000, 70), pivot=(0.5, 1)), "ads_house_label",
                      size=40, color="#C9C2E8"),
            node("Logo", [rect(pos=(0, 420), size=(460, 460)), image(PINK, sprite="circle", sliced=False)], [
                node("Star", [rect(pos=(0, 0), size=(260, 260)), image(GOLD, sprite="star", sliced=False)])]),
            text_node("Name", rect(pos=(0, 110), size=(1000, 140)), "ads_house_title", size=110, color=WHITE, bold=True),
            text_node("Tip", rect(pos=(0, -110), size=(900, 260)), size=60, color=WHITE),
            node("Clock", [rect((1, 1), pos=(-60, -160), size=(130, 130), pivot=(1, 1)),
                           image(PURPLE, sprite="circle", sliced=False)], [
                text_node("Seconds", stretch(), size=70, color=WHITE, bold=True)]),
            shrink_label(button("ButtonSkip", "ads_house_skip", rect((0.5, 0), pos=(0, 220), size=(560, 130),
                                       pivot=(0.5, 0)), color="#FFFFFF30", size=50), 34),
            icon_button("ButtonClose", "ads_house_close", rect((0.5, 0), pos=(0, 220), size=(560, 150), pivot=(0.5, 0)),
                        color=GREEN, size=62, icon="check"),
        ], active=False),
        node("Notice", [rect((0.5, 0), pos=(0, 420), size=(900, 130), pivot=(0.5, 0)), image("#140F24E0")], [
            text_node("Text", stretch(16), size=46, color=WHITE, bold=True)], active=False),
    ]}


def quest_view(index, y):
    """One daily quest: title, progress bar and count, the reward, and the claim buttons."""
    name = f"Quest{index}"
    path = f"Quests/{name}"
    view = node(name, [rect(pos=(0, y), size=(960, 300)), image(WHITE, raycast=False),
                       {"type": "QuestElementUI", "questViewImage": f"{path}:Image",
                        "questButtonImage": f"{path}/QuestButton:Image",
                        "activeQuestColor": "#FFFFFF", "completeQuestColor": "#E4FFD6",
                        "questProgressView": f"{path}/Bar/Fill:Image", "questButton": f"{path}/QuestButton",
                        "questTitleText": f"{path}/Title:Text", "questProgressText": f"{path}/Bar/Count:Text",
                        "rewardCountText": f"{path}/QuestButton/Default/Reward:Text",
                        "rewardSecondCountText": f"{path}/QuestButton/GetReward/ButtonDouble/Label:Text",
                        "panelGetReward": f"{path}/QuestButton/GetReward", "panelDefault": f"{path}/QuestButton/Default",
                        "getRewardButton": f"{path}/QuestButton/GetReward/ButtonClaim:Button",
                        "doubleRewardButton": f"{path}/QuestButton/GetReward/ButtonDouble:Button"}], [
        text_node("Title", {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.62, 1],
                            "offsetMin": [40, 0], "offsetMax": [0, -20]}, size=50, color=INK, align="MiddleLeft",
                  bold=True),
        node("Bar", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.62, 0.5],
                      "offsetMin": [40, 40], "offsetMax": [0, -20]}, image("#E6E0F5")], [
            node("Fill", [stretch(), dict(image(GREEN, sprite="white", sliced=False),
                                          imageType="Filled", fillMethod="Horizontal", fillAmount=0.0)]),
            text_node("Count", stretch(), size=44, color=INK, bold=True)]),
        node("QuestButton", [{"type": "RectTransform", "anchorMin": [0.64, 0], "anchorMax": [1, 1],
                              "offsetMin": [10, 24], "offsetMax": [-24, -24]}, image(CREAM)], [
            node("Default", [stretch()], [
                node("Coin", [rect((0.3, 0.5), size=(90, 90)), image(WHITE, sprite="coin", sliced=False)]),
                text_node("Reward", {"type": "RectTransform", "anchorMin": [0.45, 0], "anchorMax": [1, 1],
                                     "offsetMin": [0, 0], "offsetMax": [0, 0]}, size=64, color=INK, align="MiddleLeft",
                          bold=True)]),
            node("GetReward", [stretch()], [
                button("ButtonClaim", "quests_claim", {"type": "RectTransform", "anchorMin": [0, 0.52],
                                                       "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                       color=GREEN, size=46),
                node("ButtonDouble", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.48],
                                       "offsetMin": [0, 0], "offsetMax": [0, 0]}, image(PURPLE, raycast=True),
                                      {"type": "Button"}], [
                    node("Icon", [rect((0, 0.5), pos=(50, 0), size=(60, 60)), image(WHITE, sprite="play", sliced=False)]),
                    text_node("Label", stretch(12), size=46, color=WHITE, bold=True)])], active=False)])])
    return view


def daily_quests():
    views = [quest_view(i, y) for i, y in enumerate((340, 0, -340))]
    return window("DailyQuests", "DailyQuestsUI", [
        backdrop(),
        shrink_to_fit(text_node("Title", rect(pos=(0, 800), size=(1040, 160)), "menu_quests", size=92, color=WHITE,
                                bold=True, wrap=False), 64),
        node("Info", [rect(pos=(0, 650), size=(960, 110)), image("#FFFFFF22")], [
            text_node("Level", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                "offsetMin": [40, 0], "offsetMax": [0, 0]}, size=54, color=WHITE, align="MiddleLeft",
                      bold=True),
            node("Coin", [rect((0.72, 0.5), size=(80, 80)), image(WHITE, sprite="coin", sliced=False)]),
            text_node("Coins", {"type": "RectTransform", "anchorMin": [0.77, 0], "anchorMax": [1, 1],
                                "offsetMin": [0, 0], "offsetMax": [-40, 0]}, size=60, color=GOLD, align="MiddleLeft",
                      bold=True)]),
        node("Timer", [rect(pos=(0, 540), size=(960, 90))], [
            node("Clock", [rect((0.52, 0.5), size=(64, 64)), image(WHITE, sprite="clock", sliced=False)]),
            shrink_to_fit(text_node("Caption", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.48, 1],
                                                "offsetMin": [0, 0], "offsetMax": [0, 0]}, "quests_refresh_in", size=44,
                                    color="#D9D2E9", align="MiddleRight", wrap=False), 32),
            text_node("Time", {"type": "RectTransform", "anchorMin": [0.57, 0], "anchorMax": [1, 1],
                               "offsetMin": [0, 0], "offsetMax": [0, 0]}, size=64, color=WHITE, align="MiddleLeft",
                      bold=True)]),
        node("Quests", [stretch()], views),
        button("ButtonNewQuests", "quests_new", rect(pos=(0, -600), size=(860, 150)), color=PURPLE, size=50, icon="play"),
        button("ButtonBack", "common_back", rect((0.5, 0), pos=(0, 110), size=(420, 130), pivot=(0.5, 0)),
               color="#FFFFFF30", size=54),
    ], {"playerLevelText": "Info/Level:Text", "coinsCountText": "Info/Coins:Text", "questTimerText": "Timer/Time:Text",
        "questElements": [f"Quests/Quest{i}:QuestElementUI" for i in range(3)],
        "UpdateQuestButton": "ButtonNewQuests:Button", "buttonBack": "ButtonBack:Button"})


# ---- popups -------------------------------------------------------------------------------------

def popup_window(name, component, panel_node, extra=None, animation=True):
    tree = window(name, component, [dim(), panel_node], extra)
    if animation:
        tree["components"].append({"type": "PopupAnimationScale", "scaleTarget": "Panel",
                                   "showParams": {"time": 0.22, "scale": [0.7, 0.7, 1], "ease": "OutBack"},
                                   "hideParams": {"time": 0.15, "scale": [0.85, 0.85, 1], "ease": "InQuad"}})
    return tree


def pause():
    return popup_window("Pause", "PauseUI", panel(860, 1040, [
        text_node("Title", rect((0.5, 1), pos=(0, -50), size=(800, 130), pivot=(0.5, 1)), "pause_title", size=100,
                  color=INK, bold=True),
        with_switch(switch_row("Sound", "settings_sound", "Sounds", -220), "Sounds", "Panel/Sound"),
        with_switch(switch_row("Music", "settings_music", "Music", -370), "Music", "Panel/Music"),
        button("ButtonClose", "pause_resume", rect((0.5, 0), pos=(0, 230), size=(640, 170), pivot=(0.5, 0)),
               icon="play", size=72),
        button("ButtonMainMenu", "pause_main_menu", rect((0.5, 0), pos=(0, 70), size=(520, 130), pivot=(0.5, 0)),
               color=PURPLE, size=56)]),
        {"topDownButtons": ["Panel/ButtonClose:Button", "Panel/ButtonMainMenu:Button"],
         "soundEffectButtons": ["Panel/Sound:AudioSettingsButton", "Panel/Music:AudioSettingsButton"],
         "buttonClose": "Panel/ButtonClose:Button", "buttonMainMenu": "Panel/ButtonMainMenu:Button"})


def ads_dialog():
    """Asks before a rewarded video that the player did not press a video button for."""
    return popup_window("AdsDialog", "UIDialog", panel(880, 760, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)),
                                "ads_dialog_title", size=80, color=INK, bold=True, wrap=False), 48),
        text_node("Message", rect((0.5, 1), pos=(0, -190), size=(800, 220), pivot=(0.5, 1)), size=52, color=INK),
        shrink_label(video_button("ButtonYes", "ads_dialog_watch", rect((0.5, 0), pos=(0, 220), size=(640, 150),
                                                                       pivot=(0.5, 0))), 40),
        shrink_label(button("ButtonNo", "ads_dialog_no", rect((0.5, 0), pos=(0, 70), size=(440, 120), pivot=(0.5, 0)),
                            color=PURPLE, size=54), 36)]),
        {"mainText": "Panel/Message:Text",
         "buttons": [{"type": "Yes", "button": "Panel/ButtonYes:Button"}, {"type": "No", "button": "Panel/ButtonNo:Button"}]})


def tutorial(name, title_key, text_key, next_key="tutorial_next", icon="star"):
    return popup_window(name, "TutorialUI", panel(900, 900, [
        node("Icon", [rect((0.5, 1), pos=(0, -40), size=(170, 170), pivot=(0.5, 1)),
                      image(GOLD, sprite=icon, sliced=False)]),
        text_node("Title", rect((0.5, 1), pos=(0, -230), size=(840, 120), pivot=(0.5, 1)), title_key, size=80,
                  color=INK, bold=True),
        text_node("Text", rect((0.5, 1), pos=(0, -360), size=(820, 300), pivot=(0.5, 1)), text_key, size=52, color=INK),
        button("ButtonNext", next_key, rect((0.5, 0), pos=(0, 60), size=(520, 150), pivot=(0.5, 0)), size=66)]),
        {"buttonNext": "Panel/ButtonNext:Button", "groupPassed": ["Panel/ButtonNext"]})


def skin_for_ads():
    return popup_window("SkinUnlockForAds", "NewSkinAds", panel(880, 900, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "skin_offer_title",
                                size=80, color=INK, bold=True, wrap=False), 48),
        node("Star", [rect((0.5, 1), pos=(0, -200), size=(220, 220), pivot=(0.5, 1)), image(GOLD, sprite="star", sliced=False)]),
        pig_zone(pos=(0, -175), size=(760, 270), pivot=(0.5, 1), anchor=(0.5, 1)),
        text_node("Name", rect((0.5, 1), pos=(0, -440), size=(800, 110), pivot=(0.5, 1)), size=72, color=PURPLE, bold=True),
        shrink_label(button("ButtonWatch", "skin_offer_watch", rect((0.5, 0), pos=(0, 220), size=(640, 150),
                                   pivot=(0.5, 0)), color=GREEN, size=58, icon="play"), 40),
        button("ButtonClose", "common_close", rect((0.5, 0), pos=(0, 60), size=(400, 120), pivot=(0.5, 0)),
               color=PURPLE, size=54)]),
        {"delayTime": 1.5, "delayedButton": "Panel/ButtonWatch:Button", "buttonClose": "Panel/ButtonClose:Button",
         "skinNameText": "Panel/Name:Text"})


def skin_unlocked_bar():
    """The notice of a new skin: a bar that slides down from above the top edge and back."""
    return {"name": "SkinUnlockedBar", "components": [stretch(), {"type": "CanvasGroup", "blocksRaycasts": False},
                                                      {"type": "NewSkinBar", "delay": 2.0, "speed": 0.4,
                                                       "beginPos": [0, 260], "endPos": [0, -60],
                                                       "barRect": "Bar:RectTransform", "effects": "Bar/Glow",
                                                       "skinNameText": "Bar/Name:Text"}],
            "children": [node("Bar", [rect((0.5, 1), pos=(0, 260), size=(900, 200), pivot=(0.5, 1)), image(PURPLE)], [
                node("Glow", [rect(pos=(0, 0), size=(1000, 300)), image("#FFD54A40", sprite="soft_circle", sliced=False)],
                     active=False),
                node("Star", [rect((0, 0.5), pos=(100, 0), size=(120, 120)), image(GOLD, sprite="star", sliced=False)]),
                shrink_to_fit(text_node("Caption", {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1],
                                                    "offsetMin": [200, 0], "offsetMax": [-30, -10]}, "skin_unlocked",
                                        size=50, color=GOLD, align="MiddleLeft", bold=True, wrap=False), 34),
                text_node("Name", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                   "offsetMin": [200, 10], "offsetMax": [-30, 0]}, size=60, color=WHITE,
                          align="MiddleLeft", bold=True)], active=False)]}


def resurrection():
    return popup_window("Resurrection", "ResurrectionUI", panel(880, 1000, [
        text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "resurrection_title", size=90,
                  color=INK, bold=True),
        text_node("Text", rect((0.5, 1), pos=(0, -180), size=(800, 170), pivot=(0.5, 1)), "resurrection_text", size=50,
                  color=INK),
        node("Clock", [rect(pos=(0, 40), size=(200, 200)), image(PINK, sprite="circle", sliced=False)], [
            text_node("Seconds", stretch(), size=110, color=WHITE, bold=True)]),
        video_button("ButtonContinue", "resurrection_continue",
                     rect((0.5, 0), pos=(0, 220), size=(640, 150), pivot=(0.5, 0)), size=56),
        button("ButtonGiveUp", "resurrection_give_up", rect((0.5, 0), pos=(0, 60), size=(520, 130), pivot=(0.5, 0)),
               color=PURPLE, size=56)]),
        {"buttonContinue": "Panel/ButtonContinue:Button", "buttonGiveUp": "Panel/ButtonGiveUp:Button",
         "textTimer": "Panel/Clock/Seconds:Text"})


# ---- platform services: the rating prompt, the review form, the game service's views -----------

def rate_app():
    stars = [button(f"Star{i + 1}", None, rect((0.5, 1), pos=(-320 + 160 * i, -300), size=(140, 140), pivot=(0.5, 1)),
                    color="#FFFFFF00", icon=None) for i in range(5)]
    for star in stars:
        star["children"] = [node("Icon", [stretch(6), image(GOLD, sprite="star", sliced=False)])]
    return popup_window("RateApp", "RateAppUI", panel(900, 920, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -40), size=(840, 120), pivot=(0.5, 1)), "rate_title",
                                size=72, color=INK, bold=True, wrap=False), 44),
        text_node("Text", rect((0.5, 1), pos=(0, -165), size=(820, 130), pivot=(0.5, 1)), "rate_text", size=46,
                  color=INK)] + stars + [
        shrink_label(button("ButtonMarket", "rate_to_market", rect((0.5, 0), pos=(0, 220), size=(640, 150),
                                                                  pivot=(0.5, 0)), size=62), 40),
        shrink_label(button("ButtonReview", "rate_write_review", rect((0.5, 0), pos=(-185, 60), size=(350, 130),
                                                                     pivot=(0.5, 0)), color=PURPLE, size=44), 30),
        shrink_label(button("ButtonClose", "rate_later", rect((0.5, 0), pos=(185, 60), size=(350, 130), pivot=(0.5, 0)),
                            color="#B9B2D6", size=44), 30)]),
        {"starButtons": [f"Panel/Star{i + 1}:Button" for i in range(5)], "buttonMarket": "Panel/ButtonMarket:Button",
         "buttonReview": "Panel/ButtonReview:Button", "buttonClose": "Panel/ButtonClose:Button"})


def review_app():
    field = node("Field", [rect((0.5, 1), pos=(0, -200), size=(800, 150), pivot=(0.5, 1)), image(WHITE, raycast=True),
                           {"type": "InputField", "characterLimit": 200, "textComponent": "Panel/Field/Text:Text",
                            "placeholder": "Panel/Field/Placeholder:Text"}], [
        text_node("Text", stretch(24), size=50, color=INK, align="MiddleLeft", wrap=False),
        text_node("Placeholder", stretch(24), "review_placeholder", size=46, color="#9A93B5", align="MiddleLeft")])
    return popup_window("ReviewApp", "ReviewAppUI", panel(880, 700, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "review_title",
                                size=80, color=INK, bold=True, wrap=False), 48),
        field,
        shrink_label(button("ButtonSend", "review_send", rect((0.5, 0), pos=(-200, 70), size=(360, 150),
                                                          pivot=(0.5, 0)), size=62), 40),
        shrink_label(button("ButtonClose", "review_close", rect((0.5, 0), pos=(200, 70), size=(360, 150), pivot=(0.5, 0)),
                            color=PURPLE, size=62), 40)]),
        {"inputField": "Panel/Field:InputField", "buttonSend": "Panel/ButtonSend:Button",
         "buttonClose": "Panel/ButtonClose:Button"})


def service_view(name, component, title_key, rows, row_height):
    """A list of rows (a name or rank on the left, a date on the right) under a title and the player's name."""
    top = -260
    lines = []
    for i in range(rows):
        y = top - i * row_height
        lines.append(text_node(f"Left{i}", rect((0.5, 1), pos=(-130, y), size=(560, row_height), pivot=(0.5, 1)),
                               size=int(row_height * 0.55), color=INK, align="MiddleLeft", bold=True, wrap=False))
        lines.append(text_node(f"Right{i}", rect((0.5, 1), pos=(290, y), size=(300, row_height), pivot=(0.5, 1)),
                               size=int(row_height * 0.48), color="#6C6488", align="MiddleRight", wrap=False))
    height = -top + rows * row_height + 240
    return popup_window(name, component, panel(940, height, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -40), size=(880, 120), pivot=(0.5, 1)), title_key,
                                size=80, color=INK, bold=True, wrap=False), 48),
        text_node("Player", rect((0.5, 1), pos=(0, -160), size=(880, 80), pivot=(0.5, 1)), size=44, color=PURPLE),
        text_node("Empty", rect((0.5, 1), pos=(0, top), size=(820, 240), pivot=(0.5, 1)), size=50,
                  color=INK)] + lines + [
        button("ButtonClose", "social_close", rect((0.5, 0), pos=(0, 50), size=(480, 140), pivot=(0.5, 0)),
               color=PURPLE, size=60)]),
        {"textPlayer": "Panel/Player:Text", "textEmpty": "Panel/Empty:Text",
         "rowLeft": [f"Panel/Left{i}:Text" for i in range(rows)],
         "rowRight": [f"Panel/Right{i}:Text" for i in range(rows)], "buttonClose": "Panel/ButtonClose:Button"})


def write_service_windows():
    write("RateApp", rate_app())
    write("ReviewApp", review_app())
    write("GameServiceLeaderboard", service_view("GameServiceLeaderboard", "LeaderboardUI", "social_leaderboard_title",
                                                 10, 100))
    write("GameServiceAchievements", service_view("GameServiceAchievements", "GameServiceAchievementsUI",
                                                  "social_achievements_title", 17, 76))


# ---- shop: the skin carousel and its tabs, and the shop buttons of the result screens ----------

SHOP_TABS = [("Paid", "shop_tab_paid", "categoriesOne"), ("Rating", "shop_tab_rating", "categoriesTwo"),
             ("Progress", "shop_tab_progress", "categoriesThree")]


def shop_tab(name, key, x, width):
    """One tab: its look (a cream highlight, the label's colour) follows its animator's "isSelect",
    and a short pulse marks the moment it is picked. The animator runs in real time: the menus
    stop game time."""
    path = f"Tabs/{name}"
    animator = {"type": "Animator", "unscaledTime": True, "defaultState": "Normal",
                "states": [{"name": "Normal"}, {"name": "Pop", "motion": "loop", "speed": 2.0, "duration": 0.3,
                                                "next": "Selected"}, {"name": "Selected"}],
                "transitions": [{"from": "Normal", "to": "Pop", "bool": "isSelect", "value": True},
                                {"from": "Pop", "to": "Normal", "bool": "isSelect", "value": False},
                                {"from": "Selected", "to": "Normal", "bool": "isSelect", "value": False}]}
    look = {"type": "ShopTabLook", "animator": f"{path}:Animator", "selected": f"{path}/Selected",
            "label": f"{path}/Label:Text", "selectedColor": INK, "normalColor": WHITE}
    return node(name, [rect(pos=(x, 0), size=(width, 112)), image("#FFFFFF00", sprite="white", sliced=False,
                                                                   raycast=True), {"type": "Button"}, animator, look], [
        node("Selected", [stretch(), image(CREAM)], active=False),
        shrink_to_fit(text_node("Label", stretch(14), key, size=50, color=WHITE, bold=True, wrap=False), 30)])


def arrow_button(name, x, rotation):
    """A round arrow beside the pig; the arrow sprite points up and is turned to its side."""
    return node(name, [rect(pos=(x, 150), size=(150, 150)), image("#FFFFFF26", sprite="circle", sliced=False,
                                                                  raycast=True), {"type": "Button"}], [
        dict(node("Arrow", [rect(size=(80, 80)), image(WHITE, sprite="arrow", sliced=False)]),
             rotation=[0, 0, rotation])])


def shop_action(name, r, color, icon, key=None, label_color=WHITE, active=True):
    """A wide action button (wear, buy, watch, locked): an icon at the left and a label that shrinks to fit."""
    b = shrink_label(icon_button(name, key, r, color=color, text_color=label_color, size=64, icon=icon), 38)
    if not active:
        b["active"] = False
    return b


def shop():
    action = rect(pos=(0, -560), size=(680, 170))
    tabs_width = 1000
    tab_w = (tabs_width - 24) // 3
    tabs = [shop_tab(name, key, -tab_w - 4 + i * (tab_w + 4), tab_w) for i, (name, key, _) in enumerate(SHOP_TABS)]
    return window("MainAvatarSelect", "ShopUI", [
        backdrop(),
        banner_zone(),
        # Under everything else: where a finger drags the carousel. touchRef follows the finger,
        # measured from the area's left edge.
        node("TouchArea", [stretch(), image("#00000000", sprite="white", sliced=False, raycast=True),
                           {"type": "ShopTouchArea"}], [
            node("TouchRef", [rect((0, 0.5), size=(8, 8))])]),
        node("Roulette", [rect(pos=(0, 150), size=(1080, 760))], [
            node("Glow", [rect(pos=(0, -20), size=(900, 900)), image("#FFFFFF1A", sprite="soft_circle", sliced=False)]),
            node("Floor", [rect(pos=(0, -270), size=(560, 110)), image("#140F2455", sprite="soft_circle", sliced=False)]),
            pig_zone(pos=(0, 0), size=(780, 720))]),
        # The header: back, title and the coin balance on one row; the level and the rating under it.
        shrink_label(button("ButtonBack", "common_back", rect((0, 1), pos=(36, -44), size=(230, 110), pivot=(0, 1)),
                            color="#FFFFFF30", size=50), 32),
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -44), size=(500, 110), pivot=(0.5, 1)), "menu_shop",
                                size=84, color=WHITE, bold=True, wrap=False), 48),
        node("Coins", [rect((1, 1), pos=(-36, -44), size=(260, 110), pivot=(1, 1)), image("#140F2480")], [
            node("Icon", [rect((0, 0.5), pos=(52, 0), size=(70, 70)), image(WHITE, sprite="coin", sliced=False)]),
            shrink_to_fit(text_node("Value", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "offsetMin": [96, 0], "offsetMax": [-20, 0]}, size=56, color=GOLD,
                                    align="MiddleRight", bold=True, wrap=False, text="0"), 32)]),
        node("Info", [rect((0.5, 1), pos=(0, -180), size=(1000, 80), pivot=(0.5, 1))], [
            shrink_to_fit(text_node("Level", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                              "offsetMin": [10, 0], "offsetMax": [0, 0]}, size=48, color="#D9D2E9",
                                    align="MiddleLeft", bold=True, wrap=False), 30),
            node("Trophy", [rect((1, 0.5), pos=(-190, 0), size=(64, 64)), image(WHITE, sprite="trophy", sliced=False)]),
            text_node("Rating", {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                                 "offsetMin": [0, 0], "offsetMax": [-10, 0]}, size=48, color=GOLD, align="MiddleRight",
                      bold=True, wrap=False)]),
        node("Tabs", [rect((0.5, 1), pos=(0, -280), size=(tabs_width, 130), pivot=(0.5, 1)), image("#140F2466")],
             tabs),
        text_node("Position", rect((0.5, 1), pos=(0, -432), size=(300, 60), pivot=(0.5, 1)), size=40, color="#C9C2E8",
                  bold=True, wrap=False),
        shrink_to_fit(text_node("Name", rect(pos=(0, -290), size=(980, 110)), size=80, color=WHITE, bold=True,
                                wrap=False), 44),
        node("Lock", [rect(pos=(0, -400), size=(940, 96)), image("#140F2480")], [
            node("Icon", [rect((0, 0.5), pos=(58, 0), size=(56, 56)), image("#C9C2E8", sprite="lock", sliced=False)]),
            shrink_to_fit(text_node("Text", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "offsetMin": [100, 0], "offsetMax": [-30, 0]}, size=46, color="#F1ECFF",
                                    wrap=False), 28)]),
        # Hidden while the carousel is dragged.
        node("Buttons", [stretch()], [
            arrow_button("ButtonPrev", -440, 90),
            arrow_button("ButtonNext", 440, -90),
            shop_action("BuyOk", action, PINK, "check"),
            shop_action("BuyAds", action, GREEN, "play", "shop_unlock_video", active=False),
            shop_action("BuyLocked", action, "#8A83A8", "lock", "shop_locked", label_color="#E6E0F5", active=False),
            node("Applied", [action, image("#7ED95733")], [
                node("Icon", [rect((0, 0.5), pos=(64, 0), size=(64, 64)), image(GREEN, sprite="check", sliced=False)]),
                shrink_to_fit(text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "offsetMin": [110, 8], "offsetMax": [-24, -8]}, "shop_in_use",
                                        size=64, color=WHITE, bold=True, wrap=False), 38)], active=False),
            node("CoinsForAds", [rect(pos=(0, -750), size=(560, 120)), image(PURPLE, raycast=True), {"type": "Button"}], [
                node("Icon", [rect((0, 0.5), pos=(60, 0), size=(60, 60)), image(WHITE, sprite="play", sliced=False)]),
                node("Label", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                "offsetMin": [100, 8], "offsetMax": [-24, -8]},
                               {"type": "Text", "text": "", "fontSize": 56, "color": GOLD, "alignment": "MiddleCenter",
                                "bold": True, "wordWrap": False, "raycastTarget": False},
                               {"type": "KLocalizeMe", "code": "+{N} <sprite name=\"ic_coin_1\">",
                                "substitutes": [{"code": "{N}", "result": "%coins_for_reward%"}]}])]),
        ]),
        node("ChangeSound", [{"type": "AudioComponent", "clip": "click", "volume": 0.6}]),
        node("SuccessSound", [{"type": "AudioComponent", "clip": "chest"}]),
    ], {"bannerZone": "BannerZone:RectTransform", "textName": "Name:Text", "textLock": "Lock/Text:Text",
        "textLevel": "Info/Level:Text", "textBrScore": "Info/Rating:Text",
        **{f"{field}Button": f"Tabs/{name}:Button" for name, _, field in SHOP_TABS},
        **{f"{field}Animator": f"Tabs/{name}:Animator" for name, _, field in SHOP_TABS},
        "changeSound": "ChangeSound:AudioComponent", "successSound": "SuccessSound:AudioComponent",
        "groupLock": "Lock", "groupBuyOk": "Buttons/BuyOk", "groupBuyAds": "Buttons/BuyAds",
        "groupBuyLocked": "Buttons/BuyLocked", "groupBuyCoinForAds": "Buttons/CoinsForAds",
        "rouletteCenter": "Roulette:RectTransform", "touchRef": "TouchArea/TouchRef:RectTransform",
        "dragMaxDistance": 900, "groupButtons": "Buttons", "releaseFocusTime": 0.28, "releaseFocusEase": "OutCubic",
        "textBuyOk": "Buttons/BuyOk/Label:Text", "textPosition": "Position:Text", "groupApplied": "Buttons/Applied", "textCoins": "Coins/Value:Text",
        "buttonBuyOk": "Buttons/BuyOk:Button", "buttonBuyAds": "Buttons/BuyAds:Button",
        "buttonBuyLocked": "Buttons/BuyLocked:Button", "buttonCoinForAds": "Buttons/CoinsForAds:Button",
        "buttonPrev": "Buttons/ButtonPrev:Button", "buttonNext": "Buttons/ButtonNext:Button",
        "buttonBack": "ButtonBack:Button"})


def with_shop_button(tree):
    """A result screen's menu button shares its row with a shop button."""
    children = tree["children"]
    at = next(i for i, c in enumerate(children) if c["name"] == "ButtonMenu")
    menu = children[at]["components"][0]
    y = menu["anchoredPosition"][1]
    menu["anchoredPosition"] = [-200, y]
    menu["sizeDelta"] = [380, menu["sizeDelta"][1]]
    children.insert(at + 1, shrink_label(button("ButtonShop", "menu_shop", rect(pos=(200, y), size=(380, menu["sizeDelta"][1])),
                                                color=PURPLE, size=56), 36))
    fields = tree["components"][2]
    fields["buttonShop"] = "ButtonShop:Button"
    fields["topDownButtons"] = fields["topDownButtons"] + ["ButtonShop:Button"]
    return tree


def write_shop_windows():
    write("MainAvatarSelect", shop())
# ---- menus: the main menu, the mode selection, the exit question, the what's-new notice ------------

CHEST_WOOD = "#B8743A"
CHEST_WOOD_LIGHT = "#D6914F"


def round_button(name, r, color, icon, icon_size=64, children=None):
    """A round button that shows only an icon (for the small corner buttons)."""
    kids = [node("Icon", [rect(size=(icon_size, icon_size)), image(WHITE, sprite=icon, sliced=False)])]
    return node(name, [r, image(color, sprite="circle", sliced=False, raycast=True), {"type": "Button"}],
                kids + (children or []))


def podium_icon():
    """Three bars of a leaderboard, drawn from plain rectangles."""
    bars = [(-24, 34), (0, 56), (24, 22)]
    return [node(f"Bar{i}", [rect((0.5, 0.5), pos=(x, -28 + h / 2), size=(18, h)), image(WHITE, sprite="white",
                                                                                     sliced=False)])
            for i, (x, h) in enumerate(bars)]


def bonus_chest():
    """The hourly chest at the top left: a wooden box with a lid, a lock and a glow when ready,
    and its countdown underneath. The drawing is what the looks animate."""
    art = node("Art", [rect(pos=(0, 16), size=(180, 160))], [
        node("Body", [rect(pos=(0, -30), size=(176, 104)), image(CHEST_WOOD)], [
            node("Band", [rect(pos=(0, 0), size=(176, 20)), image(GOLD, sprite="white", sliced=False)]),
            node("Lock", [rect(pos=(0, 8), size=(40, 48)), image(GOLD)], [
                node("Hole", [rect(pos=(0, -4), size=(12, 18)), image(INK, sprite="rounded_rect")])])]),
        node("Lid", [rect(pos=(0, 36), size=(190, 64))], [
            node("Wood", [stretch(), image(CHEST_WOOD_LIGHT)]),
            node("Trim", [rect(pos=(0, -22), size=(190, 14)), image(GOLD, sprite="white", sliced=False)])]),
    ])
    return node("ButtonBonusChest", [rect((0, 1), pos=(36, -176), size=(220, 210), pivot=(0, 1)),
                                     image("#FFFFFF00", sprite="white", sliced=False, raycast=True), {"type": "Button"}], [
        node("Glow", [rect(pos=(0, 10), size=(330, 330)), image("#FFD54AB0", sprite="soft_circle", sliced=False)],
             active=False),
        art,
        node("TimerBack", [rect((0.5, 0), pos=(0, 4), size=(200, 58), pivot=(0.5, 1)), image(PURPLE)], [
            shrink_to_fit(text_node("Timer", stretch(4), size=40, color=WHITE, bold=True, wrap=False), 24)]),
        node("ChestOpened", [{"type": "AudioComponent", "clip": "chest"}]),
        node("ChestLocked", [{"type": "AudioComponent", "clip": "click"}]),
    ])


def menu_quests_button(r):
    b = shrink_label(button("ButtonQuests", "menu_quests_short", r, color=GOLD, text_color=INK, size=50, icon="star"), 30)
    b["children"].append(node("Badge", [rect((1, 1), pos=(-6, -6), size=(76, 76)),
                                        image(PINK_DARK, sprite="circle", sliced=False)],
                              [text_node("Count", stretch(), size=46, color=WHITE, bold=True)], active=False))
    return b


def menu_hearts():
    hearts = [node(f"Heart{i}", [rect(pos=(-180 + i * 90, 0), size=(80, 80)), image(WHITE, sprite="heart", sliced=False)])
              for i in range(5)]
    return node("Lives", [rect(pos=(0, -6), size=(520, 90))], hearts + [
        text_node("Timer", rect(pos=(0, -72), size=(320, 54)), size=42, color=WHITE, bold=True, wrap=False)])


def main_menu():
    name_field = node("NameField", [rect((0, 1), pos=(36, -36), size=(560, 110), pivot=(0, 1)),
                                    image("#FFFFFF2A", raycast=True),
                                    {"type": "InputField", "characterLimit": 16,
                                     "textComponent": "NameField/Text:Text", "placeholder": "NameField/Placeholder:Text"}], [
        node("Pen", [rect((0, 0.5), pos=(52, 0), size=(54, 54)), image(GOLD, sprite="star", sliced=False)]),
        shrink_to_fit(text_node("Text", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "offsetMin": [100, 8], "offsetMax": [-24, -8]}, size=50, color=WHITE,
                                align="MiddleLeft", bold=True, wrap=False), 26),
        shrink_to_fit(text_node("Placeholder", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "offsetMin": [100, 8], "offsetMax": [-24, -8]}, "main_enter_name",
                                size=44, color="#D9D2E9", align="MiddleLeft", wrap=False), 26)])
    coins = node("Coins", [rect((1, 1), pos=(-36, -36), size=(320, 110), pivot=(1, 1)), image("#2E2A4FB0")], [
        node("Coin", [rect((0, 0.5), pos=(56, 0), size=(76, 76)), image(WHITE, sprite="coin", sliced=False)]),
        shrink_to_fit(text_node("Amount", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                           "offsetMin": [104, 6], "offsetMax": [-28, -6]}, size=58, color=GOLD,
                                align="MiddleRight", bold=True, wrap=False), 34)])
    def captioned(b, key):
        # A caption under the icon: the round buttons say what they open.
        b["children"].append(shrink_to_fit(text_node("Caption", rect((0.5, 0), pos=(0, -4), size=(170, 44), pivot=(0.5, 1)),
                                                     key, size=30, color=WHITE, bold=True, wrap=False), 18))
        return b
    board = round_button("ButtonLeaderboard", rect((1, 0.5), pos=(-20, 0), size=(110, 110), pivot=(1, 0.5)), "#8E82D9",
                         None, children=podium_icon())
    board["children"] = board["children"][1:]  # the leaderboard icon is drawn from bars, not a sprite
    rating = node("Rating", [rect((1, 1), pos=(-36, -176), size=(350, 110), pivot=(1, 1))], [
        captioned(board, "menu_leaderboard"),
        captioned(round_button("ButtonAchievements", rect((1, 0.5), pos=(-200, 0), size=(110, 110), pivot=(1, 0.5)),
                               "#8E82D9", "star", icon_size=66), "menu_achievements")])
    sign_in = node("SignIn", [rect((1, 1), pos=(-36, -176), size=(300, 110), pivot=(1, 1))], [
        shrink_label(button("ButtonSignIn", "menu_sign_in", rect((1, 0.5), pos=(0, 0), size=(300, 110), pivot=(1, 0.5)),
                            color="#8E82D9", size=46), 28)])
    mode = node("ButtonSelectMode", [rect(pos=(0, -205), size=(740, 140)), image(PURPLE, raycast=True), {"type": "Button"}], [
        shrink_to_fit(text_node("Caption", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.3, 1],
                                            "offsetMin": [30, 0], "offsetMax": [0, 0]}, "menu_mode", size=44,
                                color="#D9D2E9", align="MiddleLeft", wrap=False), 30),
        shrink_to_fit(text_node("Mode", {"type": "RectTransform", "anchorMin": [0.3, 0], "anchorMax": [1, 1],
                                         "offsetMin": [10, 0], "offsetMax": [-90, 0]}, size=62, color=GOLD,
                                align="MiddleRight", bold=True, wrap=False), 34),
        node("Arrow", [rect((1, 0.5), pos=(-46, 0), size=(52, 52)), image(WHITE, sprite="arrow", sliced=False)])
        | {"rotation": [0, 0, -90]}])
    bottom_row = [
        menu_quests_button(rect(pos=(-350, -660), size=(330, 150))),
        shrink_label(button("ButtonShop", "menu_shop", rect(pos=(0, -660), size=(330, 150)), color=PINK_DARK, size=50,
                            icon="gem"), 30),
        shrink_label(button("ButtonSettings", "menu_settings", rect(pos=(350, -660), size=(330, 150)), color=PURPLE,
                            size=50, icon="gear"), 30)]
    tree = window("MainMenu", "MainMenuUI", [
        # A soft light on the floor the pig walks on, under the pig itself.
        node("PigGlow", [rect(pos=(0, 300), size=(780, 540)), image("#FFFFFF1A", sprite="soft_circle", sliced=False)]),
        pig_zone(pos=(0, 300), size=(760, 480)),
        shrink_to_fit(text_node("Title", rect(pos=(0, 570), size=(600, 130)), "menu_title", size=110, color=WHITE,
                                bold=True, wrap=False), 70),
        name_field, coins, bonus_chest(), rating, sign_in,
        menu_hearts(),
        mode,
        shrink_label(button("ButtonPlay", "menu_play", rect(pos=(0, -425), size=(740, 210)), icon="play", size=96), 56),
    ] + bottom_row + [
        shrink_label(button("ButtonCrossPromo", "settings_more_games", rect((0, 0), pos=(36, 60), size=(360, 100),
                                                                             pivot=(0, 0)), color="#FFFFFF30", size=42), 28),
        shrink_label(button("ButtonExit", "menu_exit", rect((1, 0), pos=(-36, 60), size=(260, 100), pivot=(1, 0)),
                            color="#FFFFFF30", size=42), 28),
        node("BannerZone", [rect((0.5, 0), pos=(0, 0), size=(1080, 0), pivot=(0.5, 0))]),
        node("OverlayBannerZone", [rect((0.5, 0), pos=(0, 0), size=(1080, 0), pivot=(0.5, 0))]),
    ], {"bannerZone": "BannerZone:RectTransform", "overlayBannerZone": "OverlayBannerZone:RectTransform",
        "topDownButtons": ["ButtonPlay:Button", "ButtonSelectMode:Button", "ButtonQuests:Button", "ButtonShop:Button",
                           "ButtonSettings:Button", "Rating/ButtonLeaderboard:Button", "Rating/ButtonAchievements:Button",
                           "SignIn/ButtonSignIn:Button", "ButtonCrossPromo:Button", "ButtonExit:Button"],
        "groupLives": "Lives", "timerText": "Lives/Timer:Text",
        "heartImages": [f"Lives/Heart{i}:Image" for i in range(5)], "timeDisplayHeart": 0.08,
        "inputNickname": "NameField:InputField", "selectedModeLabel": "ButtonSelectMode/Mode:Text",
        "completedQuestLabel": "ButtonQuests/Badge/Count:Text", "completedQuestObject": "ButtonQuests/Badge",
        "coinsText": "Coins/Amount:Text",
        "graphicBonusChest": "ButtonBonusChest:Button", "chestArt": "ButtonBonusChest/Art:RectTransform",
        "chestLid": "ButtonBonusChest/Art/Lid:RectTransform", "chestGlow": "ButtonBonusChest/Glow:Image",
        "chestTimerText": "ButtonBonusChest/TimerBack/Timer:Text",
        "soundChestOpened": "ButtonBonusChest/ChestOpened:AudioComponent",
        "soundChestLocked": "ButtonBonusChest/ChestLocked:AudioComponent",
        "groupRating": "Rating", "groupSignIn": "SignIn",
        "buttonPlay": "ButtonPlay:Button", "buttonSelectMode": "ButtonSelectMode:Button", "buttonShop": "ButtonShop:Button",
        "buttonSettings": "ButtonSettings:Button", "buttonShowQuests": "ButtonQuests:Button",
        "buttonRating": "Rating/ButtonLeaderboard:Button", "buttonShowAch": "Rating/ButtonAchievements:Button",
        "buttonSignIn": "SignIn/ButtonSignIn:Button", "buttonCrossPromo": "ButtonCrossPromo:Button",
        "buttonExit": "ButtonExit:Button"})
    return tree


def mode_picture(kind):
    """Each mode's picture, drawn from the toolkit's shapes: a pig growing up a ladder of sizes
    (Classic), a crown over pigs (Battle Royale), a clock (Time Rush)."""
    def pig(x, y, s, color=PINK):
        return node(f"Pig{x}_{y}", [rect(pos=(x, y), size=(s, s)), image(color, sprite="circle", sliced=False)], [
            node("EyeL", [rect(pos=(-s * 0.2, s * 0.12), size=(s * 0.13, s * 0.13)), image(INK, sprite="circle", sliced=False)]),
            node("EyeR", [rect(pos=(s * 0.2, s * 0.12), size=(s * 0.13, s * 0.13)), image(INK, sprite="circle", sliced=False)]),
            node("Snout", [rect(pos=(0, -s * 0.16), size=(s * 0.42, s * 0.3)), image(PINK_DARK, sprite="circle",
                                                                                    sliced=False)])])
    if kind == "classic":
        parts = [pig(-170, -90, 120), pig(-20, -50, 200), pig(170, 10, 300),
                 node("Arrow", [rect(pos=(-110, 110), size=(90, 90)), image(GOLD, sprite="arrow", sliced=False)])
                 | {"rotation": [0, 0, -40]}]
    elif kind == "br":
        parts = [pig(-160, -100, 150, "#F6A5BA"), pig(160, -100, 150, "#F6A5BA"), pig(0, -60, 240),
                 node("Crown", [rect(pos=(0, 150), size=(150, 150)), image(GOLD, sprite="star", sliced=False)])]
    else:
        hands = [node("HandLong", [rect((0.5, 0.5), pos=(0, 60), size=(22, 150), pivot=(0.5, 0.5)),
                                   image(INK, sprite="white", sliced=False)]),
                 node("HandShort", [rect((0.5, 0.5), pos=(45, 0), size=(110, 22)), image(INK, sprite="white", sliced=False)]),
                 node("Hub", [rect(size=(44, 44)), image(PINK_DARK, sprite="circle", sliced=False)])]
        parts = [node("Face", [rect(pos=(0, 0), size=(400, 400)), image(WHITE, sprite="circle", sliced=False)],
                      [node("Rim", [stretch(), image(PURPLE, sprite="ring", sliced=False)])] + hands),
                 pig(190, -150, 130)]
    return node("Picture", [rect(pos=(0, 110), size=(560, 480))], parts)


def mode_group(name, title_key, text_key, kind, active):
    return node(name, [stretch()], [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -50), size=(780, 120), pivot=(0.5, 1)), title_key,
                                size=92, color=INK, bold=True, wrap=False), 50),
        mode_picture(kind),
        text_node("Description", rect((0.5, 0), pos=(0, 40), size=(760, 300), pivot=(0.5, 0)), text_key, size=50,
                  color=INK)], active=active)


def mode_select():
    arrow = lambda name, x, rot: node(name, [rect(pos=(x, 120), size=(130, 200)), image(PURPLE, raycast=True),
                                             {"type": "Button"}],
                                      [node("Icon", [rect(size=(72, 72)), image(WHITE, sprite="arrow", sliced=False)],
                                            ) | {"rotation": [0, 0, rot]}])
    return window("MainLevelSelect", "GameModeSelectUI", [
        backdrop(),
        banner_zone(),
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -90), size=(1000, 140), pivot=(0.5, 1)),
                                "modeselect_title", size=100, color=WHITE, bold=True, wrap=False), 56),
        node("Card", [rect(pos=(0, 120), size=(820, 1140)), image(CREAM)], [
            mode_group("Classic", "gamemode_classic_title", "modeselect_classic_text", "classic", True),
            mode_group("BattleRoyale", "gamemode_br_title", "modeselect_br_text", "br", False),
            mode_group("Time", "gamemode_time_title", "modeselect_time_text", "time", False)]),
        arrow("ButtonPrev", -490, 90),
        arrow("ButtonNext", 490, -90),
        shrink_label(button("ButtonPlay", "menu_play", rect(pos=(0, -600), size=(700, 190)), icon="play", size=90), 50),
        shrink_label(button("ButtonBack", "common_back", rect(pos=(0, -790), size=(460, 130)), color=PURPLE, size=56), 36),
    ], {"bannerZone": "BannerZone:RectTransform",
        "topDownButtons": ["ButtonPlay:Button", "ButtonPrev:Button", "ButtonNext:Button", "ButtonBack:Button"],
        "groupClassic": "Card/Classic", "groupBattleRoyale": "Card/BattleRoyale", "groupTime": "Card/Time",
        "buttonPrev": "ButtonPrev:Button", "buttonNext": "ButtonNext:Button", "buttonPlay": "ButtonPlay:Button",
        "buttonMainMenu": "ButtonBack:Button"})


def exit_popup():
    return popup_window("Exit", "ExitUI", panel(880, 700, [
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "exit_title",
                                size=84, color=INK, bold=True, wrap=False), 48),
        text_node("Message", rect((0.5, 1), pos=(0, -190), size=(800, 200), pivot=(0.5, 1)), size=54, color=INK),
        shrink_label(button("ButtonConfirm", "exit_confirm", rect((0.5, 0), pos=(-200, 70), size=(360, 150),
                                                                  pivot=(0.5, 0)), color=PINK_DARK, size=62), 38),
        shrink_label(button("ButtonClose", "exit_stay", rect((0.5, 0), pos=(200, 70), size=(360, 150), pivot=(0.5, 0)),
                            color=PURPLE, size=62), 38)]),
        {"textMessage": "Panel/Message:Text", "buttonConfirm": "Panel/ButtonConfirm:Button",
         "buttonClose": "Panel/ButtonClose:Button"})


def whats_new():
    return popup_window("WhatsNew", "WhatsNewUI", panel(900, 1000, [
        node("Icon", [rect((0.5, 1), pos=(0, -40), size=(150, 150), pivot=(0.5, 1)), image(GOLD, sprite="star", sliced=False)]),
        shrink_to_fit(text_node("Title", rect((0.5, 1), pos=(0, -200), size=(840, 120), pivot=(0.5, 1)), "whatsnew_title",
                                size=80, color=INK, bold=True, wrap=False), 46),
        text_node("Text", rect((0.5, 1), pos=(0, -330), size=(800, 420), pivot=(0.5, 1)), "whatsnew_text", size=48,
                  color=INK, align="TopLeft"),
        shrink_label(button("ButtonClose", "whatsnew_close", rect((0.5, 0), pos=(0, 60), size=(520, 150), pivot=(0.5, 0)),
                            size=62), 38)]),
        {"buttonClose": "Panel/ButtonClose:Button"})


def write_menus_windows():
    write("MainMenu", main_menu())
    write("MainLevelSelect", mode_select())
    write("Exit", exit_popup())
    write("WhatsNew", whats_new())
# ---- first start: the privacy-policy consent and the comic ---------------------------------------

def policy_window(name, resolution, panel_size, text_size, text_height):
    """One layout of the consent window, on a canvas of its own so each orientation has its scale."""
    w, h = panel_size
    return {"name": name, "components": [
        {"type": "Canvas", "scaleMode": "Expand", "referenceResolution": list(resolution), "sortingOrder": 20},
        {"type": "PolicyWindow", "headerText": name + "/Panel/Header:Text", "mainText": name + "/Panel/Main:Text",
         "okButton": name + "/Panel/ButtonOk:Button", "okText": name + "/Panel/ButtonOk/Label:Text"}],
        "children": [
            node("Background", [stretch(-200), image(NIGHT, sprite="white", sliced=False, raycast=True)], [
                node("Glow", [rect((0.5, 0.5), size=(2200, 2200)), image("#FF7FA026", sprite="soft_circle",
                                                                         sliced=False)])]),
            node("Panel", [rect(size=(w, h)), image(CREAM)], [
                node("Shield", [rect((0.5, 1), pos=(0, -50), size=(150, 150), pivot=(0.5, 1)),
                                image(PURPLE, sprite="circle", sliced=False)], [
                    node("Check", [rect(size=(90, 90)), image(WHITE, sprite="check", sliced=False)])]),
                shrink_to_fit(text_node("Header", rect((0.5, 1), pos=(0, -220), size=(w - 80, 110), pivot=(0.5, 1)),
                                        size=76, color=INK, bold=True, wrap=False), 44),
                # Raycast on: the link inside the text takes clicks.
                node("Main", [rect((0.5, 1), pos=(0, -350), size=(w - 100, text_height), pivot=(0.5, 1)),
                              {"type": "Text", "text": "", "fontSize": text_size, "color": INK,
                               "alignment": "UpperCenter", "wordWrap": True, "raycastTarget": True,
                               "autoSize": True, "minFontSize": 30, "maxFontSize": text_size}]),
                shrink_label(button("ButtonOk", None, rect((0.5, 0), pos=(0, 60), size=(560, 150), pivot=(0.5, 0)),
                                    color=PINK, size=66), 40)])]}


def policy_consent():
    return {"name": "PolicyConsent", "components": [
        {"type": "CanvasGroup", "alpha": 0},
        {"type": "KTextSource", "resource": "Policy", "runtimeLanguageDefinition": True},
        {"type": "PolicyView", "windowLandscape": "WindowLandscape:PolicyWindow",
         "windowPortrait": "WindowPortrait:PolicyWindow", "transitionCanvas": ":CanvasGroup",
         "transitionsDuration": 0.5},
        {"type": "PolicyManager", "textSource": ":KTextSource", "view": ":PolicyView"}],
        "children": [policy_window("WindowPortrait", (1080, 1920), (960, 1150), 50, 540),
                     policy_window("WindowLandscape", (1920, 1080), (1500, 960), 46, 380)]}


# The comic's inks: a thick dark outline round each panel, like a printed page.
COMIC_INK = "#2B2140"


def shape(name, pos, size, color, sprite="circle", rotation=0, motion=None, children=None, active=True):
    n = node(name, [rect(pos=pos, size=size), image(color, sprite=sprite, sliced=sprite == "rounded_rect")],
             children, active)
    if rotation:
        n["rotation"] = [0, 0, rotation]
    if motion:
        n["components"].append(dict({"type": "ComicMotion"}, **motion))
    return n


def ground_strip(name, height, color, children=None):
    """The ground along the whole bottom of a panel, whatever the window's shape."""
    return node(name, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                        "anchoredPosition": [0, 0], "sizeDelta": [0, height]}, image(color)], children)


def piglet(name, pos, size, mood="happy", motion=None):
    """A round pink piglet drawn from circles; `size` is its head's diameter in canvas units."""
    k = size / 400.0

    def p(x, y):
        return (x * k, y * k)

    def sz(w, h=None):
        return (w * k, (h if h is not None else w) * k)
    eye_size = {"happy": 60, "worried": 70, "greedy": 64}[mood]
    pupil = {"happy": 34, "worried": 24, "greedy": 40}[mood]
    parts = [
        shape("Tail", p(230, -120), sz(110), PINK_DARK, sprite="ring", motion={"wobble": 25, "wobblePeriod": 0.6}),
        shape("Body", p(0, -180), sz(440, 330), PINK),
        shape("LegL", p(-120, -330), sz(90, 120), PINK_DARK, sprite="rounded_rect"),
        shape("LegR", p(120, -330), sz(90, 120), PINK_DARK, sprite="rounded_rect"),
        shape("EarL", p(-140, 170), sz(140, 170), PINK_DARK, sprite="rounded_rect", rotation=30),
        shape("EarR", p(140, 170), sz(140, 170), PINK_DARK, sprite="rounded_rect", rotation=-30),
        shape("Head", p(0, 0), sz(400), PINK),
        shape("CheekL", p(-130, -50), sz(110), "#FF4F7E55", sprite="soft_circle"),
        shape("CheekR", p(130, -50), sz(110), "#FF4F7E55", sprite="soft_circle"),
        shape("EyeL", p(-85, 50), sz(eye_size), WHITE, children=[
            shape("Pupil", (0, -4 * k), sz(pupil), COMIC_INK)]),
        shape("EyeR", p(85, 50), sz(eye_size), WHITE, children=[
            shape("Pupil", (0, -4 * k), sz(pupil), COMIC_INK)]),
        shape("Snout", p(0, -60), sz(170, 120), "#FF9DB5", children=[
            shape("NostrilL", p(-30, 0), sz(30, 40), PINK_DARK),
            shape("NostrilR", p(30, 0), sz(30, 40), PINK_DARK)]),
    ]
    if mood == "happy":
        parts.append(shape("Smile", p(0, -140), sz(90, 30), COMIC_INK, sprite="rounded_rect"))
    elif mood == "worried":
        parts += [shape("Mouth", p(0, -150), sz(50, 50), COMIC_INK),
                  shape("BrowL", p(-85, 120), sz(80, 16), COMIC_INK, sprite="rounded_rect", rotation=18),
                  shape("BrowR", p(85, 120), sz(80, 16), COMIC_INK, sprite="rounded_rect", rotation=-18)]
    else:
        parts.append(shape("Mouth", p(0, -160), sz(200, 120), COMIC_INK, children=[
            shape("Tongue", p(0, -25), sz(110, 55), "#FF5C7A")]))
    n = node(name, [rect(pos=pos, size=(size, size))], parts)
    if motion:
        n["components"].append(dict({"type": "ComicMotion"}, **motion))
    return n


def comic_panel(index, color, art, caption_at_top=True):
    """A page of the comic: a framed picture with a caption box, fading in over the one before."""
    cap_y = -120 if caption_at_top else 250
    cap_anchor = (0.5, 1) if caption_at_top else (0.5, 0)
    return node(f"Panel{index}", [stretch(), {"type": "CanvasGroup"}], [
        node("Frame", [stretch(36), image(COMIC_INK)], [
            node("Picture", [stretch(14), image(color)], art),
            node("Caption", [rect(cap_anchor, pos=(0, cap_y), size=(900, 230), pivot=(0.5, 1 if caption_at_top else 0)),
                             image(CREAM)], [
                node("Ink", [stretch(-8), image(COMIC_INK)]),
                node("Paper", [stretch(), image(CREAM)]),
                shrink_to_fit(text_node("Text", stretch(30), size=58, color=COMIC_INK, bold=True), 40)]),
        ])])


def comic_farm():
    clouds = [shape(f"Cloud{i}", (x, y), (s, s * 0.55), WHITE, sprite="rounded_rect",
                    motion={"bob": [40, 0], "bobPeriod": 3 + i}) for i, (x, y, s) in
              enumerate([(-260, 420, 260), (220, 180, 200), (-60, 230, 160)])]
    flowers = [shape(f"Flower{i}", (x, -520 + (i % 2) * 40), (60, 60), c, sprite="star",
                     motion={"wobble": 12, "wobblePeriod": 1.1 + 0.2 * i, "delay": 0.2 * i, "popSeconds": 0.4})
               for i, (x, c) in enumerate([(-380, GOLD), (-220, WHITE), (260, GOLD), (400, WHITE)])]
    return [
        shape("SunGlow", (310, 440), (420, 420), "#FFE58A80", sprite="soft_circle", motion={"pulse": 0.08, "pulsePeriod": 2}),
        shape("SunRays", (310, 440), (260, 260), "#FFC83A", sprite="star", motion={"spin": 20}),
        shape("Sun", (310, 440), (160, 160), GOLD, motion={"pulse": 0.05, "pulsePeriod": 1.5}),
        *clouds,
        shape("HillBack", (-220, -560), (560, 320), "#9BE07A"),
        shape("HillBack2", (280, -590), (400, 260), "#9BE07A"),
        ground_strip("Hill", 420, GREEN),
        shape("Barn", (-300, -120), (300, 240), "#E0605E", sprite="rounded_rect", children=[
            shape("Door", (0, -50), (110, 140), "#A8403F", sprite="rounded_rect")]),
        shape("Roof", (-300, 20), (230, 230), "#A8403F", sprite="rounded_rect", rotation=45),
        shape("Fence", (200, -430), (700, 26), "#C98E5A", sprite="rounded_rect"),
        *[shape(f"Post{i}", (-100 + 150 * i, -410), (30, 110), "#C98E5A", sprite="rounded_rect") for i in range(5)],
        *flowers,
        piglet("Piglet", (130, -330), 260, "happy", motion={"bob": [0, 18], "bobPeriod": 0.7}),
    ]


def comic_hunger():
    marks = [shape(f"Rumble{i}", (x, y), (120, 22), COMIC_INK, sprite="rounded_rect", rotation=r,
                   motion={"wobble": 14, "wobblePeriod": 0.18, "delay": 0.6, "popSeconds": 0.2})
             for i, (x, y, r) in enumerate([(-320, -200, 20), (-340, -280, -10), (320, -200, -20), (340, -280, 10)])]
    return [
        shape("Rays", (0, -100), (1600, 1600), "#FFE9A6", sprite="soft_circle"),
        piglet("Piglet", (0, 100), 520, "worried", motion={"wobble": 3, "wobblePeriod": 0.25, "bob": [6, 0],
                                                         "bobPeriod": 0.12}),
        *marks,
        shape("Bubble", (260, 640), (340, 300), WHITE, motion={"delay": 1.0, "popSeconds": 0.5, "bob": [0, 10],
                                                               "bobPeriod": 1.4}, children=[
            shape("Apple", (0, -10), (150, 150), "#E84A4A", children=[
                shape("Leaf", (30, 80), (60, 34), GREEN, sprite="rounded_rect", rotation=30)])]),
        shape("Dot1", (150, 470), (70, 70), WHITE, motion={"delay": 0.6, "popSeconds": 0.3}),
        shape("Dot2", (100, 400), (44, 44), WHITE, motion={"delay": 0.4, "popSeconds": 0.3}),
    ]


def comic_bite():
    rays = [shape(f"Ray{i}", (0, -60), (960, 110), "#FFFFFF30", sprite="rounded_rect", rotation=i * 30,
                  motion={"spin": 12}) for i in range(6)]
    stars = [shape(f"Star{i}", (x, y), (s, s), GOLD, sprite="star",
                   motion={"delay": 1.2 + 0.15 * i, "popSeconds": 0.35, "spin": 60})
             for i, (x, y, s) in enumerate([(-360, 300, 110), (380, 240, 90), (-300, -420, 80), (340, -380, 120)])]
    hearts = [shape(f"Heart{i}", (x, 120), (80, 80), "#FF4F7E", sprite="heart",
                    motion={"delay": 1.4 + 0.4 * i, "floatBy": [0, 420], "floatSeconds": 1.6})
              for i, x in enumerate([-160, 170])]
    return [
        *rays,
        piglet("Piglet", (-60, -160), 480, "greedy", motion={"growFrom": 0.75, "growTo": 1.15, "growDelay": 1.0,
                                                           "growSeconds": 0.6}),
        shape("Apple", (230, -220), (190, 190), "#E84A4A", motion={"slideFrom": [500, 300], "slideSeconds": 0.7},
              children=[shape("Stem", (0, 95), (16, 50), "#7A4B2A", sprite="rounded_rect"),
                        shape("Leaf", (35, 100), (70, 38), GREEN, sprite="rounded_rect", rotation=30),
                        shape("Bite", (-80, 40), (110, 110), "#7ED957", motion={"delay": 0.9, "popSeconds": 0.15})]),
        *stars, *hearts,
    ]


def comic_everything():
    skyline = [shape(f"House{i}", (x, -640 + h / 2), (w, h), c, sprite="rounded_rect",
                     motion={"delay": 0.15 * i, "slideFrom": [0, -300], "slideSeconds": 0.5})
               for i, (x, w, h, c) in enumerate([(-420, 150, 300, "#4B3F8F"), (-250, 130, 420, "#5A4DA6"),
                                                 (250, 150, 360, "#5A4DA6"), (420, 140, 260, "#4B3F8F")])]
    flying = [shape(f"Thing{i}", (x, y), (s, s), c, sprite=sp, motion={"spin": sp_speed, "bob": [0, 20],
                                                                      "bobPeriod": 0.9 + 0.2 * i})
              for i, (x, y, s, c, sp, sp_speed) in enumerate([
                  (-330, 180, 120, "#E84A4A", "circle", 0), (320, 260, 110, GOLD, "coin", 90),
                  (-120, 330, 90, GREEN, "star", -80), (150, 120, 100, WHITE, "rounded_rect", 40)])]
    return [
        shape("Moon", (-330, 420), (160, 160), "#FFF3C4", motion={"pulse": 0.04, "pulsePeriod": 3}),
        *[shape(f"Twinkle{i}", (x, y), (36, 36), WHITE, sprite="star", motion={"pulse": 0.5, "pulsePeriod": 0.9 + 0.3 * i})
          for i, (x, y) in enumerate([(-100, 520), (200, 560), (380, 430), (-420, 300)])],
        *skyline,
        ground_strip("Ground", 320, "#3E8E5A"),
        piglet("Pig", (0, -280), 540, "greedy", motion={"growFrom": 0.3, "growTo": 1.0, "growSeconds": 0.8,
                                                      "pulse": 0.03, "pulsePeriod": 0.6}),
        *flying,
    ]


COMIC_SECONDS = 4.0
COMIC_PANELS = 4


def comic_loading():
    tree = fake_loading()
    tree["name"] = "ComicLoading"
    for c in tree["components"]:
        if c["type"] == "FakeLoadingUI":
            c.update({"isFakeComics": True, "speed": 2.0})
    return tree


def comic():
    length = COMIC_SECONDS * COMIC_PANELS + 0.4
    versions = [{"state": "ComicEng", "language": "EN"}, {"state": "ComicRus", "language": "RU"}]
    panels = [comic_panel(1, "#8FD3FF", comic_farm()), comic_panel(2, "#FFD36B", comic_hunger(), False),
              comic_panel(3, "#7ED957", comic_bite()), comic_panel(4, "#2E2A4F", comic_everything())]
    skip_rect = rect((1, 0), pos=(-60, 70), size=(400, 110), pivot=(1, 0))
    return {"name": "Comic", "components": [
        {"type": "Canvas", "scaleMode": "Expand", "referenceResolution": [1080, 1920], "sortingOrder": 10},
        {"type": "Animator", "unscaledTime": True, "defaultState": "Wait",
         "states": [{"name": "Wait"}, {"name": "ComicEng", "duration": length, "next": "End"},
                    {"name": "ComicRus", "duration": length, "next": "End"}, {"name": "End"}],
         "transitions": [{"from": "Wait", "to": "ComicRus", "bool": "isRus"},
                         {"from": "Wait", "to": "ComicEng", "bool": "isEng"}]},
        {"type": "KTextSource", "resource": "Comics", "runtimeLanguageDefinition": False, "language": "EN"},
        {"type": "AudioComponent", "clip": "music_comic", "audioType": "Music", "loop": False},
        {"type": "ComicStoryboard", "animator": ":Animator", "versions": versions,
         "panels": [f"Pages/Panel{i}" for i in range(1, COMIC_PANELS + 1)],
         "captions": [f"Pages/Panel{i}/Frame/Caption/Text:Text" for i in range(1, COMIC_PANELS + 1)],
         "captionKeys": [f"comic_caption_{i}" for i in range(1, COMIC_PANELS + 1)],
         "textSource": ":KTextSource", "panelSeconds": COMIC_SECONDS, "fadeSeconds": 0.45},
        {"type": "EndComics", "animator": ":Animator", "states": ["ComicEng", "ComicRus"]},
        {"type": "ComicsManager", "comicsAnimator": ":Animator", "screenLoading": "ComicLoading:FakeLoadingUI",
         "selectButton": "ButtonSkip:Button", "closeButton": "ButtonClose:Button", "timeActivateButton": 3.0,
         "audioComponent": ":AudioComponent"}],
        "children": [
            node("Backdrop", [stretch(-200), image(COMIC_INK, sprite="white", sliced=False, raycast=True)]),
            # A portrait page in any window: in a landscape one it stands in the middle like a book's.
            node("Pages", [rect(size=(1080, 1920))], panels),
            shrink_label(button("ButtonSkip", "comic_skip", skip_rect, color="#6C5FC7E6", size=52, icon="play"), 28),
            shrink_label(button("ButtonClose", "comic_skip_confirm", rect((1, 0), pos=(-60, 70), size=(560, 130),
                                                                          pivot=(1, 0)), color=PINK_DARK, size=52,
                                icon="cross"), 28) | {"active": False},
            {"template": "UI/ComicLoading"}]}


def write_first_start_windows():
    write("PolicyConsent", policy_consent())
    write("ComicLoading", comic_loading())
    write("Comic", comic())


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("InitialFakeLoading", fake_loading())
    write("MainLevelLoading", loading())
    write("PreGameplay", pre_gameplay())
    write("Gameplay", gameplay())
    write("MainSettings", fix_fullscreen(settings()))
    write("GameOverWin", win_game())
    write("EndEvolution", evolution())
    write("GameOver", game_over())
    write("EndBattleRoyale", end_battle_royale())
    write("EndTimeMode", end_time_mode())
    write("HouseAdvert", house_advert())
    write("ResultRow", result_row())
    write("DailyQuests", daily_quests())
    write("SkinUnlockedBar", skin_unlocked_bar())
    write("SkinUnlockForAds", skin_for_ads())
    write("Pause", pause())
    write("AdsDialog", ads_dialog())
    write("Resurrection", resurrection())
    write("Tutorial_1", tutorial("Tutorial_1", "tutorial_1_title", "tutorial_1_text", "tutorial_got_it", "play"))
    write("Tutorial_3_1", tutorial("Tutorial_3_1", "tutorial_3_1_title", "tutorial_3_1_text", icon="cross"))
    write("Tutorial_3_2", tutorial("Tutorial_3_2", "tutorial_3_2_title", "tutorial_3_2_text", icon="heart"))
    write("Tutorial_4_1", tutorial("Tutorial_4_1", "tutorial_4_1_title", "tutorial_4_1_text", icon="play"))
    write("Tutorial_4_2", tutorial("Tutorial_4_2", "tutorial_4_2_title", "tutorial_4_2_text", icon="coin"))
    write("Tutorial_4_3", tutorial("Tutorial_4_3", "tutorial_4_3_title", "tutorial_4_3_text", "tutorial_got_it",
                                   icon="check"))
    write_service_windows()
    write_shop_windows()
    write_menus_windows()
    write_first_start_windows()


if __name__ == "__main__":
    main()
