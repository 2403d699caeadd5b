#!/usr/bin/env python3
"""Writes the starter world of the game database as SQL (assets/db/10_tianfu.sql .. 60_ren.sql).

The .sql files are the committed source of the database; this script only saves typing for the
repetitive rows (persons, skill values). Run it from anywhere:

    python3 tools/dbgen/gen_world.py

and commit the .sql files it rewrites. It is deterministic: the same script gives the same files.
"""
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "db")
rng = random.Random(20261226)

QUALITY = ["White", "Green", "Cyan", "Yellow", "Purple", "Orange", "Red"]
SECTS = ["Shaolin", "Wudang", "Emei", "Huashan", "Quanzhen", "Gaibang", "Kongtong", "Qingcheng",
         "Dali", "Kunlun", "Fentian", "Mizong", "Buye", "Mingjiao", "Yanyu", "Xieyue"]
SECT_CN = ["少林寺", "武当派", "峨眉派", "华山派", "全真教", "丐帮", "崆峒派", "青城派", "天龙寺", "昆仑派",
           "焚天教", "密宗", "不夜城", "明教", "烟雨楼", "斜月山庄"]
STYLES = ["Zheng", "Rou", "Gang", "Miao", "Qi", "Xian", "Man", "Kuai", "Sha"]
STYLE_CN = {"Zheng": "正", "Rou": "柔", "Gang": "刚", "Miao": "妙", "Qi": "奇", "Xian": "险", "Man": "慢",
            "Kuai": "快", "Sha": "煞"}
KIND_CN = {"Quan": "拳掌", "Jian": "剑法", "Dao": "刀法", "Qi": "奇门兵刃", "Neigong": "内功",
           "Qinggong": "轻功", "Zhaojia": "招架", "Qishi": "气势"}


def q(text):
    return "'" + str(text).replace("'", "''") + "'"


def sql_value(v):
    if v is None:
        return "NULL"
    if isinstance(v, str):
        return q(v)
    if isinstance(v, float):
        return repr(round(v, 4))
    return str(v)


def insert(table, row):
    cols = ", ".join(row.keys())
    vals = ", ".join(sql_value(v) for v in row.values())
    return f"INSERT INTO {table} ({cols}) VALUES ({vals});"


def write(name, header, lines):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("-- " + header + "\n-- Written by tools/dbgen/gen_world.py; edit the script, then run it again.\n\n")
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------------------------------------
# Talents. Tiers of the random-person draw: low 17-24, middle 1-16, 25-32, 40-48, 56,
# high 33-39, 49-55, 57-59, top 60-78. 79 is never drawn nor offered; 80 is every new role's.
TALENTS = [
    (1, "铁骨", "Cyan", dict(Fang=8, FangQ=5)),
    (2, "神力", "Cyan", dict(Gong=8, GongQ=5)),
    (3, "燕翎", "Cyan", dict(Qing=8, QingQ=5)),
    (4, "拳痴", "Cyan", dict(Quan=8, QuanQ=5)),
    (5, "剑痴", "Cyan", dict(Jian=8, JianQ=5)),
    (6, "刀痴", "Cyan", dict(Dao=8, DaoQ=5)),
    (7, "奇才", "Cyan", dict(Qi=8, QiQ=5)),
    (8, "飞蝗手", "Cyan", dict(Anqi=10)),
    (9, "杏林", "Cyan", dict(Yiliao=10)),
    (10, "五毒", "Cyan", dict(Dushu=10)),
    (11, "气血充盈", "Cyan", dict(HPUp=25)),
    (12, "内息绵长", "Cyan", dict(MPUp=20)),
    (13, "眼疾", "Cyan", dict(Mingzhong=3)),
    (14, "灵猫", "Cyan", dict(Shanbi=3)),
    (15, "稳守", "Cyan", dict(Zhaojia=3)),
    (16, "回马", "Cyan", dict(Fanji=3)),
    (17, "铜皮", "Green", dict(Fang=4)),
    (18, "快手", "Green", dict(Gong=4)),
    (19, "身轻", "Green", dict(Qing=4)),
    (20, "粗通拳脚", "Green", dict(Quan=4)),
    (21, "粗通剑术", "Green", dict(Jian=4)),
    (22, "粗通刀法", "Green", dict(Dao=4)),
    (23, "粗通奇门", "Green", dict(Qi=4)),
    (24, "壮实", "Green", dict(HPUp=10)),
    (25, "急先锋", "Cyan", dict(Jiqi=6)),
    (26, "金钟", "Cyan", dict(Mianshang=3)),
    (27, "百毒不侵", "Cyan", dict(Fudiyu=5)),
    (28, "护主", "Cyan", dict(Yuanhu=5)),
    (29, "狠辣", "Cyan", dict(Ewaishang=3)),
    (30, "破甲", "Cyan", dict(WushiFang=3)),
    (31, "回春", "Cyan", dict(HuiheHP=2)),
    (32, "调息", "Cyan", dict(HuiheMP=2)),
    (33, "金刚不坏", "Purple", dict(Fang=15, Mianshang=5)),
    (34, "力拔山兮", "Purple", dict(Gong=15, Ewaishang=5)),
    (35, "踏雪无痕", "Purple", dict(Qing=15, Shanbi=5)),
    (36, "百步神拳", "Purple", dict(Quan=15, QuanQ=15)),
    (37, "剑气纵横", "Purple", dict(Jian=15, JianQ=15)),
    (38, "刀光如雪", "Purple", dict(Dao=15, DaoQ=15)),
    (39, "鬼谷玄机", "Purple", dict(Qi=15, QiQ=15)),
    (40, "虎躯", "Yellow", dict(Gong=10, Fang=10)),
    (41, "龙骧", "Yellow", dict(Gong=12, GongQ=8)),
    (42, "玄甲", "Yellow", dict(Fang=12, FangQ=8)),
    (43, "凌波", "Yellow", dict(Qing=12, QingQ=8)),
    (44, "拳宗", "Yellow", dict(Quan=12, QuanQ=10)),
    (45, "剑心", "Yellow", dict(Jian=12, JianQ=10)),
    (46, "刀魂", "Yellow", dict(Dao=12, DaoQ=10)),
    (47, "奇门遁甲", "Yellow", dict(Qi=12, QiQ=10)),
    (48, "会心", "Yellow", dict(Baoji=4)),
    (49, "气冲霄汉", "Purple", dict(HPUp=50, MPUp=25)),
    (50, "洞若观火", "Purple", dict(Mingzhong=6, Baoji=4)),
    (51, "以柔克刚", "Purple", dict(Fanzhen=6, Zhaojia=4)),
    (52, "借力打力", "Purple", dict(Fanji=6, Zhaojia=4)),
    (53, "真气护体", "Purple", dict(Neishangbi=6, Mianshang=4)),
    (54, "穿心", "Purple", dict(Zhenshang=5, WushiFang=4)),
    (55, "夺魄", "Purple", dict(ShaMP=6, Fudiyu=5)),
    (56, "吸星", "Yellow", dict(Xixue=3)),
    (57, "天生神力", "Orange", dict(Gong=20, GongQ=15, Fang=8)),
    (58, "风驰电掣", "Orange", dict(Qing=20, QingQ=15, Jiqi=8)),
    (59, "医毒双绝", "Orange", dict(Yiliao=20, Dushu=20, Anqi=10)),
    (60, "武学奇才", "Orange", dict(Quan=10, Jian=10, Dao=10, Qi=10)),
    (61, "铜墙铁壁", "Orange", dict(Fang=25, FangQ=20, Mianshang=5)),
    (62, "霸王之力", "Orange", dict(Gong=25, GongQ=20, Baoji=4)),
    (63, "鬼魅身法", "Orange", dict(Qing=25, QingQ=20, Shanbi=6)),
    (64, "拳意通神", "Orange", dict(Quan=20, QuanQ=25)),
    (65, "人剑合一", "Orange", dict(Jian=20, JianQ=25)),
    (66, "刀意通玄", "Orange", dict(Dao=20, DaoQ=25)),
    (67, "神机妙算", "Orange", dict(Qi=20, QiQ=25)),
    (68, "不死之身", "Orange", dict(HPUp=80, HuiheHP=4)),
    (69, "内力如海", "Orange", dict(MPUp=60, HuiheMP=4)),
    (70, "天人合一", "Red", dict(Gong=20, Fang=20, Qing=20)),
    (71, "万毒归宗", "Red", dict(Dushu=35, ShaMP=8)),
    (72, "妙手回春", "Red", dict(Yiliao=35, HuiheHP=5)),
    (73, "暗器宗师", "Red", dict(Anqi=35, Mingzhong=6)),
    (74, "杀神", "Red", dict(Ewaishang=8, Zhenshang=6, Baoji=6)),
    (75, "不动明王", "Red", dict(Mianshang=8, Fanzhen=8, Zhaojia=6)),
    (76, "血饮", "Red", dict(Xixue=8, Ewaishang=5)),
    (77, "天机", "Red", dict(Jiqi=15, Shanbi=6, Mingzhong=6)),
    (78, "万法归一", "Red", dict(Quan=15, Jian=15, Dao=15, Qi=15, QuanQ=10, JianQ=10, DaoQ=10, QiQ=10)),
    (79, "天煞孤星", "Red", dict(Gong=30, Ewaishang=10)),
    (80, "侠骨丹心", "Orange", dict(Gong=5, Fang=5, Qing=5, HPUp=10)),
]
TIER_XIA = list(range(17, 25))
TIER_ZHONG = list(range(1, 17)) + list(range(25, 33)) + list(range(40, 49)) + [56]
TIER_SHANG = list(range(33, 40)) + list(range(49, 56)) + [57, 58, 59]
TIER_JI = list(range(60, 79))
# (low, middle, high, top) talents a person of star level x draws, as for random persons.
TIER_COUNTS = {1: (1, 0, 0, 0), 2: (2, 0, 0, 0), 3: (2, 1, 0, 0), 4: (1, 2, 0, 0), 5: (1, 2, 1, 0),
               6: (1, 2, 2, 0), 7: (0, 2, 3, 0), 8: (0, 2, 3, 1), 9: (0, 2, 2, 2), 10: (0, 1, 2, 3)}


