from lib import *

def gift(box, ribbon, s):
    return [P("Box", "box", box, [0, s/2, 0], [s, s, s]),
            P("RibbonX", "box", ribbon, [0, s/2, 0], [s*1.02, s*1.02, s*0.18]),
            P("RibbonZ", "box", ribbon, [0, s/2, 0], [s*0.18, s*1.02, s*1.02]),
            P("BowL", "sphere", ribbon, [-s*0.12, s*1.06, 0], [s*0.26, s*0.16, s*0.14], rot=[0, 0, 30]),
            P("BowR", "sphere", ribbon, [s*0.12, s*1.06, 0], [s*0.26, s*0.16, s*0.14], rot=[0, 0, -30])]

def snowman(s=1.0, scarf="#D8262E", hat="#2A2E33"):
    return [P("Bottom", "sphere", "#FAFCFF", [0, 0.45*s, 0], [0.9*s]*3),
            P("Middle", "sphere", "#FAFCFF", [0, 1.1*s, 0], [0.65*s]*3),
            P("Head", "sphere", "#FAFCFF", [0, 1.6*s, 0], [0.45*s]*3),
            P("Nose", "cone", "#F2823A", [0, 1.6*s, -0.3*s], [0.08*s, 0.25*s, 0.08*s], rot=[-90, 0, 0]),
            P("EyeL", "sphere", "#1E1414", [-0.09*s, 1.7*s, -0.2*s], [0.06*s]*3, shadows=False),
            P("EyeR", "sphere", "#1E1414", [0.09*s, 1.7*s, -0.2*s], [0.06*s]*3, shadows=False),
            P("Scarf", "cylinder", scarf, [0, 1.38*s, 0], [0.5*s, 0.1*s, 0.5*s]),
            P("ScarfEnd", "box", scarf, [0.15*s, 1.2*s, -0.24*s], [0.1*s, 0.3*s, 0.04*s]),
            P("Hat", "cylinder", hat, [0, 1.95*s, 0], [0.34*s, 0.34*s, 0.34*s]),
            P("HatBrim", "cylinder", hat, [0, 1.8*s, 0], [0.52*s, 0.04*s, 0.52*s]),
            P("Button1", "sphere", "#1E1414", [0, 1.15*s, -0.31*s], [0.06*s]*3, shadows=False),
            P("Button2", "sphere", "#1E1414", [0, 0.98*s, -0.3*s], [0.06*s]*3, shadows=False),
            P("ArmL", "cylinder", "#6B4A2A", [-0.5*s, 1.2*s, 0], [0.04*s, 0.6*s, 0.04*s], rot=[0, 0, 55]),
            P("ArmR", "cylinder", "#6B4A2A", [0.5*s, 1.2*s, 0], [0.04*s, 0.6*s, 0.04*s], rot=[0, 0, -55])]

def xmas_tree(h, w, lights=True):
    parts = pine(h=h, w=w, leaf="#2E7A44", leaf2="#3A8E52")
    parts.append(P("Star", "sphere", "#FFD23A", [0, h*0.98, 0], [w*0.14]*3, em="#C09010"))
    cols = ["#FF4A3A", "#FFD23A", "#4AB0FF", "#FF7AE0", "#7AF07A"]
    if lights:
        n = 0
        for ring, (y, r) in enumerate(((0.3, 0.42), (0.52, 0.32), (0.72, 0.2))):
            k = 7 - 2*ring
            for i in range(k):
                a = math.radians(360*i/k + ring*20)
                parts.append(P(f"Bulb{n}", "sphere", cols[n % 5], [math.cos(a)*w*r, h*y, math.sin(a)*w*r], [w*0.08]*3,
                               em=cols[n % 5], shadows=False))
                n += 1
    return parts

