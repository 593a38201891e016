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


def button(name, key, r, color=PINK, text_color=WHITE, size=64, icon=None):
    """A rounded button with a localised label (and an optional sprite before it)."""
    children = [text_node("Label", stretch(12), key, size=size, color=text_color, bold=True)]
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


def window(name, component, children, extra=None):
    comps = [stretch(), {"type": "CanvasGroup"}, dict({"type": component}, **(extra or {}))]
    return {"name": name, "components": comps, "children": children}


def panel(width, height, children, pos=(0, 0), color=CREAM, name="Panel"):
    return node(name, [rect(size=(width, height), pos=pos), image(color)], children)


def switch_row(name, key, kind, y, width=720):
    """A sound or music switch: the label and an On/Off state on one wide button."""
    return node(name, [rect((0.5, 1), pos=(0, y), size=(width, 130), pivot=(0.5, 1)), image(PURPLE, raycast=True),
                       {"type": "Button"}],
                [text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.65, 1],
                                     "offsetMin": [40, 0], "offsetMax": [0, 0]}, key, size=56, color=WHITE,
                           align="MiddleLeft", bold=True),
                 text_node("On", {"type": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [1, 1],
                                  "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_on", size=56, color=GREEN,
                           align="MiddleRight", bold=True),
                 text_node("Off", {"type": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [1, 1],
                                   "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_off", size=56, color="#C9C2E8",
                           align="MiddleRight", bold=True)])


def with_switch(row, kind, path):
    """Makes a switch row drive a mute setting; `path` is the row's path from the window root."""
    row["components"].append({"type": "AudioSettingsButton", "kind": kind, "on": path + "/On", "off": path + "/Off"})
    return row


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


