"""Helpers that build food templates (JSON) from primitive parts."""
import json, math, os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

def P(name, mesh, color, pos, scale, rot=None, parent=None, pivot=None, em=None, shadows=True, unlit=False):
    p = {"name": name, "mesh": mesh, "color": color, "position": [round(v, 3) for v in pos]}
    if rot: p["rotation"] = rot
    p["scale"] = [round(v, 3) for v in scale] if isinstance(scale, (list, tuple)) else round(scale, 3)
    if parent: p["parent"] = parent
    if pivot is not None: p["pivot"] = [round(v, 3) for v in pivot]
    if em: p["emission"] = em
    if not shadows: p["castShadows"] = False
    if unlit: p["unlit"] = True
    return p

def _rot(v, rot):
    if not rot: return v
    x, y, z = [math.radians(a) for a in rot]
    # Y * X * Z applied to v: first Z, then X, then Y.
    vx, vy, vz = v
    vx, vy = vx*math.cos(z) - vy*math.sin(z), vx*math.sin(z) + vy*math.cos(z)
    vy, vz = vy*math.cos(x) - vz*math.sin(x), vy*math.sin(x) + vz*math.cos(x)
    vx, vz = vx*math.cos(y) + vz*math.sin(y), -vx*math.sin(y) + vz*math.cos(y)
    return (vx, vy, vz)

def bounds(parts):
    lo = [1e9]*3; hi = [-1e9]*3
    for p in parts:
        s = p["scale"]; s = [s]*3 if not isinstance(s, list) else s
        for cx in (-0.5, 0.5):
            for cy in (-0.5, 0.5):
                for cz in (-0.5, 0.5):
                    c = _rot((cx*s[0], cy*s[1], cz*s[2]), p.get("rotation"))
                    w = [c[i] + p["position"][i] for i in range(3)]
                    for i in range(3):
                        lo[i] = min(lo[i], w[i]); hi[i] = max(hi[i], w[i])
    return lo, hi

def r3(v): return [round(x, 3) for x in v]

CATALOGUE = {}

# Share of a food's table nutrition the pig actually gets. Nutrition in proportion to mass makes
# a pig's growth run away (twice as big eats twice as much); halving it keeps a level's growth
# steady enough to play for a minute or more. One place, so the lists and templates agree.
NUTRITION_SHARE = 0.5

def served(nutrition):
    """The nutrition written for a table value: at least 1 for anything that feeds at all."""
    return max(1, round(nutrition * NUTRITION_SHARE)) if nutrition > 0 else 0