def xmas():
    B = "Xmas"; U = []
    cane = [P("Stick", "cylinder", "#FFFFFF", [0, 0.35, 0], [0.1, 0.7, 0.1]),
            P("Hook", "cylinder", "#FFFFFF", [0.1, 0.72, 0], [0.1, 0.24, 0.1], rot=[0, 0, -60]),
            P("HookEnd", "cylinder", "#D8262E", [0.2, 0.66, 0], [0.1, 0.16, 0.1], rot=[0, 0, 30])]
    for i in range(4):
        cane.append(P(f"Stripe{i}", "cylinder", "#D8262E", [0, 0.1 + i*0.17, 0], [0.105, 0.06, 0.105], rot=[0, 0, 20]))
    U.append(("CandyCane", 1, 1, 12.0)); food(B, "CandyCane", cane, "Item", 1, 1)
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    U.append(("SmallGift", 3, 3, 8.0)); food(B, "SmallGift", gift("#D8262E", "#F2C232", 0.45), "Item", 3, 3, gift=True)
    elf = person("#3A9A4A", "#D8262E", hair="#C98A4B", h=1.1, hat="santa")
    for p in elf:
        if p["name"] in ("Hat",): p["color"] = "#3A9A4A"
    U.append(("Elf", 6, 4, 5.0))
    food(B, "Elf", elf, "Character", 6, 4, walker=dict(speed=1.6, radius=0.25, height=1.1, legs=PERSON_LEGS, freq=2.6))
    U.append(("Snowman", 10, 7, 5.0)); food(B, "Snowman", snowman(0.6), "Environment", 10, 7)
    U.append(("BigGift", 15, 9, 4.0)); food(B, "BigGift", gift("#3A8ADB", "#FFFFFF", 0.9), "Item", 15, 9, gift=True)
    sled = [P("Seat", "rounded_box", "#C2402F", [0, 0.45, 0], [0.8, 0.2, 1.4]),
            P("Back", "rounded_box", "#C2402F", [0, 0.7, 0.6], [0.8, 0.4, 0.12]),
            P("RunnerL", "box", "#C9A14A", [-0.38, 0.12, 0], [0.06, 0.06, 1.6]),
            P("RunnerR", "box", "#C9A14A", [0.38, 0.12, 0], [0.06, 0.06, 1.6]),
            P("CurlL", "cylinder", "#C9A14A", [-0.38, 0.25, -0.8], [0.26, 0.06, 0.26], rot=[0, 0, 90]),
            P("CurlR", "cylinder", "#C9A14A", [0.38, 0.25, -0.8], [0.26, 0.06, 0.26], rot=[0, 0, 90]),
            P("StrutL", "box", "#C9A14A", [-0.38, 0.25, 0.2], [0.05, 0.26, 0.05]), P("StrutR", "box", "#C9A14A", [0.38, 0.25, 0.2], [0.05, 0.26, 0.05]),
            P("Gift", "box", "#3A9A4A", [0, 0.72, 0.1], [0.4, 0.35, 0.4]), P("GiftRibbon", "box", "#F2C232", [0, 0.72, 0.1], [0.42, 0.36, 0.08])]
    U.append(("Sled", 22, 12, 4.0)); food(B, "Sled", sled, "Item", 22, 12)
    U.append(("LitTree", 35, 17, 3.5)); food(B, "LitTree", xmas_tree(2.4, 1.5), "Environment", 35, 17)
    deer = quadruped("#9C6B4A", "#7A5238", "#9C6B4A", L=1.7, H=1.5, W=0.6, headSize=0.42, neck=0.3, tail="#F2EEE6", ears="#7A5238",
                     hoof="#3A3230",
                     extra=[P("Nose", "sphere", "#E8262E", [0, 1.3, 1.38], [0.14]*3, parent="Head", em="#601010")])
    for side in (-1, 1):
        deer.append(P(f"Antler{side}", "cylinder", "#D9C29A", [side*0.2, 1.75, 1.1], [0.06, 0.5, 0.06], rot=[0, 0, -side*30], parent="Head"))
        deer.append(P(f"AntlerTip{side}", "cylinder", "#D9C29A", [side*0.3, 1.92, 1.05], [0.05, 0.3, 0.05], rot=[30, 0, side*20], parent="Head"))
    U.append(("Reindeer", 55, 26, 2.5))
    food(B, "Reindeer", deer, "Character", 55, 26, walker=dict(QUAD_WALK, speed=1.8, radius=0.45, height=1.6))
    U.append(("BigSnowman", 85, 38, 2.0)); food(B, "BigSnowman", snowman(1.3, scarf="#3A8ADB"), "Environment", 85, 38, solid="auto")
    santa = person("#D8262E", "#D8262E", hair="#FFFFFF", h=2.0, hat="santa", wide=1.35,
                   extra=[P("Beard", "sphere", "#FFFFFF", [0, 1.55, -0.14], [0.34, 0.34, 0.2], parent="Head"),
                          P("Belt", "box", "#2A2E33", [0, 1.0, 0], [0.6, 0.1, 0.36], parent="Body"),
                          P("Buckle", "box", "#F2C232", [0, 1.0, -0.185], [0.12, 0.1, 0.02], parent="Body"),
                          P("Sack", "sphere", "#B58A5A", [0, 1.2, 0.32], [0.55, 0.7, 0.45], parent="Body")])
    U.append(("Santa", 120, 50, 1.5))
    food(B, "Santa", santa, "Character", 120, 50, walker=dict(speed=1.3, radius=0.45, height=2.0, legs=PERSON_LEGS))
    ginger = house("#C98A4B", "#FFFFFF", W=3.4, D=3.0, H=2.2, door="#8C4A2A", window="#FFD23A", roof2="#FFFFFF", trim="#FFFFFF",
                   extra=[P("CandyL", "cylinder", "#D8262E", [-1.9, 0.8, -1.6], [0.18, 1.6, 0.18]),
                          P("CandyR", "cylinder", "#D8262E", [1.9, 0.8, -1.6], [0.18, 1.6, 0.18]),
                          P("GumDrop1", "sphere", "#7AF07A", [-0.8, 3.1, -0.3], [0.3]*3), P("GumDrop2", "sphere", "#FF7AE0", [0.8, 3.0, 0.3], [0.3]*3)])
    U.append(("GingerbreadHouse", 200, 82, 1.1)); food(B, "GingerbreadHouse", ginger, "Environment", 200, 82, solid="auto", obstacle=True)
    sleigh = [P("Body", "rounded_box", "#B81E26", [0, 0.9, 0], [1.8, 1.0, 2.8]),
              P("Seat", "rounded_box", "#7A1018", [0, 1.5, 0.7], [1.7, 0.9, 0.3]),
              P("Trim", "box", "#F2C232", [0, 1.42, 0], [1.84, 0.1, 2.84]),
              P("RunnerL", "box", "#F2C232", [-0.85, 0.15, 0], [0.1, 0.1, 3.4]), P("RunnerR", "box", "#F2C232", [0.85, 0.15, 0], [0.1, 0.1, 3.4]),
              P("CurlL", "cylinder", "#F2C232", [-0.85, 0.4, -1.7], [0.5, 0.1, 0.5], rot=[0, 0, 90]),
              P("CurlR", "cylinder", "#F2C232", [0.85, 0.4, -1.7], [0.5, 0.1, 0.5], rot=[0, 0, 90]),
              P("Sack", "sphere", "#B58A5A", [0, 1.8, 0.2], [1.2, 1.1, 1.1]),
              P("Gift1", "box", "#3A9A4A", [-0.5, 1.6, -0.8], [0.6, 0.6, 0.6]), P("Gift2", "box", "#3A8ADB", [0.45, 1.55, -0.7], [0.5, 0.5, 0.5])]
    for i, z in enumerate((-3.4, -5.2)):
        for side in (-1, 1):
            nm = f"Deer{i}{side}"
            x = side*0.6
            sleigh += [P(nm, "rounded_box", "#9C6B4A", [x, 1.1, z], [0.5, 0.55, 1.2]),
                       P(nm + "Head", "rounded_box", "#9C6B4A", [x, 1.6, z - 0.7], [0.32, 0.4, 0.4]),
                       P(nm + "Antler", "cylinder", "#D9C29A", [x, 2.0, z - 0.6], [0.05, 0.4, 0.05], rot=[0, 0, 25]),
                       P(nm + "Legs", "box", "#7A5238", [x, 0.4, z], [0.3, 0.8, 0.9])]
    sleigh.append(P("Nose", "sphere", "#E8262E", [0.6, 1.6, -6.1], [0.16]*3, em="#601010"))
    U.append(("SantaSleigh", 330, 125, 0.8)); food(B, "SantaSleigh", sleigh, "Item", 330, 125, solid="auto", obstacle=True)
    cabin = house("#8C5A3C", "#F2F6FA", W=5.5, D=4.5, H=3.0, door="#5A3A22", window="#FFD88A", roof2="#F2F6FA", trim="#6B4A2A",
                  extra=[P("Log1", "cylinder", "#7A4E33", [0, 0.75, -2.28], [0.16, 5.5, 0.16], rot=[0, 0, 90]),
                         P("Log2", "cylinder", "#7A4E33", [0, 1.5, -2.28], [0.16, 5.5, 0.16], rot=[0, 0, 90]),
                         P("Log3", "cylinder", "#7A4E33", [0, 2.25, -2.28], [0.16, 5.5, 0.16], rot=[0, 0, 90]),
                         P("Wreath", "cylinder", "#2E7A44", [0, 1.9, -2.32], [0.5, 0.05, 0.5], rot=[90, 0, 0])])
    for p in cabin:
        if p["name"].startswith("Window"): p["emission"] = "#806020"
    U.append(("LogCabin", 560, 205, 0.5)); food(B, "LogCabin", cabin, "Environment", 560, 205, solid="auto", obstacle=True)
    U.append(("GrandTree", 900, 315, 0.3))
    gt = xmas_tree(9.0, 5.5) + [gift("#D8262E", "#F2C232", 1.0)[0]]
    gt[-1]["position"] = [1.8, 0.5, -2.2]
    gt += [dict(p, name="G2" + p["name"], position=[p["position"][0] - 3.2, p["position"][1], p["position"][2] - 1.4])
           for p in gift("#3A8ADB", "#FFFFFF", 1.2)]
    food(B, "GrandTree", gt, "Environment", 900, 315, solid=[([1.2, 3.0, 1.2], [0, 1.5, 0])], obstacle=True)
    fac = house("#D8262E", "#2E7A44", W=10.0, D=8.0, H=5.5, floors=2, door="#F2C232", window="#FFD88A", roof2="#2E7A44",
                extra=[P("Sign", "box", "#F2C232", [0, 6.3, -4.2], [3.2, 0.8, 0.1], em="#605010"),
                       P("Smoke", "cylinder", "#F2F6FA", [3.0, 8.5, 1.0], [0.9, 3.0, 0.9]),
                       P("Candy1", "cylinder", "#FFFFFF", [-5.4, 2.5, -4.4], [0.4, 5.0, 0.4]),
                       P("Candy2", "cylinder", "#FFFFFF", [5.4, 2.5, -4.4], [0.4, 5.0, 0.4])])
    for p in fac:
        if p["name"].startswith("Window"): p["emission"] = "#806020"
    U.append(("ToyFactory", 1450, 485, 0.2)); food(B, "ToyFactory", fac, "Environment", 1450, 485, solid="auto", obstacle=True)
    return U

