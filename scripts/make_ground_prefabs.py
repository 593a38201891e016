#!/usr/bin/env python3
"""Writes the ground tile templates of the six biomes and the two ground generators under
data/Prefabs/Ground/. Tiles are 8 x 1 x 8 with their origin at the base corner of smallest x and
z; the first model part of the first child ("Base") is the slab the generator measures."""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Prefabs", "Ground")
T = 8.0
TOP = 1.0  # local height of the walking surface


def part(name, mesh, color, pos, scale, rot=None, shadows=True, emission=None):
    p = {"name": name, "mesh": mesh, "color": color, "position": [round(v, 3) for v in pos],
         "scale": [round(v, 3) for v in scale]}
    if rot:
        p["rotation"] = rot
    if not shadows:
        p["castShadows"] = False
    if emission:
        p["emission"] = emission
    return p


def slab(color):
    return part("Slab", "box", color, [T / 2, TOP / 2, T / 2], [T, TOP, T], shadows=False)


def flat(name, color, x, z, sx, sz, h=0.02, y=0.0, rot=None):
    return part(name, "box", color, [x, TOP + y + h / 2, z], [sx, h, sz], rot=rot, shadows=False)


def disc(name, color, x, z, d, h=0.04, y=0.0):
    return part(name, "cylinder", color, [x, TOP + y + h / 2, z], [d, h, d], shadows=False)


def nav():
    return {"type": "NavMeshSurfaceTile", "surface": "quad", "size": [T, T], "center": [T / 2, TOP, T / 2]}


def tile(name, parts, walkable=True, layer=None, children=(), components=(), tints=None):
    base = {"name": "Base", "components": [{"type": "Model", "parts": parts},
                                           {"type": "BoxCollider", "size": [T, TOP, T], "center": [T / 2, TOP / 2, T / 2]}]}
    if layer:
        base["layer"] = layer
    # Water brings no surface at all: the mesh takes its grid from the first surface it meets.
    comps = ([nav()] if walkable else []) + list(components)
    if tints:
        comps.append({"type": "BiomeTint", "tints": tints})
    return {"name": name, "components": comps, "children": [base] + list(children)}


def water_child(size, color_name="Water"):
    return {"name": color_name, "layer": "Water", "position": [T / 2, TOP, T / 2],
            "components": [{"type": "BoxCollider", "size": [size, 2.0, size], "isTrigger": True},
                           {"type": "SpawnObstacle", "obstacleType": 2}]}


def reed_places(radius):
    """SpawnSpecial Reed places around a pond's edge."""
    return [{"name": f"Reed{i}", "position": [T / 2 + dx * radius, TOP, T / 2 + dz * radius],
             "components": [{"type": "SpawnSpecial", "specialType": 1}]}
            for i, (dx, dz) in enumerate([(0.95, 0.3), (-0.75, 0.66), (0.2, -0.98), (-0.5, -0.86)])]


def scatter(rng, count, margin=0.6):
    return [(rng.uniform(margin, T - margin), rng.uniform(margin, T - margin)) for _ in range(count)]


def write(rel, obj):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------- Farm
SUBURB = 6
FARM_TINTS = [
    {"biom": SUBURB, "part": "Slab", "color": "#A7CC5C"},
    {"biom": SUBURB, "part": "Tuft", "color": "#86B043"},
    {"biom": SUBURB, "part": "Soil", "color": "#86B84C"},
    {"biom": SUBURB, "part": "Ridge", "color": "#D8BE8C"},
    {"biom": SUBURB, "part": "Sprout", "color": "#F4CB45"},
    {"biom": SUBURB, "part": "Water", "color": "#43B9C6"},
    {"biom": SUBURB, "part": "Rim", "color": "#E6DDB8"},
    {"biom": SUBURB, "part": "Clover", "color": "#B8D86A"},
    {"biom": SUBURB, "part": "Hedge", "color": "#6E9E3A"},
]


def farm_grass(name, color, seed):
    rng = random.Random(seed)
    parts = [slab(color)]
    for x, z in scatter(rng, 7):
        s = rng.uniform(0.25, 0.4)
        parts.append(part("Tuft", "cone", "#5FA844", [x, TOP + s / 2, z], [s, s, s]))
    for x, z in scatter(rng, 3):
        parts.append(flat("Clover", "#8ED06A", x, z, rng.uniform(0.8, 1.6), rng.uniform(0.8, 1.4)))
    return tile(name, parts, tints=FARM_TINTS)


