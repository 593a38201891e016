from lib import *

def farm():
    B = "Farm"; U = []
    U.append(("Daisy", 1, 1, 12.0)); food(B, "Daisy", flower("#FFFFFF", "#FFC93C", h=0.4), "Environment", 1, 1)
    U.append(("FenceSegment", 14, 7, 6.0))
    food(B, "FenceSegment", fence_segment("#8A5A3B", "#B07A4A"), "Environment", 14, 7, special=2,
         box=([2.0, 0.9, 0.14], [0, 0.45, 0]), solid=[([2.0, 0.9, 0.14], [0, 0.45, 0])])
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    # Garden bed cell: a cabbage on a soil square. The bed builder tiles it, so its box is the cell.
    cab = [P("Soil", "box", "#8A5A3B", [0, 0.04, 0], [0.86, 0.08, 0.86], shadows=False),
           P("Leaves", "sphere", "#7CC35A", [0, 0.24, 0], [0.55, 0.36, 0.55]),
           P("Heart", "sphere", "#A8DB7A", [0, 0.33, 0], [0.34, 0.26, 0.34]),
           P("LeafL", "sphere", "#5FA844", [-0.2, 0.16, 0.05], [0.3, 0.1, 0.24], rot=[0, 0, 25]),
           P("LeafR", "sphere", "#5FA844", [0.2, 0.16, -0.05], [0.3, 0.1, 0.24], rot=[0, 0, -25])]
    U.append(("Cabbage", 3, 3, 7.0))
    food(B, "Cabbage", cab, "Environment", 3, 3, special=3, garden=True, box=([0.9, 0.5, 0.9], [0, 0.25, 0]))
    cat = [P("Stem", "cylinder", "#6E9E3A", [0, 0.6, 0], [0.06, 1.2, 0.06]),
           P("Head", "capsule", "#7B4B2A", [0, 1.05, 0], [0.18, 0.5, 0.18]),
           P("Stem2", "cylinder", "#7FB04A", [0.15, 0.45, 0.05], [0.05, 0.9, 0.05], rot=[0, 0, -8]),
           P("Head2", "capsule", "#6B3F22", [0.2, 0.8, 0.05], [0.15, 0.4, 0.15], rot=[0, 0, -8]),
           P("Blade", "box", "#5FA844", [-0.12, 0.4, 0], [0.06, 0.8, 0.02], rot=[0, 0, 12]),
           P("Blade2", "box", "#5FA844", [0.05, 0.35, -0.1], [0.06, 0.7, 0.02], rot=[12, 40, 0])]
    U.append(("Cattail", 4, 3, 3.0)); food(B, "Cattail", cat, "Environment", 4, 3, special=1)
    U.append(("Chicken", 5, 4, 6.0))
    food(B, "Chicken", bird("#FAF6EE", "#EDE3D0", crest="#D8262E", s=1.1), "Character", 5, 4,
         walker=dict(BIRD_WALK, speed=1.2, radius=0.25, height=0.6))
    pump = [P("Pumpkin", "sphere", "#F08A24", [0, 0.33, 0], [0.85, 0.62, 0.85]),
            P("Rib1", "sphere", "#E07A18", [0, 0.33, 0], [0.5, 0.64, 0.92]),
            P("Rib2", "sphere", "#E07A18", [0, 0.33, 0], [0.92, 0.64, 0.5]),
            P("Stalk", "cylinder", "#5E7A2E", [0, 0.7, 0], [0.1, 0.16, 0.1], rot=[0, 0, 10]),
            P("Leaf", "sphere", "#5FA844", [0.16, 0.66, 0.05], [0.26, 0.05, 0.16], rot=[0, 30, 10])]
    U.append(("Pumpkin", 8, 6, 6.0)); food(B, "Pumpkin", pump, "Item", 8, 6)
    scare = person("#C2503E", "#4C6EA8", skin="#E8D39A", hair="#E0C050", h=1.7, hat="straw", hatColor="#D9B45A")
    scare = [p for p in scare if not p["name"].startswith("Leg")]
    scare += [P("Pole", "cylinder", "#7A4E33", [0, 0.45, 0], [0.1, 0.9, 0.1]),
              P("Crossbar", "cylinder", "#7A4E33", [0, 1.25, -0.05], [0.08, 1.1, 0.08], rot=[0, 0, 90])]
    for p in scare:
        if p["name"] in ("ArmL", "ArmR"):
            p["rotation"] = [0, 0, 90 if p["name"] == "ArmR" else -90]
            x = 0.45 if p["name"] == "ArmR" else -0.45
            p["position"] = [x, 1.28, 0]; p.pop("pivot", None)
        if p["name"] in ("ArmLHand", "ArmRHand"):
            p["position"] = [0.78 if "R" in p["name"][3] else -0.78, 1.28, 0]; p.pop("parent", None)
    U.append(("Scarecrow", 12, 8, 4.5)); food(B, "Scarecrow", scare, "Environment", 12, 8)
    sheep = quadruped("#F4F1EA", "#3A3230", "#3A3230", L=1.25, H=0.95, W=0.7, headSize=0.34, ears="#3A3230",
                      extra=[P("Fleece", "sphere", "#FFFFFF", [0, 0.62, 0], [0.82, 0.55, 1.0]),
                             P("Tuft", "sphere", "#FFFFFF", [0, 0.82, 0.42], [0.3, 0.2, 0.3])])
    U.append(("Sheep", 20, 12, 4.0)); food(B, "Sheep", sheep, "Character", 20, 12, special=3)
    hay = [P("Bale", "cylinder", "#E3C063", [0, 0.6, 0], [1.2, 1.2, 1.2], rot=[0, 0, 90]),
           P("FaceL", "cylinder", "#D2AA4A", [-0.605, 0.6, 0], [1.0, 0.02, 1.0], rot=[0, 0, 90]),
           P("FaceR", "cylinder", "#D2AA4A", [0.605, 0.6, 0], [1.0, 0.02, 1.0], rot=[0, 0, 90]),
           P("Band", "cylinder", "#B5453A", [0.3, 0.6, 0], [1.22, 0.05, 1.22], rot=[0, 0, 90]),
           P("Band2", "cylinder", "#B5453A", [-0.3, 0.6, 0], [1.22, 0.05, 1.22], rot=[0, 0, 90])]
    U.append(("HayBale", 30, 16, 3.5)); food(B, "HayBale", hay, "Item", 30, 16)
    farmer = person("#D8473A", "#3D5E99", hair="#6B4A2A", h=1.8, hat="straw", hatColor="#E2C46A",
                    extra=[P("Strap", "box", "#3D5E99", [0, 1.25, 0.135], [0.3, 0.3, 0.02], parent="Body")])
    U.append(("Farmer", 40, 20, 2.5))
    food(B, "Farmer", farmer, "Character", 40, 20, walker=dict(speed=1.4, radius=0.3, height=1.8, legs=PERSON_LEGS))
    cow = quadruped("#FFFFFF", "#FFFFFF", "#FFFFFF", L=2.2, H=1.55, W=0.95, headSize=0.5, tail="#FFFFFF",
                    ears="#F2D4C8", hoof="#3A3230",
                    extra=[P("Spot1", "sphere", "#2E2A2A", [0.45, 1.05, 0.2], [0.12, 0.45, 0.55]),
                           P("Spot2", "sphere", "#2E2A2A", [-0.45, 1.0, -0.3], [0.12, 0.4, 0.5]),
                           P("Spot3", "sphere", "#2E2A2A", [0.1, 1.32, -0.25], [0.45, 0.1, 0.45]),
                           P("Muzzle", "rounded_box", "#F2B9B0", [0, 1.0, 1.42], [0.42, 0.26, 0.2], parent="Head"),
                           P("HornL", "cone", "#EDE3D0", [-0.18, 1.5, 1.2], [0.08, 0.18, 0.08], parent="Head", rot=[0, 0, 30]),
                           P("HornR", "cone", "#EDE3D0", [0.18, 1.5, 1.2], [0.08, 0.18, 0.08], parent="Head", rot=[0, 0, -30]),
                           P("Udder", "sphere", "#F2B9B0", [0, 0.7, -0.3], [0.35, 0.2, 0.35])])
    U.append(("Cow", 70, 34, 2.2)); food(B, "Cow", cow, "Character", 70, 34, special=3, solid="auto")
    trac = [P("Body", "rounded_box", "#D8362E", [0, 1.0, 0.3], [1.2, 0.8, 1.8]),
            P("Hood", "rounded_box", "#D8362E", [0, 0.95, 1.2], [0.9, 0.6, 0.9]),
            P("Grill", "box", "#3A3A3A", [0, 0.95, 1.66], [0.7, 0.45, 0.04]),
            P("Cab", "box", "#A8D8EA", [0, 1.75, -0.2], [1.1, 0.8, 1.0], em="#223844"),
            P("CabRoof", "box", "#F2F2F2", [0, 2.2, -0.2], [1.3, 0.1, 1.2]),
            P("Exhaust", "cylinder", "#3A3A3A", [0.3, 1.6, 1.2], [0.1, 0.8, 0.1]),
            P("BigWheelL", "cylinder", "#2E2E33", [-0.8, 0.75, -0.5], [1.5, 0.4, 1.5], rot=[0, 0, 90]),
            P("BigWheelR", "cylinder", "#2E2E33", [0.8, 0.75, -0.5], [1.5, 0.4, 1.5], rot=[0, 0, 90]),
            P("HubL", "cylinder", "#F2C232", [-1.01, 0.75, -0.5], [0.6, 0.05, 0.6], rot=[0, 0, 90]),
            P("HubR", "cylinder", "#F2C232", [1.01, 0.75, -0.5], [0.6, 0.05, 0.6], rot=[0, 0, 90]),
            P("SmallWheelL", "cylinder", "#2E2E33", [-0.65, 0.4, 1.2], [0.8, 0.3, 0.8], rot=[0, 0, 90]),
            P("SmallWheelR", "cylinder", "#2E2E33", [0.65, 0.4, 1.2], [0.8, 0.3, 0.8], rot=[0, 0, 90])]
    U.append(("Tractor", 130, 56, 1.4)); food(B, "Tractor", trac, "Item", 130, 56, solid="auto")
    silo = [P("Tower", "cylinder", "#C9CDD3", [0, 3.0, 0], [2.6, 6.0, 2.6]),
            P("Dome", "sphere", "#A0A7B0", [0, 6.0, 0], [2.6, 1.4, 2.6]),
            P("Ring1", "cylinder", "#9099A3", [0, 2.0, 0], [2.66, 0.1, 2.66]),
            P("Ring2", "cylinder", "#9099A3", [0, 4.0, 0], [2.66, 0.1, 2.66]),
            P("Ladder", "box", "#6E757D", [0, 3.3, -1.33], [0.4, 5.4, 0.06]),
            P("Hatch", "box", "#D8362E", [0, 0.7, -1.3], [0.7, 1.4, 0.06])]
    U.append(("Silo", 240, 96, 0.9)); food(B, "Silo", silo, "Environment", 240, 96, solid="auto", obstacle=True)
    barn = house("#C2402F", "#5E5A57", W=5.0, D=4.2, H=3.0, door="#F2EEE6", window="#F2EEE6", chimney=False,
                 extra=[P("DoorX1", "box", "#C2402F", [0, 1.05, -2.14], [1.4, 0.12, 0.03], rot=[0, 0, 40]),
                        P("DoorX2", "box", "#C2402F", [0, 1.05, -2.14], [1.4, 0.12, 0.03], rot=[0, 0, -40]),
                        P("Loft", "box", "#F2EEE6", [0, 3.4, -2.16], [0.9, 0.7, 0.05])])
    U.append(("Barn", 420, 160, 0.55)); food(B, "Barn", barn, "Environment", 420, 160, solid="auto", obstacle=True)
    fh = house("#F3E3C3", "#7A8C9E", W=6.0, D=5.0, H=4.4, floors=2,
               extra=[P("Porch", "box", "#E7D3AC", [0, 0.15, -3.0], [4.0, 0.3, 1.2]),
                      P("PorchRoof", "box", "#7A8C9E", [0, 2.2, -3.0], [4.2, 0.12, 1.4]),
                      P("Pillar1", "cylinder", "#FFFFFF", [-1.8, 1.1, -3.5], [0.15, 2.0, 0.15]),
                      P("Pillar2", "cylinder", "#FFFFFF", [1.8, 1.1, -3.5], [0.15, 2.0, 0.15])])
    U.append(("Farmhouse", 700, 250, 0.35)); food(B, "Farmhouse", fh, "Environment", 700, 250, solid="auto", obstacle=True)
    mill = [P("Base", "cylinder", "#E9DCC0", [0, 3.5, 0], [4.6, 7.0, 4.6]),
            P("Cap", "cone", "#8C5A3C", [0, 8.0, 0], [5.2, 2.2, 5.2]),
            P("Hub", "cylinder", "#5A3A22", [0, 6.6, -2.5], [0.6, 0.5, 0.6], rot=[90, 0, 0]),
            P("Door", "box", "#7B4B2A", [0, 1.0, -2.3], [1.1, 2.0, 0.1]),
            P("Win", "box", "#9FD8F0", [0, 4.2, -2.3], [0.7, 0.9, 0.1], em="#1A3440")]
    for i in range(4):
        a = 45 + 90*i
        r = math.radians(a)
        mill.append(P(f"Sail{i}", "box", "#F7F2E4", [math.cos(r)*2.3, 6.6 + math.sin(r)*2.3, -2.8], [4.4, 0.9, 0.08], rot=[0, 0, a]))
    U.append(("Windmill", 1150, 390, 0.25)); food(B, "Windmill", mill, "Environment", 1150, 390,
                                                   solid=[([4.2, 8.5, 4.2], [0, 4.25, 0])], obstacle=True,
                                                   box=([7.5, 9.2, 5.4], [0, 4.6, -0.4]))
    big = house("#B53A2C", "#4C4A48", W=10.0, D=8.0, H=4.6, door="#F2EEE6", window="#F2EEE6", chimney=False,
                extra=[P("SiloA", "cylinder", "#C9CDD3", [4.2, 4.5, 4.6], [2.4, 9.0, 2.4]),
                       P("SiloADome", "sphere", "#A0A7B0", [4.2, 9.0, 4.6], [2.4, 1.3, 2.4]),
                       P("Loft", "box", "#F2EEE6", [0, 5.4, -4.06], [1.6, 1.2, 0.05])])
    U.append(("GreatBarn", 1700, 580, 0.15)); food(B, "GreatBarn", big, "Environment", 1700, 580, solid="auto", obstacle=True)
    return U

