# Row builder for the event table: dialogue as (speaker, text) pairs, lists as python lists.
ZHU, YIBAN, NPC, GUDING = 0, 1, 2, 3

COLS = ["Zid", "JQType", "Name", "Miaoshu", "NpcZidList", "DidianType", "IsInTask", "QianZid", "HouZid",
        "PYQList", "WPYao", "WPZhuangbei", "WPYinliang", "WPJinyuan", "WPTaskwupin", "YQYouhaoRenI",
        "YQYouhaoDu", "TimeI", "Scene", "ToScene", "XiaoguoList", "DuihuaS", "JiaXuanzeIndex", "XuanzeS",
        "NoDuihuaS", "ZDChufaType", "ZDChufaXuanI", "ZDIsOnlyP", "ZDDiXuhaoS", "ZhengYinliang",
        "ZhengJinyuan", "ZhengYao", "ZhengZhuangbei", "ZhengTaskwupin", "ZhengMiji", "ZhengRenGai",
        "ZhengYouhaoDuRenI", "ZhengYouhaoDu", "ZhengMenpaiGai", "ZhengMenpaiI", "ZhengMenpaiGuanxi",
        "FuYinliang", "FuJinyuan", "FuRenGai", "FuYouhaoDuRenI", "FuYouhaoDu", "FuMenpaiI",
        "FuMenpaiGuanxi", "FuIsDie", "WeiRenGai"]

ALL = {}


def _txt(s):
    assert "|" not in s and "^" not in s and s.strip(), repr(s)
    return s


def dlg(lines):
    return "|".join(f"{sp}^{_txt(t)}" for sp, t in lines)


def lst(items):
    return "|".join(str(i) for i in items)


def gai(items):
    # (index, attribute, amount)
    return "|".join(f"{i}^{a}^{n}" for i, a, n in items)


def ev(zid, jq, name, miaoshu, **kw):
    assert zid not in ALL, zid
    r = {"Zid": zid, "JQType": jq, "Name": _txt(name), "Miaoshu": _txt(miaoshu)}
    for k, v in kw.items():
        assert k in COLS, k
        if v is None:
            continue
        if k in ("DuihuaS", "NoDuihuaS"):
            v = dlg(v)
        elif k in ("XiaoguoList", "XuanzeS"):
            v = "|".join(_txt(t) for t in v)
        elif k in ("NpcZidList", "ZDDiXuhaoS", "ZhengYao", "ZhengMiji", "ZhengTaskwupin"):
            v = lst(v)
        elif k in ("ZhengRenGai", "FuRenGai", "WeiRenGai", "ZhengMenpaiGai"):
            v = gai(v)
        elif k == "PYQList":
            v = "|".join(f"{a}^{f}^{n}" for a, f, n in v)
        elif k == "ZhengZhuangbei":
            v = "|".join(f"{i}^{q}" for i, q in v)
        r[k] = v
    if "XuanzeS" in r and "JiaXuanzeIndex" not in r:
        raise ValueError(f"{zid}: options without an option line")
    if r.get("ZDChufaType") is None:
        r["ZDChufaType"] = "None"
    ALL[zid] = r
    return r


def sql_value(v):
    if isinstance(v, int):
        return str(v)
    return "'" + str(v).replace("'", "''") + "'"


def emit(path, header, ids):
    out = [header.rstrip() + "\n"]
    for zid in sorted(ids):
        r = ALL[zid]
        cols = [c for c in COLS if c in r]
        out.append("INSERT INTO Shijian (" + ", ".join(cols) + ")\nVALUES (" +
                   ", ".join(sql_value(r[c]) for c in cols) + ");\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