def farm_soil():
    parts = [slab("#79C25A"), flat("Soil", "#8B5A32", T / 2, T / 2, 7.0, 7.0, h=0.04)]
    for i in range(5):
        z = 1.3 + i * 1.35
        parts.append(flat("Ridge", "#774726", T / 2, z, 6.6, 0.5, h=0.1, y=0.02))
        for j in range(6):
            parts.append(part("Sprout", "sphere", "#6DBE45", [1.3 + j * 1.08, TOP + 0.2, z], [0.3, 0.22, 0.3]))
    return tile("FarmSoil", parts, tints=FARM_TINTS)


def farm_meadow(seed):
    rng = random.Random(seed)
    parts = [slab("#93CF63")]
    for x, z in scatter(rng, 4):
        parts.append(flat("Clover", "#A4DA72", x, z, rng.uniform(1.0, 2.0), rng.uniform(1.0, 1.8)))
    colours = ["#FFFFFF", "#FFE14D", "#FF8FB1", "#B69BFF"]
    for x, z in scatter(rng, 14):
        parts.append(part("Flower", "sphere", rng.choice(colours), [x, TOP + 0.12, z], [0.22, 0.16, 0.22]))
    parts.append(part("Hedge", "rounded_box", "#5E9C3C", [T / 2, TOP + 0.3, 0.45], [7.0, 0.6, 0.5]))
    return tile("FarmMeadow", parts, tints=FARM_TINTS)


def farm_pond():
    parts = [slab("#79C25A"), disc("Rim", "#D8C58A", T / 2, T / 2, 7.6, h=0.03),
             disc("Water", "#4AA3DF", T / 2, T / 2, 6.8, h=0.05)]
    parts[-1]["emission"] = "#0A2233"
    for dx, dz in [(1.2, 0.6), (-0.9, -1.1), (0.3, 1.5)]:
        parts.append(disc("Lily", "#5DBB4C", T / 2 + dx, T / 2 + dz, 0.6, h=0.02, y=0.05))
    return tile("FarmPond", parts, walkable=False, children=[water_child(6.6)] + reed_places(3.5), tints=FARM_TINTS)


write("Farm/Grass", farm_grass("FarmGrass", "#79C25A", 1))
write("Farm/GrassDark", farm_grass("FarmGrassDark", "#6DB751", 2))
write("Farm/Soil", farm_soil())
write("Farm/Meadow", farm_meadow(3))
write("Farm/Pond", farm_pond())

# ---------------------------------------------------------------------------------------- Park


def park_lawn(name, a, b):
    parts = [slab(a)]
    for i in range(2):
        parts.append(flat("Stripe", b, T / 2, 1.0 + i * 4.0, T, 2.0, h=0.01))
    return tile(name, parts)


def park_plaza():
    parts = [slab("#6CC04A"), flat("Stripe", "#78CC55", T / 2, 1.0, T, 2.0, h=0.01),
             disc("PlazaEdge", "#CFC3A3", T / 2, T / 2, 5.0, h=0.03), disc("Plaza", "#EDE4CB", T / 2, T / 2, 4.6, h=0.04),
             flat("Path", "#EDE4CB", T / 2, T / 2, T, 1.6, h=0.035), flat("Path", "#EDE4CB", T / 2, T / 2, 1.6, T, h=0.035),
             disc("Fountain", "#B9B8B2", T / 2, T / 2, 1.8, h=0.3, y=0.04), disc("FountainWater", "#6CC3EE", T / 2, T / 2, 1.4, h=0.05, y=0.3)]
    return tile("ParkPlaza", parts)


def park_flowerbed():
    rng = random.Random(7)
    parts = [slab("#6CC04A"), disc("BedRim", "#E3DCCB", T / 2, T / 2, 4.8, h=0.08),
             disc("Bed", "#5C9E3A", T / 2, T / 2, 4.4, h=0.12)]
    for x, z in [(T / 2 + 1.5 * math.cos(a / 9 * math.tau), T / 2 + 1.5 * math.sin(a / 9 * math.tau)) for a in range(9)]:
        parts.append(part("Flower", "sphere", rng.choice(["#FF4F6D", "#FFD23F", "#FF8C42"]), [x, TOP + 0.28, z],
                          [0.4, 0.3, 0.4]))
    parts.append(part("Flower", "sphere", "#F25CA2", [T / 2, TOP + 0.32, T / 2], [0.6, 0.4, 0.6]))
    return tile("ParkFlowerbed", parts)