def park():
    B = "Park"; U = []
    U.append(("Tulip", 1, 1, 12.0))
    tul = [P("Stem", "capsule", "#4E9A45", [0, 0.22, 0], [0.09, 0.45, 0.09]),
           P("Leaf", "sphere", "#5FA844", [0.06, 0.14, 0], [0.08, 0.26, 0.04], rot=[0, 0, -20]),
           P("Bloom", "sphere", "#E8456A", [0, 0.5, 0], [0.2, 0.26, 0.2]),
           P("Petal", "cone", "#F0617F", [0, 0.62, 0], [0.18, 0.14, 0.18])]
    food(B, "Tulip", tul, "Environment", 1, 1)
    U.append(("Coin", 1, 1, 3.0)); coin(B)
    bal = [P("Balloon", "sphere", "#E8354A", [0, 1.2, 0], [0.5, 0.6, 0.5], em="#300808"),
           P("Knot", "cone", "#E8354A", [0, 0.88, 0], [0.1, 0.1, 0.1]),
           P("String", "cylinder", "#F2F2F2", [0, 0.42, 0], [0.02, 0.84, 0.02]),
           P("Weight", "rounded_box", "#5A5A66", [0, 0.05, 0], [0.16, 0.1, 0.16])]
    U.append(("Balloon", 2, 2, 7.0)); food(B, "Balloon", bal, "Item", 2, 2)
    U.append(("Duck", 4, 3, 5.0))
    food(B, "Duck", bird("#F4F0E6", "#E4DCC8", beak="#F29A1F", s=1.0, neck=0.05,
                         leg="#F29A1F"), "Character", 4, 3, walker=dict(BIRD_WALK, speed=1.0, radius=0.25, height=0.6))
    reed = [P(f"Reed{i}", "capsule", c, [x, h/2, z], [0.07, h, 0.07], rot=[rx, 0, rz])
            for i, (x, z, h, rx, rz, c) in enumerate([(0, 0, 1.3, 0, 0, "#6E9E3A"), (0.15, 0.05, 1.1, 0, -10, "#7FB04A"),
                                                     (-0.14, 0.08, 1.0, 8, 12, "#5E8C34"), (0.05, -0.15, 0.9, -12, 4, "#7FB04A")])]
    reed += [P("Tip", "capsule", "#7B4B2A", [0, 1.15, 0], [0.14, 0.36, 0.14]),
             P("Tip2", "capsule", "#6B3F22", [0.19, 0.95, 0.05], [0.12, 0.3, 0.12], rot=[0, 0, -10])]
    U.append(("Reeds", 5, 4, 3.0)); food(B, "Reeds", reed, "Environment", 5, 4, special=1)
    bush = [P("Bush", "sphere", "#4FA04A", [0, 0.45, 0], [1.1, 0.85, 1.0]),
            P("Bush2", "sphere", "#5DB35A", [0.35, 0.55, 0.15], [0.6, 0.55, 0.6]),
            P("Bush3", "sphere", "#448E40", [-0.35, 0.4, -0.1], [0.6, 0.5, 0.6]),
            P("Berry1", "sphere", "#E8354A", [0.2, 0.82, -0.3], [0.1]*3), P("Berry2", "sphere", "#E8354A", [-0.3, 0.7, -0.35], [0.1]*3)]
    U.append(("Bush", 9, 6, 6.0)); food(B, "Bush", bush, "Environment", 9, 6)
    dog = quadruped("#C98A4B", "#C98A4B", "#C98A4B", L=1.0, H=0.75, W=0.4, headSize=0.34, tail="#C98A4B", ears="#7A4E2A",
                    extra=[P("Nose", "sphere", "#2B2024", [0, 0.6, 0.82], [0.09]*3, parent="Head"),
                           P("Collar", "box", "#3D7EDB", [0, 0.58, 0.42], [0.3, 0.06, 0.1])])
    U.append(("Dog", 12, 8, 4.0)); food(B, "Dog", dog, "Character", 12, 8, walker=dict(QUAD_WALK, speed=2.2, radius=0.3, height=0.8))
    binp = [P("Bin", "cylinder", "#3F7D4A", [0, 0.45, 0], [0.6, 0.9, 0.6]), P("Lid", "cylinder", "#2F6039", [0, 0.93, 0], [0.66, 0.08, 0.66]),
            P("Band", "cylinder", "#2F6039", [0, 0.6, 0], [0.62, 0.06, 0.62]), P("Paper", "sphere", "#F2F2F2", [0.1, 0.98, 0], [0.2, 0.12, 0.2])]
    U.append(("TrashBin", 16, 10, 4.0)); food(B, "TrashBin", binp, "Item", 16, 10)
    bench = [P("Seat", "box", "#B0784A", [0, 0.5, 0], [1.8, 0.08, 0.55]),
             P("Back", "box", "#B0784A", [0, 0.85, 0.27], [1.8, 0.4, 0.06], rot=[-10, 0, 0]),
             P("LegL", "box", "#3A3A3F", [-0.75, 0.25, 0], [0.08, 0.5, 0.5]), P("LegR", "box", "#3A3A3F", [0.75, 0.25, 0], [0.08, 0.5, 0.5]),
             P("ArmL", "box", "#3A3A3F", [-0.85, 0.65, 0], [0.06, 0.06, 0.5]), P("ArmR", "box", "#3A3A3F", [0.85, 0.65, 0], [0.06, 0.06, 0.5])]
    U.append(("Bench", 24, 13, 3.5)); food(B, "Bench", bench, "Item", 24, 13)
    jog = person("#3DB8C9", "#3A3A4A", hair="#2B2024", h=1.8, hat="cap", hatColor="#F2C232")
    U.append(("Jogger", 34, 17, 3.0))
    food(B, "Jogger", jog, "Character", 34, 17, walker=dict(speed=2.4, radius=0.3, height=1.8, legs=PERSON_LEGS, freq=2.8))
    lamp = [P("Foot", "cylinder", "#2F3A40", [0, 0.15, 0], [0.4, 0.3, 0.4]),
            P("Pole", "cylinder", "#2F3A40", [0, 1.6, 0], [0.14, 3.0, 0.14]),
            P("Head", "cylinder", "#2F3A40", [0, 3.1, 0], [0.5, 0.1, 0.5]),
            P("Glass", "sphere", "#FFF1B8", [0, 3.35, 0], [0.45, 0.5, 0.45], em="#C8A848"),
            P("Cap", "cone", "#2F3A40", [0, 3.68, 0], [0.5, 0.25, 0.5])]
    U.append(("ParkLamp", 45, 22, 2.5)); food(B, "ParkLamp", lamp, "Environment", 45, 22)
    wag = [P("Cart", "rounded_box", "#F7F2E4", [0, 0.85, 0], [1.6, 0.9, 0.9]),
           P("Stripe", "box", "#F07AA0", [0, 0.75, -0.46], [1.62, 0.2, 0.02]),
           P("Stripe2", "box", "#7AC8F0", [0, 1.0, -0.46], [1.62, 0.15, 0.02]),
           P("Lid", "box", "#D9D4C6", [0, 1.34, 0], [1.5, 0.08, 0.8]),
           P("Cone1", "cone", "#E0B070", [-0.4, 1.55, 0], [0.2, 0.32, 0.2], rot=[180, 0, 0]),
           P("Scoop1", "sphere", "#F7B5CA", [-0.4, 1.76, 0], [0.24]*3),
           P("Cone2", "cone", "#E0B070", [0.4, 1.55, 0], [0.2, 0.32, 0.2], rot=[180, 0, 0]),
           P("Scoop2", "sphere", "#9C6B4A", [0.4, 1.76, 0], [0.24]*3),
           P("Pole", "cylinder", "#EEEEEE", [0, 1.9, 0.25], [0.06, 1.4, 0.06]),
           P("Umbrella", "cone", "#F07AA0", [0, 2.7, 0.25], [2.0, 0.5, 2.0]),
           P("UmbrellaRim", "cylinder", "#FFFFFF", [0, 2.45, 0.25], [2.0, 0.05, 2.0]),
           P("WheelL", "cylinder", "#3A3A3F", [-0.82, 0.35, 0], [0.7, 0.1, 0.7], rot=[0, 0, 90]),
           P("WheelR", "cylinder", "#3A3A3F", [0.82, 0.35, 0], [0.7, 0.1, 0.7], rot=[0, 0, 90]),
           P("Handle", "cylinder", "#9A9A9F", [0.95, 1.1, 0], [0.06, 0.6, 0.06], rot=[0, 0, 60])]
    U.append(("IceCreamWagon", 70, 33, 1.8))
    food(B, "IceCreamWagon", wag, "Item", 70, 33, additional="ice_cream_wagon", solid=[([1.6, 1.3, 0.9], [0, 0.65, 0])])
    U.append(("Tree", 110, 48, 1.6))
    food(B, "Tree", round_tree(h=3.6, w=2.4), "Environment", 110, 48, solid=[([0.5, 2.0, 0.5], [0, 1.0, 0])])
    fount = [P("Pool", "cylinder", "#B8B2A6", [0, 0.3, 0], [3.4, 0.6, 3.4]),
             P("Water", "cylinder", "#5BC3E0", [0, 0.56, 0], [3.0, 0.06, 3.0], em="#10303A"),
             P("Column", "cylinder", "#C9C3B6", [0, 1.1, 0], [0.5, 1.6, 0.5]),
             P("Bowl", "cylinder", "#C9C3B6", [0, 1.9, 0], [1.5, 0.2, 1.5]),
             P("BowlWater", "cylinder", "#7FD6EE", [0, 2.0, 0], [1.3, 0.04, 1.3], em="#10303A"),
             P("Jet", "capsule", "#BFEFFF", [0, 2.5, 0], [0.25, 1.0, 0.25], em="#305060")]
    U.append(("Fountain", 190, 78, 1.0))
    food(B, "Fountain", fount, "Environment", 190, 78, solid=[([3.2, 1.0, 3.2], [0, 0.5, 0])], obstacle=True)
    gaz = [P("Floor", "cylinder", "#E7D8BE", [0, 0.15, 0], [4.4, 0.3, 4.4]),
           P("Roof", "cone", "#4C8C6A", [0, 3.5, 0], [5.0, 1.6, 5.0]),
           P("RoofRim", "cylinder", "#F2F2F2", [0, 2.7, 0], [5.0, 0.12, 5.0]),
           P("Finial", "sphere", "#F2C232", [0, 4.4, 0], [0.3]*3)]
    for i in range(6):
        a = math.radians(60*i + 30)
        gaz.append(P(f"Post{i}", "cylinder", "#FFFFFF", [math.cos(a)*1.9, 1.45, math.sin(a)*1.9], [0.18, 2.6, 0.18]))
    U.append(("Gazebo", 360, 135, 0.6))
    food(B, "Gazebo", gaz, "Environment", 360, 135, solid=[([4.0, 0.6, 4.0], [0, 0.3, 0])], obstacle=True)
    car = [P("Base", "cylinder", "#D9D4C6", [0, 0.25, 0], [6.0, 0.5, 6.0]),
           P("Canopy", "cone", "#E8456A", [0, 4.4, 0], [6.6, 1.8, 6.6]),
           P("CanopyRim", "cylinder", "#F7F2E4", [0, 3.5, 0], [6.6, 0.3, 6.6]),
           P("Centre", "cylinder", "#F2C232", [0, 2.0, 0], [1.0, 3.2, 1.0]),
           P("Flag", "cone", "#3DB8C9", [0, 5.6, 0], [0.3, 0.7, 0.3])]
    cols = ["#F7F2E4", "#C98A4B", "#3A3A3F", "#F7F2E4", "#C98A4B", "#F7F2E4"]
    for i in range(6):
        a = math.radians(60*i)
        x, z = math.cos(a)*2.2, math.sin(a)*2.2
        car.append(P(f"HPole{i}", "cylinder", "#F2C232", [x, 2.0, z], [0.08, 3.0, 0.08]))
        car.append(P(f"Horse{i}", "rounded_box", cols[i], [x, 1.3, z], [0.35, 0.5, 1.0], rot=[0, -60*i, 0]))
        car.append(P(f"HorseHead{i}", "rounded_box", cols[i], [x + math.cos(a + 1.57)*0.45, 1.7, z + math.sin(a + 1.57)*0.45],
                     [0.3, 0.5, 0.35], rot=[0, -60*i, 0]))
    U.append(("Carousel", 680, 245, 0.35))
    food(B, "Carousel", car, "Environment", 680, 245, solid=[([5.6, 1.0, 5.6], [0, 0.5, 0])], obstacle=True)
    fw = [P("Base", "box", "#8E96A3", [0, 0.3, 0], [5.0, 0.6, 3.0]),
          P("LegL1", "box", "#C9CDD3", [-1.6, 3.4, 0], [0.3, 7.0, 0.3], rot=[0, 0, -14]),
          P("LegR1", "box", "#C9CDD3", [1.6, 3.4, 0], [0.3, 7.0, 0.3], rot=[0, 0, 14]),
          P("Axle", "cylinder", "#5A5A66", [0, 6.6, 0], [0.7, 1.2, 0.7], rot=[90, 0, 0]),
          ]
    for i in range(16):
        a = 22.5*i
        r = math.radians(a)
        fw.append(P(f"Rim{i}", "box", "#E8456A", [math.cos(r)*4.3, 6.6 + math.sin(r)*4.3, -0.35], [0.25, 1.75, 0.25], rot=[0, 0, a]))
    gc = ["#F2C232", "#3DB8C9", "#7AC35A", "#F07AA0", "#9C7AE0", "#F2823A", "#3D7EDB", "#E8354A"]
    for i in range(8):
        a = math.radians(45*i)
        fw.append(P(f"Spoke{i}", "box", "#C9CDD3", [math.cos(a)*2.1, 6.6 + math.sin(a)*2.1, -0.35], [4.2, 0.1, 0.1], rot=[0, 0, 45*i]))
        fw.append(P(f"Gondola{i}", "rounded_box", gc[i], [math.cos(a)*4.4, 6.6 + math.sin(a)*4.4 - 0.5, -0.3], [0.9, 0.8, 0.9]))
    U.append(("FerrisWheel", 1200, 410, 0.2))
    food(B, "FerrisWheel", fw, "Environment", 1200, 410, solid=[([4.6, 2.0, 2.6], [0, 1.0, 0])], obstacle=True)
    return U
