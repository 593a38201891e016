#!/usr/bin/env python3
"""Writes the skin catalogue and every pig body's looks of it.

data/Data/ConfigSkins.json gets the catalogue (lock types, categories, prices, conditions);
data/SkinNames.xml the names in the six languages; and the BodyView of every pig body template
(the ten player stages, the bots' level, endless and timed bodies) gets one look per skin, in
catalogue order. A look recolours the body's slots and adds parts built from primitives (hats,
glasses, stripes, capes), placed from the body's own head and body so that every stage wears it
at its size. Run from the repository root; the output is reproducible.
"""
import glob
import json
import math
import os

# name, lock, category, price, condition, names (EN RU JP DE PT KO), look
SKINS = [
    ("Classic", "None", "Paid", 0, None,
     ["Classic", "Классика", "クラシック", "Klassisch", "Clássico", "클래식"], "classic"),
    ("Party", "Coins", "Paid", 100, None,
     ["Party Pig", "Тусовщик", "パーティーブタ", "Partyschwein", "Porco Festeiro", "파티 돼지"], "party"),
    ("Shades", "Coins", "Paid", 150, None,
     ["Cool Shades", "Крутые очки", "サングラス", "Coole Brille", "Óculos Escuros", "선글라스"], "shades"),
    ("Pirate", "Coins", "Paid", 250, None,
     ["Pirate", "Пират", "海賊", "Pirat", "Pirata", "해적"], "pirate"),
    ("Chef", "Coins", "Paid", 350, None,
     ["Chef", "Шеф-повар", "シェフ", "Koch", "Chef", "요리사"], "chef"),
    ("Cowboy", "Coins", "Paid", 500, None,
     ["Cowboy", "Ковбой", "カウボーイ", "Cowboy", "Caubói", "카우보이"], "cowboy"),
    ("Ladybug", "Ads", "Rating", 0, None,
     ["Ladybug", "Божья коровка", "テントウムシ", "Marienkäfer", "Joaninha", "무당벌레"], "ladybug"),
    ("Zebra", "Ads", "Rating", 0, None,
     ["Zebra", "Зебра", "シマウマ", "Zebra", "Zebra", "얼룩말"], "zebra"),
    ("Champion", "Achievement", "Progress", 0, {"type": "ReachLevel_X", "paramX": 5},
     ["Champion", "Чемпион", "チャンピオン", "Champion", "Campeão", "챔피언"], "crown"),
    ("Speedster", "Achievement", "Progress", 0, {"type": "Gain_X_MassBy_Y_Sec", "paramX": 300, "paramY": 60},
     ["Speedster", "Гонщик", "スピードスター", "Raser", "Velocista", "스피드스터"], "racer"),
    ("Robot", "Achievement", "Progress", 0, {"type": "EatTotal_X", "paramX": 25},
     ["Robo-Hog", "Робохряк", "ロボブタ", "Robo-Eber", "Robô-Porco", "로봇 돼지"], "robot"),
    ("Viking", "Coins", "Paid", 650, None,
     ["Viking", "Викинг", "バイキング", "Wikinger", "Viking", "바이킹"], "viking"),
    ("Wizard", "Achievement", "Rating", 0, {"type": "ReachRating_X", "paramX": 500},
     ["Wizard", "Волшебник", "魔法使い", "Zauberer", "Mago", "마법사"], "wizard"),
    ("Superpig", "Ads", "Rating", 0, None,
     ["Superpig", "Суперхряк", "スーパーブタ", "Superschwein", "Superporco", "슈퍼 돼지"], "hero"),
    ("Panda", "Coins", "Paid", 800, None,
     ["Panda", "Панда", "パンダ", "Panda", "Panda", "판다"], "panda"),
    ("Bee", "Ads", "Rating", 0, None,
     ["Bumblebee", "Шмель", "ハチ", "Hummel", "Abelha", "꿀벌"], "bee"),
    ("Dragon", "Achievement", "Progress", 0, {"type": "ReachLevel_X", "paramX": 10},
     ["Dragon", "Дракон", "ドラゴン", "Drache", "Dragão", "드래곤"], "dragon"),
    ("Santa", "Event", "Progress", 0, None,
     ["Santa Pig", "Дед Мороз", "サンタブタ", "Weihnachtsschwein", "Porco Noel", "산타 돼지"], "santa"),
    ("Tiger", "Coins", "Paid", 1000, None,
     ["Tiger", "Тигр", "トラ", "Tiger", "Tigre", "호랑이"], "tiger"),
    ("Astronaut", "Achievement", "Progress", 0, {"type": "EatTotal_X", "paramX": 100},
     ["Astronaut", "Космонавт", "宇宙飛行士", "Astronaut", "Astronauta", "우주비행사"], "astronaut"),
]