def gen_talents():
    lines = []
    for zid, name, pz, bonus in TALENTS:
        row = {"Zid": zid, "Name": name, "Pinzhi": pz}
        row.update(bonus)
        lines.append(insert("Tianfu", row))
    write("10_tianfu.sql", "Talents (Tianfu).", lines)


# ---------------------------------------------------------------------------------------------
# Special effects. 69-85 belong to the momentum skills 252-269 (the icon of a momentum button
# follows the effect id); the value of 78-85 divides the momentum spent, so a smaller value is
# stronger and Xia (the value at full weight) is the smaller end. 86-97 ride on strong skills.
EFFECTS = [
    (69, "转势", "将最盛的一路气势转入出招所需之势。", 5, 0, 10, 20),
    (70, "积势", "凝神聚气，为出招积蓄一路气势。", 5, 0, 10, 20),
    (71, "双型势", "气走两路，同时积蓄两种气势。", 5, 0, 10, 20),
    (72, "三分势", "气分三路，同时积蓄三种气势。", 5, 0, 10, 20),
    (73, "蓄势", "暂敛最盛之势，待下一回合再行释放。", 5, 0, 10, 20),
    (74, "破势", "一击破去对手的一路气势。", 5, 0, 10, 20),
    (75, "压势", "以势压人，削减对手最盛的气势。", 5, 0, 10, 20),
    (76, "吸势", "夺取对手最盛的气势为己所用。", 5, 0, 10, 20),
    (77, "灭势", "连消对手三路气势。", 5, 0, 10, 20),
    (78, "驱势", "驱动半数最盛之势化作攻势，折势系数X。", 5, 0, 8, 16),
    (79, "气势磅礴", "倾尽周身气势化作一击，折势系数X。", 5, 0, 20, 40),
    (80, "落势", "散尽最盛之势化作攻势，折势系数X。", 5, 0, 10, 20),
    (81, "势防", "以半数最盛之势护住周身，折势系数X。", 5, 0, 8, 16),
    (82, "势沉", "沉下周身气势固守门户，折势系数X。", 5, 0, 20, 40),
    (83, "势御", "散尽最盛之势护体，折势系数X。", 5, 0, 10, 20),
    (84, "同归", "舍尽气势与敌同归，折势系数X。", 5, 0, 30, 60),
    (85, "血势", "以气势化生气血，折势系数X。", 5, 0, 30, 60),
    (86, "金刚护体", "受到的伤害减少X%。", 3, 1, 0.15, 0.05),
    (87, "破军", "攻击无视对手X%的防御。", 3, 1, 0.2, 0.05),
    (88, "回气", "每回合恢复X点内力。", 3, 0, 60, 10),
    (89, "嗜血", "造成伤害的X%化为自身气血。", 3, 1, 0.12, 0.03),
    (90, "疾风", "出手时为自身附加连击", 1, 0, 0, 0),
    (91, "铁壁", "受击时为自身附加坚韧", 1, 0, 0, 0),
    (92, "乱神", "命中时令对手陷入忙乱", 2, 0, 0, 0),
    (93, "蚀骨", "命中时令对手中毒", 2, 0, 0, 0),
    (94, "碎甲", "命中时击碎对手护甲", 2, 0, 0, 0),
    (95, "借势", "气势不足时仍可勉力出招。", 4, 0, 0, 0),
    (96, "天罡", "暴击率提高X%。", 3, 1, 0.1, 0.02),
    (97, "凝神", "命中率提高X%。", 3, 1, 0.1, 0.02),
]
# Effect carried by each momentum skill.
QISHI_EFFECT = {252: 69, 253: 70, 254: 71, 255: 72, 256: 73, 269: 70, 257: 74, 258: 75, 259: 76,
                260: 77, 261: 78, 262: 79, 263: 80, 264: 81, 265: 82, 266: 83, 267: 84, 268: 85}
STRONG_EFFECTS = [86, 87, 88, 89, 90, 91, 92, 93, 94, 96, 97]


def gen_effects():
    lines = []
    for zid, name, text, typ, isf, xia, shang in EFFECTS:
        lines.append(insert("Texiao", {"Zid": zid, "Name": name, "Miaoshu": text, "Type": typ, "IsF": isf,
                                       "Xia": float(xia), "Shang": float(shang)}))
    write("20_texiao.sql", "Special effects (Texiao).", lines)


