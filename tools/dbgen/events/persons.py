# Persons for the events, chosen by identity from the person rows when they are available.
import glob
import os
import sqlite3

ROLE_SHENFEN = {
    "wounded": "Xiake", "hero": "Xiake", "villain": "Eren", "official": "Guanfu", "assassin": "Cike",
    "beauty": "Meinv", "thief": "Yinzei", "escort": "Biaoshi", "robber": "Jiefei", "doctor": "Yisheng",
    "eccentric": "Guaike", "master": "Zongshi", "monk": "Fodao", "beggar": "Qigai", "hermit": "Yinshi",
    "scholar": "Wenshi", "storyteller": "Wenshi", "merchant": "Baixing", "villager": "Baixing",
}
# ids the rules guarantee, used when the person rows are not at hand
FALLBACK = [1, 11, 12, 13, 14, 25, 33, 34, 38, 55, 65, 71, 83, 101, 109, 110, 111, 160, 161, 179, 188, 196]
SKIP = {203, 204, 197, 200, 201, 202, 164, 165, 162, 163, 168, 198, 199, 169, 149, 148, 146, 147, 150, 151,
        152, 114, 115, 116, 117, 118, 119, 120, 121}

_by = None
_used = {}
NAMES = {}


def _load():
    global _by
    _by = {}
    src = os.environ.get("EVGEN_DB_SQL")
    if not src:
        return
    db = sqlite3.connect(":memory:")
    files = [os.path.join(src, "schema.sql")] + sorted(glob.glob(os.path.join(src, "[0-9]*.sql")))
    for f in files:
        if os.path.basename(f).startswith("70_") or os.path.basename(f).startswith("8"):
            continue
        db.executescript(open(f, encoding="utf-8").read())
    heads = {r[0] for r in db.execute("SELECT Zhangmen FROM Menpai")}
    # wanderers only: a sect member belongs at the sect's seat
    for zid, shenfen, name, isz, sect, man in db.execute(
            "SELECT Zid, Shenfen, Name, IsZhangmen, Menpai, IsMan FROM Ren ORDER BY Zid"):
        NAMES[zid] = name
        if zid in SKIP or zid in heads or isz == 1 or sect != "None":
            continue
        _by.setdefault(shenfen, []).append(zid)
        if man == 1:
            _by.setdefault(shenfen + "/m", []).append(zid)


def P(role):
    # "role/m": the lines speak of a man (老汉, 小生, 老夫 ...)
    if _by is None:
        _load()
    base, _, sex = role.partition("/")
    key = ROLE_SHENFEN[base] + ("/m" if sex == "m" else "")
    pool = _by.get(key) or _by.get(ROLE_SHENFEN[base]) or FALLBACK
    i = _used.get(role, 0)
    _used[role] = i + 1
    return pool[(i * 7 + len(role)) % len(pool)]