def food(biome, name, parts, ftype, mass, nutrition, *, special=0, garden=False, coin=False, gift=False,
         additional="", walker=None, solid=None, obstacle=False, box=None, margin=0.08, extra=None,
         children=None, spin=False, body=None):
    """Writes data/Prefabs/<biome>/<name>.json.

    box: explicit (size, center) of the trigger foodCollider; default: the parts' bounds plus a margin.
    solid: list of (size, center) solid boxes (children "Solid", "Solid1"...) or "auto" (bounds shrunk).
    walker: dict(speed, radius, height, legs) adds NavMeshAgent, kinematic Rigidbody and a walk Animator.
    body: dict for a Rigidbody (dynamic cars and lights).
    spin: the look sits on a first child "Spin" (coins), which the food turns.
    """
    lo, hi = bounds(parts)
    if box is None:
        size = [hi[0]-lo[0]+2*margin, hi[1]-max(lo[1], 0)+margin, hi[2]-lo[2]+2*margin]
        center = [(hi[0]+lo[0])/2, max(lo[1], 0) + size[1]/2, (hi[2]+lo[2])/2]
        box = (size, center)
    comps = []
    if not spin:
        comps.append({"type": "Model", "parts": parts})
    comps.append({"type": "BoxCollider", "isTrigger": True, "size": r3(box[0]), "center": r3(box[1])})
    fo = {"type": "FoodObject", "foodCollider": ":BoxCollider", "mass": mass, "nutrition": served(nutrition),
          "foodType": ftype}
    if special: fo["specialType"] = special
    if garden: fo["isGarden"] = True
    if coin: fo["isCoin"] = True
    if gift: fo["isGift"] = True
    if additional: fo["additionalParams"] = additional
    if walker:
        fo["navAgent"] = ":NavMeshAgent"
        comps.append({"type": "Rigidbody", "isKinematic": True, "useGravity": False})
        comps.append({"type": "NavMeshAgent", "speed": walker.get("speed", 1.5), "acceleration": 8.0,
                      "angularSpeed": 360.0, "radius": walker.get("radius", 0.3),
                      "height": walker.get("height", 1.0), "updateRotation": True,
                      # Walkers only wander: the cheapest avoidance does for them.
                      "obstacleAvoidanceType": 1})
        anim = {"type": "Animator", "states": [{"name": "Walk", "motion": "walk", "speed": 1.0}],
                "defaultState": "Walk", "walkBob": walker.get("bob", 0.05), "walkSwing": walker.get("swing", 30.0),
                "walkFrequency": walker.get("freq", 2.0)}
        if "legs" in walker: anim["legParts"] = walker["legs"]
        comps.append(anim)
    if body:
        comps.append(dict({"type": "Rigidbody"}, **body))
    comps.append(fo)
    if obstacle:
        comps.append({"type": "SpawnObstacle", "obstacleType": 1, "obstacleCollider": ":BoxCollider"})
    if extra: comps.extend(extra)
    kids = []
    if spin:
        kids.append({"name": "Spin", "components": [{"type": "Model", "parts": parts}]})
    if solid == "auto":
        s, c = box
        solid = [([s[0]*0.86, s[1], s[2]*0.86], c)]
    for i, (s, c) in enumerate(solid or []):
        kids.append({"name": "Solid" if i == 0 else f"Solid{i}",
                     "components": [{"type": "BoxCollider", "size": r3(s), "center": r3(c)}]})
    if children: kids.extend(children)
    t = {"name": name, "components": comps}
    if kids: t["children"] = kids
    os.makedirs(f"{DATA}/Prefabs/{biome}", exist_ok=True)
    with open(f"{DATA}/Prefabs/{biome}/{name}.json", "w") as f:
        json.dump(t, f, indent=1)
        f.write("\n")
    return t

# ---------------------------------------------------------------- shared looks

def flower(petal, centre="#FFE066", stem="#4E9A45", h=0.45, s=1.0):
    parts = [P("Stem", "capsule", stem, [0, h*0.5*s, 0], [0.09*s, h*s, 0.09*s]),
             P("Leaf", "sphere", stem, [0.08*s, h*0.3*s, 0], [0.16*s, 0.04*s, 0.08*s], rot=[0, 0, 25])]
    for i in range(5):
        a = i * 2 * math.pi / 5
        parts.append(P(f"Petal{i}", "sphere", petal, [math.cos(a)*0.09*s, h*s, math.sin(a)*0.09*s],
                       [0.14*s, 0.06*s, 0.14*s]))
    parts.append(P("Centre", "sphere", centre, [0, h*s+0.02*s, 0], [0.1*s, 0.07*s, 0.1*s]))
    return parts

def coin_parts():
    return [P("Disc", "cylinder", "#F5C518", [0, 0.55, 0], [0.6, 0.1, 0.6], rot=[90, 0, 0], em="#5A4300"),
            P("Rim", "cylinder", "#D9A400", [0, 0.55, 0], [0.66, 0.08, 0.66], rot=[90, 0, 0]),
            P("Mark", "box", "#FFE680", [0, 0.55, 0.06], [0.12, 0.3, 0.02]),
            P("MarkBack", "box", "#FFE680", [0, 0.55, -0.06], [0.12, 0.3, 0.02])]

def coin(biome):
    return food(biome, "Coin", coin_parts(), "Item", 1, 1, coin=True, spin=True,
                box=([0.8, 1.1, 0.8], [0, 0.55, 0]))