# ---------------------------------------------------------------------------------------------
# Skills. Ids 1..269 without gaps. The sect-less skills are the route skills of sect-less persons
# (their ids are fixed by the routes), the basic and starter skills, a few rare ones and the
# momentum skills 252-269. Every other id belongs to a sect: a block of low ids per sect and a
# share of the ids above 151.
ROUTE_SKILLS = {  # id: (name, kind, quality)
    1: ("长拳", "Quan", 0), 20: ("八极拳", "Quan", 1), 38: ("形意拳", "Quan", 1), 30: ("开山掌", "Quan", 2),
    49: ("铁砂掌", "Quan", 2), 31: ("鹰爪手", "Quan", 3), 74: ("螳螂拳", "Quan", 3), 5: ("混元掌", "Quan", 4),
    124: ("破天神拳", "Quan", 5),
    7: ("青锋剑法", "Jian", 0), 32: ("太乙剑", "Jian", 1), 41: ("追风剑", "Jian", 1), 89: ("流星剑", "Jian", 2),
    115: ("落英剑法", "Jian", 2), 88: ("回风剑", "Jian", 3), 137: ("飞花剑法", "Jian", 4), 76: ("惊鸿剑", "Jian", 4),
    235: ("长虹贯日剑", "Jian", 5),
    11: ("齐眉棍法", "Qi", 0), 12: ("流星锤法", "Qi", 1), 26: ("九节鞭法", "Qi", 1), 63: ("子母钺", "Qi", 2),
    77: ("判官笔法", "Qi", 2), 145: ("钩镰枪法", "Qi", 3), 109: ("霸王枪", "Qi", 3), 108: ("梨花枪", "Qi", 4),
    8: ("朴刀法", "Dao", 0), 25: ("五虎断门刀", "Dao", 1), 70: ("开山刀", "Dao", 1), 95: ("劈挂刀", "Dao", 2),
    127: ("狂风刀法", "Dao", 2), 117: ("春秋刀", "Dao", 3), 96: ("鬼头刀法", "Dao", 3), 91: ("燕翎刀", "Dao", 4),
    10: ("破军刀诀", "Dao", 5),
    15: ("吐纳术", "Neigong", 0), 27: ("导引术", "Neigong", 1), 71: ("小周天功", "Neigong", 2),
    45: ("大周天功", "Neigong", 3), 72: ("混元功", "Neigong", 3), 46: ("玄天功", "Neigong", 4),
    36: ("归藏心经", "Neigong", 5), 84: ("两仪心经", "Neigong", 5), 140: ("造化神功", "Neigong", 6),
    47: ("燕子抄水", "Qinggong", 0), 57: ("蜻蜓点水", "Qinggong", 1), 66: ("草上飞", "Qinggong", 2),
    93: ("陆地飞腾", "Qinggong", 3), 121: ("神行术", "Qinggong", 4), 37: ("御风诀", "Qinggong", 4),
    79: ("缩地成寸", "Qinggong", 5), 149: ("逍遥游", "Qinggong", 6),
    217: ("拆招式", "Zhaojia", 2), 131: ("太极推手", "Zhaojia", 4), 233: ("万象归宗", "Zhaojia", 6),
}
OTHER_FREE_SKILLS = {
    151: ("基础拳法", "Quan", 0), 163: ("基础剑法", "Jian", 0), 175: ("基础刀法", "Dao", 0),
    187: ("基础棍法", "Qi", 0), 202: ("基础内功", "Neigong", 0), 204: ("养气诀", "Neigong", 0),
    218: ("基础轻功", "Qinggong", 0), 203: ("登萍渡水", "Qinggong", 0), 216: ("基础招架", "Zhaojia", 0),
    150: ("拆解手", "Zhaojia", 0), 238: ("静心诀", "Neigong", 1), 239: ("醉拳", "Quan", 2),
    213: ("青冥剑诀", "Jian", 4), 227: ("借力化劲", "Zhaojia", 5), 231: ("天人化生功", "Neigong", 6),
    240: ("归元神掌", "Quan", 5), 244: ("无名剑意", "Jian", 6), 248: ("天罗地网鞭", "Qi", 3),
    250: ("斩浪刀", "Dao", 4), 251: ("混沌真经", "Neigong", 6),
}
QISHI_SKILLS = {  # id: (name, quality, cooldown, style)
    252: ("转势", 1, 3, "Miao"), 253: ("积势", 0, 2, "Zheng"), 254: ("双型势", 0, 3, "Qi"),
    255: ("三分势", 2, 3, "Rou"), 256: ("蓄势", 2, 3, "Man"), 257: ("破势", 1, 3, "Gang"),
    258: ("压势", 2, 3, "Gang"), 259: ("吸势", 4, 4, "Xian"), 260: ("灭势", 4, 4, "Sha"),
    261: ("驱势", 3, 3, "Kuai"), 262: ("气势磅礴", 5, 5, "Gang"), 263: ("落势", 3, 4, "Kuai"),
    264: ("势防", 3, 3, "Zheng"), 265: ("势沉", 5, 5, "Man"), 266: ("势御", 4, 4, "Rou"),
    267: ("同归", 6, 6, "Sha"), 268: ("血势", 5, 5, "Xian"), 269: ("凝势", 0, 2, "Zheng"),
}
# Skills passed on in secret: skill id -> person id (and the person names the skill back).
MICHUAN = {240: 196, 244: 161, 251: 179}

SECT_WEAPONS = {"Shaolin": ("Quan", "Qi"), "Wudang": ("Quan", "Jian"), "Emei": ("Jian", "Jian"),
                "Huashan": ("Jian", "Jian"), "Quanzhen": ("Quan", "Jian"), "Gaibang": ("Quan", "Qi"),
                "Kongtong": ("Quan", "Quan"), "Qingcheng": ("Jian", "Jian"), "Dali": ("Quan", "Quan"),
                "Kunlun": ("Jian", "Jian"), "Fentian": ("Dao", "Dao"), "Mizong": ("Quan", "Dao"),
                "Buye": ("Jian", "Dao"), "Mingjiao": ("Quan", "Qi"), "Yanyu": ("Qi", "Qi"),
                "Xieyue": ("Jian", "Jian")}
SECT_STYLES = {"Shaolin": ["Zheng", "Miao"], "Wudang": ["Rou", "Zheng"], "Emei": ["Man", "Xian"],
               "Huashan": ["Kuai"], "Quanzhen": ["Man", "Xian"], "Gaibang": ["Gang", "Qi"],
               "Kongtong": ["Xian"], "Qingcheng": ["Kuai"], "Dali": ["Miao"], "Kunlun": ["Qi", "Kuai"],
               "Fentian": ["Sha"], "Mizong": ["Sha", "Xian"], "Buye": ["Qi", "Kuai"],
               "Mingjiao": ["Rou", "Qi"], "Yanyu": ["Miao", "Qi"], "Xieyue": ["Kuai", "Man"]}
# The eleven skills of each sect, weakest first. Roles: M main weapon line, S second line,
# N inner, L lightness, Z parry; qualities White, Green, Green, Cyan, Cyan, Yellow, Yellow,
# Purple, Purple, Orange, Red.
SECT_ROLES = ["M", "S", "N", "M", "L", "S", "Z", "M", "N", "S", "M"]
SECT_QUALITIES = [0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6]
SECT_SKILL_NAMES = {
    "Shaolin": ["罗汉拳", "韦陀棍", "禅心诀", "伏虎拳", "一苇渡江", "降魔杖法", "金刚护体功", "大力金刚掌", "洗髓禅功", "无相杖法", "如来千叶手"],
    "Wudang": ["绵掌", "两仪剑法", "纯阳心法", "太极长拳", "踏云步", "玄虚剑法", "沾衣十八跌", "太虚掌", "无极玄功", "真武剑阵", "太极玄掌"],
    "Emei": ["峨眉剑法", "清音剑", "临济心经", "回风拂柳剑", "轻罗步", "灭尘剑", "佛光护体", "金顶佛光剑", "峨眉玄心功", "雪落千山剑", "万佛朝宗剑"],
    "Huashan": ["华山剑法", "养吾剑", "紫岳心法", "落雁剑法", "苍松步", "朝阳剑", "浩然守势", "夺命连环剑", "混元气功", "苍龙惊鸿剑", "华岳无双剑"],
    "Quanzhen": ["全真长拳", "全真剑法", "玄门心法", "三花聚顶掌", "鹤鸣步", "七星剑法", "北斗守势", "天罡北斗掌", "先天玄功", "太微剑诀", "紫微天罡拳"],
    "Gaibang": ["莲花掌", "缠丝棒法", "混天气功", "逍遥拳", "八步赶蝉", "金龙棒法", "铁布衫", "擒龙手", "丐门心法", "疯魔棍", "烈阳神掌"],
    "Kongtong": ["崆峒拳", "通臂拳", "崆峒心法", "飞龙掌", "凌空步", "追魂掌", "铁臂功", "五行拳", "玄阴功", "七绝掌", "断魂神拳"],
    "Qingcheng": ["青城剑法", "竹影剑", "青城心法", "催心剑", "鹞子翻身", "三才剑", "铁剑格", "碧落剑法", "青城玄功", "天遁剑", "问道剑诀"],
    "Dali": ["天龙拳", "金刚指", "梵音心法", "般若掌", "莲台步", "无相指", "金钟罩", "天龙禅掌", "大日禅功", "千手禅指", "天龙般若掌"],
    "Kunlun": ["昆仑剑法", "雪峰剑", "昆仑心法", "飞雪剑法", "踏雪寻梅", "玉虚剑", "寒冰盾法", "昆仑三圣剑", "冰心诀", "雪山飞剑", "太虚昆仑剑"],
    "Fentian": ["焚天刀法", "烈火刀", "焚心诀", "炎阳刀法", "火云步", "血焰刀", "火甲功", "赤炎斩", "焚天魔功", "天火燎原刀", "焚天灭世刀"],
    "Mizong": ["密乘拳", "戒刀法", "瑜伽心法", "大手印", "雪域步", "护法刀", "明王护体", "摩诃掌", "密乘真言", "修罗刀", "大威德掌"],
    "Buye": ["夜行剑", "月影刀", "暗夜心法", "无影剑", "鬼影步", "幽冥刀", "夜幕护身", "血月剑", "长夜玄功", "不夜天刀", "永夜剑诀"],
    "Mingjiao": ["圣火拳", "圣火轮", "光明心法", "烈焰掌", "流火步", "日月轮法", "护教神功", "大光明掌", "明尊心经", "焚香轮", "圣火光明拳"],
    "Yanyu": ["烟雨扇", "柳絮针", "烟雨心法", "落花扇", "烟波步", "流云袖", "水月护身", "醉花扇", "春水心经", "千机伞", "烟雨断魂扇"],
    "Xieyue": ["斜月剑", "残月剑", "冷月心法", "月华剑法", "追月步", "新月剑", "月影护身", "寒月剑法", "太阴心经", "月落星沉剑", "斜月无痕剑"],
}
SECT_BLOCKS = [(1, 17), (18, 29), (30, 40), (41, 50), (51, 58), (59, 66), (67, 72), (73, 78), (79, 86),
               (87, 92), (93, 100), (101, 112), (113, 125), (126, 133), (141, 149), (134, 140)]  # in SECTS order