SLOTS = ["Main", "Head", "LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight", "Special"]
LANGS = ["EN", "RU", "JP", "DE", "PT", "KO"]


def r3(v):
    return [round(x, 4) for x in v]


class Body:
    """The parts of one body's model that the looks are placed from."""

    def __init__(self, model):
        self.parts = {p["name"]: p for p in model["parts"]}
        body, head = self.parts["Body"], self.parts["Head"]
        self.bp, self.bs = body["position"], body["scale"]
        self.hp, self.hs = head["position"], head["scale"]
        self.colors = {"Main": body["color"], "Head": head["color"]}
        for slot, name in (("LegFrontLeft", "LegFL"), ("LegFrontRight", "LegFR"), ("LegRearLeft", "LegBL"),
                           ("LegRearRight", "LegBR"), ("Special", "Tail")):
            if name in self.parts:
                self.colors[slot] = self.parts[name]["color"]

    def head_top(self):
        return self.hp[1] + self.hs[1] * 0.5

    def eye(self, side):
        e = self.parts.get("EyeL" if side < 0 else "EyeR")
        if e:
            return e["position"]
        return [self.hp[0] + side * self.hs[0] * 0.25, self.hp[1] + self.hs[1] * 0.15, self.hp[2] + self.hs[2] * 0.45]

    def on_body(self, yaw_deg, pitch_deg, along):
        """A point on the body's surface: around it (yaw from the top), up (pitch) and along its length."""
        yaw, pitch = math.radians(yaw_deg), math.radians(pitch_deg)
        x = math.sin(yaw) * math.cos(pitch) * self.bs[0] * 0.5
        y = math.cos(yaw) * math.cos(pitch) * self.bs[1] * 0.5
        z = along * self.bs[2] * 0.5
        k = math.sqrt(max(0.0, 1.0 - along * along))
        return [self.bp[0] + x * k, self.bp[1] + y * k, self.bp[2] + z]


def part(name, mesh, color, pos, scale, rot=None, **extra):
    p = {"name": name, "mesh": mesh, "color": color, "position": r3(pos), "scale": r3(scale)}
    if rot:
        p["rotation"] = rot
    p.update(extra)
    return p


def hat_parts(b, crown, brim, crown_h, crown_w, brim_w, name="Hat", tilt=0):
    top = b.head_top() - b.hs[1] * 0.08
    x, z = b.hp[0], b.hp[2] - b.hs[2] * 0.05
    out = []
    if brim:
        out.append(part(name + "Brim", "cylinder", brim, [x, top, z], [b.hs[0] * brim_w, b.hs[1] * 0.05, b.hs[2] * brim_w],
                        [tilt, 0, 0]))
    out.append(part(name + "Crown", "cylinder", crown, [x, top + b.hs[1] * crown_h * 0.5, z],
                    [b.hs[0] * crown_w, b.hs[1] * crown_h, b.hs[2] * crown_w], [tilt, 0, 0]))
    return out