def person(shirt, pants, skin="#F1C7A1", hair="#5A3A22", h=1.8, hat=None, hatColor=None, extra=None, wide=1.0):
    """A standing person, feet at 0, facing +z; legs and arms swing on hip and shoulder pivots."""
    k = h / 1.8
    leg_h = 0.8*k; torso_h = 0.62*k; head = 0.34*k
    hip = leg_h; sh = hip + torso_h
    w = 0.42*k*wide
    parts = [P("Body", "rounded_box", shirt, [0, hip + torso_h/2, 0], [w, torso_h, 0.26*k]),
             P("Head", "sphere", skin, [0, sh + head*0.55, 0], [head, head*1.05, head], parent="Body"),
             P("Hair", "sphere", hair, [0, sh + head*0.72, -0.02*k], [head*1.04, head*0.7, head*1.02], parent="Head"),
             P("EyeL", "sphere", "#2B2024", [-0.06*k, sh + head*0.6, head*0.46], [0.04*k, 0.05*k, 0.03*k], parent="Head", shadows=False),
             P("EyeR", "sphere", "#2B2024", [0.06*k, sh + head*0.6, head*0.46], [0.04*k, 0.05*k, 0.03*k], parent="Head", shadows=False)]
    for side, nm in ((-1, "LegL"), (1, "LegR")):
        parts.append(P(nm, "capsule", pants, [side*0.11*k*wide, leg_h/2, 0], [0.3*k, leg_h*1.05, 0.3*k],
                       pivot=[side*0.11*k*wide, hip, 0]))
        parts.append(P(nm + "Shoe", "rounded_box", "#3B3330", [side*0.11*k*wide, 0.04*k, 0.04*k], [0.13*k, 0.08*k, 0.22*k], parent=nm))
    for side, nm in ((-1, "ArmL"), (1, "ArmR")):
        x = side*(w/2 + 0.06*k)
        parts.append(P(nm, "capsule", shirt, [x, sh - 0.28*k, 0], [0.2*k, 0.6*k, 0.2*k], pivot=[x, sh - 0.05*k, 0]))
        parts.append(P(nm + "Hand", "sphere", skin, [x, sh - 0.58*k, 0], [0.1*k]*3, parent=nm))
    if hat == "cap":
        parts.append(P("Hat", "cylinder", hatColor, [0, sh + head*0.95, 0], [head*1.05, 0.08*k, head*1.05], parent="Head"))
        parts.append(P("Brim", "box", hatColor, [0, sh + head*0.9, head*0.5], [head*0.8, 0.03*k, head*0.5], parent="Head"))
    elif hat == "straw":
        parts.append(P("Hat", "cylinder", hatColor, [0, sh + head*0.85, 0], [head*2.0, 0.04*k, head*2.0], parent="Head"))
        parts.append(P("HatTop", "cylinder", hatColor, [0, sh + head*1.0, 0], [head*1.0, 0.18*k, head*1.0], parent="Head"))
    elif hat == "santa":
        parts.append(P("Hat", "cone", "#D8262E", [0, sh + head*1.15, 0], [head*1.0, head*0.9, head*1.0], parent="Head"))
        parts.append(P("HatBand", "cylinder", "#FFFFFF", [0, sh + head*0.8, 0], [head*1.08, 0.07*k, head*1.08], parent="Head"))
        parts.append(P("Pompom", "sphere", "#FFFFFF", [0, sh + head*1.62, 0], [0.1*k]*3, parent="Head"))
    if extra: parts.extend(extra)
    return parts

PERSON_LEGS = ["LegL", "LegR", "ArmL", "ArmR"]

