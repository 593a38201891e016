# Generates the food templates of every biome (data/Prefabs/<Biome>/) and their lists in
# data/Data/ConfigFood.json. Edit the tables here, not the generated JSON, then run:
#   python3 scripts/food_prefabs/make_food_prefabs.py
"""Writes the food templates of the six biomes and their lists in data/Data/ConfigFood.json."""
import json, glob, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from lib import DATA, served
import farm_park, city, rest

def beach_has_reed_places():
    for f in glob.glob(f"{DATA}/Prefabs/Ground/Beach/*.json"):
        s = open(f).read()
        if '"SpawnSpecial"' in s and '"specialType": 1' in s.replace('"specialType":1', '"specialType": 1'):
            return True
    return False

def main():
    for b in ("Farm", "Park", "City", "Xmas", "Beach", "Suburban"):
        for f in glob.glob(f"{DATA}/Prefabs/{b}/*.json"):
            os.remove(f)
    reed = 1 if beach_has_reed_places() else 0
    lists = [(1, "Farm", farm_park.farm()), (2, "Park", farm_park.park()), (3, "City", city.city()),
             (4, "Xmas", rest.xmas()), (5, "Beach", rest.beach(reed)), (6, "Suburban", rest.suburban())]
    path = f"{DATA}/Data/ConfigFood.json"
    cfg = json.load(open(path))
    old = {s["biom"]: s for s in cfg["bioms"]}
    cfg["bioms"] = []
    for biom, name, units in lists:
        booster = old.get(biom, {}).get("booster", {"mass": 1, "nutrition": 0, "spawnFactor": 1.0})
        booster["template"] = "Prefabs/Boosters/Booster"
        cfg["bioms"].append({"biom": biom, "units": [
            {"template": f"Prefabs/{name}/{n}", "mass": m, "nutrition": served(nu), "spawnFactor": f} for n, m, nu, f in units],
            "booster": booster})
    with open(path, "w") as f:
        json.dump(cfg, f, indent=2)
        f.write("\n")
    print("beach reeds special", reed)

main()
