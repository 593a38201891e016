from lib import *

def city_car(name, parts, L, W, H, mass, nut, speed):
    rear = {"name": "Rear", "tag": "Traffic", "layer": "Ignore Raycast",
            "components": [{"type": "BoxCollider", "isTrigger": True, "enabled": False,
                            "size": [W, 1.5, 1.6], "center": [0, 0.9, -L/2 - 0.85]}]}
    return food("City", name, parts, "Item", mass, nut, special=4,
                body={"mass": 2.0, "isKinematic": False, "useGravity": True, "drag": 0.5, "angularDrag": 0.5},
                solid=[([W, H*0.9, L], [0, H*0.45 + 0.02, 0])],
                extra=[{"type": "CarCity", "maxVelocity": speed, "selfBridgeCollider": "Rear:BoxCollider"}],
                children=[rear])

def lamp_object(name, color, y, on):
    return {"name": name, "components": [{"type": "Model", "parts": [
        P("Front", "sphere", color, [0, y, 0.2], [0.24, 0.24, 0.1], em=on, shadows=False),
        P("Back", "sphere", color, [0, y, -0.2], [0.24, 0.24, 0.1], em=on, shadows=False)]}]}

def building(name, parts, mass, nut):
    return food("City", name, parts, "Environment", mass, nut, special=6, solid="auto", obstacle=True)

def tower(W, D, H, wall, glass, roof, floors, trim=None, extra=None, bands=True):
    trim = trim or wall
    parts = [P("Tower", "box", wall, [0, H/2, 0], [W, H, D]),
             P("Roof", "box", roof, [0, H + 0.15, 0], [W + 0.2, 0.3, D + 0.2]),
             P("Entrance", "box", "#3A3A40", [0, 0.8, -D/2 - 0.02], [min(2.0, W*0.3), 1.6, 0.06]),
             P("Awning", "box", trim, [0, 1.75, -D/2 - 0.3], [min(2.6, W*0.4), 0.1, 0.6])]
    fh = H / floors
    for f in range(1, floors):
        y = f*fh + fh*0.5
        if bands:
            parts.append(P(f"GlassF{f}", "box", glass, [0, y, -D/2 - 0.02], [W*0.86, fh*0.5, 0.04], em="#1A3440"))
            parts.append(P(f"GlassL{f}", "box", glass, [-W/2 - 0.02, y, 0], [0.04, fh*0.5, D*0.86], em="#1A3440"))
            parts.append(P(f"GlassR{f}", "box", glass, [W/2 + 0.02, y, 0], [0.04, fh*0.5, D*0.86], em="#1A3440"))
    if extra: parts.extend(extra)
    return parts