def quadruped(body, leg, head, L=1.0, H=0.8, W=0.5, headSize=0.35, neck=0.0, legW=None, extra=None,
              tail=None, ears=None, hoof=None):
    """Four legs on hip pivots, body centre at ~0.6H, head in front (+z)."""
    legW = legW or W*0.3
    leg_h = H*0.45
    by = leg_h + (H - leg_h)*0.45
    bh = (H - leg_h)*0.9
    hy = by + bh*0.35 + neck
    parts = [P("Body", "rounded_box", body, [0, by, 0], [W, bh, L*0.72]),
             P("Head", "rounded_box", head, [0, hy, L*0.36 + headSize*0.35], [headSize*0.85, headSize, headSize*1.1],
               parent="Body", pivot=[0, hy - headSize*0.3, L*0.33]),
             P("EyeL", "sphere", "#1E1414", [-headSize*0.3, hy + headSize*0.15, L*0.36 + headSize*0.8], [0.06*headSize*2.4]*3, parent="Head", shadows=False),
             P("EyeR", "sphere", "#1E1414", [headSize*0.3, hy + headSize*0.15, L*0.36 + headSize*0.8], [0.06*headSize*2.4]*3, parent="Head", shadows=False)]
    for nm, x, z in (("LegFL", -1, 1), ("LegFR", 1, 1), ("LegBL", -1, -1), ("LegBR", 1, -1)):
        px, pz = x*W*0.3, z*L*0.26
        parts.append(P(nm, "cylinder", leg, [px, leg_h/2, pz], [legW, leg_h + bh*0.2, legW], pivot=[px, leg_h, pz]))
        if hoof:
            parts.append(P(nm + "Hoof", "cylinder", hoof, [px, 0.04*H, pz], [legW*1.05, 0.08*H, legW*1.05], parent=nm))
    if tail:
        parts.append(P("Tail", "capsule", tail, [0, by + bh*0.2, -L*0.38], [0.08*W*2, bh*0.6, 0.08*W*2], rot=[-35, 0, 0],
                       pivot=[0, by + bh*0.35, -L*0.36]))
    if ears:
        for side in (-1, 1):
            parts.append(P("Ear" + ("L" if side < 0 else "R"), "sphere", ears, [side*headSize*0.5, hy + headSize*0.4, L*0.36 + headSize*0.2],
                           [headSize*0.35, headSize*0.15, headSize*0.25], rot=[0, 0, side*30], parent="Head"))
    if extra: parts.extend(extra)
    return parts

QUAD_WALK = dict(legs=["LegFL", "LegFR", "LegBL", "LegBR"])

def bird(body, wing, beak="#F2A531", s=1.0, crest=None, neck=0.0, leg="#E8A33D"):
    parts = [P("Body", "sphere", body, [0, 0.32*s, 0], [0.36*s, 0.32*s, 0.46*s]),
             P("Head", "sphere", body, [0, 0.52*s + neck, 0.17*s], [0.22*s]*3, parent="Body"),
             P("Beak", "cone", beak, [0, 0.51*s + neck, 0.31*s], [0.07*s, 0.12*s, 0.07*s], rot=[90, 0, 0], parent="Head"),
             P("EyeL", "sphere", "#1E1414", [-0.07*s, 0.56*s + neck, 0.25*s], [0.035*s]*3, parent="Head", shadows=False),
             P("EyeR", "sphere", "#1E1414", [0.07*s, 0.56*s + neck, 0.25*s], [0.035*s]*3, parent="Head", shadows=False),
             P("WingL", "sphere", wing, [-0.17*s, 0.34*s, -0.02*s], [0.08*s, 0.2*s, 0.32*s], parent="Body"),
             P("WingR", "sphere", wing, [0.17*s, 0.34*s, -0.02*s], [0.08*s, 0.2*s, 0.32*s], parent="Body"),
             P("Tail", "cone", wing, [0, 0.4*s, -0.24*s], [0.16*s, 0.2*s, 0.08*s], rot=[-60, 0, 0])]
    for nm, x in (("LegFL", -0.07), ("LegFR", 0.07)):
        parts.append(P(nm, "cylinder", leg, [x*s, 0.09*s, 0], [0.04*s, 0.18*s, 0.04*s], pivot=[x*s, 0.18*s, 0]))
    if crest:
        parts.append(P("Crest", "sphere", crest, [0, 0.65*s + neck, 0.17*s], [0.05*s, 0.1*s, 0.12*s], parent="Head"))
    return parts

BIRD_WALK = dict(legs=["LegFL", "LegFR"], bob=0.03, swing=35.0, freq=3.0)

def round_tree(trunk="#8A5A3B", leaf="#5DB35A", leaf2="#6CC163", h=3.0, w=2.2):
    k = h / 3.0
    return [P("Trunk", "cylinder", trunk, [0, 0.7*k, 0], [0.32*k, 1.4*k, 0.32*k]),
            P("Crown", "sphere", leaf, [0, 1.9*k, 0], [w, w*0.85, w]),
            P("Crown2", "sphere", leaf2, [w*0.2, 2.45*k, w*0.08], [w*0.55, w*0.5, w*0.55]),
            P("Crown3", "sphere", leaf2, [-w*0.22, 2.1*k, -w*0.15], [w*0.5, w*0.45, w*0.5])]