def main_menu():
    return window("MainMenu", "MainMenuUI", [
        node("Pig", [rect(pos=(0, 430), size=(420, 420)), image(PINK, sprite="circle", sliced=False)], [
            node("EyeL", [rect(pos=(-90, 60), size=(56, 56)), image(INK, sprite="circle", sliced=False)]),
            node("EyeR", [rect(pos=(90, 60), size=(56, 56)), image(INK, sprite="circle", sliced=False)]),
            node("Snout", [rect(pos=(0, -60), size=(190, 130)), image(PINK_DARK, sprite="circle", sliced=False)])]),
        text_node("Title", rect(pos=(0, 760), size=(1040, 200)), "menu_title", size=150, color=WHITE, bold=True),
        node("ModePanel", [rect(pos=(0, 80), size=(860, 150)), image("#FFFFFF22")], [
            text_node("Caption", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.4, 1],
                                  "offsetMin": [40, 0], "offsetMax": [0, 0]}, "menu_mode", size=52, color="#D9D2E9",
                      align="MiddleLeft"),
            text_node("Mode", {"type": "RectTransform", "anchorMin": [0.3, 0], "anchorMax": [1, 1],
                               "offsetMin": [0, 0], "offsetMax": [-40, 0]}, size=64, color=GOLD, align="MiddleRight",
                      bold=True)]),
        button("ButtonPlay", "menu_play", rect(pos=(0, -150), size=(700, 200)), icon="play", size=88),
        button("ButtonMode", "menu_mode_next", rect(pos=(-190, -380), size=(320, 140)), color=PURPLE, size=54),
        button("ButtonSettings", "menu_settings", rect(pos=(190, -380), size=(320, 140)), color=PURPLE, size=54),
        button("ButtonExit", "menu_exit", rect((0.5, 0), pos=(0, 120), size=(320, 110), pivot=(0.5, 0)),
               color="#FFFFFF30", size=48),
    ], {"buttonPlay": "ButtonPlay:Button", "buttonMode": "ButtonMode:Button", "buttonSettings": "ButtonSettings:Button",
        "buttonExit": "ButtonExit:Button", "textMode": "ModePanel/Mode:Text"})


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
        node("LevelMusic", [{"type": "AudioComponent"}]),
        node("TopPanel", [rect((0.5, 1), pos=(-10, -48), size=(400, 84), pivot=(0.5, 1))], [
            node("Progress", [stretch()], [
                node("Back", [stretch(), image("#2E2A4FB0")]),
                node("Fill", [stretch(8), {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                           "fillAmount": 0, "color": GREEN, "raycastTarget": False}]),
                text_node("Percent", stretch(), size=48, color=WHITE, bold=True)])]),
        # The block's own position is 0 in Classic and the offset in the timed modes.
        node("RatingAnchor", [rect((0, 1), pos=(40, -180), size=(560, 200), pivot=(0, 1))], [
            node("Rating", [rect((0, 1), pos=(0, 0), size=(560, 200), pivot=(0, 1)), image("#2E2A4F80")],
                 [node(f"Row{i + 1}", [rect((0, 1), pos=(20, -8 - i * 62), size=(520, 60), pivot=(0, 1))],
                       [text_node("Text", stretch(), size=42, color=[GOLD, WHITE, WHITE][i], align="MiddleLeft",
                                  bold=i == 0, wrap=False)]) for i in range(3)])]),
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
        with_switch(switch_row("Sound", "settings_sound", "Sounds", -300), "Sounds", "Sound"),
        with_switch(switch_row("Music", "settings_music", "Music", -450), "Music", "Music"),
        node("Language", [rect((0.5, 1), pos=(0, -620), size=(940, 360), pivot=(0.5, 1)), image("#FFFFFF18")], [
            text_node("Caption", rect((0.5, 1), pos=(0, -10), size=(900, 70), pivot=(0.5, 1)), "settings_language",
                      size=48, color="#D9D2E9")] + lang_buttons),
        button("ButtonFullscreen", None, rect((0.5, 1), pos=(0, -1010), size=(720, 120), pivot=(0.5, 1)), color=PURPLE),
        button("ButtonRateUs", "settings_rate_us", rect((0.5, 1), pos=(-240, -1170), size=(440, 120), pivot=(0.5, 1)),
               color="#FFFFFF30", size=50),
        button("ButtonMoreGames", "settings_more_games", rect((0.5, 1), pos=(240, -1170), size=(440, 120),
                                                              pivot=(0.5, 1)), color="#FFFFFF30", size=50),
        button("ButtonPolicy", "settings_policy", rect((0.5, 1), pos=(0, -1320), size=(720, 110), pivot=(0.5, 1)),
               color="#FFFFFF30", size=46),
        button("ButtonClose", "common_back", rect((0.5, 0), pos=(0, 120), size=(560, 160), pivot=(0.5, 0)), size=70),
    ], {"soundEffectButtons": ["Sound:AudioSettingsButton", "Music:AudioSettingsButton"],
        "topDownButtons": ["Sound:Button", "Music:Button", "ButtonFullscreen:Button", "ButtonRateUs:Button",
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
            child["children"] = [
                text_node("Label", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.7, 1],
                                    "offsetMin": [40, 0], "offsetMax": [0, 0]}, "settings_fullscreen", size=56,
                          color=WHITE, align="MiddleLeft", bold=True),
                text_node("On", {"type": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [1, 1],
                                 "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_on", size=56, color=GREEN,
                          align="MiddleRight", bold=True),
                text_node("Off", {"type": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [1, 1],
                                  "offsetMin": [0, 0], "offsetMax": [-40, 0]}, "settings_off", size=56, color="#C9C2E8",
                          align="MiddleRight", bold=True)]
    return tree


def result(name, component, main_key, extra=None):
    return window(name, component, [
        backdrop(),
        node("Star", [rect(pos=(0, 520), size=(300, 300)), image(GOLD, sprite="star", sliced=False)]),
        text_node("Title", rect(pos=(0, 260), size=(1000, 180)), size=120, color=WHITE, bold=True),
        text_node("Details", rect(pos=(0, 90), size=(940, 140)), size=60, color="#E6E0F5"),
        button("ButtonMain", main_key, rect(pos=(0, -220), size=(680, 190)), size=76, icon="play"),
        button("ButtonMenu", "result_menu", rect(pos=(0, -450), size=(480, 140)), color=PURPLE, size=58),
    ], dict({"textTitle": "Title:Text", "textDetails": "Details:Text", "buttonMain": "ButtonMain:Button",
             "buttonMenu": "ButtonMenu:Button"}, **(extra or {})))


def win_game():
    return window("GameOverWin", "WinGameUI", [
        node("ButtonClose", [stretch(), image("#00000000", sprite="white", sliced=False, raycast=True), {"type": "Button"}]),
        node("Burst", [rect(pos=(0, 200), size=(900, 900)), image("#FFD54A40", sprite="soft_circle", sliced=False)]),
        text_node("Title", rect(pos=(0, 200), size=(1040, 240)), "win_title", size=140, color=GOLD, bold=True),
    ], {"buttonClose": "ButtonClose:Button", "delay": 1.5})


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


def exit_popup():
    return popup_window("Exit", "ExitUI", panel(880, 700, [
        text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "exit_title", size=84,
                  color=INK, bold=True),
        text_node("Message", rect((0.5, 1), pos=(0, -190), size=(800, 200), pivot=(0.5, 1)), size=54, color=INK),
        button("ButtonConfirm", "exit_confirm", rect((0.5, 0), pos=(-200, 70), size=(360, 150), pivot=(0.5, 0)),
               color=PINK_DARK, size=62),
        button("ButtonClose", "exit_stay", rect((0.5, 0), pos=(200, 70), size=(360, 150), pivot=(0.5, 0)),
               color=PURPLE, size=62)]),
        {"textMessage": "Panel/Message:Text", "buttonConfirm": "Panel/ButtonConfirm:Button",
         "buttonClose": "Panel/ButtonClose:Button"})


