#!/usr/bin/env python3
"""Writes the event rows of the game database as SQL (assets/db/70_shijian_*.sql).

The .sql files are the committed source of the database; this script holds the texts and saves
typing for the repetitive columns. The persons of the monthly events are chosen by identity from
the person rows of 10_tianfu.sql .. 60_ren.sql, so run it again after the persons change:

    python3 tools/dbgen/gen_events.py

and commit the .sql files it rewrites. It is deterministic: the same sources give the same files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "db")
os.environ.setdefault("EVGEN_DB_SQL", OUT)
sys.path.insert(0, os.path.join(HERE, "events"))

from core import *  # noqa: E402
import encounters, world, plot, monthly  # noqa: E402,F401

# beginner guide steps 1..11: listed by the task book, never started
NEWBIE = [
    ("研习秘籍", "打开包裹，研习一本武学秘籍。"),
    ("装备武学", "在武学面板中装备一门武学。"),
    ("闭关修炼", "找到闭关之处，闭关修炼一次。"),
    ("切磋武艺", "与江湖中人切磋一次武艺。"),
    ("门派情报", "向掌门领取一次门派情报任务。"),
    ("初试身手", "教训一回拦路挑衅的街头泼皮。"),
    ("门派小较", "参加一次门派小较。"),
    ("走镖", "到扬州镖局领取一次运镖任务。"),
    ("出师", "接受掌门的出师考验。"),
    ("关注", "在人物面板中关注一位江湖人物。"),
    ("江湖风云", "打开江湖风云，看看自己的排名。"),
]
NB = []
for i, (name, text) in enumerate(NEWBIE, 1):
    zid = 90100 + i
    NB.append(zid)
    ev(zid, GUDING, "新手指引·" + name, text, IsInTask=99999, TimeI=-1, DuihuaS=[(-1, text)])

for zid in (81601, 81602):
    ALL[zid]["TimeI"] = -1

# the game never reads these two, but they let a reader of the table follow a story chain
CHAINS = [[10601, 10701], [10901, 11001, 11101], [12101, 12102], [12311, 12312], [12401, 12402, 12403],
          [12501, 12502, 12503, 12504], [12601, 12602, 12603, 12604]]
for chain in CHAINS:
    for a, b in zip(chain, chain[1:]):
        ALL[a]["HouZid"] = b
        ALL[b]["QianZid"] = a

H = "-- Events (table Shijian). Generated layout: one INSERT per row, ascending Zid.\n"
emit(f"{OUT}/70_shijian_encounters.sql",
     H + "-- Talk encounters 10-28 (rewritten in code for the person spoken to), the encounter slots of the\n"
     "-- place scenes by scene kind, and the events of the fixed persons, sect heads and the escort office.\n",
     encounters.ENC)
emit(f"{OUT}/70_shijian_world.sql",
     H + "-- Fixed-spot events (seclusion, crafting, trips, adventures, sect raids), the recurring events the\n"
     "-- task book starts by id (sect contest, challenges, tournaments, territory war) and the companions.\n",
     world.WORLD)
emit(f"{OUT}/70_shijian_plot.sql",
     H + "-- Death, the opening, the main plot (kind Zhu, months never decreasing in id order) and the story\n"
     "-- events with ids up to 11200 and in the 40000s, which are placed as the monthly event of their month.\n",
     plot.PLOT)
emit(f"{OUT}/70_shijian_monthly.sql",
     H + "-- Monthly ordinary events (kind Yiban), one for every month from 1 to 107 that has no story event.\n"
     "-- Their persons stand at the scene's Shijian anchors.\n",
     monthly.MONTHLY)
emit(f"{OUT}/70_shijian_newbie.sql",
     H + "-- Beginner-guide steps 1-11 (90101-90111): shown by the task book and the tracker, never started.\n",
     NB)
print(len(ALL), "events written to", os.path.normpath(OUT))