def stripes(b, color, count, thickness=0.07):
    out = []
    for i in range(count):
        along = -0.6 + 1.2 * i / max(1, count - 1)
        k = math.sqrt(1.0 - along * along)
        out.append(part("Stripe%d" % i, "sphere", color, [b.bp[0], b.bp[1], b.bp[2] + along * b.bs[2] * 0.5],
                        [b.bs[0] * k * 1.03, b.bs[1] * k * 1.03, b.bs[2] * thickness], castShadows=False))
    return out


def spots(b, color, places, size=0.16):
    out = []
    for i, (yaw, pitch, along) in enumerate(places):
        out.append(part("Spot%d" % i, "sphere", color, b.on_body(yaw, pitch, along),
                        [b.bs[0] * size, b.bs[1] * size * 0.6, b.bs[2] * size * 0.8], castShadows=False))
    return out


def look(kind, b):
    """(slot colours, extra objects) of a look on body b."""
    c = dict(b.colors)
    head, body = [], []
    if kind == "party":
        top = b.head_top()
        head += [part("PartyHat", "cone", "#3FA9F5", [b.hp[0] + b.hs[0] * 0.1, top + b.hs[1] * 0.38, b.hp[2]],
                      [b.hs[0] * 0.55, b.hs[1] * 0.85, b.hs[2] * 0.55], [0, 0, -12]),
                 part("PartyBand", "cylinder", "#FFD23F", [b.hp[0] + b.hs[0] * 0.04, top + b.hs[1] * 0.04, b.hp[2]],
                      [b.hs[0] * 0.4, b.hs[1] * 0.07, b.hs[2] * 0.4], [0, 0, -12]),
                 part("PartyPom", "sphere", "#FF4FA3", [b.hp[0] + b.hs[0] * 0.22, top + b.hs[1] * 0.8, b.hp[2]],
                      [b.hs[0] * 0.22] * 3)]
    elif kind == "shades":
        for side in (-1, 1):
            e = b.eye(side)
            head.append(part("Lens%d" % (side + 1), "box", "#111418", [e[0], e[1], e[2] + b.hs[2] * 0.05],
                             [b.hs[0] * 0.3, b.hs[1] * 0.16, b.hs[2] * 0.05], emission="#202838"))
        el, er = b.eye(-1), b.eye(1)
        head.append(part("Bridge", "box", "#111418", [(el[0] + er[0]) / 2, el[1] + b.hs[1] * 0.03, el[2] + b.hs[2] * 0.06],
                         [abs(er[0] - el[0]) * 0.5, b.hs[1] * 0.04, b.hs[2] * 0.03]))
        c["Main"] = "#F7B7C5"
    elif kind == "pirate":
        head.append(part("Bandana", "sphere", "#C62828", [b.hp[0], b.hp[1] + b.hs[1] * 0.18, b.hp[2] - b.hs[2] * 0.05],
                         [b.hs[0] * 1.05, b.hs[1] * 0.72, b.hs[2] * 1.02]))
        head.append(part("BandanaKnot", "sphere", "#C62828", [b.hp[0], b.hp[1] + b.hs[1] * 0.2, b.hp[2] - b.hs[2] * 0.55],
                         [b.hs[0] * 0.25] * 3))
        e = b.eye(1)
        head.append(part("Patch", "cylinder", "#111111", [e[0], e[1], e[2] + b.hs[2] * 0.04],
                         [b.hs[0] * 0.28, b.hs[2] * 0.05, b.hs[1] * 0.26], [90, 0, 0]))
        body += stripes(b, "#F2F2F2", 3, 0.1)
    elif kind == "chef":
        top = b.head_top()
        head.append(part("ChefBand", "cylinder", "#FFFFFF", [b.hp[0], top, b.hp[2]], [b.hs[0] * 0.62, b.hs[1] * 0.3, b.hs[2] * 0.62]))
        head.append(part("ChefPuff", "sphere", "#FFFFFF", [b.hp[0], top + b.hs[1] * 0.38, b.hp[2]], [b.hs[0] * 0.85, b.hs[1] * 0.55, b.hs[2] * 0.85]))
        body.append(part("Scarf", "cylinder", "#E53935", [b.bp[0], b.hp[1] - b.hs[1] * 0.25, b.hp[2] - b.hs[2] * 0.35],
                         [b.hs[0] * 0.9, b.hs[1] * 0.12, b.hs[2] * 0.7], [20, 0, 0]))
    elif kind == "cowboy":
        head += hat_parts(b, "#7B4A26", "#6A3E1E", 0.42, 0.6, 1.35, tilt=-8)
        head.append(part("HatBand", "cylinder", "#2B1A0E", [b.hp[0], b.head_top() + b.hs[1] * 0.02, b.hp[2] - b.hs[2] * 0.05],
                         [b.hs[0] * 0.62, b.hs[1] * 0.08, b.hs[2] * 0.62], [-8, 0, 0]))
        body.append(part("Bandana", "cone", "#D32F2F", [b.bp[0], b.hp[1] - b.hs[1] * 0.35, b.hp[2] - b.hs[2] * 0.05],
                         [b.hs[0] * 0.7, b.hs[1] * 0.35, b.hs[2] * 0.3], [200, 0, 0]))
        c["Main"] = "#E8B48A"
    elif kind == "ladybug":
        c.update({"Main": "#D7261E", "Head": "#222222", "Special": "#222222"})
        for s in ("LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight"):
            c[s] = "#222222"
        body += spots(b, "#161616", [(-45, 0, -0.4), (45, 0, -0.4), (-40, 0, 0.25), (40, 0, 0.25), (0, 0, -0.05), (-70, 0, -0.05), (70, 0, -0.05)], 0.2)
        body.append(part("Seam", "box", "#161616", [b.bp[0], b.bp[1] + b.bs[1] * 0.49, b.bp[2]], [b.bs[0] * 0.04, b.bs[1] * 0.04, b.bs[2] * 0.9], castShadows=False))
    elif kind == "zebra":
        c.update({"Main": "#F4F4F4", "Head": "#F4F4F4"})
        body += stripes(b, "#1B1B1B", 5, 0.08)
        head.append(part("Mane", "box", "#1B1B1B", [b.hp[0], b.head_top() - b.hs[1] * 0.02, b.hp[2] - b.hs[2] * 0.1],
                         [b.hs[0] * 0.12, b.hs[1] * 0.2, b.hs[2] * 0.7]))
    elif kind == "crown":
        top = b.head_top() - b.hs[1] * 0.05
        head.append(part("CrownBand", "cylinder", "#FFC81E", [b.hp[0], top, b.hp[2]], [b.hs[0] * 0.6, b.hs[1] * 0.2, b.hs[2] * 0.6], emission="#3A2A00"))
        for i in range(5):
            a = 2 * math.pi * i / 5
            head.append(part("CrownPoint%d" % i, "cone", "#FFC81E",
                             [b.hp[0] + math.sin(a) * b.hs[0] * 0.26, top + b.hs[1] * 0.2, b.hp[2] + math.cos(a) * b.hs[2] * 0.26],
                             [b.hs[0] * 0.14, b.hs[1] * 0.22, b.hs[2] * 0.14], emission="#3A2A00"))
        head.append(part("CrownGem", "sphere", "#E0245E", [b.hp[0], top + b.hs[1] * 0.02, b.hp[2] + b.hs[2] * 0.3], [b.hs[0] * 0.1] * 3))
        body.append(part("Cape", "box", "#7E1F86", [b.bp[0], b.bp[1] + b.bs[1] * 0.42, b.bp[2] - b.bs[2] * 0.05],
                         [b.bs[0] * 0.95, b.bs[1] * 0.05, b.bs[2] * 0.85], [-6, 0, 0]))
    elif kind == "racer":
        c.update({"Main": "#2F7DE1", "Head": "#2F7DE1"})
        head.append(part("Helmet", "sphere", "#E53935", [b.hp[0], b.hp[1] + b.hs[1] * 0.15, b.hp[2] - b.hs[2] * 0.05],
                         [b.hs[0] * 1.08, b.hs[1] * 0.8, b.hs[2] * 1.05]))
        e = b.eye(-1)
        head.append(part("Visor", "box", "#9EE6FF", [b.hp[0], e[1], e[2] + b.hs[2] * 0.04], [b.hs[0] * 0.8, b.hs[1] * 0.18, b.hs[2] * 0.06], emission="#1E4A5A"))
        body += stripes(b, "#FFFFFF", 2, 0.06)
    elif kind == "robot":
        c.update({"Main": "#9AA4AE", "Head": "#B8C1CA", "Special": "#707A84"})
        for s in ("LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight"):
            c[s] = "#707A84"
        top = b.head_top()
        head.append(part("Antenna", "cylinder", "#555E66", [b.hp[0], top + b.hs[1] * 0.2, b.hp[2]], [b.hs[0] * 0.06, b.hs[1] * 0.4, b.hs[2] * 0.06]))
        head.append(part("AntennaTip", "sphere", "#FF3B30", [b.hp[0], top + b.hs[1] * 0.42, b.hp[2]], [b.hs[0] * 0.14] * 3, emission="#FF3B30", unlit=True))
        for side in (-1, 1):
            e = b.eye(side)
            head.append(part("Led%d" % (side + 1), "sphere", "#40E0FF", [e[0], e[1], e[2] + b.hs[2] * 0.03], [b.hs[0] * 0.16] * 3, emission="#40E0FF", unlit=True))
        body.append(part("Panel", "box", "#5E6770", [b.bp[0], b.bp[1] + b.bs[1] * 0.47, b.bp[2]], [b.bs[0] * 0.5, b.bs[1] * 0.08, b.bs[2] * 0.5]))
    elif kind == "viking":
        head.append(part("Helm", "sphere", "#8D99A6", [b.hp[0], b.hp[1] + b.hs[1] * 0.2, b.hp[2] - b.hs[2] * 0.05], [b.hs[0] * 1.04, b.hs[1] * 0.7, b.hs[2] * 1.0]))
        for side in (-1, 1):
            head.append(part("Horn%d" % (side + 1), "cone", "#F3E9D2",
                             [b.hp[0] + side * b.hs[0] * 0.55, b.hp[1] + b.hs[1] * 0.45, b.hp[2] - b.hs[2] * 0.05],
                             [b.hs[0] * 0.16, b.hs[1] * 0.5, b.hs[2] * 0.16], [0, 0, -side * 40]))
        head.append(part("Beard", "sphere", "#D9822B", [b.hp[0], b.hp[1] - b.hs[1] * 0.35, b.hp[2] + b.hs[2] * 0.25], [b.hs[0] * 0.6, b.hs[1] * 0.45, b.hs[2] * 0.4]))
    elif kind == "wizard":
        top = b.head_top()
        head.append(part("WizardBrim", "cylinder", "#4B2C8F", [b.hp[0], top - b.hs[1] * 0.05, b.hp[2]], [b.hs[0] * 1.3, b.hs[1] * 0.05, b.hs[2] * 1.3]))
        head.append(part("WizardHat", "cone", "#4B2C8F", [b.hp[0], top + b.hs[1] * 0.45, b.hp[2] - b.hs[2] * 0.05], [b.hs[0] * 0.7, b.hs[1] * 1.0, b.hs[2] * 0.7], [-10, 0, 0]))
        head.append(part("WizardStar", "sphere", "#FFE14D", [b.hp[0], top + b.hs[1] * 0.3, b.hp[2] + b.hs[2] * 0.25], [b.hs[0] * 0.14] * 3, emission="#FFE14D", unlit=True))
        body.append(part("Robe", "sphere", "#5B39A8", [b.bp[0], b.bp[1] + b.bs[1] * 0.05, b.bp[2] - b.bs[2] * 0.05], [b.bs[0] * 1.03, b.bs[1] * 0.9, b.bs[2] * 0.9]))
    elif kind == "hero":
        c.update({"Main": "#2456C8", "Head": "#F2A0B0"})
        body.append(part("Cape", "box", "#D81E1E", [b.bp[0], b.bp[1] + b.bs[1] * 0.4, b.bp[2] - b.bs[2] * 0.15], [b.bs[0] * 0.9, b.bs[1] * 0.04, b.bs[2] * 0.95], [-12, 0, 0]))
        body.append(part("Emblem", "sphere", "#FFD400", [b.bp[0], b.bp[1] + b.bs[1] * 0.1, b.bp[2] + b.bs[2] * 0.45], [b.bs[0] * 0.3, b.bs[1] * 0.3, b.bs[2] * 0.12], emission="#3A3000"))
        for side in (-1, 1):
            e = b.eye(side)
            head.append(part("Mask%d" % (side + 1), "box", "#D81E1E", [e[0], e[1], e[2] + b.hs[2] * 0.02], [b.hs[0] * 0.34, b.hs[1] * 0.18, b.hs[2] * 0.05]))
    elif kind == "panda":
        c.update({"Main": "#F5F5F2", "Head": "#F5F5F2", "Special": "#1C1C1C"})
        for s in ("LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight"):
            c[s] = "#1C1C1C"
        for side in (-1, 1):
            e = b.eye(side)
            head.append(part("EyePatch%d" % (side + 1), "sphere", "#1C1C1C", [e[0], e[1], e[2] - b.hs[2] * 0.03], [b.hs[0] * 0.3, b.hs[1] * 0.26, b.hs[2] * 0.1]))
            head.append(part("RoundEar%d" % (side + 1), "sphere", "#1C1C1C", [b.hp[0] + side * b.hs[0] * 0.38, b.head_top() - b.hs[1] * 0.05, b.hp[2] - b.hs[2] * 0.1], [b.hs[0] * 0.3] * 3))
        body.append(part("Shoulders", "sphere", "#1C1C1C", [b.bp[0], b.bp[1] + b.bs[1] * 0.02, b.bp[2] + b.bs[2] * 0.3], [b.bs[0] * 1.02, b.bs[1] * 0.9, b.bs[2] * 0.22]))
    elif kind == "bee":
        c.update({"Main": "#FFC61A", "Head": "#2A2A2A", "Special": "#2A2A2A"})
        body += stripes(b, "#222222", 4, 0.12)
        top = b.head_top()
        for side in (-1, 1):
            head.append(part("Feeler%d" % (side + 1), "cylinder", "#222222", [b.hp[0] + side * b.hs[0] * 0.2, top + b.hs[1] * 0.2, b.hp[2] + b.hs[2] * 0.1], [b.hs[0] * 0.05, b.hs[1] * 0.45, b.hs[2] * 0.05], [0, 0, -side * 20]))
            head.append(part("FeelerTip%d" % (side + 1), "sphere", "#222222", [b.hp[0] + side * b.hs[0] * 0.28, top + b.hs[1] * 0.42, b.hp[2] + b.hs[2] * 0.1], [b.hs[0] * 0.12] * 3))
            body.append(part("Wing%d" % (side + 1), "sphere", [0.85, 0.95, 1.0, 0.7], [b.bp[0] + side * b.bs[0] * 0.3, b.bp[1] + b.bs[1] * 0.5, b.bp[2] - b.bs[2] * 0.05], [b.bs[0] * 0.45, b.bs[1] * 0.06, b.bs[2] * 0.35], [0, side * 20, side * 15], castShadows=False))
    elif kind == "dragon":
        c.update({"Main": "#3E9B4F", "Head": "#3E9B4F", "Special": "#2E7A3D"})
        for s in ("LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight"):
            c[s] = "#2E7A3D"
        for i in range(5):
            along = -0.6 + 0.3 * i
            p = b.on_body(0, 0, along)
            body.append(part("Spike%d" % i, "cone", "#F2C230", [p[0], p[1] + b.bs[1] * 0.05, p[2]], [b.bs[0] * 0.14, b.bs[1] * 0.28, b.bs[2] * 0.12]))
        for side in (-1, 1):
            body.append(part("DragonWing%d" % (side + 1), "wedge", "#2E7A3D", [b.bp[0] + side * b.bs[0] * 0.55, b.bp[1] + b.bs[1] * 0.3, b.bp[2] + b.bs[2] * 0.05], [b.bs[0] * 0.5, b.bs[1] * 0.06, b.bs[2] * 0.45], [0, 0, side * 25]))
        top = b.head_top()
        for side in (-1, 1):
            head.append(part("DragonHorn%d" % (side + 1), "cone", "#F2C230", [b.hp[0] + side * b.hs[0] * 0.22, top + b.hs[1] * 0.05, b.hp[2] - b.hs[2] * 0.15], [b.hs[0] * 0.12, b.hs[1] * 0.35, b.hs[2] * 0.12], [-25, 0, 0]))
    elif kind == "santa":
        c.update({"Main": "#D42A2A"})
        top = b.head_top()
        head.append(part("SantaBrim", "cylinder", "#FFFFFF", [b.hp[0], top - b.hs[1] * 0.08, b.hp[2]], [b.hs[0] * 0.95, b.hs[1] * 0.16, b.hs[2] * 0.95]))
        head.append(part("SantaHat", "cone", "#D42A2A", [b.hp[0], top + b.hs[1] * 0.3, b.hp[2] - b.hs[2] * 0.15], [b.hs[0] * 0.85, b.hs[1] * 0.7, b.hs[2] * 0.85], [-25, 0, 0]))
        head.append(part("SantaPom", "sphere", "#FFFFFF", [b.hp[0], top + b.hs[1] * 0.58, b.hp[2] - b.hs[2] * 0.45], [b.hs[0] * 0.22] * 3))
        head.append(part("SantaBeard", "sphere", "#FFFFFF", [b.hp[0], b.hp[1] - b.hs[1] * 0.35, b.hp[2] + b.hs[2] * 0.2], [b.hs[0] * 0.75, b.hs[1] * 0.5, b.hs[2] * 0.45]))
        body.append(part("Belt", "sphere", "#1E1E1E", [b.bp[0], b.bp[1], b.bp[2]], [b.bs[0] * 1.03, b.bs[1] * 1.03, b.bs[2] * 0.12], castShadows=False))
        body.append(part("Buckle", "box", "#FFD23F", [b.bp[0], b.bp[1] + b.bs[1] * 0.51, b.bp[2]], [b.bs[0] * 0.2, b.bs[1] * 0.04, b.bs[2] * 0.14], emission="#3A2A00"))
    elif kind == "tiger":
        c.update({"Main": "#F08A24", "Head": "#F08A24", "Special": "#1B1B1B"})
        body += stripes(b, "#1B1B1B", 6, 0.05)
        head.append(part("Forehead", "box", "#1B1B1B", [b.hp[0], b.head_top() - b.hs[1] * 0.08, b.hp[2] + b.hs[2] * 0.15], [b.hs[0] * 0.4, b.hs[1] * 0.06, b.hs[2] * 0.3]))
    elif kind == "astronaut":
        c.update({"Main": "#F2F2F2", "Special": "#F2F2F2"})
        for s in ("LegFrontLeft", "LegFrontRight", "LegRearLeft", "LegRearRight"):
            c[s] = "#D0D0D0"
        head.append(part("Dome", "sphere", [0.7, 0.9, 1.0, 0.35], [b.hp[0], b.hp[1] + b.hs[1] * 0.05, b.hp[2] + b.hs[2] * 0.05], [b.hs[0] * 1.5, b.hs[1] * 1.45, b.hs[2] * 1.5], castShadows=False, unlit=True))
        head.append(part("Collar", "cylinder", "#B0B6BC", [b.hp[0], b.hp[1] - b.hs[1] * 0.55, b.hp[2] - b.hs[2] * 0.1], [b.hs[0] * 1.1, b.hs[1] * 0.14, b.hs[2] * 1.1], [-20, 0, 0]))
        body.append(part("Pack", "box", "#B0B6BC", [b.bp[0], b.bp[1] + b.bs[1] * 0.48, b.bp[2] - b.bs[2] * 0.15], [b.bs[0] * 0.55, b.bs[1] * 0.25, b.bs[2] * 0.4]))
        body.append(part("Flag", "box", "#2456C8", [b.bp[0] + b.bs[0] * 0.5, b.bp[1] + b.bs[1] * 0.15, b.bp[2] + b.bs[2] * 0.2], [b.bs[0] * 0.02, b.bs[1] * 0.18, b.bs[2] * 0.16]))
    setups = [{"type": s, "color": c[s]} for s in SLOTS if s in c]
    added = []
    if head:
        added.append({"attach": "Head", "parts": head})
    if body:
        added.append({"parts": body})
    out = {"parts": setups}
    if added:
        out["addObjects"] = added
    return out