def city():
    B = "City"; U = []
    can = [P("Can", "cylinder", "#E8354A", [0, 0.16, 0], [0.2, 0.32, 0.2]), P("Top", "cylinder", "#C9CDD3", [0, 0.33, 0], [0.19, 0.02, 0.19]),
           P("Label", "cylinder", "#F7F2E4", [0, 0.16, 0], [0.205, 0.1, 0.205])]
    U.append(("SodaCan", 1, 1, 12.0)); food(B, "SodaCan", can, "Item", 1, 1, box=([0.4, 0.4, 0.4], [0, 0.2, 0]))
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    cone = [P("Base", "box", "#F2823A", [0, 0.04, 0], [0.55, 0.08, 0.55]), P("Cone", "cone", "#F2823A", [0, 0.42, 0], [0.42, 0.7, 0.42]),
            P("Stripe", "cylinder", "#FFFFFF", [0, 0.45, 0], [0.27, 0.1, 0.27])]
    U.append(("TrafficCone", 3, 3, 8.0)); food(B, "TrafficCone", cone, "Item", 3, 3)
    U.append(("Pigeon", 4, 3, 5.0))
    food(B, "Pigeon", bird("#8E96A3", "#6E757D", beak="#4A4A50", s=0.9, leg="#D87A7A"), "Character", 4, 3,
         walker=dict(BIRD_WALK, speed=1.0, radius=0.2, height=0.5))
    hyd = [P("Body", "cylinder", "#D8262E", [0, 0.4, 0], [0.34, 0.7, 0.34]), P("Cap", "sphere", "#D8262E", [0, 0.78, 0], [0.34, 0.26, 0.34]),
           P("Nozzle", "cylinder", "#B81E26", [0, 0.48, -0.2], [0.16, 0.14, 0.16], rot=[90, 0, 0]),
           P("SideL", "cylinder", "#B81E26", [-0.2, 0.5, 0], [0.12, 0.12, 0.12], rot=[0, 0, 90]),
           P("SideR", "cylinder", "#B81E26", [0.2, 0.5, 0], [0.12, 0.12, 0.12], rot=[0, 0, 90]),
           P("Foot", "cylinder", "#B81E26", [0, 0.05, 0], [0.46, 0.1, 0.46]), P("Top", "cylinder", "#F2C232", [0, 0.92, 0], [0.08, 0.08, 0.08])]
    U.append(("Hydrant", 7, 5, 6.0)); food(B, "Hydrant", hyd, "Item", 7, 5)
    binp = [P("Bin", "rounded_box", "#4A5A6A", [0, 0.5, 0], [0.7, 1.0, 0.7]), P("Lid", "rounded_box", "#38444F", [0, 1.02, 0], [0.76, 0.1, 0.76]),
            P("Slot", "box", "#1E2428", [0, 0.85, -0.36], [0.4, 0.12, 0.02])]
    U.append(("StreetBin", 11, 7, 5.0)); food(B, "StreetBin", binp, "Item", 11, 7)
    ped = person("#F2C232", "#3A4A6A", hair="#3A2418", h=1.8)
    U.append(("Pedestrian", 18, 10, 4.5))
    food(B, "Pedestrian", ped, "Character", 18, 10, walker=dict(speed=1.5, radius=0.3, height=1.8, legs=PERSON_LEGS))
    biz = person("#3A3F4A", "#2A2E36", hair="#1E1414", h=1.85,
                 extra=[P("Shirt", "box", "#FFFFFF", [0, 1.25, -0.131], [0.14, 0.4, 0.02], parent="Body"),
                        P("Tie", "box", "#D8262E", [0, 1.2, -0.14], [0.05, 0.3, 0.02], parent="Body"),
                        P("Case", "rounded_box", "#6B4A2A", [0.32, 0.7, 0], [0.1, 0.3, 0.4], parent="ArmR")])
    U.append(("OfficeWorker", 26, 13, 3.0))
    food(B, "OfficeWorker", biz, "Character", 26, 13, walker=dict(speed=1.7, radius=0.3, height=1.85, legs=PERSON_LEGS))
    stop = [P("Roof", "box", "#3D7EDB", [0, 2.4, 0], [2.8, 0.12, 1.2]), P("Back", "box", "#BFEFFF", [0, 1.3, 0.5], [2.6, 2.0, 0.05], em="#203040"),
            P("PostL", "box", "#8E96A3", [-1.3, 1.2, 0.5], [0.1, 2.4, 0.1]), P("PostR", "box", "#8E96A3", [1.3, 1.2, 0.5], [0.1, 2.4, 0.1]),
            P("Seat", "box", "#8E96A3", [0, 0.5, 0.3], [2.0, 0.08, 0.35]), P("Sign", "cylinder", "#F2C232", [1.6, 2.3, -0.3], [0.5, 0.05, 0.5], rot=[90, 0, 0]),
            P("SignPole", "cylinder", "#8E96A3", [1.6, 1.2, -0.3], [0.08, 2.4, 0.08])]
    U.append(("BusStop", 40, 20, 2.5)); food(B, "BusStop", stop, "Item", 40, 20)
    # Traffic light: a dynamic body that sleeps until a pig knocks it; its lamps show the crossing's phase.
    tl = [P("Foot", "cylinder", "#3A3F46", [0, 0.1, 0], [0.5, 0.2, 0.5]), P("Pole", "cylinder", "#3A3F46", [0, 1.5, 0], [0.16, 3.0, 0.16]),
          P("Head", "rounded_box", "#2A2E33", [0, 3.05, 0], [0.5, 1.5, 0.36]),
          P("VisorR", "box", "#2A2E33", [0, 3.5, 0.26], [0.4, 0.05, 0.16]), P("VisorY", "box", "#2A2E33", [0, 3.05, 0.26], [0.4, 0.05, 0.16]),
          P("VisorG", "box", "#2A2E33", [0, 2.6, 0.26], [0.4, 0.05, 0.16]),
          P("DarkR", "sphere", "#4A2020", [0, 3.45, 0], [0.26, 0.26, 0.38], shadows=False),
          P("DarkY", "sphere", "#4A4020", [0, 3.0, 0], [0.26, 0.26, 0.38], shadows=False),
          P("DarkG", "sphere", "#204A28", [0, 2.55, 0], [0.26, 0.26, 0.38], shadows=False)]
    U.append(("TrafficLight", 60, 28, 2.0))
    food(B, "TrafficLight", tl, "Environment", 60, 28, special=5,
         body={"mass": 1.0, "isKinematic": False, "useGravity": True, "angularDrag": 0.3},
         solid=[([0.5, 3.8, 0.5], [0, 1.9, 0])],
         extra=[{"type": "LightsCity", "LightRed": "LampRed", "LightYellow": "LampYellow", "LightGreen": "LampGreen",
                 "timeToBlink": 0.5, "thisRb": ":Rigidbody"}],
         children=[lamp_object("LampRed", "#FF4A3A", 3.45, "#FF2A1A"), lamp_object("LampYellow", "#FFD23A", 3.0, "#E0A010"),
                   lamp_object("LampGreen", "#4AE06A", 2.55, "#10C040")])
    U.append(("CompactCar", 100, 44, 2.0)); city_car("CompactCar", car("#3D7EDB", L=3.2, W=1.6, H=1.3), 3.2, 1.6, 1.5, 100, 44, 5.0)
    U.append(("Taxi", 140, 58, 1.6)); city_car("Taxi", car("#F2C232", L=3.8, W=1.75, H=1.35, taxi=True), 3.8, 1.75, 1.6, 140, 58, 5.5)
    U.append(("CityBus", 260, 102, 0.9)); city_car("CityBus", bus("#D8362E", L=7.0, W=2.2, H=2.6), 7.0, 2.2, 3.0, 260, 102, 4.0)
    shop = tower(5.0, 4.5, 3.4, "#F0D9B5", "#9FD8F0", "#8C6B4F", 1,
                 extra=[P("Window", "box", "#9FD8F0", [-1.4, 1.3, -2.27], [1.6, 1.4, 0.05], em="#1A3440"),
                        P("Window2", "box", "#9FD8F0", [1.4, 1.3, -2.27], [1.6, 1.4, 0.05], em="#1A3440"),
                        P("Sign", "box", "#E8456A", [0, 2.8, -2.3], [3.6, 0.6, 0.1], em="#401020"),
                        P("AwningL", "wedge", "#E8456A", [-1.4, 2.2, -2.6], [1.8, 0.3, 0.7], rot=[0, 180, 0]),
                        P("AwningR", "wedge", "#E8456A", [1.4, 2.2, -2.6], [1.8, 0.3, 0.7], rot=[0, 180, 0])])
    U.append(("CornerShop", 420, 160, 0.8)); building("CornerShop", shop, 420, 160)
    apt = tower(7.0, 6.5, 9.0, "#D98C6A", "#BFE3F0", "#7A5A4A", 4, trim="#F2E4D0",
                extra=[P("WaterTank", "cylinder", "#8C6B4F", [2.0, 9.9, 1.5], [1.2, 1.5, 1.2])])
    U.append(("Apartments", 750, 265, 0.55)); building("Apartments", apt, 750, 265)
    off = tower(8.5, 8.5, 15.0, "#C9D3DD", "#7FC3E8", "#8E96A3", 7, trim="#5A6A7A",
                extra=[P("Crown", "box", "#5A6A7A", [0, 15.6, 0], [6.0, 1.0, 6.0]), P("Antenna", "cylinder", "#D8262E", [0, 17.0, 0], [0.15, 2.0, 0.15])])
    U.append(("OfficeTower", 1250, 430, 0.35)); building("OfficeTower", off, 1250, 430)
    sky = tower(10.0, 10.0, 24.0, "#3E5870", "#8FD0F0", "#2A3A4A", 11, trim="#F2C232",
                extra=[P("Top", "box", "#2A3A4A", [0, 25.0, 0], [7.0, 2.0, 7.0]), P("Spire", "cone", "#C9CDD3", [0, 27.5, 0], [1.2, 3.0, 1.2])])
    U.append(("Skyscraper", 1800, 600, 0.2)); building("Skyscraper", sky, 1800, 600)
    return U