QUALITY_WORD = ["入门", "寻常", "精妙", "上乘", "高深", "绝顶", "无上"]
KIND_PHRASE = {"Quan": "拳掌功夫", "Jian": "剑法", "Dao": "刀法", "Qi": "奇门兵刃功夫", "Neigong": "内功心法",
               "Qinggong": "轻身功夫", "Zhaojia": "招架功夫"}
STYLE_PHRASE = {"Zheng": "中正平和", "Rou": "以柔克刚", "Gang": "刚猛无俦", "Miao": "变化精妙", "Qi": "出人意表",
                "Xian": "兵行险着", "Man": "后发制人", "Kuai": "迅捷如电", "Sha": "杀气凛然"}
BUFF_BY_STYLE = {"Zheng": "Guiyuan|Yuhe", "Rou": "Nayuan|Bishan", "Gang": "Zhongji|Baoji", "Miao": "Lianji|Bizhong",
                 "Qi": "Bifan|Miankong", "Xian": "Xixing|Pofang", "Man": "Jianren|Yuanhu", "Kuai": "Lianji|Bishan",
                 "Sha": "Xixue|Zhenshang"}
DEBUFF_BY_STYLE = {"Zheng": "Xuruo", "Rou": "Chidun", "Gang": "Pojia", "Miao": "Hunmi", "Qi": "Mangluan",
                   "Xian": "Zhongdu", "Man": "Chidun", "Kuai": "Duoli", "Sha": "Zengshang"}


def skill_values(kind, qu):
    """Column values of a skill of this kind and quality (level-1 template; flat gains count x level)."""
    v = {}
    half = qu // 2
    if kind in ("Quan", "Jian", "Dao", "Qi"):
        # Power at full level: the battle halves it, so White skills hit like a plain attack and
        # Red ones four times as hard.
        v["Weili"] = 200 + 100 * qu
        v[kind] = 1 + half
        v[kind + "Q"] = half
        v["Gong"] = half
        v["FtxZKey"] = f"{kind}{qu % 3 + 1}"
    elif kind == "Neigong":
        v.update(HPUP=2 + qu, NeiliUP=2 + qu, NHPUp=30 + 20 * qu, NMPUp=20 + 15 * qu, NGong=4 + 3 * qu,
                 NFang=4 + 3 * qu, NQing=2 + 2 * qu, NQuan=3 + 2 * qu, NJian=3 + 2 * qu, NQi=3 + 2 * qu,
                 NDao=3 + 2 * qu, NMianshang=0.02 + 0.01 * qu, NFudiyu=0.02 + 0.01 * qu)
        if qu >= 3:
            v.update(NFantan=0.01 * qu, NNeishangbi=0.01 * qu, NBaoji=0.01 * qu)
        if qu >= 5:
            v.update(NYuanhu=0.03, NEwaishang=0.02 * qu, NZhenshang=0.01 * qu, NShaMP=0.01 * qu,
                     NWushiFang=0.01 * qu, NXixue=0.01 * qu)
        v["FtxZKey"] = "Neigong1"
    elif kind == "Qinggong":
        v.update(Qing=1 + half, QingQ=half, QShanbi=0.03 + 0.01 * qu, QMingzhong=0.02 + 0.01 * qu,
                 QBaoji=0.01 + 0.005 * qu, QJiqi=10 + 5 * qu)
        v["FtxZKey"] = "Qinggong1"
    elif kind == "Zhaojia":
        v.update(Fang=1 + half, FangQ=half, ZZhaojia=0.05 + 0.02 * qu, ZFanji=0.02 + 0.01 * qu,
                 ZMianshang=0.02 + 0.01 * qu)
        v["FtxZKey"] = "Zhaojia1"
    return v


KIND_FLAVOUR = {
    "Quan": ["拳掌起落之间劲力暗藏。", "掌风所至，飞沙走石。", "出拳不求花巧，但求一击见功。", "指掌翻飞，令人目不暇接。"],
    "Jian": ["剑光如练，收发由心。", "一剑既出，寒芒点点。", "剑随身走，身随剑行。", "剑意绵绵，守中带攻。"],
    "Dao": ["刀势沉猛，大开大合。", "刀光过处，势如破竹。", "一刀快似一刀，不留余地。", "刀走偏锋，出其不意。"],
    "Qi": ["兵刃虽奇，用法更奇。", "招数古怪，令人防不胜防。", "长短兼施，远近皆宜。", "虚实变幻，敌难捉摸。"],
    "Neigong": ["修习日久，气血内力俱有增长。", "运功周天，百脉畅通。", "内息绵长，临敌不乱。", "根基既固，诸般武学皆可事半功倍。"],
    "Qinggong": ["身形一晃，已在数丈之外。", "提纵腾挪，来去如风。", "足不沾尘，踏叶而行。"],
    "Zhaojia": ["见招拆招，滴水不漏。", "以守为攻，借力打力。", "门户严谨，敌招难入。"],
}


def skill_text(zid, sect_cn, kind, qu, style):
    owner = sect_cn + "的" if sect_cn else "江湖上流传的"
    flavour = KIND_FLAVOUR[kind][zid % len(KIND_FLAVOUR[kind])]
    return f"{owner}{QUALITY_WORD[qu]}{KIND_PHRASE[kind]}，{STYLE_PHRASE[style]}。{flavour}"


def build_skills():
    """Returns {id: row dict} for ids 1..269."""
    skills = {}
    style_cycle = 0
    for zid in sorted(list(ROUTE_SKILLS) + list(OTHER_FREE_SKILLS)):
        name, kind, qu = ROUTE_SKILLS.get(zid) or OTHER_FREE_SKILLS[zid]
        style = STYLES[style_cycle % 9]
        style_cycle += 1
        skills[zid] = dict(Menpai="None", Name=name, Kind=kind, Pinzhi=qu, Zhaoshi=style, Sect_cn="")
    for zid, (name, qu, cd, style) in QISHI_SKILLS.items():
        skills[zid] = dict(Menpai="None", Name=name, Kind="Qishi", Pinzhi=qu, Zhaoshi=style, CD=cd, Sect_cn="")

    taken = set(skills)
    extra_pool = [i for i in range(152, 252) if i not in taken and i != 249]
    for si, sect in enumerate(SECTS):
        a, b = SECT_BLOCKS[si]
        ids = [i for i in range(a, b + 1) if i not in taken]
        need = len(SECT_ROLES) - len(ids)
        if sect == "Fentian":
            ids.append(249)
            need -= 1
        ids += extra_pool[:need]
        del extra_pool[:need]
        ids.sort()
        main, second = SECT_WEAPONS[sect]
        styles = SECT_STYLES[sect]
        for pos, zid in enumerate(ids):
            role = SECT_ROLES[pos]
            kind = {"M": main, "S": second, "N": "Neigong", "L": "Qinggong", "Z": "Zhaojia"}[role]
            qu = SECT_QUALITIES[pos]
            style = styles[pos % len(styles)]
            skills[zid] = dict(Menpai=sect, Name=SECT_SKILL_NAMES[sect][pos], Kind=kind, Pinzhi=qu,
                               Zhaoshi=style, Sect_cn=SECT_CN[si])
            taken.add(zid)
    assert not extra_pool, extra_pool
    assert sorted(skills) == list(range(1, 270)), [i for i in range(1, 270) if i not in skills]
    return skills