def find_components(obj, kind, out):
    for comp in obj.get("components", []):
        if comp["type"] == kind:
            out.append(comp)
    for child in obj.get("children", []):
        find_components(child, kind, out)
    return out


def matching_close(text, open_at):
    """Index of the bracket that closes the one at open_at (no brackets inside strings here)."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] in "[{":
            depth += 1
        elif text[i] in "]}":
            depth -= 1
            if depth == 0:
                return i
    raise ValueError("unbalanced template")


def insert_skins(text, looks):
    """The template's text with its BodyView's "skins" set, the rest of the file left as it is
    (other tools edit these templates too)."""
    at = text.index('"type": "BodyView"')
    comp_open = text.rindex("{", 0, at)
    comp_close = matching_close(text, comp_open)
    component = text[comp_open:comp_close + 1]
    compact = ",\n".join("    " + json.dumps(x, ensure_ascii=False, separators=(",", ":")) for x in looks)
    skins = '"skins": [\n' + compact + "\n   ]"
    if '"skins"' in component:
        s_at = component.index('"skins"')
        s_open = component.index("[", s_at)
        component = component[:s_at] + skins + component[matching_close(component, s_open) + 1:]
    else:
        p_open = component.index("[", component.index('"parts"'))
        p_close = matching_close(component, p_open)
        component = component[:p_close + 1] + ",\n   " + skins + component[p_close + 1:]
    return text[:comp_open] + component + text[comp_close + 1:]


def main():
    items = []
    for name, lock, category, price, cond, _names, _look in SKINS:
        item = {"name": name, "lockType": lock, "categories": category}
        if lock == "Coins":
            item["coinsPrice"] = price
        if cond:
            item["achievement"] = cond
        items.append(item)
    with open("data/Data/ConfigSkins.json", "w", encoding="utf-8") as f:
        json.dump({"items": items}, f, indent=2)
        f.write("\n")

    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Skin names, one entry per skin in catalogue order (Data/ConfigSkins); all six languages. -->",
             "<SkinNames>"]
    for i, skin in enumerate(SKINS):
        attrs = " ".join('%s="%s"' % (lang, text) for lang, text in zip(LANGS, skin[5]))
        lines.append("  <skin_%02d %s/>" % (i, attrs))
    lines.append("</SkinNames>")
    with open("data/SkinNames.xml", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")

    bodies = sorted(glob.glob("data/Prefabs/Player/PigBody_*.json") + glob.glob("data/Prefabs/Bots/BotBody_*.json"))
    for path in bodies:
        with open(path, encoding="utf-8") as f:
            prefab = json.load(f)
        model = [m for m in find_components(prefab, "Model", []) if any(p["name"] == "Head" for p in m["parts"])][0]
        view = find_components(prefab, "BodyView", [])[0]
        b = Body(model)
        looks = [look(skin[6], b) for skin in SKINS]
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(insert_skins(text, looks))
    print("%d skins on %d bodies" % (len(SKINS), len(bodies)))


if __name__ == "__main__":
    main()
