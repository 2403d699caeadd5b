#!/usr/bin/env python3
"""Writes the place-scene descriptions assets/scenes/CJ*.json.

The .json files are what the game reads and what the validator checks (tests/scenes/
SceneFiles_test.cpp); this script keeps the 37 layouts consistent: one plan per scene kind (a
walled city on a crossroads, a town along its road, a ferry on a river bank, a sect seat's
halls around its courtyard, a wild place of clearings joined by paths, a maze), filled per
scene with its own buildings, names and landmarks. To change a layout, edit it here, run

    python3 tools/scenegen/gen_scenes.py

and commit the .json files it rewrites with the script. It is deterministic: the same script
gives the same files. The format is documented in assets/scenes/README.md.

Coordinates are world units on the floor plane, x to the east and z to the north; headings are
degrees, 0 facing north and 90 east. A figure is about 0.6 wide and walks 3 to 6 units a second.
"""
import json
import math
import os
import random

import overworld

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "scenes")

BODY = 1.2  # room kept free around a standing point when scattering trees and rocks


def num(v):
    r = round(v, 2)
    return int(r) if r == int(r) else r


class Scene:
    def __init__(self, scene, title, kind, w, d, sect="None"):
        self.scene, self.title, self.kind, self.sect = scene, title, kind, sect
        self.x0, self.x1, self.z0, self.z1 = -w / 2, w / 2, -d / 2, d / 2
        self.rng = random.Random(scene)
        self.obstacles = []
        self.anchors = {}
        self.markers = {}
        self.portals, self.boarding, self.spots = [], [], []
        self.spawn = None
        self.clear = []  # boxes that scattering keeps free: roads, paths, yards
        # the wild places and the maze lie under a fog that clears around the player
        self.fog = kind in ("Yequ", "Migong")

    # ---- obstacles
    def box(self, name, x0, x1, z0, z1, look="building"):
        o = {"name": name}
        if look != "building":
            o["look"] = look
        o["x"] = [num(x0), num(x1)]
        o["z"] = [num(z0), num(z1)]
        self.obstacles.append(o)

    def disc(self, name, x, z, r, look="tree"):
        o = {"name": name}
        if look != "building":
            o["look"] = look
        o["at"] = [num(x), num(z)]
        o["radius"] = num(r)
        self.obstacles.append(o)

    # ---- points
    def at(self, x, z, h=0):
        p = {"at": [num(x), num(z)]}
        if h:
            p["heading"] = num(h)
        return p

    def anchor(self, kind, x, z, h=0):
        self.anchors.setdefault(kind, []).append(self.at(x, z, h))

    def pair(self, kind, x, z, along="x", gap=1.6):
        """Two anchors facing each other: an event's person and the one he meets."""
        if along == "x":
            self.anchor(kind, x - gap / 2, z, 90)
            self.anchor(kind, x + gap / 2, z, 270)
        else:
            self.anchor(kind, x, z - gap / 2, 0)
            self.anchor(kind, x, z + gap / 2, 180)

    def row(self, kind, x0, x1, z, n, h=0):
        """n single anchors evenly from x0 to x1."""
        for i in range(n):
            self.anchor(kind, x0 + (x1 - x0) * i / max(n - 1, 1), z, h)

    def marker(self, name, x, z, h=0):
        self.markers[name] = self.at(x, z, h)

    def start(self, x, z, h=0):
        self.spawn = self.at(x, z, h)

    # ---- trigger volumes
    def portal(self, name, x0, x1, z0, z1, to="Damap"):
        self.portals.append({"name": name, "to": to, "x": [num(x0), num(x1)], "z": [num(z0), num(z1)]})

    def board(self, name, x, z, r, title):
        self.boarding.append({"name": name, "title": title, "at": [num(x), num(z)], "radius": num(r)})

    def spot(self, name, event, x, z, r, title):
        self.spots.append({"name": name, "title": title, "event": event, "at": [num(x), num(z)], "radius": num(r)})

    def keep(self, x0, x1, z0, z1):
        self.clear.append((x0, x1, z0, z1))

    # ---- scattering trees, rocks and the like where nothing else stands
    def points(self):
        for pts in self.anchors.values():
            for p in pts:
                yield p["at"]
        for p in self.markers.values():
            yield p["at"]
        if self.spawn:
            yield self.spawn["at"]

    def volumes(self):
        for v in self.portals + self.boarding + self.spots:
            if "radius" in v:
                x, z = v["at"]
                r = v["radius"]
                yield (x - r, x + r, z - r, z + r)
            else:
                yield (v["x"][0], v["x"][1], v["z"][0], v["z"][1])

    def free_for(self, x, z, r):
        if x - r < self.x0 or x + r > self.x1 or z - r < self.z0 or z + r > self.z1:
            return False
        for o in self.obstacles:
            if "radius" in o:
                ox, oz = o["at"]
                if math.hypot(x - ox, z - oz) < r + o["radius"] + 0.6:
                    return False
            else:
                nx = min(max(x, o["x"][0]), o["x"][1])
                nz = min(max(z, o["z"][0]), o["z"][1])
                if math.hypot(x - nx, z - nz) < r + 0.6:
                    return False
        for px, pz in self.points():
            if math.hypot(x - px, z - pz) < r + BODY:
                return False
        for (a, b, c, d) in list(self.volumes()) + self.clear:
            if a - r - 0.5 < x < b + r + 0.5 and c - r - 0.5 < z < d + r + 0.5:
                return False
        return True

    def scatter(self, names, look, n, region, rmin, rmax, tries=40):
        x0, x1, z0, z1 = region
        for i in range(n):
            for _ in range(tries):
                r = self.rng.uniform(rmin, rmax)
                x = self.rng.uniform(x0 + r, x1 - r)
                z = self.rng.uniform(z0 + r, z1 - r)
                if self.free_for(x, z, r):
                    self.disc(names[i % len(names)], x, z, r, look)
                    break

    # ---- output: one object per line, so a layout reads (and diffs) like a list
    def write(self):
        def one(v):
            return json.dumps(v, ensure_ascii=False)

        lines = ["{", '  "format": 1,']
        for key in ("scene", "title", "kind", "sect"):
            lines.append(f'  "{key}": {one(getattr(self, key))},')
        lines.append(f'  "floor": {one({"x": [num(self.x0), num(self.x1)], "z": [num(self.z0), num(self.z1)]})},')
        lines.append(f'  "spawn": {one(self.spawn)},')
        if self.fog:
            lines.append('  "fog": true,')
        sections = []
        sections.append('  "obstacles": [\n' + ",\n".join("    " + one(o) for o in self.obstacles) + "\n  ]")
        groups = []
        for kind in ANCHOR_ORDER:
            if kind in self.anchors:
                pts = ",\n".join("      " + one(p) for p in self.anchors[kind])
                groups.append(f'    "{kind}": [\n{pts}\n    ]')
        sections.append('  "anchors": {\n' + ",\n".join(groups) + "\n  }")
        if self.markers:
            sections.append('  "markers": {\n' + ",\n".join(f'    "{k}": {one(v)}' for k, v in self.markers.items()) + "\n  }")
        for key, vols in (("portals", self.portals), ("boarding", self.boarding), ("spots", self.spots)):
            if vols:
                sections.append(f'  "{key}": [\n' + ",\n".join("    " + one(v) for v in vols) + "\n  ]")
        lines.append(",\n".join(sections))
        lines.append("}")
        with open(os.path.join(OUT, self.scene + ".json"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


ANCHOR_ORDER = ["Zhangmen", "Dizi", "Muzhuang", "Shugui", "Liandan", "Lianqi", "Biguan", "Shijian", "Gaoshi",
                "Maiyi", "Shangdian", "Kezhan", "Wuguan"]


# ---------------------------------------------------------------------------------------------
# Cities: a walled square on a crossroads, 96 x 64, a gate in each wall. Four quarters of four
# building plots each; the plaza at the crossing holds the bell tower. Plots are named nw1 ..
# se4: 1 the large plot at the wall, 2 beside it towards the avenue, 3 and 4 on the main street.
CITY_PLOTS = {
    "nw1": (-44, -29, 19, 28), "nw2": (-25, -8, 21, 28), "nw3": (-44, -32, 7, 14), "nw4": (-27, -12, 8, 15),
    "ne1": (29, 44, 19, 28), "ne2": (8, 25, 21, 28), "ne3": (32, 44, 7, 14), "ne4": (12, 27, 8, 15),
    "sw1": (-44, -29, -28, -19), "sw2": (-25, -8, -28, -21), "sw3": (-44, -32, -14, -7), "sw4": (-27, -12, -15, -8),
    "se1": (29, 44, -28, -19), "se2": (8, 25, -28, -21), "se3": (32, 44, -14, -7), "se4": (12, 27, -15, -8),
}


def front(plot, off=2.5):
    """The middle of a plot's door side (north plots open south, south plots north) and the
    heading of someone standing there looking out."""
    x0, x1, z0, z1 = CITY_PLOTS[plot]
    if z0 > 0:
        return (x0 + x1) / 2, z0 - off, 180
    return (x0 + x1) / 2, z1 + off, 0


def city(scene, title, names, wall="城墙", tower="钟鼓楼", looks=None):
    s = Scene(scene, title, "Cheng", 96, 64)
    looks = looks or {}
    for (x0, x1, z0, z1) in [(-48, -4, -32, -30), (4, 48, -32, -30), (-48, -4, 30, 32), (4, 48, 30, 32),
                             (-48, -46, -30, -3), (-48, -46, 3, 30), (46, 48, -30, -3), (46, 48, 3, 30)]:
        s.box(wall, x0, x1, z0, z1, "wall")
    s.portal("南门", -4, 4, -32, -30.5)
    s.portal("北门", -4, 4, 30.5, 32)
    s.portal("西门", -48, -46.5, -3, 3)
    s.portal("东门", 46.5, 48, -3, 3)
    for plot, name in names.items():
        x0, x1, z0, z1 = CITY_PLOTS[plot]
        s.box(name, x0, x1, z0, z1, looks.get(plot, "building"))
    s.box(tower, -2.5, 2.5, -2.5, 2.5)
    s.start(0, -24)
    # the inn's guests at its terrace tables (ne4), two shops (nw4, sw4), the martial hall (sw1)
    x, z, h = front("ne4")
    s.row("Kezhan", x - 6, x + 6, z, 4, h)
    for tx in (x - 4, x, x + 4):
        s.disc("酒桌", tx, z, 0.5, "fence")
    for plot in ("nw4", "sw4"):
        x, z, h = front(plot)
        s.pair("Shangdian", x, z)
    x, z, h = front("sw1")
    s.pair("Wuguan", x - 3.5, z)
    s.pair("Wuguan", x + 3.5, z)
    # meetings in the streets: the plaza, the main street, the avenue
    for (x, z) in [(-8, -4.5), (8, 4.5), (-36, 0), (36, 0), (0, 22), (0, -18)]:
        s.pair("Shijian", x, z)
    # the notice board on the avenue inside the south gate, a street performer on the plaza
    s.box("告示牌", 6.5, 7, -19.5, -16.5)
    s.anchor("Gaoshi", 5.3, -17.2, 90)
    s.anchor("Gaoshi", 5.3, -18.8, 90)
    s.pair("Maiyi", -8, 4.5)
    s.keep(-4, 4, -32, 32)
    s.keep(-48, 48, -3, 3)
    return s


def yangzhou():
    s = city("CJYangzhou", "扬州", {
        "nw1": "醉仙楼", "nw2": "瘦西湖", "nw3": "布庄", "nw4": "回春堂",
        "ne1": "盐商大宅", "ne2": "擂台", "ne3": "茶馆", "ne4": "悦来客栈",
        "sw1": "扬州武馆", "sw2": "钱庄", "sw3": "铁铺", "sw4": "杂货铺",
        "se1": "威远镖局", "se2": "民宅", "se3": "当铺", "se4": "书肆",
    }, looks={"nw2": "water"})
    x, z, h = front("se1")
    s.marker("BiaoshiTS", x, z, h)  # the escort office's head at its door
    s.marker("Gushang1TS", -30, 5.5, 180)  # the wandering doctor beside the pharmacy
    s.marker("Gushang4TS", -16, -18, 90)  # the bully in the back lane
    x, z, h = front("ne2")
    s.spot("擂台", 80401, x, z - 0.5, 1.5, "以武会友")
    s.scatter(["柳树"], "tree", 10, (-46, -4, 15, 21), 0.6, 0.9)
    s.scatter(["柳树"], "tree", 8, (6, 46, -19, -15), 0.6, 0.9)
    return s


def xiangyang():
    s = city("CJXiangyang", "襄阳", {
        "nw1": "郭府", "nw2": "兵营", "nw3": "酒肆", "nw4": "兵器铺",
        "ne1": "城隍庙", "ne2": "安抚使司", "ne3": "茶楼", "ne4": "聚义客栈",
        "sw1": "襄阳武馆", "sw2": "马厩", "sw3": "民宅", "sw4": "粮店",
        "se1": "铁匠铺", "se2": "米铺", "se3": "绸缎庄", "se4": "书院",
    }, wall="襄阳城墙", tower="襄阳鼓楼")
    x, z, h = front("se1")
    s.marker("Gushang2TS", x - 4, z, h)  # the old smith at his door
    s.disc("铁炉", x + 3, z + 1.5, 0.8, "rock")
    s.spot("铁炉", 80301, x + 3, z - 0.6, 1.2, "锻造")
    s.scatter(["槐树"], "tree", 10, (-46, -4, 15, 21), 0.6, 0.9)
    s.scatter(["槐树"], "tree", 8, (6, 46, 15, 21), 0.6, 0.9)
    mirror(s)
    return s


def shangjing():
    s = city("CJShangjing", "上京", {
        "nw1": "宗庙", "nw2": "酒楼", "nw3": "毡帐", "nw4": "皮货行",
        "ne1": "王府", "ne2": "皇城", "ne3": "驿馆", "ne4": "会宁客栈",
        "sw1": "上京武馆", "sw2": "铁铺", "sw3": "民居", "sw4": "马市",
        "se1": "演武场", "se2": "佛寺", "se3": "茶肆", "se4": "货栈",
    }, tower="钟楼", looks={"se1": "fence"})
    x, z, h = front("se1")
    s.marker("Gushang3TS", x, z, h)  # the down-at-heel master waiting by the drill ground
    s.scatter(["白桦"], "tree", 10, (-46, -4, -19, -15), 0.6, 0.9)
    s.scatter(["白桦"], "tree", 8, (6, 46, 15, 21), 0.6, 0.9)
    return s


def dali():
    s = city("CJDali", "大理", {
        "nw1": "茶马驿站", "nw2": "洱海", "nw3": "扎染坊", "nw4": "药市",
        "ne1": "段王府", "ne2": "五华楼", "ne3": "茶楼", "ne4": "苍山客栈",
        "sw1": "大理武馆", "sw2": "民居", "sw3": "酒肆", "sw4": "银器铺",
        "se1": "三塔寺", "se2": "花市", "se3": "布庄", "se4": "书肆",
    }, wall="大理城墙", tower="文献楼", looks={"nw2": "water"})
    s.disc("丹炉", -30, 3.2, 0.7, "rock")
    s.spot("丹炉", 80201, -30, 5.3, 1.2, "炼丹")
    s.scatter(["山茶树"], "tree", 10, (-46, -4, 15, 21), 0.6, 0.9)
    s.scatter(["山茶树"], "tree", 8, (6, 46, -19, -15), 0.6, 0.9)
    mirror(s)
    return s


# ---------------------------------------------------------------------------------------------
# Towns: an inn town of 72 x 48 along one east-west road, the great inn in the middle of the
# north row with its terrace, a martial hall facing it across the road.
def town(scene, title, inn, n, hall, trees):
    s = Scene(scene, title, "Zhen", 72, 48)
    s.portal("西路口", -36, -34.5, -4, 4)
    s.portal("东路口", 34.5, 36, -4, 4)
    s.start(-31, -1.5, 90)
    s.box(inn, -9, 9, 10, 20)
    plots = [(-32, -22, 9, 17), (-19, -12, 9, 15), (12, 19, 9, 15), (22, 32, 9, 17),
             (-32, -22, -17, -9), (-19, -11, -15, -9), (11, 19, -15, -9), (22, 32, -17, -9)]
    for name, (x0, x1, z0, z1) in zip(n, plots):
        s.box(name, x0, x1, z0, z1)
    s.box(hall, -7, 7, -18, -10)
    s.row("Kezhan", -4.5, 4.5, 7.5, 4, 180)
    for tx in (-3, 0, 3):
        s.disc("酒桌", tx, 7.5, 0.5, "fence")
    s.pair("Shangdian", -15.5, 7)
    s.pair("Shangdian", 15.5, 7)
    s.pair("Wuguan", -3, -7.5)
    s.pair("Wuguan", 3, -7.5)
    for (x, z) in [(-24, 0), (-14, 0), (14, 0), (27, 0), (-27, -20.5), (27, 20.5)]:
        s.pair("Shijian", x, z)
    s.box("告示牌", 20, 23, 4.3, 4.8)
    s.anchor("Gaoshi", 20.8, 3.2)
    s.anchor("Gaoshi", 22.3, 3.2)
    s.pair("Maiyi", -8, -1.5)
    s.keep(-36, 36, -4, 4)
    s.keep(-9, 9, 4, 10)
    s.scatter(trees, "tree", 14, (-36, 36, 18, 24), 0.6, 1.0)
    s.scatter(trees, "tree", 14, (-36, 36, -24, -18), 0.6, 1.0)
    s.scatter(["栅栏"], "fence", 4, (-36, 36, -24, 24), 0.4, 0.5)
    return s


def youjiankz():
    return town("CJYoujiankz", "有间客栈", "有间客栈",
                ["马厩", "杂货铺", "酒坊", "驿站", "民居", "铁匠铺", "茶铺", "柴房"], "镖师武馆", ["老榆树", "杨树"])


def gaoshengkz():
    s = town("CJGaoshengkz", "高升客栈", "高升客栈",
             ["车马店", "干货铺", "布行", "邮亭", "民居", "面馆", "茶铺", "粮仓"], "高升武馆", ["梧桐", "垂柳"])
    mirror(s)
    return s


# ---------------------------------------------------------------------------------------------
# Ferries: 80 x 50, the river along the north, one pier out into it with the boarding point at
# its end, the bank with its sheds, the toll posts on the road up from the south.
def ferry(scene, title, river, names, trees, boats="客船", extra=None):
    s = Scene(scene, title, "Dukou", 80, 50)
    s.box(river, -40, -3, 12, 25, "water")
    s.box(river, 3, 40, 12, 25, "water")
    s.box(river, -3, 3, 23, 25, "water")
    s.box(boats, 3.5, 9, 16, 19)
    s.box(boats, -9, -3.5, 19, 22)
    s.board("渡船", 0, 20, 1.5, "渡船")
    s.portal("官道", -4, 4, -25, -23.5)
    s.start(0, -20)
    plots = [(-30, -22, 2, 8), (-16, -9, 3, 8), (12, 22, 2, 9), (26, 34, 1, 8),
             (-34, -24, -18, -11), (24, 34, -19, -12)]
    for name, (x0, x1, z0, z1) in zip(names, plots):
        s.box(name, x0, x1, z0, z1)
    s.box("关卡", -6, -3.5, -12, -8)
    s.box("关卡", 3.5, 6, -12, -8)
    for (x, z) in [(-34, 10.3), (-19, 10.3), (16, 10.3), (31, 10.3), (-10, -4), (10, -4), (-14, -20)]:
        s.pair("Shijian", x, z)
    s.keep(-3, 3, -25, 23)
    s.keep(-40, 40, 9, 12)
    if extra:
        extra(s)
    s.scatter(trees, "tree", 16, (-40, 40, -25, 0), 0.6, 1.0)
    s.scatter(["芦苇丛"], "tree", 8, (-40, 40, 8.5, 12), 0.4, 0.6)
    return s


def xijindukou():
    return ferry("CJXijindukou", "西津渡口", "长江", ["茶棚", "船家", "货栈", "渡口客店", "马棚", "民居"],
                 ["垂柳", "香樟"])


def fenglingdu():
    s = ferry("CJFenglingdu", "风陵渡", "黄河", ["羊肉汤铺", "船家", "粮栈", "风陵客店", "马棚", "窑洞"],
              ["老槐树", "枣树"], boats="羊皮筏")
    mirror(s)
    return s


def gaoshengdk():
    return ferry("CJGaoshengdk", "高升渡口", "汉水", ["茶棚", "船坞", "鱼市", "渡口客店", "马棚", "渔家"],
                 ["垂柳", "芭蕉"])


def liaodongdk():
    s = ferry("CJLiaodongdk", "辽东渡口", "辽河", ["参茸铺", "船家", "皮货栈", "渡口客店", "马棚", "木屋"],
              ["白桦", "红松"])
    mirror(s)
    return s


def longmenkz():
    # the inn itself stands where a ferry's lodging would; the caravan to the west waits by the sheds
    def caravan(s):
        s.box("驼队", -38, -31, -7, -3)
        s.spot("驼队", 81401, -28.5, -5, 1.5, "远赴天山")

    return ferry("CJLongmenkz", "龙门客栈", "黄河", ["茶摊", "船家", "货栈", "龙门客栈", "驼棚", "土屋"],
                 ["胡杨", "沙枣树"], boats="羊皮筏", extra=caravan)


# ---------------------------------------------------------------------------------------------
# Sect seats: 84 x 68 inside their wall, the gate at the south, the main hall at the north end of
# the axis with the head before its steps, the library and the alchemy house on one side, the
# seclusion cave and the armoury on the other, the disciples' quarters and the drill ground with
# its wooden dummies near the gate. Every other seat is laid out mirrored, east for west.
def mirror(s):
    def x(v):
        return num(-v)

    def pt(p):
        p["at"][0] = x(p["at"][0])
        if "heading" in p:
            p["heading"] = num((360 - p["heading"]) % 360)
        return p

    def shape(o):
        if "radius" in o:
            o["at"][0] = x(o["at"][0])
        else:
            o["x"] = [x(o["x"][1]), x(o["x"][0])]

    for o in s.obstacles + s.portals + s.boarding + s.spots:
        shape(o)
    for pts in s.anchors.values():
        for p in pts:
            pt(p)
            if p.get("heading") == 0:
                del p["heading"]
    for p in s.markers.values():
        pt(p)
    pt(s.spawn)


def sect(scene, title, menpai, n, flip=False, extra=None):
    """n: the seat's names: hall, library, alchemy, seclusion, armoury, dorm, incense, wall,
    wall look, trees, tree look, rocks."""
    s = Scene(scene, title, "Menpai", 84, 68, menpai)
    wall, look = n["wall"], n.get("wall_look", "wall")
    for (x0, x1, z0, z1) in [(-42, -4, -34, -32), (4, 42, -34, -32), (-42, -40, -32, 34), (40, 42, -32, 34),
                             (-40, 40, 32, 34)]:
        s.box(wall, x0, x1, z0, z1, look)
    s.portal("下山", -4, 4, -34, -32.5)
    s.start(0, -28)
    s.box(n.get("gate", "山门"), -8, -5, -31, -29)
    s.box(n.get("gate", "山门"), 5, 8, -31, -29)
    s.box(n["hall"], -10, 10, 20, 30)
    s.anchor("Zhangmen", -1, 17.8, 180)
    s.anchor("Zhangmen", 1, 17.8, 180)
    s.disc(n.get("incense", "香炉"), 0, 10, 1, "rock")
    s.box(n["library"], -34, -22, 20, 28)
    s.anchor("Shugui", -30, 18, 180)
    s.anchor("Shugui", -26, 18, 180)
    s.box(n["alchemy"], -34, -24, 4, 11)
    s.anchor("Liandan", -31, 2.5, 180)
    s.anchor("Liandan", -27, 2.5, 180)
    s.box(n["seclusion"], 24, 34, 22, 29, n.get("seclusion_look", "rock"))
    s.anchor("Biguan", 26, 20.3, 180)
    s.anchor("Biguan", 31, 20.3, 180)
    s.box(n["armoury"], 24, 34, 5, 11)
    s.anchor("Lianqi", 26, 3, 180)
    s.anchor("Lianqi", 31, 3, 180)
    # the drill ground: a dummy for each trainee, the weapon racks along its back
    for x in (16, 21, 26, 31):
        s.disc("木桩", x, -10, 0.4, "fence")
        s.anchor("Muzhuang", x, -12)
    s.box("兵器架", 14, 33, -21, -20.5, "fence")
    s.box(n["dorm"], -34, -14, -26, -18)
    for x in (-30, -24, -18):
        s.pair("Dizi", x, -15.5)
    for (x, z) in [(-9, -24), (-14, -4), (14, 14)]:
        s.pair("Shijian", x, z)
    s.keep(-5, 5, -34, 20)
    s.keep(12, 36, -24, -6)
    s.keep(-36, 36, 12, 19)
    s.keep(-36, 36, -2, 3.5)
    s.keep(-36, -12, -18, -13)
    if extra:
        extra(s)
    s.scatter(n["trees"], n.get("tree_look", "tree"), 34, (-40, 40, -32, 32), 0.6, 1.2)
    if "rocks" in n:
        s.scatter(n["rocks"], "rock", 8, (-40, 40, -32, 32), 0.5, 1.0)
    if flip:
        mirror(s)
    return s


SECTS = [
    ("CJShaolin", "少林寺", "Shaolin", dict(hall="大雄宝殿", library="藏经阁", alchemy="药王院", seclusion="达摩洞",
                                           armoury="罗汉堂", dorm="僧舍", wall="寺墙", trees=["古柏", "银杏"]),
     lambda s: [s.disc("佛塔", x, z, 1.0, "rock") for (x, z) in [(-37, -4), (-37, -9), (-37, 8), (-33, 14)]]),
    ("CJWudang", "武当派", "Wudang", dict(hall="紫霄宫", library="藏经阁", alchemy="炼丹房", seclusion="太子洞",
                                         armoury="剑阁", dorm="道舍", wall="宫墙", trees=["古松", "翠竹"]), None),
    ("CJEmei", "峨眉派", "Emei", dict(hall="金顶华藏寺", library="藏经楼", alchemy="药寮", seclusion="洗象池静室",
                                     seclusion_look="building", armoury="剑房", dorm="尼舍", wall="峨眉山崖",
                                     wall_look="hill", trees=["冷杉", "珙桐"], rocks=["山石"]), None),
    ("CJHuashanpai", "华山派", "Huashan", dict(hall="正气堂", library="藏书楼", alchemy="丹房", seclusion="思过崖",
                                              armoury="剑气阁", dorm="弟子房", wall="华山绝壁", wall_look="hill",
                                              trees=["华山松"], rocks=["巨石", "山石"]), None),
    ("CJQuanzhen", "全真派", "Quanzhen", dict(hall="重阳宫", library="藏经阁", alchemy="炼丹房", seclusion="玉虚洞",
                                             armoury="兵器房", dorm="道舍", wall="宫墙", trees=["终南松", "侧柏"]),
     None),
    ("CJGaibang", "丐帮", "Gaibang", dict(hall="丐帮总舵", library="传功堂", alchemy="药棚", seclusion="破窑",
                                         armoury="棍棒房", dorm="草棚", incense="篝火", wall="土墙",
                                         trees=["老槐树", "竹丛"], rocks=["破瓦堆"]), None),
    ("CJKongtong", "崆峒派", "Kongtong", dict(hall="问道宫", library="藏经阁", alchemy="丹房", seclusion="崆峒洞",
                                             armoury="拳经阁", dorm="弟子房", wall="崆峒山崖", wall_look="hill",
                                             trees=["油松"], rocks=["山石"]), None),
    ("CJQingcheng", "青城派", "Qingcheng", dict(hall="松风观", library="藏书阁", alchemy="丹房", seclusion="天师洞",
                                               armoury="剑房", dorm="弟子房", wall="观墙", trees=["楠木", "翠竹"]),
     None),
    ("CJTianlongsi", "天龙寺", "Dali", dict(hall="天龙宝殿", library="藏经阁", alchemy="药师殿", seclusion="牟尼堂",
                                           seclusion_look="building", armoury="罗汉堂", dorm="僧舍", wall="寺墙",
                                           trees=["菩提树", "山茶树"]),
     lambda s: [s.disc("佛塔", x, z, 1.4, "rock") for (x, z) in [(-37, -6), (-37, 7), (37, 14)]]),
    ("CJKunlun", "昆仑派", "Kunlun", dict(hall="三圣堂", library="藏经阁", alchemy="丹房", seclusion="玉虚洞",
                                         armoury="剑阁", dorm="弟子房", wall="昆仑雪岭", wall_look="hill",
                                         trees=["雪松"], rocks=["冰岩"]), None),
    ("CJFentianjiao", "焚天教", "Fentian", dict(hall="焚天殿", library="秘典阁", alchemy="毒丹房", seclusion="火焰洞",
                                               armoury="兵器库", dorm="教众房", incense="圣火坛", wall="赤岩",
                                               wall_look="hill", trees=["枯树"], rocks=["熔岩"]), None),
    ("CJMizong", "密宗", "Mizong", dict(hall="大经堂", library="经堂", alchemy="藏药房", seclusion="闭关洞",
                                       armoury="法器房", dorm="僧舍", incense="转经筒", wall="寺墙",
                                       trees=["经幡"], tree_look="fence"),
     lambda s: [s.disc("白塔", x, z, 1.6, "building") for (x, z) in [(-37, 8), (37, 15)]]),
    ("CJBuyecheng", "不夜城", "Buye", dict(hall="不夜天宫", library="藏书楼", alchemy="丹房", seclusion="暗室",
                                          seclusion_look="building", armoury="兵器库", dorm="门人居所",
                                          incense="灯楼", wall="城墙", trees=["灯笼柱"], tree_look="fence"), None),
    ("CJMingjiao", "明教", "Mingjiao", dict(hall="光明顶大殿", library="经阁", alchemy="药房", seclusion="密道静室",
                                           armoury="兵器房", dorm="教众营房", incense="圣火坛", wall="光明顶山崖",
                                           wall_look="hill", trees=["胡杨", "沙棘"], rocks=["山石"]), None),
    ("CJXieyuesz", "斜月山庄", "Xieyue", dict(hall="斜月堂", library="书斋", alchemy="药房", seclusion="静室",
                                             seclusion_look="building", armoury="剑室", dorm="庄客房", incense="石灯",
                                             gate="庄门", wall="庄墙", trees=["桂树", "梅树"]),
     lambda s: s.box("荷塘", -39, -24, -13, -3, "water")),
    ("CJYanyulou", "烟雨楼", "Yanyu", dict(hall="烟雨楼", library="藏书阁", alchemy="药圃", seclusion="听雨轩",
                                          seclusion_look="building", armoury="琴剑阁", dorm="弟子居", incense="石灯",
                                          wall="院墙", trees=["垂柳"]),
     lambda s: s.box("南湖", -39, -24, -13, -3, "water")),
]


def cuiyushan():
    """The player's own seat: nobody heads it from here; newcomers wait inside the gate."""

    def own(s):
        s.marker("NewRenTS", 6, -24, 180)
        s.spot("静室", 80102, 28.5, 16.8, 1.2, "闭关修炼")

    return sect("CJCuiyushan", "翠竹山", "Player",
                dict(hall="竹舍正堂", library="竹林书斋", alchemy="丹房", seclusion="竹林静室", seclusion_look="building",
                     armoury="兵器房", dorm="弟子竹舍", incense="石灯", gate="竹门", wall="竹篱", wall_look="fence",
                     trees=["翠竹", "毛竹"]), extra=own)


# ---------------------------------------------------------------------------------------------
# Wild places: 84 x 60 of woods, rocks and water, ten clearings joined by paths from the way in
# at the south; a meeting can happen at each clearing.
WILD_PATHS = [(-2.5, 2.5, -30, 25), (-34, 34, -19.5, -14), (-34, 36, 1.5, 7), (-24, 8, 17.5, 23),
              (2, 35, 13.5, 18.5), (-31, -26, -19.5, 7), (28, 33, -20, 18.5)]
WILD_CLEARINGS = [(-30, -17), (-12, -16.5), (12, -16.5), (30, -17.5), (-28, 4), (-8, 4.5), (18, 4), (32, 16),
                  (-18, 20), (5, 20.5)]


def wild(scene, title, kind="Yequ", way="山路", sea=None, trees=("古树",), tree_count=90, rocks=("山石",),
         rock_count=16, features=None):
    s = Scene(scene, title, kind, 84, 60)
    s.portal(way, -4, 4, -30, -28.5)
    s.start(0, -25)
    if sea:
        # an island: sea all round but for the beach where the boat lands
        for (x0, x1, z0, z1) in [(-42, 42, 26, 30), (-42, -38, -27, 26), (38, 42, -27, 26), (-42, -6, -30, -27),
                                 (6, 42, -30, -27)]:
            s.box(sea, x0, x1, z0, z1, "water")
    for (x, z) in WILD_CLEARINGS:
        s.pair("Shijian", x, z)
    for p in WILD_PATHS:
        s.keep(*p)
    if features:
        features(s)
    s.scatter(list(trees), "tree", tree_count, (-42, 42, -30, 30), 0.6, 1.4)
    s.scatter(list(rocks), "rock", rock_count, (-42, 42, -30, 30), 0.6, 1.6)
    return s


def kaifengyl():
    def f(s):
        s.box("猎户小屋", -40, -34, 10, 15)
        s.box("溪流", 8, 28, -10, -7.5, "water")
        s.box("溪流", 33, 42, -10, -7.5, "water")

    s = wild("CJKaifengyl", "襄阳野林", way="林间小路", trees=("古树", "老橡树", "灌木丛"), tree_count=120,
             features=f)
    mirror(s)
    return s


def longyagu():
    def f(s):
        s.box("山崖", -42, -36, -30, 30, "hill")
        s.box("山崖", 36, 42, -30, 30, "hill")
        s.box("山洞", -32, -24, 25, 30, "rock")
        s.keep(-34, -24, 17.5, 25)
        s.spot("山洞", 80102, -28, 23, 1.2, "闭关修炼")
        s.box("草庐", 20, 27, 22, 27)
        s.box("小溪", -20, -8, -12, -8.5, "water")

    return wild("CJLongyagu", "聋哑谷", way="谷口", trees=("青松", "翠竹"), features=f)


def gaochangmg():
    """The maze of Gaochang: a perfect maze of 14 x 10 cells, so every cell can be walked to;
    the treasure furnace stands in the cell farthest from the way in."""
    s = Scene("CJGaochangmg", "高昌迷宫", "Migong", 84, 60)
    cols, rows, size = 14, 10, 6
    rng = random.Random("CJGaochangmg")
    open_ = set()  # passages between neighbouring cells
    start = (7, 0)
    seen, stack = {start}, [start]
    while stack:
        c, r = stack[-1]
        nexts = [(c + dc, r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= c + dc < cols and 0 <= r + dr < rows and (c + dc, r + dr) not in seen]
        if not nexts:
            stack.pop()
            continue
        n = rng.choice(nexts)
        open_.add(frozenset(((c, r), n)))
        seen.add(n)
        stack.append(n)

    def x(c):
        return -42 + c * size

    def z(r):
        return -30 + r * size

    # walls on the cell borders, runs of closed borders merged into one block each
    for r in range(rows + 1):
        c = 0
        while c < cols:
            closed = lambda c: r in (0, rows) and not (r == 0 and c == start[0]) or \
                0 < r < rows and frozenset(((c, r - 1), (c, r))) not in open_
            if not closed(c):
                c += 1
                continue
            c0 = c
            while c < cols and closed(c):
                c += 1
            s.box("石壁", max(x(c0) - 0.5, -42), min(x(c) + 0.5, 42), max(z(r) - 0.5, -30), min(z(r) + 0.5, 30),
                  "wall")
    for c in range(cols + 1):
        r = 0
        while r < rows:
            closed = lambda r: c in (0, cols) or frozenset(((c - 1, r), (c, r))) not in open_
            if not closed(r):
                r += 1
                continue
            r0 = r
            while r < rows and closed(r):
                r += 1
            s.box("石壁", max(x(c) - 0.5, -42), min(x(c) + 0.5, 42), max(z(r0) - 0.5, -30), min(z(r) + 0.5, 30),
                  "wall")

    # distances from the way in, along the passages
    dist, todo = {start: 0}, [start]
    for cell in todo:
        c, r = cell
        for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if n not in dist and frozenset((cell, n)) in open_:
                dist[n] = dist[cell] + 1
                todo.append(n)
    far = max(dist, key=lambda k: (dist[k], k))
    cx, cz = x(far[0]) + size / 2, z(far[1]) + size / 2
    s.disc("宝炉", cx, cz + 1.6, 0.8, "rock")
    s.spot("宝炉", 81801, cx, cz - 0.8, 1.2, "迷宫宝炉")
    s.portal("迷宫入口", x(start[0]) + 1.5, x(start[0]) + 4.5, -30, -28.8)
    s.start(x(start[0]) + 3, -26)
    # meetings in rooms spread through the maze: every eighth cell by distance, nearest first
    cells = sorted((k for k in dist if k not in (start, far)), key=lambda k: (dist[k], k))
    for k in cells[8::(len(cells) - 8) // 9][:9]:
        s.pair("Shijian", x(k[0]) + size / 2, z(k[1]) + size / 2)
    return s


def qianshedao():
    def f(s):
        s.box("毒沼", -24, -12, 8, 14, "water")
        for (x, z) in [(-36, -8), (24, -4), (14, 24)]:
            s.disc("蛇窟", x, z, 1.8, "rock")

    s = wild("CJQianshedao", "千蛇岛", way="小舟", sea="海", trees=("毒藤", "椰树"), rocks=("怪石",),
             features=f)
    mirror(s)
    return s


def ziyandao():
    def f(s):
        s.box("紫烟湖", 10, 26, -10, -2, "water")

    return wild("CJZiyandao", "紫烟岛", way="小舟", sea="海", trees=("紫竹", "奇花异草"), rocks=("礁石",),
                features=f)


def lingxiaoshan():
    def f(s):
        s.box("断崖", -42, 42, 27, 30, "hill")
        s.spot("断崖", 81701, 0, 24.8, 1.5, "凌霄断崖")

    return wild("CJLingxiaoshan", "凌霄山", way="山道", trees=("古松",), rocks=("山石", "巨石"), rock_count=24,
                features=f)


def kumudao():
    def f(s):
        s.keep(-17, -11, 7, 17.5)
        s.disc("石台", -14, 14.6, 1, "rock")
        s.spot("石台", 80101, -14, 11.8, 1.2, "心魔试炼")

    s = wild("CJKumudao", "枯木岛", way="小舟", sea="海", trees=("枯木",), rocks=("礁石",), features=f)
    mirror(s)
    return s


def tianshan():
    def f(s):
        s.box("雪峰", -42, 42, 26, 30, "hill")
        s.box("天池", -36, -20, 10, 16, "water")
        s.keep(2.5, 16, -23, -19.5)
        s.box("驼队", 9, 15, -28, -24)
        s.spot("驼队", 81402, 12, -21.5, 1.5, "返回龙门")

    return wild("CJTianshan", "天山", way="山道", trees=("雪松",), rocks=("冰岩",), features=f)


def beimoxd():
    def f(s):
        s.box("冰湖", 14, 30, -10, -3, "water")

    s = wild("CJBeimoxd", "北漠雪地", way="雪原小径", trees=("枯树",), tree_count=40, rocks=("雪丘",),
             rock_count=40, features=f)
    mirror(s)
    return s


def main():
    os.makedirs(OUT, exist_ok=True)
    scenes = [yangzhou(), xiangyang(), shangjing(), dali(), longmenkz(), youjiankz(), gaoshengkz()]
    for i, (scene, title, menpai, names, extra) in enumerate(SECTS):
        scenes.append(sect(scene, title, menpai, names, flip=i % 2 == 1, extra=extra))
    scenes.append(cuiyushan())
    scenes += [xijindukou(), fenglingdu(), gaoshengdk(), liaodongdk()]
    scenes += [kaifengyl(), longyagu(), gaochangmg(), qianshedao(), ziyandao(), lingxiaoshan(), kumudao(),
               tianshan(), beimoxd()]
    overworld.set_titles(scenes)
    overworld.check(scenes)
    scenes += [overworld.overworld(Scene), overworld.travel_map(Scene)]
    for s in scenes:
        s.write()
    print(f"{len(scenes)} scene descriptions written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