def park_pond():
    parts = [slab("#6CC04A"), disc("Rim", "#B9B8B2", T / 2, T / 2, 7.4, h=0.08),
             disc("Water", "#4BA6E0", T / 2, T / 2, 6.8, h=0.1)]
    parts[-1]["emission"] = "#0A2233"
    for dx, dz in [(1.4, 0.4), (-1.0, 1.2), (0.5, -1.6), (-1.8, -0.4)]:
        parts.append(disc("Lily", "#4FAE45", T / 2 + dx, T / 2 + dz, 0.7, h=0.02, y=0.1))
    return tile("ParkPond", parts, walkable=False, children=[water_child(6.6)] + reed_places(3.4))


write("Park/Lawn", park_lawn("ParkLawn", "#6CC04A", "#78CC55"))
write("Park/LawnLight", park_lawn("ParkLawnLight", "#76C852", "#82D25E"))
write("Park/Plaza", park_plaza())
write("Park/Flowerbed", park_flowerbed())
write("Park/Pond", park_pond())
write("Park/Road", {
    "name": "ParkRoad",
    "components": [{"type": "Model", "parts": [
        # Higher than every flat part of a tile it crosses (the plaza's top is 0.04 up): at an equal
        # height the two surfaces would fight for the same pixels.
        part("Asphalt", "box", "#63666B", [0, 0.03, 0], [4.0, 0.06, 4.0], shadows=False),
    ]}, {"type": "BoxCollider", "size": [4.0, 0.1, 4.0], "center": [0, 0.05, 0], "isTrigger": True},
        {"type": "SpawnObstacle", "obstacleType": 5}],
})

# ---------------------------------------------------------------------------------------- City
ASPHALT = "#45484E"


def city_street():
    parts = [slab("#CBCAC4")]
    for i in range(1, 4):
        parts.append(flat("Joint", "#B4B3AD", i * 2.0, T / 2, 0.06, T, h=0.01))
        parts.append(flat("Joint", "#B4B3AD", T / 2, i * 2.0, T, 0.06, h=0.01))
    for x in (0.12, T - 0.12):
        parts.append(flat("Curb", "#E2E1DB", x, T / 2, 0.24, T, h=0.06))
    for z in (0.12, T - 0.12):
        parts.append(flat("Curb", "#E2E1DB", T / 2, z, T, 0.24, h=0.06))
    return tile("CityStreet", parts)


def car_place(name, z, yaw):
    return {"name": name, "position": [T / 2, TOP, z], "rotation": [0, yaw, 0],
            "components": [{"type": "SpawnSpecial", "specialType": 4}]}


def city_road_normal():
    parts = [slab(ASPHALT)]
    for i in range(4):
        parts.append(flat("Dash", "#F2F0E6", 1.0 + i * 2.0, T / 2, 1.1, 0.18, h=0.01))
    for z in (0.35, T - 0.35):
        parts.append(flat("EdgeLine", "#D8D8D2", T / 2, z, T, 0.12, h=0.01))
    return tile("CityRoadNormal", parts, layer="CityRoads",
                children=[car_place("CarEast", 2.0, 90), car_place("CarWest", 6.0, -90)])


def city_road_crosswalk():
    parts = [slab(ASPHALT)]
    for i in range(6):
        parts.append(flat("Zebra", "#F4F3EC", T / 2, 0.9 + i * 1.24, 3.2, 0.62, h=0.01))
    return tile("CityRoadCrosswalk", parts, layer="CityRoads")


def trigger(name, center, size):
    return {"name": name, "tag": "Traffic", "layer": "Ignore Raycast", "position": center,
            "components": [{"type": "BoxCollider", "size": size, "isTrigger": True}]}


def light_place(name, pos, yaw):
    return {"name": name, "position": pos, "rotation": [0, yaw, 0], "components": [{"type": "SpawnSpecial", "specialType": 5}]}