def beach(reed_special):
    B = "Beach"; U = []
    shell = [P("Shell", "sphere", "#F7D9C4", [0, 0.08, 0], [0.36, 0.16, 0.32]),
             P("Ridge", "box", "#F0B89A", [0, 0.13, 0], [0.04, 0.06, 0.3]),
             P("RidgeL", "box", "#F0B89A", [-0.09, 0.12, 0], [0.04, 0.05, 0.28], rot=[0, 15, 0]),
             P("RidgeR", "box", "#F0B89A", [0.09, 0.12, 0], [0.04, 0.05, 0.28], rot=[0, -15, 0])]
    U.append(("Seashell", 1, 1, 12.0)); food(B, "Seashell", shell, "Item", 1, 1, box=([0.45, 0.3, 0.45], [0, 0.15, 0]))
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    star = [P("Core", "cylinder", "#F2823A", [0, 0.05, 0], [0.2, 0.1, 0.2])]
    for i in range(5):
        a = 72*i
        r = math.radians(a)
        star.append(P(f"Arm{i}", "sphere", "#F2823A", [math.sin(r)*0.17, 0.05, math.cos(r)*0.17], [0.13, 0.08, 0.32], rot=[0, a, 0]))
    U.append(("Starfish", 2, 2, 8.0)); food(B, "Starfish", star, "Item", 2, 2, box=([0.6, 0.3, 0.6], [0, 0.15, 0]))
    crab = [P("Body", "sphere", "#E8453A", [0, 0.22, 0], [0.5, 0.22, 0.4]),
            P("EyeL", "sphere", "#1E1414", [-0.08, 0.38, 0.15], [0.06]*3), P("EyeR", "sphere", "#1E1414", [0.08, 0.38, 0.15], [0.06]*3),
            P("ClawL", "sphere", "#D8352A", [-0.32, 0.25, 0.2], [0.18, 0.12, 0.14]), P("ClawR", "sphere", "#D8352A", [0.32, 0.25, 0.2], [0.18, 0.12, 0.14])]
    for i, (x, nm) in enumerate(((-0.24, "LegFL"), (0.24, "LegFR"), (-0.24, "LegBL"), (0.24, "LegBR"))):
        z = 0.05 if i < 2 else -0.1
        crab.append(P(nm, "cylinder", "#D8352A", [x*1.2, 0.1, z], [0.04, 0.24, 0.04], rot=[0, 0, 50 if x < 0 else -50], pivot=[x, 0.18, z]))
    U.append(("Crab", 4, 3, 5.0)); food(B, "Crab", crab, "Character", 4, 3, walker=dict(QUAD_WALK, speed=0.9, radius=0.25, height=0.4))
    reed = [P(f"Blade{i}", "capsule", c, [x, h/2, z], [0.06, h, 0.06], rot=[rx, 0, rz])
            for i, (x, z, h, rx, rz, c) in enumerate([(0, 0, 1.1, 0, 0, "#B8B070"), (0.12, 0.05, 0.9, 0, -15, "#A8A060"),
                                                     (-0.12, 0.06, 0.95, 10, 15, "#C8C080"), (0.03, -0.12, 0.8, -15, 5, "#A8A060"),
                                                     (-0.05, 0.12, 0.7, 15, -5, "#B8B070")])]
    reed += [P("Plume", "capsule", "#E8DCB0", [0, 1.1, 0], [0.12, 0.34, 0.12])]
    U.append(("DuneReeds", 5, 4, 3.0)); food(B, "DuneReeds", reed, "Environment", 5, 4, special=reed_special)
    castle = [P("Keep", "box", "#E6C88A", [0, 0.3, 0], [0.6, 0.6, 0.6])]
    for i, (x, z) in enumerate(((-0.35, -0.35), (0.35, -0.35), (-0.35, 0.35), (0.35, 0.35))):
        castle += [P(f"Tower{i}", "cylinder", "#DDBB78", [x, 0.35, z], [0.28, 0.7, 0.28]), P(f"Top{i}", "cone", "#DDBB78", [x, 0.8, z], [0.3, 0.22, 0.3])]
    castle += [P("Flag", "box", "#E8354A", [0.1, 0.95, 0], [0.2, 0.12, 0.02]), P("FlagPole", "cylinder", "#F2F2F2", [0, 0.8, 0], [0.02, 0.4, 0.02]),
               P("Bucket", "cylinder", "#3DB8C9", [0.7, 0.18, -0.2], [0.3, 0.36, 0.3])]
    U.append(("Sandcastle", 7, 5, 5.0)); food(B, "Sandcastle", castle, "Item", 7, 5)
    ball = [P("Ball", "sphere", "#FFFFFF", [0, 0.4, 0], [0.8]*3), P("Band1", "sphere", "#E8354A", [0, 0.4, 0], [0.81, 0.81, 0.3]),
            P("Band2", "sphere", "#3D7EDB", [0, 0.4, 0], [0.3, 0.81, 0.81]), P("Band3", "sphere", "#F2C232", [0, 0.4, 0], [0.82, 0.3, 0.82])]
    U.append(("BeachBall", 10, 7, 5.0)); food(B, "BeachBall", ball, "Item", 10, 7)
    surf = [P("Board", "capsule", "#3DB8C9", [0, 0.1, 0], [0.9, 0.18, 2.4], rot=[0, 0, 0]), P("Stripe", "box", "#F2F2F2", [0, 0.2, 0], [0.12, 0.02, 2.0]),
            P("Fin", "wedge", "#2A8A9A", [0, 0.3, -0.9], [0.04, 0.25, 0.3])]
    for p in surf:
        if p["name"] == "Board": p["scale"] = [0.9, 0.14, 2.4]; p["mesh"] = "sphere"
    U.append(("Surfboard", 16, 9, 4.0)); food(B, "Surfboard", surf, "Item", 16, 9)
    umb = [P("Pole", "cylinder", "#F2F2F2", [0, 1.1, 0], [0.08, 2.2, 0.08], rot=[0, 0, 8]),
           P("Canopy", "cone", "#E8354A", [0.12, 2.2, 0], [2.4, 0.6, 2.4], rot=[0, 0, 8]),
           P("Canopy2", "cone", "#F7F2E4", [0.12, 2.22, 0], [1.4, 0.62, 1.4], rot=[0, 0, 8]),
           P("Towel", "box", "#3D7EDB", [0.5, 0.02, 0.6], [1.0, 0.03, 1.8], shadows=False),
           P("TowelStripe", "box", "#F7F2E4", [0.5, 0.04, 0.6], [1.0, 0.03, 0.3], shadows=False)]
    U.append(("Umbrella", 25, 13, 3.5)); food(B, "Umbrella", umb, "Item", 25, 13)
    sun = person("#F07AA0", "#F07AA0", skin="#E8B48A", hair="#F2C232", h=1.7)
    sun = [dict(p) for p in sun]
    for p in sun:  # lying on the back along z, head toward -z
        x, y, z = p["position"]; p["position"] = [x, 0.25 + z*0.0, -(y - 0.85)]
        p["rotation"] = [90, 0, 0]
        p.pop("pivot", None)
    sun.append(P("Mat", "box", "#3DB8C9", [0, 0.03, 0], [0.9, 0.04, 2.0], shadows=False))
    sun.append(P("Glasses", "box", "#1E1414", [0, 0.48, -0.78], [0.3, 0.04, 0.08]))
    U.append(("Sunbather", 35, 17, 3.0)); food(B, "Sunbather", sun, "Character", 35, 17)
    tour = person("#7AC35A", "#F2C232", skin="#E8B48A", hair="#8C5A3C", h=1.8, hat="straw", hatColor="#F2E4B0",
                  extra=[P("Camera", "box", "#2A2E33", [0, 1.3, -0.17], [0.2, 0.14, 0.1], parent="Body")])
    U.append(("Tourist", 48, 23, 2.5))
    food(B, "Tourist", tour, "Character", 48, 23, walker=dict(speed=1.3, radius=0.3, height=1.8, legs=PERSON_LEGS))
    palm = [P(f"Trunk{i}", "cylinder", "#B08452" if i % 2 == 0 else "#9A7044", [i*0.08, 0.3 + i*0.55, 0], [0.34 - i*0.02, 0.6, 0.34 - i*0.02], rot=[0, 0, -5])
            for i in range(6)]
    for i in range(6):
        a = 60*i
        r = math.radians(a)
        palm.append(P(f"Frond{i}", "sphere", "#4FA04A" if i % 2 else "#5DB35A", [0.4 + math.cos(r)*0.9, 3.45, math.sin(r)*0.9],
                      [0.5, 0.12, 2.0], rot=[0, 90 - a, 20]))
    palm += [P("Coconut1", "sphere", "#7A4E33", [0.4, 3.3, 0.15], [0.26]*3), P("Coconut2", "sphere", "#7A4E33", [0.52, 3.3, -0.12], [0.26]*3)]
    U.append(("PalmTree", 80, 36, 2.0)); food(B, "PalmTree", palm, "Environment", 80, 36, solid=[([0.5, 3.0, 0.5], [0.2, 1.5, 0])])
    tower = [P("Leg1", "box", "#F2F2F2", [-0.8, 1.2, -0.8], [0.15, 2.4, 0.15]), P("Leg2", "box", "#F2F2F2", [0.8, 1.2, -0.8], [0.15, 2.4, 0.15]),
             P("Leg3", "box", "#F2F2F2", [-0.8, 1.2, 0.8], [0.15, 2.4, 0.15]), P("Leg4", "box", "#F2F2F2", [0.8, 1.2, 0.8], [0.15, 2.4, 0.15]),
             P("Cabin", "box", "#E8354A", [0, 3.0, 0], [2.0, 1.2, 2.0]), P("Window", "box", "#BFEFFF", [0, 3.1, -1.01], [1.4, 0.5, 0.04], em="#203040"),
             P("Roof", "wedge", "#F2F2F2", [0, 3.9, 0], [2.4, 0.6, 2.4]),
             P("Ramp", "box", "#D9C29A", [0, 1.3, -1.9], [0.7, 0.08, 2.8], rot=[-50, 0, 0]),
             P("Flag", "box", "#F2C232", [1.2, 4.4, 0], [0.5, 0.3, 0.02]), P("FlagPole", "cylinder", "#F2F2F2", [1.0, 4.0, 0], [0.05, 1.4, 0.05]),
             P("Buoy", "cylinder", "#F2823A", [0.95, 2.9, -1.05], [0.5, 0.1, 0.5], rot=[90, 0, 0])]
    U.append(("LifeguardTower", 140, 58, 1.3)); food(B, "LifeguardTower", tower, "Environment", 140, 58, solid="auto", obstacle=True)
    boat = [P("Hull", "rounded_box", "#F7F2E4", [0, 0.5, 0], [1.8, 1.0, 4.2]), P("Bow", "cone", "#F7F2E4", [0, 0.55, 2.4], [1.76, 1.0, 0.9], rot=[90, 0, 0]),
            P("Stripe", "box", "#3D7EDB", [0, 0.7, 0.2], [1.84, 0.15, 4.3]), P("Deck", "box", "#B0784A", [0, 1.02, 0], [1.6, 0.04, 4.0]),
            P("Mast", "cylinder", "#8C6B4F", [0, 2.8, 0.3], [0.12, 3.6, 0.12]),
            P("Sail", "wedge", "#FFFFFF", [0, 2.8, -0.5], [0.04, 3.2, 1.5], rot=[0, 180, 0]),
            P("Cabin", "box", "#E8DCC8", [0, 1.4, -1.0], [1.2, 0.7, 1.2])]
    U.append(("Sailboat", 240, 96, 0.9)); food(B, "Sailboat", boat, "Item", 240, 96, solid="auto", obstacle=True)
    hut = house("#F2F2F2", "#3D7EDB", W=3.6, D=3.2, H=2.6, door="#3D7EDB", window="#9FD8F0", chimney=False,
                extra=[P(f"Stripe{i}", "box", "#3DB8C9", [-1.5 + i*0.6, 1.3, -1.62], [0.25, 2.5, 0.02]) for i in range(6)] +
                      [P("Deck", "box", "#B0784A", [0, 0.15, -2.3], [3.8, 0.3, 1.3])])
    U.append(("BeachHut", 400, 150, 0.6)); food(B, "BeachHut", hut, "Environment", 400, 150, solid="auto", obstacle=True)
    bar = [P("Floor", "box", "#B0784A", [0, 0.2, 0], [6.0, 0.4, 5.0]),
           P("Counter", "rounded_box", "#C98A4B", [0, 0.95, -1.0], [4.5, 1.1, 1.0]),
           P("CounterTop", "box", "#F2E4B0", [0, 1.55, -1.0], [4.7, 0.1, 1.2]),
           P("Roof", "cone", "#D9C27A", [0, 3.9, 0], [7.5, 1.8, 6.5]),
           P("Sign", "box", "#3DB8C9", [0, 3.2, -2.6], [2.6, 0.6, 0.1], em="#103040")]
    for i, (x, z) in enumerate(((-2.6, -2.1), (2.6, -2.1), (-2.6, 2.1), (2.6, 2.1))):
        bar.append(P(f"Post{i}", "cylinder", "#8C6B4F", [x, 1.6, z], [0.22, 3.0, 0.22]))
    for i, x in enumerate((-1.5, 0, 1.5)):
        bar += [P(f"Stool{i}", "cylinder", "#E8354A", [x, 0.75, -2.0], [0.4, 0.1, 0.4]), P(f"StoolLeg{i}", "cylinder", "#8E96A3", [x, 0.55, -2.0], [0.08, 0.4, 0.08])]
    U.append(("BeachBar", 700, 250, 0.35)); food(B, "BeachBar", bar, "Environment", 700, 250, solid=[([5.8, 1.6, 4.8], [0, 0.8, 0])], obstacle=True)
    lh = [P("Rock", "sphere", "#8E8A84", [0, 0.5, 0], [6.0, 2.0, 6.0]),
          P("Tower", "cylinder", "#F2F2F2", [0, 6.0, 0], [3.0, 10.0, 3.0])]
    for i in range(3):
        lh.append(P(f"Band{i}", "cylinder", "#D8262E", [0, 3.0 + i*3.0, 0], [3.04, 1.2, 3.04]))
    lh += [P("Gallery", "cylinder", "#2A2E33", [0, 11.1, 0], [3.6, 0.2, 3.6]),
           P("Lantern", "cylinder", "#FFF1B8", [0, 11.9, 0], [2.0, 1.4, 2.0], em="#C8A848"),
           P("Cap", "cone", "#D8262E", [0, 13.2, 0], [2.6, 1.4, 2.6]),
           P("Door", "box", "#3D7EDB", [0, 2.2, -1.52], [0.8, 1.6, 0.06])]
    U.append(("Lighthouse", 1300, 440, 0.22)); food(B, "Lighthouse", lh, "Environment", 1300, 440, solid="auto", obstacle=True,
                                                   box=([6.2, 14.0, 6.2], [0, 7.0, 0]))
    return U