def pine(trunk="#7A4E33", leaf="#3E8E4E", leaf2="#4FA35C", h=3.0, w=1.8, snow=None):
    k = h / 3.0
    parts = [P("Trunk", "cylinder", trunk, [0, 0.35*k, 0], [0.3*k, 0.7*k, 0.3*k]),
             P("Crown", "cone", leaf, [0, 1.2*k, 0], [w, 1.3*k, w]),
             P("Crown2", "cone", leaf2, [0, 1.9*k, 0], [w*0.75, 1.1*k, w*0.75]),
             P("Top", "cone", leaf, [0, 2.55*k, 0], [w*0.5, 0.9*k, w*0.5])]
    if snow:
        parts.append(P("Snow", "cone", snow, [0, 2.78*k, 0], [w*0.3, 0.45*k, w*0.3]))
    return parts

def house(wall, roof, W=3.0, D=2.6, H=2.0, door="#7B4B2A", window="#9FD8F0", chimney=True, roof2=None, trim="#FFFFFF",
          floors=1, extra=None):
    """Gabled house, front (door) at -z so it faces the camera at yaw 0."""
    roof2 = roof2 or roof
    rh = 0.45*min(W, D) + 0.2
    parts = [P("Walls", "box", wall, [0, H/2, 0], [W, H, D]),
             P("Base", "box", trim, [0, 0.06, 0], [W + 0.08, 0.12, D + 0.08]),
             P("RoofFront", "wedge", roof, [0, H + rh/2, -D/4 - 0.05], [W + 0.3, rh, D/2 + 0.2], rot=[0, 180, 0]),
             P("RoofBack", "wedge", roof2, [0, H + rh/2, D/4 + 0.05], [W + 0.3, rh, D/2 + 0.2]),
             P("Door", "box", door, [0, 0.5*min(H/floors, 2.2)/1.1, -D/2 - 0.02], [0.22*W if W < 4 else 0.9, min(H/floors, 2.2)*0.85/1.1, 0.06])]
    fh = H / floors
    for f in range(floors):
        y = fh*f + fh*0.55
        for side in (-1, 1):
            if f == 0 and abs(side*W*0.3) < 0.3: continue
            parts.append(P(f"Window{f}{side}", "box", window, [side*W*0.3, y, -D/2 - 0.02], [0.2*W, 0.3*fh, 0.05],
                           em="#1A3440"))
        if f > 0:
            parts.append(P(f"WindowMid{f}", "box", window, [0, y, -D/2 - 0.02], [0.2*W, 0.3*fh, 0.05], em="#1A3440"))
        for side in (-1, 1):
            parts.append(P(f"SideWindow{f}{side}", "box", window, [side*(W/2 + 0.02), y, 0], [0.05, 0.3*fh, 0.25*D], em="#1A3440"))
    if chimney:
        parts.append(P("Chimney", "box", "#A9786A", [W*0.28, H + rh*0.8, D*0.15], [0.3*W/3, rh*0.9, 0.3*W/3]))
    if extra: parts.extend(extra)
    return parts