def tutorial(name, title_key, text_key, next_key="tutorial_next", icon="star"):
    return popup_window(name, "TutorialUI", panel(900, 900, [
        node("Icon", [rect((0.5, 1), pos=(0, -40), size=(170, 170), pivot=(0.5, 1)),
                      image(GOLD, sprite=icon, sliced=False)]),
        text_node("Title", rect((0.5, 1), pos=(0, -230), size=(840, 120), pivot=(0.5, 1)), title_key, size=80,
                  color=INK, bold=True),
        text_node("Text", rect((0.5, 1), pos=(0, -360), size=(820, 300), pivot=(0.5, 1)), text_key, size=52, color=INK),
        button("ButtonNext", next_key, rect((0.5, 0), pos=(0, 60), size=(520, 150), pivot=(0.5, 0)), size=66)]),
        {"buttonNext": "Panel/ButtonNext:Button"})


def resurrection():
    return popup_window("Resurrection", "ResurrectionUI", panel(880, 860, [
        text_node("Title", rect((0.5, 1), pos=(0, -50), size=(820, 120), pivot=(0.5, 1)), "resurrection_title", size=90,
                  color=INK, bold=True),
        text_node("Text", rect((0.5, 1), pos=(0, -180), size=(800, 170), pivot=(0.5, 1)), "resurrection_text", size=50,
                  color=INK),
        node("Clock", [rect(pos=(0, -20), size=(200, 200)), image(PINK, sprite="circle", sliced=False)], [
            text_node("Seconds", stretch(), size=110, color=WHITE, bold=True)]),
        button("ButtonGiveUp", "resurrection_give_up", rect((0.5, 0), pos=(0, 60), size=(520, 140), pivot=(0.5, 0)),
               color=PURPLE, size=60)]),
        {"buttonGiveUp": "Panel/ButtonGiveUp:Button", "textTimer": "Panel/Clock/Seconds:Text", "offerSeconds": 5})


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("InitialFakeLoading", fake_loading())
    write("MainLevelLoading", loading())
    write("MainMenu", main_menu())
    write("PreGameplay", pre_gameplay())
    write("Gameplay", gameplay())
    write("MainSettings", fix_fullscreen(settings()))
    write("GameOverWin", win_game())
    write("EndEvolution", result("EndEvolution", "EvolutionUI", "result_next_level"))
    write("GameOver", result("GameOver", "GameOverUI", "result_restart"))
    write("EndBattleRoyale", result("EndBattleRoyale", "EndBattleRoyaleUI", "result_restart"))
    write("EndTimeMode", result("EndTimeMode", "TimeModeResultUI", "result_restart"))
    write("Pause", pause())
    write("Exit", exit_popup())
    write("Resurrection", resurrection())
    write("Tutorial_1", tutorial("Tutorial_1", "tutorial_1_title", "tutorial_1_text", "tutorial_got_it", "play"))
    write("Tutorial_3_1", tutorial("Tutorial_3_1", "tutorial_3_1_title", "tutorial_3_1_text", icon="cross"))
    write("Tutorial_3_2", tutorial("Tutorial_3_2", "tutorial_3_2_title", "tutorial_3_2_text", icon="heart"))
    write("Tutorial_4_1", tutorial("Tutorial_4_1", "tutorial_4_1_title", "tutorial_4_1_text", icon="play"))
    write("Tutorial_4_2", tutorial("Tutorial_4_2", "tutorial_4_2_title", "tutorial_4_2_text", icon="coin"))
    write("Tutorial_4_3", tutorial("Tutorial_4_3", "tutorial_4_3_title", "tutorial_4_3_text", "tutorial_got_it",
                                   icon="check"))


if __name__ == "__main__":
    main()