def city_road_crossroads():
    parts = [slab("#41444A")]
    for x, z, sx, sz in [(T / 2, 0.3, T, 0.1), (T / 2, T - 0.3, T, 0.1), (0.3, T / 2, 0.1, T), (T - 0.3, T / 2, 0.1, T)]:
        parts.append(flat("StopLine", "#E9E8E0", x, z, sx, sz, h=0.01))
    parts.append(disc("Manhole", "#55585E", T / 2, T / 2, 1.0, h=0.01))
    # Cars wait a few units before the crossroads: Left for traffic coming from -x (lane z 0..4),
    # Right from +x (lane z 4..8), Back from -z (lane x 4..8), Forward from +z (lane x 0..4).
    children = [
        trigger("CarTriggerLeft", [-4.75, TOP + 1.0, 2.0], [1.5, 2.0, 3.0]),
        trigger("CarTriggerRight", [T + 4.75, TOP + 1.0, 6.0], [1.5, 2.0, 3.0]),
        trigger("CarTriggerBack", [6.0, TOP + 1.0, -4.75], [3.0, 2.0, 1.5]),
        trigger("CarTriggerForward", [2.0, TOP + 1.0, T + 4.75], [3.0, 2.0, 1.5]),
        light_place("LightsLeft", [-0.9, TOP, -0.9], -90),
        light_place("LightsRight", [T + 0.9, TOP, T + 0.9], 90),
        light_place("LightsBack", [T + 0.9, TOP, -0.9], 180),
        light_place("LightsForward", [-0.9, TOP, T + 0.9], 0),
    ]
    crossroads = {"type": "Crossroads", "timeToChangeState": 10.0, "bridgeStates": [3, 12], "bridgeSpecials": [
        {"bridge": 1, "carTrigger": "CarTriggerLeft:BoxCollider", "lightsTransform": "LightsLeft"},
        {"bridge": 2, "carTrigger": "CarTriggerRight:BoxCollider", "lightsTransform": "LightsRight"},
        {"bridge": 8, "carTrigger": "CarTriggerBack:BoxCollider", "lightsTransform": "LightsBack"},
        {"bridge": 4, "carTrigger": "CarTriggerForward:BoxCollider", "lightsTransform": "LightsForward"},
    ]}
    return tile("CityRoadCrossroads", parts, layer="CityRoads", children=children, components=[crossroads])


write("City/Street", city_street())
write("City/RoadNormal", city_road_normal())
write("City/RoadCrosswalk", city_road_crosswalk())
write("City/RoadCrossroads", city_road_crossroads())
write("City/Basement", {
    "name": "Basement", "layer": "CityFoundation",
    "components": [
        {"type": "Model", "parts": [part("Lot", "box", "#B3ADA3", [0, 0.04, 0], [12.0, 0.08, 12.0], shadows=False),
                                    part("Border", "box", "#9C968C", [0, 0.03, 0], [12.6, 0.06, 12.6], shadows=False)]},
        # Thin, under the height building placement casts its rays from, so the rays land on it.
        {"type": "BoxCollider", "size": [12.0, 0.08, 12.0], "center": [0, 0.04, 0]},
    ],
})
write("City/Waypoint", {"name": "Waypoint", "components": [{"type": "HumanWaypoint"}]})

# ---------------------------------------------------------------------------------------- Xmas


def xmas_snow(name, color, seed):
    rng = random.Random(seed)
    parts = [slab(color)]
    for x, z in scatter(rng, 5, 1.0):
        s = rng.uniform(0.8, 1.6)
        parts.append(part("Drift", "sphere", "#FFFFFF", [x, TOP + 0.05, z], [s, 0.35, s * 0.8]))
    for x, z in scatter(rng, 3):
        parts.append(flat("Sparkle", "#DCEBF7", x, z, rng.uniform(0.8, 1.5), rng.uniform(0.6, 1.2), h=0.01))
    return tile(name, parts)


def xmas_ice():
    rng = random.Random(11)
    parts = [slab("#F1F6FA"), flat("Ice", "#BCE2F4", T / 2, T / 2, 7.2, 7.2, h=0.03)]
    for _ in range(5):
        x, z = rng.uniform(1.5, 6.5), rng.uniform(1.5, 6.5)
        parts.append(flat("Streak", "#E8F6FD", x, z, rng.uniform(1.0, 2.5), 0.12, h=0.01, y=0.03,
                          rot=[0, rng.uniform(0, 180), 0]))
    return tile("XmasIce", parts)


def xmas_frozen_pond():
    rng = random.Random(12)
    parts = [slab("#F3F7FB"), disc("Rim", "#FFFFFF", T / 2, T / 2, 7.6, h=0.1),
             disc("FrozenWater", "#8CCBEB", T / 2, T / 2, 6.8, h=0.12)]
    parts[-1]["emission"] = "#0B2A3A"
    for _ in range(6):
        parts.append(flat("Crack", "#E6F5FC", T / 2 + rng.uniform(-2, 2), T / 2 + rng.uniform(-2, 2),
                          rng.uniform(0.8, 2.0), 0.08, h=0.01, y=0.12, rot=[0, rng.uniform(0, 180), 0]))
    return tile("XmasFrozenPond", parts, walkable=False, children=[water_child(6.6)])


write("Xmas/Snow", xmas_snow("XmasSnow", "#F3F7FB", 21))
write("Xmas/SnowDeep", xmas_snow("XmasSnowDeep", "#E9F1F8", 22))
write("Xmas/Ice", xmas_ice())
write("Xmas/FrozenPond", xmas_frozen_pond())

