"""The overworld "Damap" and the travel map's layout "UIDamap", written by gen_scenes.py.

The overworld is one landscape of 103.5 x 56.3 units (x -50 to 53.5, z -28.3 to 28: the small
map's picture spans exactly that). Each of the 35 travel places has a trigger volume (a portal
whose `to` is the place scene) and, just south of it, the marker "D<id>" where the player stands
when he comes out of that place. Mountains, lakes and forests lie between the places, never on
a road between two neighbours.

The travel map is the same land drawn at 15 layout units per world unit: its markers "D<id>"
are the place buttons' positions, from which the trip's days are computed (150 layout units, 10
world units, make a day's travel at ordinary lightness). No two buttons (112 x 44) overlap.
"""
import math

# id, scene, (x, z) on the overworld
PLACES = [
    (1, "CJYangzhou", (38, -4)), (2, "CJXiangyang", (6, -2)), (3, "CJShangjing", (40, 21)),
    (4, "CJDali", (-36, -22)), (5, "CJLongmenkz", (-40, 14)), (6, "CJYoujiankz", (20, 6)),
    (7, "CJGaoshengkz", (-14, -14)), (8, "CJShaolin", (13, 12)), (9, "CJWudang", (-1, -9)),
    (10, "CJEmei", (-26, -13)), (11, "CJHuashanpai", (-5, 11)), (12, "CJQuanzhen", (-14, 6)),
    (13, "CJGaibang", (27, 13)), (14, "CJKongtong", (-23, 15)), (15, "CJQingcheng", (-31, -4)),
    (16, "CJTianlongsi", (-44, -13)), (17, "CJKunlun", (-45, 4)), (18, "CJFentianjiao", (-34, 23)),
    (19, "CJMizong", (-44, -4)), (20, "CJBuyecheng", (45, 8)), (21, "CJMingjiao", (-20, 24)),
    (22, "CJXieyuesz", (9, 23)), (23, "CJYanyulou", (31, -14)), (24, "CJCuiyushan", (18, -17)),
    (25, "CJXijindukou", (29, -3)), (26, "CJFenglingdu", (1, 4)), (27, "CJGaoshengdk", (-9, -21)),
    (28, "CJLiaodongdk", (49, 17)), (29, "CJKaifengyl", (13, -6)), (30, "CJLongyagu", (1, -22)),
    (31, "CJGaochangmg", (-33, 6)), (32, "CJQianshedao", (48, -21)), (33, "CJZiyandao", (38, -24)),
    (34, "CJLingxiaoshan", (26, 24)), (35, "CJKumudao", (50, -9)),
]

VOLUME = 1.4   # radius of a place's trigger volume
OUT_OF = 2.6   # the marker's distance south of the place's centre
MAP_SCALE = 15  # layout units per world unit on the travel map

# obstacles between the places: (name, look, x, z, radius)
LAND = [
    ("秦岭", "hill", -9, 0, 2.6), ("太行山", "hill", 20, 18, 2.4), ("大别山", "hill", 24, -9, 2.0),
    ("巫山", "hill", -16, -4, 2.4), ("祁连山", "hill", -38, 19, 2.2), ("横断山", "hill", -39, -9, 2.0),
    ("雪山", "hill", -48, 12, 1.6), ("洞庭湖", "water", 6, -14, 2.6), ("鄱阳湖", "water", 24, -22, 2.2),
    ("太湖", "water", 43, -13, 1.8), ("滇池", "water", -30, -22, 1.8), ("青海湖", "water", -28, 9, 2.0),
    ("黑松林", "tree", -22, -21, 2.0), ("竹海", "tree", -20, -11, 1.6), ("白桦林", "tree", 35, 14, 1.8),
    ("枫林", "tree", 2, 17, 1.8), ("大漠", "rock", -46, 24, 2.0), ("戈壁", "rock", -30, 16, 1.6),
]


def overworld(Scene):
    s = Scene("Damap", "大地图", "None", 103.5, 56.3)
    # the floor is not centred on the origin: the world spans x -50 to 53.5, z -28.3 to 28
    s.x0, s.x1, s.z0, s.z1 = -50, 53.5, -28.3, 28
    for name, look, x, z, r in LAND:
        s.disc(name, x, z, r, look)
    titles = place_titles()
    for zid, scene, (x, z) in PLACES:
        s.portals.append({"name": titles[scene], "to": scene, "at": [x, z], "radius": VOLUME})
        s.marker(f"D{zid}", x, z - OUT_OF, 180)
    s.start(34, -8, 0)  # between Yangzhou and the lakes, in no place's volume
    return s


def travel_map(Scene):
    s = Scene("UIDamap", "江湖地图", "None", 1600, 800)
    for zid, scene, (x, z) in PLACES:
        s.marker(f"D{zid}", (x - 1.75) * MAP_SCALE, z * MAP_SCALE)
    s.start(0, 0)
    return s


_TITLES = {}


def set_titles(scenes):
    for sc in scenes:
        _TITLES[sc.scene] = sc.title


def place_titles():
    return _TITLES


def check(scenes):
    """Neighbouring places stay apart, and no obstacle sits on a place or its marker."""
    for i, (a, sa, pa) in enumerate(PLACES):
        for b, sb, pb in PLACES[:i]:
            d = math.dist(pa, pb)
            assert d >= 5, f"{sa} and {sb} are {d:.1f} apart"
            dx, dz = abs(pa[0] - pb[0]) * MAP_SCALE, abs(pa[1] - pb[1]) * MAP_SCALE
            assert dx >= 112 or dz >= 44, f"the buttons of {sa} and {sb} overlap on the travel map"
        for name, look, x, z, r in LAND:
            assert math.dist(pa, (x, z)) > r + VOLUME + 1, f"{name} covers {sa}"
            assert math.dist((pa[0], pa[1] - OUT_OF), (x, z)) > r + 1, f"{name} covers the marker of {sa}"