def gen_skills(skills):
    lines = []
    strong = 0
    for zid in range(1, 270):
        s = skills[zid]
        kind, qu, style = s["Kind"], s["Pinzhi"], s["Zhaoshi"]
        row = {"Zid": zid, "Menpai": s["Menpai"], "Name": s["Name"]}
        if kind == "Qishi":
            row["Miaoshu"] = f"{s['Name']}：运转周身气势的法门。"
        else:
            row["Miaoshu"] = skill_text(zid, s["Sect_cn"], kind, qu, style)
        row.update(Type=kind, Pinzhi=QUALITY[qu], Zhaoshi=style, Michuan=MICHUAN.get(zid, 0))
        if kind == "Qishi":
            row.update(FtxZKey="Qishi1", CDHuihe=s["CD"], Texiao1=QISHI_EFFECT[zid])
        else:
            vals = skill_values(kind, qu)
            row["FtxZKey"] = vals.pop("FtxZKey")
            row.update(vals)
            if kind in ("Quan", "Jian", "Dao", "Qi"):
                row["PuBuffList"] = BUFF_BY_STYLE[style]
                row["PuDeBuffList"] = DEBUFF_BY_STYLE[style]
                if qu >= 5:
                    row["TeBuffList"] = "Quanti" if qu == 6 else "Guimei"
                    row["TeDeBuffList"] = "Wuli" if qu == 6 else "Poling"
            if qu >= 4 and kind != "Qinggong":
                row["Texiao1"] = STRONG_EFFECTS[strong % len(STRONG_EFFECTS)]
                strong += 1
        lines.append(insert("Jineng", row))
    write("30_jineng.sql", "Skills (Jineng): ids 1..269 without gaps; 252-269 are the momentum skills.", lines)


# ---------------------------------------------------------------------------------------------
# Items: task items, medicines and weapons.
TASK_ITEMS = [
    (1, "密信", "一封用火漆封好的书信，收信人的名字已被雨水洇开。"),
    (2, "镖旗", "镖局的三角镖旗，插在车上，绿林中人多半会卖几分面子。"),
    (3, "残页", "一页残缺的武学笔记，字迹潦草，似乎出自高人之手。"),
    (4, "玉佩", "一块温润的羊脂玉佩，背面刻着一个小小的“柳”字。"),
    (5, "令牌", "一面乌木令牌，正面刻着一轮斜月。"),
    (6, "药方", "一张泛黄的药方，上面记着几味罕见的药材。"),
]
MEDICINES = [  # id, name, quality, icon, text, HpUP, MpUP, Jiedu, HP, MP
    (1, "金疮药", 0, "Yao01", "行走江湖必备的伤药，可回复三成气血。", 0, 0, 0, 0.3, 0),
    (2, "续命散", 1, "Yao02", "以数味珍贵药材研成的药散，可回复五成气血。", 0, 0, 0, 0.5, 0),
    (3, "回天丹", 3, "Yao03", "名医秘制的丹药，可回复八成气血。", 0, 0, 0, 0.8, 0),
    (4, "清心丸", 0, "Yao04", "清凉提神的药丸，可回复三成内力。", 0, 0, 0, 0, 0.3),
    (5, "聚气散", 1, "Yao05", "助人凝聚真气的药散，可回复五成内力。", 0, 0, 0, 0, 0.5),
    (6, "归元丹", 3, "Yao06", "固本培元的丹药，可回复八成内力。", 0, 0, 0, 0, 0.8),
    (7, "解毒丹", 2, "Yao07", "能解百毒的丹药，服下后毒性大减。", 0, 0, 50, 0, 0),
    (8, "大补丸", 4, "Yao08", "滋补元气的大药丸，久服可增气血与内力的上限。", 20, 10, 0, 0, 0),
    (9, "龙血丹", 5, "Yao09", "传说以龙血炼成的丹药，服后气血上限大增。", 50, 0, 0, 0, 0),
    (10, "灵莲丹", 5, "Yao10", "以天山灵莲炼成的丹药，服后内力上限大增。", 0, 30, 0, 0, 0),
    (11, "九转还魂丹", 6, "Yao11", "起死回生的灵药，气血尽复，并增气血上限。", 30, 0, 0, 1.0, 0),
    (12, "百草解毒散", 1, "Yao12", "采百草制成的解毒药散，可解轻微的毒。", 0, 0, 100, 0, 0),
]
# id, name, kind, model, tier 0..4. A model name beginning with "G" is a staff, hung across the back.
WEAPONS = [
    (1, "朴刀", "Dao", "D01", 0), (2, "柴刀", "Dao", "D02", 0), (3, "鬼头刀", "Dao", "D03", 3),
    (4, "雁翎刀", "Dao", "D04", 2), (5, "环首刀", "Dao", "D05", 1), (6, "斩马刀", "Dao", "D06", 2),
    (7, "柳叶刀", "Dao", "D07", 1), (8, "九环刀", "Dao", "D08", 2), (9, "偃月刀", "Dao", "D09", 3),
    (10, "破军刀", "Dao", "D10", 4), (11, "血饮刀", "Dao", "D11", 4), (12, "寒月刀", "Dao", "D12", 3),
    (13, "紫金刀", "Dao", "D13", 3), (14, "赤焰刀", "Dao", "D14", 4), (15, "断水刀", "Dao", "D15", 2),
    (16, "铁指虎", "Quan", "Q01", 0), (17, "布缠手", "Quan", "Q02", 0), (18, "金刚护手", "Quan", "Q03", 3),
    (19, "铁臂环", "Quan", "Q04", 2), (20, "虎爪套", "Quan", "Q05", 1), (21, "鹰爪钩", "Quan", "Q06", 2),
    (22, "玄铁拳套", "Quan", "Q07", 3), (23, "天蚕手套", "Quan", "Q08", 4), (24, "紫金护腕", "Quan", "Q09", 3),
    (25, "麒麟臂", "Quan", "Q10", 4), (26, "龙鳞手甲", "Quan", "Q11", 4), (27, "无影手", "Quan", "Q12", 2),
    (28, "铁剑", "Jian", "J01", 0), (29, "木剑", "Jian", "J02", 0), (30, "青钢剑", "Jian", "J03", 1),
    (31, "松纹古剑", "Jian", "J04", 3), (32, "龙泉剑", "Jian", "J05", 2), (33, "七星剑", "Jian", "J06", 2),
    (34, "秋水剑", "Jian", "J07", 2), (35, "碧玉剑", "Jian", "J08", 3), (36, "紫电剑", "Jian", "J09", 4),
    (37, "青霜剑", "Jian", "J10", 1), (38, "寒光剑", "Jian", "J11", 3), (39, "流云剑", "Jian", "J12", 3),
    (40, "赤霄剑", "Jian", "J13", 4), (41, "湛卢剑", "Jian", "J14", 4), (42, "承影剑", "Jian", "J15", 4),
    (43, "竹剑", "Jian", "J16", 0),
    (44, "齐眉棍", "Qi", "G01", 0), (45, "判官笔", "Qi", "B01", 3), (46, "铁扇", "Qi", "S01", 1),
    (47, "竹杖", "Qi", "G02", 0), (48, "流星锤", "Qi", "C01", 2), (49, "九节鞭", "Qi", "B02", 2),
    (50, "峨眉刺", "Qi", "C02", 2), (51, "乾坤圈", "Qi", "C03", 3), (52, "打神鞭", "Qi", "B03", 4),
    (53, "盘龙棍", "Qi", "G03", 4),
    (54, "钓竿", "None", "Y01", 0),
]