# ---------------------------------------------------------------------------------------- Beach


def beach_sand(name, color, seed):
    rng = random.Random(seed)
    parts = [slab(color)]
    for i in range(3):
        parts.append(flat("Ripple", "#E4C68A", T / 2, 1.6 + i * 2.4, 6.5, 0.16, h=0.01, rot=[0, rng.uniform(-8, 8), 0]))
    for x, z in scatter(rng, 4):
        parts.append(part("Shell", "sphere", rng.choice(["#FFF4EA", "#F7C6B5", "#E7DCCB"]), [x, TOP + 0.06, z],
                          [0.22, 0.12, 0.18]))
    return tile(name, parts)


def beach_dunes():
    rng = random.Random(31)
    parts = [slab("#EFD599")]
    for x, z in [(2.5, 2.8), (5.6, 5.2), (5.2, 2.0)]:
        s = rng.uniform(3.2, 4.2)
        parts.append(part("Dune", "sphere", "#E2BF78", [x, TOP, z], [s, 1.4, s * 0.75]))
    for x, z in scatter(rng, 6, 1.0):
        parts.append(part("BeachGrass", "cone", "#8FAE48", [x, TOP + 0.45, z], [0.3, 0.9, 0.3]))
    return tile("BeachDunes", parts)


def beach_sea():
    parts = [slab("#F0D79C"), disc("WetSand", "#D9BE86", T / 2, T / 2, 7.9, h=0.02),
             disc("Foam", "#EAF7FB", T / 2, T / 2, 7.4, h=0.04), disc("SeaWater", "#2F9ED6", T / 2, T / 2, 6.9, h=0.06),
             disc("Shallow", "#56BDE3", T / 2 - 0.6, T / 2 + 0.5, 3.6, h=0.02, y=0.06)]
    parts[3]["emission"] = "#08263A"
    return tile("BeachSea", parts, walkable=False, children=[water_child(6.6)])


write("Beach/Sand", beach_sand("BeachSand", "#F0D79C", 41))
write("Beach/SandLight", beach_sand("BeachSandLight", "#F5E0AC", 42))
write("Beach/Dunes", beach_dunes())
write("Beach/Sea", beach_sea())

# ----------------------------------------------------------------------------------- Generators


def refs(*paths):
    return ["Prefabs/Ground/" + p for p in paths]


def generator(name, tiles_total, max_width, road_lines):
    return {"name": name, "components": [{
        "type": "GroundAligner",
        "tilesTotal": tiles_total, "maxWidth": max_width, "minWaterDistance": 2,
        "farmZoneSetup": {"prefabs": refs("Farm/Grass", "Farm/Grass", "Farm/GrassDark", "Farm/GrassDark", "Farm/Soil",
                                          "Farm/Soil", "Farm/Meadow", "Farm/Meadow", "Farm/Pond")},
        "parkZoneSetup": {"prefabs": refs("Park/Lawn", "Park/Lawn", "Park/LawnLight", "Park/LawnLight", "Park/Plaza",
                                          "Park/Flowerbed", "Park/Pond"),
                          "roadPrefab": "Prefabs/Ground/Park/Road", "roadMap": "Textures/ParkRoads"},
        "cityZoneSetup": {"prefabStreet": "Prefabs/Ground/City/Street", "prefabRoadNormal": "Prefabs/Ground/City/RoadNormal",
                          "prefabRoadCrosswalk": "Prefabs/Ground/City/RoadCrosswalk",
                          "prefabRoadCrossroads": "Prefabs/Ground/City/RoadCrossroads",
                          "prefabBasement": "Prefabs/Ground/City/Basement", "prefabWaypoint": "Prefabs/Ground/City/Waypoint",
                          "totalRoadLines": road_lines},
        "xmasZoneSetup": {"prefabs": refs("Xmas/Snow", "Xmas/Snow", "Xmas/SnowDeep", "Xmas/SnowDeep", "Xmas/Ice",
                                          "Xmas/FrozenPond")},
        "beachZoneSetup": {"prefabs": refs("Beach/Sand", "Beach/Sand", "Beach/SandLight", "Beach/SandLight",
                                           "Beach/Dunes", "Beach/Dunes", "Beach/Sea")},
    }]}


write("GroundGenerator", generator("GroundGenerator", 400, 20, 6))
write("GroundGeneratorBattleRoyale", generator("GroundGeneratorBattleRoyale", 576, 24, 8))
print("ground templates written to", os.path.normpath(ROOT))