def car(body, L=3.6, W=1.7, H=1.3, cabin=None, glass="#A8D8EA", taxi=False, kind="car"):
    """Front at +z (cars drive along their forward)."""
    cabin = cabin or body
    wheel_r = 0.32*H
    parts = [P("Chassis", "rounded_box", body, [0, wheel_r + 0.28*H, 0], [W, 0.5*H, L]),
             P("Cabin", "rounded_box", cabin, [0, wheel_r + 0.72*H, -0.08*L], [W*0.88, 0.45*H, L*0.52]),
             P("Windshield", "box", glass, [0, wheel_r + 0.72*H, 0.185*L], [W*0.8, 0.36*H, 0.04], rot=[-20, 0, 0], em="#223844"),
             P("RearGlass", "box", glass, [0, wheel_r + 0.72*H, -0.345*L], [W*0.8, 0.34*H, 0.04], rot=[20, 0, 0], em="#223844"),
             P("SideGlassL", "box", glass, [-W*0.445, wheel_r + 0.74*H, -0.08*L], [0.03, 0.3*H, L*0.44], em="#223844"),
             P("SideGlassR", "box", glass, [W*0.445, wheel_r + 0.74*H, -0.08*L], [0.03, 0.3*H, L*0.44], em="#223844"),
             P("LampL", "box", "#FFF6C8", [-W*0.32, wheel_r + 0.35*H, L/2], [0.25, 0.12, 0.04], em="#8C7A30"),
             P("LampR", "box", "#FFF6C8", [W*0.32, wheel_r + 0.35*H, L/2], [0.25, 0.12, 0.04], em="#8C7A30"),
             P("TailL", "box", "#D8262E", [-W*0.34, wheel_r + 0.35*H, -L/2], [0.22, 0.1, 0.04], em="#501010"),
             P("TailR", "box", "#D8262E", [W*0.34, wheel_r + 0.35*H, -L/2], [0.22, 0.1, 0.04], em="#501010")]
    for i, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        parts.append(P(f"Wheel{i}", "cylinder", "#2E2E33", [x*W*0.45, wheel_r, z*L*0.32], [wheel_r*2, 0.26, wheel_r*2], rot=[0, 0, 90]))
        parts.append(P(f"Hub{i}", "cylinder", "#C9CDD3", [x*(W*0.45 + 0.08), wheel_r, z*L*0.32], [wheel_r*0.9, 0.12, wheel_r*0.9], rot=[0, 0, 90]))
    if taxi:
        parts.append(P("TaxiSign", "rounded_box", "#FFF6C8", [0, wheel_r + 0.98*H, -0.08*L], [0.5, 0.14, 0.22], em="#806C20"))
    return parts

def bus(body, L=7.0, W=2.2, H=2.6, stripe="#FFFFFF"):
    wheel_r = 0.4
    parts = [P("Chassis", "rounded_box", body, [0, wheel_r + H*0.42, 0], [W, H*0.84, L]),
             P("Roof", "box", stripe, [0, wheel_r + H*0.86, 0], [W*0.9, 0.1, L*0.9]),
             P("Front", "box", "#A8D8EA", [0, wheel_r + H*0.55, L/2 + 0.01], [W*0.85, H*0.4, 0.04], em="#223844"),
             P("Stripe", "box", stripe, [0, wheel_r + H*0.22, 0], [W + 0.02, 0.15, L*0.98])]
    for side in (-1, 1):
        for i in range(5):
            parts.append(P(f"Win{side}{i}", "box", "#A8D8EA", [side*(W/2 + 0.01), wheel_r + H*0.58, -L*0.36 + i*L*0.17],
                           [0.03, H*0.32, L*0.13], em="#223844"))
    for i, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        parts.append(P(f"Wheel{i}", "cylinder", "#2E2E33", [x*W*0.45, wheel_r, z*L*0.33], [wheel_r*2, 0.3, wheel_r*2], rot=[0, 0, 90]))
    parts.append(P("LampL", "box", "#FFF6C8", [-W*0.35, wheel_r + 0.3, L/2], [0.3, 0.14, 0.04], em="#8C7A30"))
    parts.append(P("LampR", "box", "#FFF6C8", [W*0.35, wheel_r + 0.3, L/2], [0.3, 0.14, 0.04], em="#8C7A30"))
    return parts

def fence_segment(post, rail, L=2.0, H=0.9, T=0.14, picket=False):
    """One segment along x, centred at the origin (the pen builder lays it edge by edge)."""
    parts = []
    for i, x in enumerate((-L/2 + T/2, L/2 - T/2)):
        parts.append(P(f"Post{i}", "box", post, [x, H/2, 0], [T, H, T]))
    if picket:
        n = 6
        for i in range(n):
            x = -L/2 + T + (i + 0.5)*(L - 2*T)/n
            parts.append(P(f"Picket{i}", "box", rail, [x, H*0.42, 0], [0.16, H*0.84, T*0.6]))
            parts.append(P(f"Tip{i}", "wedge", rail, [x, H*0.89, 0], [0.16, 0.1, T*0.6], rot=[-90, 0, 0]))
        parts.append(P("Rail", "box", rail, [0, H*0.55, -T*0.35], [L - T, 0.08, 0.05]))
    else:
        for i, y in enumerate((H*0.35, H*0.75)):
            parts.append(P(f"Rail{i}", "box", rail, [0, y, 0], [L, 0.12, T*0.7]))
    return parts