def gen_items():
    lines = ["-- Task items (TaskWupin)."]
    for zid, name, text in TASK_ITEMS:
        lines.append(insert("TaskWupin", {"Zid": zid, "Name": name, "Miaoshu": text}))
    lines += ["", "-- Medicines (Yao2). 1-3 heal, 4-6 restore inner force; the shop prices follow the quality."]
    for zid, name, qu, icon, text, hpup, mpup, jiedu, hp, mp in MEDICINES:
        lines.append(insert("Yao2", {"Zid": zid, "Name": name, "Miaoshu": text, "Pinzhi": QUALITY[qu],
                                     "Lujing": icon, "HpUP": hpup, "MpUP": mpup, "Jiedu": jiedu,
                                     "HP": float(hp), "MP": float(mp)}))
    lines += ["", "-- Weapons (Zhuangbei), values at quality White. Blades 1-15, fist weapons 16-27,",
              "-- swords 28-43, odd weapons 44-53; 54 is no fighting weapon at all."]
    for zid, name, kind, model, tier in WEAPONS:
        row = {"Zid": zid, "Name": name, "Type": kind, "MoxingS": model}
        if kind == "None":
            row.update(Qing=2)
        else:
            row["Gong"] = 5 + 6 * tier
            row["Fang"] = 2 * tier
            row["Qing"] = -2 if model.startswith("G") or zid in (6, 9) else tier
            row[kind] = 3 + 3 * tier
            if tier >= 2:
                row[kind + "JC"] = round(0.05 * (tier - 1), 2)
            if tier >= 3:
                row[kind + "YQ"] = 40 + 20 * (tier - 3)
            if kind == "Qi" and model.startswith("C"):
                row["Anqi"] = 3 + 2 * tier
        lines.append(insert("Zhuangbei", row))
    write("40_items.sql", "Task items, medicines and weapons.", lines)


# ---------------------------------------------------------------------------------------------
# Sects and persons.
SURNAMES = ("赵钱孙李周吴郑王冯陈卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜谢邹柏窦章云苏潘葛范彭鲁韦马苗凤花方"
            "俞任袁柳鲍史唐费岑薛雷贺倪汤殷罗毕郝安常乐于时傅齐康伍余元顾孟平黄穆萧尹姚邵汪祁毛狄贝明成戴宋庞"
            "熊纪舒屈项祝董梁杜阮蓝季江童颜郭梅盛林徐丘骆高夏蔡田胡凌霍万柯卢莫房裘解应宗丁宣邓单杭洪包左石崔"
            "吉龚程邢裴陆荣翁荀甄封储靳段富焦巴谷车侯全班秋仲伊宫宁仇甘厉戎祖武符刘景龙叶司黎白蒲卓蔺池乔闻"
            "党翟谭姬申冉桑桂牛燕尚温庄晏柴阎慕连习艾向古易廖居步耿文寇欧殳沃越隆师聂敖冷辛简饶曾沙鞠关查荆"
            "游岳帅海楚")
COMPOUND = ["欧阳", "司马", "上官", "慕容", "诸葛", "东方", "南宫", "令狐", "独孤", "公孙", "轩辕", "宇文", "西门", "端木"]
MEN = "刚伟勇毅俊峰强军平保东文辉力明永健世广志义兴良海山仁波宁贵福生龙元全国胜学祥才发武新利清飞彬富顺信子杰涛昌成康星光天达安岩中茂进林有坚和彪博诚先敬震振壮会思群豪心邦承乐绍功松善厚庆磊民友裕河哲江超浩亮政谦亨奇固之轮翰朗伯宏言若鸣朋斌"
WOMEN = "秀娟英华慧巧美娜静淑惠珠翠雅芝玉萍红娥玲芬芳燕彩春菊兰凤洁梅琳素云莲真环雪荣爱妹霞香月莺媛艳瑞凡佳嘉琼勤珍贞莉桂娣叶璧璐娅琦晶妍茜秋珊莎锦黛青倩婷姣婉娴瑾颖露瑶怡婵雁蓓纨仪荷丹蓉眉君琴蕊薇菁梦岚苑婕馨瑗琰韵融园艺咏卿聪澜纯毓悦昭冰爽琬茗羽希宁欣飘育"
MONK_NAMES = "空玄慧智圆明觉悟净心了真"
M_HEAD = list(range(1, 10)) + list(range(11, 33)) + [91, 92]
M_BODY = [1, 2, 3] + list(range(5, 37)) + [38]
M_LEGS = [1, 2, 7, 8, 10, 12, 14, 16, 17, 18, 19, 25, 27, 31, 33, 34, 37, 38]
F_HEAD = [1] + list(range(3, 14)) + [19, 20] + list(range(91, 98))
F_BODY = [1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 19, 20]
F_LEGS = [1, 2, 3, 5, 9, 11, 12, 13, 14, 16, 17, 18]

# Sect rows: standing, fame, level, iron, wood, food, facilities, relation; member id range.
SECT_ROWS = {
    "Shaolin": (90, 380, 8, 3200, 3100, 2600, (6, 8, 5, 4, 4), 10, range(1, 15)),
    "Wudang": (88, 350, 7, 2600, 2700, 2100, (5, 6, 6, 4, 3), 10, range(15, 25)),
    "Emei": (80, 300, 6, 1800, 2000, 1900, (4, 5, 4, 5, 2), 5, range(25, 33)),
    "Huashan": (72, 280, 6, 2000, 1900, 1700, (5, 4, 4, 2, 3), 5, range(33, 41)),
    "Quanzhen": (78, 300, 6, 1900, 2100, 2300, (4, 5, 5, 4, 3), 5, range(41, 49)),
    "Gaibang": (70, 320, 6, 900, 1200, 3000, (5, 2, 2, 2, 2), 0, range(49, 57)),
    "Kongtong": (50, 200, 5, 2505, 2505, 2505, (4, 3, 3, 2, 4), 0, range(57, 64)),
    "Qingcheng": (45, 180, 5, 1500, 1600, 1400, (3, 3, 2, 2, 2), 0, range(64, 71)),
    "Dali": (85, 300, 6, 2000, 2200, 2400, (4, 6, 5, 5, 3), 5, range(71, 79)),
    "Kunlun": (66, 220, 5, 3010, 1400, 2010, (4, 4, 5, 2, 4), 0, range(79, 86)),
    "Fentian": (15, 260, 6, 3100, 2500, 2200, (6, 3, 4, 3, 6), -10, range(86, 94)),
    "Mizong": (34, 230, 5, 1700, 1500, 2000, (4, 5, 5, 3, 2), -5, range(94, 101)),
    "Buye": (36, 240, 6, 2400, 2300, 2200, (5, 3, 4, 3, 4), 0, range(101, 109)),
    "Mingjiao": (35, 270, 6, 2200, 2000, 2100, (5, 4, 3, 4, 3), -5, range(109, 114)),
    "Yanyu": (55, 250, 5, 1600, 1800, 1900, (3, 4, 3, 5, 2), 0, range(122, 130)),
    "Xieyue": (65, 150, 4, 1200, 1300, 1100, (2, 3, 2, 2, 2), 0, range(130, 134)),
}
SECT_TEXT = {
    "Shaolin": "少林寺坐落于嵩山之中，千年古刹，禅武同修，被天下武林奉为泰山北斗。",
    "Wudang": "武当派立于武当山金顶之下，讲究以静制动、以柔克刚，门下弟子多行侠仗义。",
    "Emei": "峨眉派居于峨眉金顶，门下多为女弟子，剑法轻灵飘逸，门规森严。",
    "Huashan": "华山派据五岳之险，剑法以快著称，门中弟子以剑立身，重义轻生。",
    "Quanzhen": "全真教是道家名门，门人讲究清静修身，拳剑兼修，阵法之学冠绝一时。",
    "Gaibang": "丐帮是天下第一大帮，弟子遍布江湖，消息灵通，帮中棒法掌法皆刚猛。",
    "Kongtong": "崆峒派地处西陲，拳法诡异险峻，行事亦正亦邪，向来不与中原门派往来。",
    "Qingcheng": "青城派隐于青城山的幽深竹林之间，剑走轻快，门中子弟精明强干。",
    "Dali": "天龙寺是大理国的护国寺院，寺中高僧指力禅功精深，向来与世无争。",
    "Kunlun": "昆仑派远在西域雪山之巅，剑法奇诡迅疾，门人性情孤高。",
    "Fentian": "焚天教崇拜烈火，教众刀法凶悍，行事狠辣，令江湖中人闻之色变。",
    "Mizong": "密宗来自雪域高原，拳刀兼修，功法神秘莫测，近年屡次东来。",
    "Buye": "不夜城灯火通宵不灭，城中剑客刀客出没无常，奉行强者为尊的规矩。",
    "Mingjiao": "明教奉圣火为尊，教众遍布四方，行事隐秘，与朝廷江湖皆有宿怨。",
    "Yanyu": "烟雨楼立于江南水乡，楼中多奇门巧器之士，消息买卖做得极大。",
    "Xieyue": "斜月山庄是海外的一座孤岛山庄，门人不多，剑法却自成一家。",
}
SECT_SHENFEN = {"Shaolin": ["Fodao", "Fodao", "Xiake"], "Dali": ["Fodao", "Fodao", "Yinshi"],
                "Mizong": ["Fodao", "Eren", "Guaike"], "Gaibang": ["Qigai", "Qigai", "Xiake"],
                "Emei": ["Xiake", "Meinv", "Fodao"], "Wudang": ["Xiake", "Wenshi", "Yinshi"],
                "Quanzhen": ["Xiake", "Wenshi", "Yisheng"], "Huashan": ["Xiake", "Xiake", "Wenshi"],
                "Kongtong": ["Guaike", "Xiake", "Eren"], "Qingcheng": ["Xiake", "Cike", "Wenshi"],
                "Kunlun": ["Xiake", "Guaike", "Yinshi"], "Fentian": ["Eren", "Cike", "Jiefei"],
                "Buye": ["Cike", "Eren", "Yinzei"], "Mingjiao": ["Eren", "Xiake", "Yisheng"],
                "Yanyu": ["Meinv", "Cike", "Wenshi"], "Xieyue": ["Xiake", "Guaike", "Meinv"]}