def suburban():
    B = "Suburban"; U = []
    U.append(("Flower", 1, 1, 12.0)); food(B, "Flower", flower("#C77AE0", "#FFE066", h=0.42), "Environment", 1, 1)
    U.append(("PicketFence", 16, 8, 6.0))
    food(B, "PicketFence", fence_segment("#FFFFFF", "#F7F7F2", L=2.0, H=0.85, T=0.12, picket=True), "Environment", 16, 8, special=2,
         box=([2.0, 0.85, 0.12], [0, 0.425, 0]), solid=[([2.0, 0.85, 0.12], [0, 0.425, 0])])
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    tom = [P("Soil", "box", "#7A5234", [0, 0.04, 0], [0.86, 0.08, 0.86], shadows=False),
           P("Stake", "cylinder", "#B0905A", [0, 0.45, 0], [0.04, 0.9, 0.04]),
           P("Leaves", "sphere", "#4E9A45", [0, 0.42, 0], [0.5, 0.6, 0.5]),
           P("Tomato1", "sphere", "#E8354A", [0.15, 0.35, -0.18], [0.16]*3), P("Tomato2", "sphere", "#E8354A", [-0.17, 0.5, -0.12], [0.15]*3),
           P("Tomato3", "sphere", "#F2823A", [0.05, 0.6, 0.2], [0.14]*3)]
    U.append(("TomatoPlant", 3, 3, 7.0))
    food(B, "TomatoPlant", tom, "Environment", 3, 3, special=3, garden=True, box=([0.9, 0.9, 0.9], [0, 0.45, 0]))
    gnome = [P("Body", "cone", "#3D7EDB", [0, 0.22, 0], [0.34, 0.44, 0.34]), P("Face", "sphere", "#F1C7A1", [0, 0.48, 0], [0.2]*3),
             P("Beard", "cone", "#FFFFFF", [0, 0.36, -0.08], [0.2, 0.24, 0.1], rot=[180, 0, 0]),
             P("Hat", "cone", "#D8262E", [0, 0.68, 0], [0.24, 0.36, 0.24]), P("Nose", "sphere", "#F0A090", [0, 0.47, -0.1], [0.06]*3)]
    U.append(("GardenGnome", 5, 4, 5.0)); food(B, "GardenGnome", gnome, "Item", 5, 4)
    cat = quadruped("#F2A65A", "#F2A65A", "#F2A65A", L=0.8, H=0.55, W=0.3, headSize=0.28, tail="#E08A3A",
                    extra=[P("EarL", "cone", "#E08A3A", [-0.08, 0.65, 0.52], [0.08, 0.12, 0.05], parent="Head"),
                           P("EarR", "cone", "#E08A3A", [0.08, 0.65, 0.52], [0.08, 0.12, 0.05], parent="Head")])
    U.append(("Cat", 8, 5, 4.5)); food(B, "Cat", cat, "Character", 8, 5, walker=dict(QUAD_WALK, speed=1.6, radius=0.25, height=0.6))
    mail = [P("Post", "box", "#8C6B4F", [0, 0.5, 0], [0.12, 1.0, 0.12]), P("Box", "rounded_box", "#3D7EDB", [0, 1.1, 0], [0.36, 0.36, 0.6]),
            P("Top", "cylinder", "#3D7EDB", [0, 1.27, 0], [0.36, 0.6, 0.36], rot=[90, 0, 0]),
            P("Flag", "box", "#D8262E", [0.2, 1.3, 0.1], [0.03, 0.3, 0.1])]
    U.append(("Mailbox", 12, 8, 4.5)); food(B, "Mailbox", mail, "Item", 12, 8)
    grill = [P("Bowl", "sphere", "#2A2E33", [0, 0.8, 0], [0.8, 0.5, 0.8]), P("Lid", "sphere", "#3A3F46", [0, 0.95, 0.05], [0.78, 0.45, 0.78]),
             P("Handle", "box", "#8E96A3", [0, 1.15, -0.4], [0.3, 0.05, 0.05])]
    for i in range(3):
        a = math.radians(120*i)
        grill.append(P(f"Leg{i}", "cylinder", "#8E96A3", [math.cos(a)*0.3, 0.3, math.sin(a)*0.3], [0.05, 0.65, 0.05]))
    U.append(("Grill", 22, 12, 3.5)); food(B, "Grill", grill, "Item", 22, 12)
    kennel = [P("Kennel", "box", "#C98A4B", [0, 0.45, 0], [1.1, 0.9, 1.3]),
              P("RoofL", "wedge", "#8C3A2A", [-0.32, 1.08, 0], [0.7, 0.4, 1.45], rot=[0, 90, 0]),
              P("RoofR", "wedge", "#8C3A2A", [0.32, 1.08, 0], [0.7, 0.4, 1.45], rot=[0, -90, 0]),
              P("Hole", "box", "#3A2418", [0, 0.38, -0.66], [0.5, 0.55, 0.03]), P("Bowl", "cylinder", "#D8262E", [0.6, 0.06, -0.8], [0.3, 0.1, 0.3])]
    U.append(("Doghouse", 32, 16, 3.0)); food(B, "Doghouse", kennel, "Environment", 32, 16, special=3)
    nb = person("#F2F2F2", "#6A8A4A", hair="#A8A8A8", h=1.75, extra=[P("Apron", "box", "#D8262E", [0, 1.0, -0.135], [0.34, 0.55, 0.02], parent="Body")])
    U.append(("Neighbour", 42, 20, 2.5))
    food(B, "Neighbour", nb, "Character", 42, 20, walker=dict(speed=1.3, radius=0.3, height=1.75, legs=PERSON_LEGS))
    pool = [P("Ring", "cylinder", "#3D7EDB", [0, 0.25, 0], [2.6, 0.5, 2.6]), P("Water", "cylinder", "#7FD6EE", [0, 0.45, 0], [2.3, 0.06, 2.3], em="#10303A"),
            P("Duck", "sphere", "#F2C232", [0.5, 0.55, 0.3], [0.25, 0.2, 0.3]), P("Float", "cylinder", "#F07AA0", [-0.5, 0.52, -0.3], [0.7, 0.12, 0.7])]
    U.append(("PaddlingPool", 62, 29, 2.0)); food(B, "PaddlingPool", pool, "Item", 62, 29)
    U.append(("FamilyCar", 110, 47, 1.5)); food(B, "FamilyCar", car("#7AC35A", L=4.0, W=1.8, H=1.4), "Item", 110, 47, solid="auto")
    U.append(("OakTree", 180, 73, 1.1))
    food(B, "OakTree", round_tree(leaf="#4C9A45", leaf2="#5DB35A", h=4.4, w=3.0), "Environment", 180, 73,
         solid=[([0.6, 2.5, 0.6], [0, 1.25, 0])], obstacle=True)
    gar = house("#E6DCC8", "#6A5A4A", W=3.4, D=4.0, H=2.4, door="#F2F2F2", window="#9FD8F0", chimney=False)
    for p in gar:
        if p["name"] == "Door": p["scale"] = [2.6, 1.9, 0.06]; p["position"] = [0, 0.95, -2.02]
        if p["name"].startswith("Window"): p["position"] = [p["position"][0], -5, 0]  # no front windows on a garage
    gar = [p for p in gar if p["position"][1] > -1]
    U.append(("Garage", 320, 122, 0.7)); food(B, "Garage", gar, "Environment", 320, 122, solid="auto", obstacle=True)
    U.append(("House", 600, 220, 0.45))
    food(B, "House", house("#F3E3C3", "#D0574B", W=6.0, D=5.0, H=3.2, roof2="#C04A40"), "Environment", 600, 220, solid="auto", obstacle=True)
    villa = house("#DDE7F0", "#4C5A6A", W=9.0, D=7.0, H=5.6, floors=2, roof2="#3E4A58",
                  extra=[P("Garage", "box", "#C9D3DD", [6.0, 1.4, 0.5], [3.0, 2.8, 5.0]), P("GarageDoor", "box", "#F2F2F2", [6.0, 1.1, -2.02], [2.4, 2.0, 0.05]),
                         P("Hedge", "rounded_box", "#4C9A45", [-3.0, 0.5, -4.4], [3.0, 1.0, 0.8])])
    U.append(("Villa", 1100, 375, 0.28)); food(B, "Villa", villa, "Environment", 1100, 375, solid="auto", obstacle=True)
    man = house("#F2EEE6", "#2A3A4A", W=11.0, D=8.0, H=7.5, floors=3, roof2="#22303E", door="#5A3A22",
                extra=[P("Pillar1", "cylinder", "#FFFFFF", [-1.5, 2.5, -4.6], [0.5, 5.0, 0.5]), P("Pillar2", "cylinder", "#FFFFFF", [1.5, 2.5, -4.6], [0.5, 5.0, 0.5]),
                       P("Portico", "box", "#FFFFFF", [0, 5.2, -4.5], [4.4, 0.4, 1.6]), P("Steps", "box", "#D9D4C6", [0, 0.2, -4.7], [3.4, 0.4, 1.2])])
    U.append(("Mansion", 1650, 560, 0.17)); food(B, "Mansion", man, "Environment", 1650, 560, solid="auto", obstacle=True)
    return U