SECT_WOMEN = {"Emei": 0.85, "Yanyu": 0.6, "Xieyue": 0.5}
WEAPON_IDS = {"Quan": [16, 17, 20, 19, 21, 27, 22, 24, 18, 23, 25, 26],
              "Jian": [28, 29, 43, 30, 37, 32, 33, 34, 31, 35, 38, 39, 36, 40, 41, 42],
              "Dao": [1, 2, 5, 7, 4, 6, 8, 15, 3, 9, 12, 13, 10, 11, 14],
              "Qi": [44, 47, 46, 48, 49, 50, 45, 51, 52, 53]}

# Sect-less persons with a role the rules or the story name: id -> (name, man, star level,
# identity, style, weapon line, level).
NAMED = {
    114: ("黑风寨主", True, 5, "Jiefei", "Sha", "Dao", 14), 115: ("独眼狼", True, 4, "Jiefei", "Xian", "Dao", 12),
    116: ("山魈", True, 4, "Jiefei", "Gang", "Qi", 12), 117: ("赤发鬼", True, 5, "Eren", "Sha", "Quan", 15),
    118: ("笑面虎", True, 5, "Eren", "Xian", "Jian", 16), 119: ("血手人屠", True, 8, "Eren", "Sha", "Quan", 32),
    120: ("鬼面书生", True, 8, "Cike", "Qi", "Jian", 33), 121: ("毒娘子", False, 9, "Eren", "Xian", "Qi", 35),
    140: ("东方晓", True, 9, "Zongshi", "Zheng", "Jian", 38), 146: ("冷无情", True, 7, "Cike", "Kuai", "Jian", 24),
    147: ("铁算盘", True, 5, "Guaike", "Miao", "Qi", 18), 148: ("福伯", True, 3, "Baixing", "Man", "Quan", 10),
    149: ("钱豹", True, 3, "Eren", "Gang", "Dao", 8), 150: ("白衣剑客", True, 7, "Xiake", "Kuai", "Jian", 22),
    151: ("黑衣刀客", True, 7, "Jiefei", "Sha", "Dao", 22), 152: ("云中鹤", True, 8, "Xiake", "Qi", "Jian", 30),
    153: ("霍青山", True, 6, "Xiake", "Zheng", "Quan", 20), 156: ("叶轻舟", False, 6, "Xiake", "Kuai", "Jian", 21),
    157: ("石敢当", True, 6, "Biaoshi", "Gang", "Dao", 20), 160: ("南宫问天", True, 9, "Zongshi", "Miao", "Qi", 40),
    161: ("无名老人", True, 10, "Yinshi", "Man", "Jian", 45), 162: ("拦路毛贼", True, 2, "Jiefei", "Gang", "Dao", 4),
    163: ("地痞刘三", True, 2, "Eren", "Xian", "Quan", 5), 164: ("落魄武师", True, 4, "Guaike", "Zheng", "Quan", 12),
    165: ("游侠韩冲", True, 4, "Xiake", "Kuai", "Jian", 11), 168: ("绿林好汉", True, 4, "Jiefei", "Gang", "Qi", 13),
    169: ("林远", True, 4, "Xiake", "Zheng", "Jian", 8), 171: ("柳如烟", False, 6, "Meinv", "Miao", "Qi", 20),
    179: ("枯木道人", True, 10, "Yinshi", "Rou", "Quan", 46), 180: ("赵铁衣", True, 7, "Guanfu", "Zheng", "Dao", 26),
    187: ("苏小小", False, 6, "Yisheng", "Rou", "Qi", 20), 188: ("孤鸿子", True, 8, "Zongshi", "Kuai", "Jian", 34),
    190: ("铁面判官", True, 7, "Guanfu", "Zheng", "Qi", 27), 196: ("隐世高人", True, 9, "Yinshi", "Miao", "Quan", 42),
    197: ("威远镖头", True, 6, "Biaoshi", "Zheng", "Dao", 22), 198: ("独行大盗", True, 6, "Jiefei", "Sha", "Dao", 24),
    199: ("夜行刺客", True, 6, "Cike", "Xian", "Jian", 23), 200: ("游方郎中", True, 4, "Yisheng", "Rou", "Qi", 12),
    201: ("老铁匠", True, 4, "Baixing", "Gang", "Quan", 12), 202: ("泼皮张五", True, 2, "Eren", "Gang", "Quan", 4),
    203: ("儿时大哥", True, 3, "Baixing", "Zheng", "Quan", 3), 204: ("儿时小妹", False, 3, "Baixing", "Rou", "Jian", 3),
}
# Identities of the other sect-less persons, in turn, so that every identity has several.
FREE_SHENFEN = ["Xiake", "Eren", "Guanfu", "Cike", "Meinv", "Yinzei", "Biaoshi", "Jiefei", "Yisheng",
                "Guaike", "Zongshi", "Fodao", "Qigai", "Yinshi", "Wenshi", "Baixing"]
LAST_PERSON = 230


def grade_of(x):
    return 0 if x <= 1 else 1 if x == 2 else 2 if x == 3 else 3 if x <= 5 else 4 if x <= 7 else 5 if x <= 9 else 6


USED_NAMES = set(n for n, *_ in NAMED.values())


def make_name(man, monk=False):
    """A name nobody else in the world bears (monks take a two-character dharma name)."""
    while True:
        if monk:
            name = rng.choice(MONK_NAMES) + rng.choice("空心尘云海性慧清远明")
        else:
            sur = rng.choice(COMPOUND) if rng.random() < 0.06 else rng.choice(SURNAMES)
            chars = MEN if man else WOMEN
            name = sur + rng.choice(chars) + (rng.choice(chars) if rng.random() >= 0.36 else "")
        if name not in USED_NAMES and name + "大师" not in USED_NAMES:
            USED_NAMES.add(name)
            return name


def appearance(man):
    heads, bodies, legs = (M_HEAD, M_BODY, M_LEGS) if man else (F_HEAD, F_BODY, F_LEGS)
    return ("M" if man else "F") + f"{rng.choice(heads):02d}{rng.choice(bodies):02d}{rng.choice(legs):02d}" + \
        f"{rng.randint(0, 2)}{rng.randint(0, 2)}"


def talents_for(x):
    counts = TIER_COUNTS[max(1, min(10, x))]
    picked = []
    for tier, n in zip((TIER_XIA, TIER_ZHONG, TIER_SHANG, TIER_JI), counts):
        picked += rng.sample(tier, n)
    return "|".join(str(t) for t in picked)


def weapon_for(line, x):
    pool = WEAPON_IDS[line]
    idx = min(len(pool) - 1, max(0, (x - 1) * len(pool) // 10 + rng.randint(-1, 1)))
    return pool[idx]


def person_row(zid, name, man, x, level, sect, shenfen, style, line, head=False, shifu="无", wq_quality=None,
               extra=None):
    pz = grade_of(x)
    zizhi = min(100, rng.randint(20, 10 * x + 59))
    fuyuan = max(1, min(100, 10 * x + 80 - zizhi))
    base = 5 * x + 25
    xi = {k: base for k in ("Quan", "Jian", "Dao", "Qi")}
    xi[line] += 10
    daode = {"Eren": 15, "Jiefei": 10, "Yinzei": 5, "Cike": 30}.get(shenfen, 60 + rng.randint(0, 30))
    wq = weapon_for(line, x)
    wq_q = wq_quality if wq_quality is not None else max(0, min(6, pz - rng.randint(0, 1)))
    row = {
        "Zid": zid, "MoxingS": appearance(man), "Name": name, "Age": rng.randint(18, 30) + 2 * x + (20 if head else 0),
        "Pinzhi": QUALITY[pz], "IsMan": 1 if man else 0, "IsZhangmen": 1 if head else 0, "Michuan": 0,
        "Menpai": sect, "Shifu": shifu, "Daode": daode, "Shengwang": min(400, 10 * level + rng.randint(0, 20)),
        "Xingge1": style, "Shenfen": shenfen, "Tianfu": talents_for(x), "Zizhi": zizhi, "Fuyuan": fuyuan,
        "Exp": level,
        "BaseXiQuan": xi["Quan"], "BaseXiJian": xi["Jian"], "BaseXiDao": xi["Dao"], "BaseXiQi": xi["Qi"],
        "BaseXiQuanUP": 5 * x + 45, "BaseXiJianUP": 5 * x + 45, "BaseXiDaoUP": 5 * x + 45, "BaseXiQiUP": 5 * x + 45,
        "BaseHPUP": 50 * x + 300, "BaseNeiliUP": 50 * x + 300, "BaseGong": base, "BaseFang": base, "BaseQing": base,
        "BaseGongUP": 10 * x + 150, "BaseFangUP": 10 * x + 150, "BaseQingUP": 10 * x + 150,
        "BaseAnqi": rng.randint(0, 10), "BaseYiliao": 45 + x if shenfen == "Yisheng" else rng.randint(0, 10),
        "BaseDushu": rng.randint(0, 10) + (20 if shenfen in ("Eren", "Cike") else 0),
        "Wuqi": f"{wq}|{wq_q}", "SQLJineng": None, "Yao": "1|4" if x >= 4 else "1",
    }
    if extra:
        row.update(extra)
    return row


def build_world():
    persons = {}
    sects = []
    for si, sect in enumerate(SECTS):
        shane, fame, lvl, iron, wood, food, fac, guanxi, members = SECT_ROWS[sect]
        members = list(members)
        main, second = SECT_WEAPONS[sect]
        styles = SECT_STYLES[sect]
        women = SECT_WOMEN.get(sect, 0.2)
        monks = sect in ("Shaolin", "Dali", "Mizong")
        head_id = members[0]
        head_low = sect == "Xieyue"  # a head of low grade: heads may still learn every sect skill
        head_man = monks or rng.random() >= women
        head_name = make_name(head_man, monks) + ("大师" if monks else "")
        for i, pid in enumerate(members):
            head = i == 0
            if head:
                x, level = (3, 12) if head_low else (rng.randint(8, 10), rng.randint(30, 40))
            elif i <= 6:
                x, level = rng.randint(4, 7), rng.randint(16, 28)
            else:
                x, level = rng.choice([1, 1, 2, 2, 3, 3, 4, 5]), rng.randint(3, 15)
            man = head_man if head else (monks or rng.random() >= women)
            name = head_name if head else make_name(man, monks and rng.random() < 0.7)
            line = main if (i % 3) != 1 else second
            shenfen = "Zongshi" if head else SECT_SHENFEN[sect][i % 3]
            style = styles[i % len(styles)]
            wq_quality = 3 if head_low and head else None
            persons[pid] = person_row(pid, name, man, x, level, sect, shenfen, style, line, head=head,
                                      shifu="先代掌门" if head else head_name, wq_quality=wq_quality)
        officers = members[1:7] + [-1] * (6 - len(members[1:7]))
        sects.append({
            "Zid": si + 1, "ZEMenpai": sect, "Name": SECT_CN[si], "Miaoshu": SECT_TEXT[sect], "Shane": shane,
            "Shengwang": fame, "Exp": lvl, "Tiekuang": iron, "Mucai": wood, "Shiwu": food,
            "Lianwu": fac[0], "Cangjing": fac[1], "Biguan": fac[2], "Liandan": fac[3], "Lianqi": fac[4],
            "Zhangmen": head_id, "ZuoHufa": officers[0], "Youhufa": officers[1], "ZhifaZL": officers[2],
            "ChuangongZL": officers[3], "WaishiZL": officers[4], "GongdeZL": officers[5],
            "RenList": "|".join(str(p) for p in members), "Guanxi": guanxi,
        })

    free_turn = 0
    for pid in range(1, LAST_PERSON + 1):
        if pid in persons:
            continue
        if pid in NAMED:
            name, man, x, shenfen, style, line, level = NAMED[pid]
        else:
            shenfen = FREE_SHENFEN[free_turn % len(FREE_SHENFEN)]
            free_turn += 1
            man = shenfen not in ("Meinv",) and rng.random() >= 0.25
            x = rng.choice([1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9])
            # A grandmaster or a hermit of renown is no beginner.
            if shenfen == "Zongshi":
                x = max(x, 7)
            elif shenfen == "Yinshi":
                x = max(x, 5)
            level = max(2, min(45, 4 * x + rng.randint(-3, 6)))
            style = STYLES[rng.randrange(9)]
            line = ["Quan", "Jian", "Dao", "Qi"][rng.randrange(4)]
            name = make_name(man)
        persons[pid] = person_row(pid, name, man, x, level, "None", shenfen, style, line)

    # Secret skills and their keepers name each other.
    for skill, pid in MICHUAN.items():
        persons[pid]["Michuan"] = skill
    # Story persons who teach something of their own beside their route.
    persons[152]["SQLJineng"] = "213|239"
    persons[169]["SQLJineng"] = "163|239"
    persons[140]["SQLJineng"] = "235|140"
    # The childhood companions start weak and plain.
    for pid in (203, 204):
        persons[pid].update(Tianfu="17" if pid == 203 else "19", Yao="1")
    # Edge cases of the person factory: a non-head with weapon 16 at quality 3; cap cells 150 and 30.
    persons[5]["Wuqi"] = "16|3"
    persons[205].update(BaseXiQuanUP=150)
    persons[206].update(BaseXiJianUP=30)
    # A healer worth protecting in battle.
    persons[187].update(BaseYiliao=60)
    return persons, sects


def gen_world():
    persons, sects = build_world()
    lines = [insert("Menpai", s) for s in sects]
    write("50_menpai.sql", "Sects (Menpai): the sixteen sects, rows 1..16 in sect order.", lines)
    lines = [insert("Ren", persons[p]) for p in sorted(persons)]
    write("60_ren.sql", "Fixed persons (Ren): sect members first, then the wanderers of the world.", lines)


def main():
    gen_talents()
    gen_effects()
    skills = build_skills()
    gen_skills(skills)
    gen_items()
    gen_world()


if __name__ == "__main__":
    main()
