-- Special effects (Texiao).
-- Written by tools/dbgen/gen_world.py; edit the script, then run it again.

INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (69, '转势', '将最盛的一路气势转入出招所需之势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (70, '积势', '凝神聚气，为出招积蓄一路气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (71, '双型势', '气走两路，同时积蓄两种气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (72, '三分势', '气分三路，同时积蓄三种气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (73, '蓄势', '暂敛最盛之势，待下一回合再行释放。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (74, '破势', '一击破去对手的一路气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (75, '压势', '以势压人，削减对手最盛的气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (76, '吸势', '夺取对手最盛的气势为己所用。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (77, '灭势', '连消对手三路气势。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (78, '驱势', '驱动半数最盛之势化作攻势，折势系数X。', 5, 0, 8.0, 16.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (79, '气势磅礴', '倾尽周身气势化作一击，折势系数X。', 5, 0, 20.0, 40.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (80, '落势', '散尽最盛之势化作攻势，折势系数X。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (81, '势防', '以半数最盛之势护住周身，折势系数X。', 5, 0, 8.0, 16.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (82, '势沉', '沉下周身气势固守门户，折势系数X。', 5, 0, 20.0, 40.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (83, '势御', '散尽最盛之势护体，折势系数X。', 5, 0, 10.0, 20.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (84, '同归', '舍尽气势与敌同归，折势系数X。', 5, 0, 30.0, 60.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (85, '血势', '以气势化生气血，折势系数X。', 5, 0, 30.0, 60.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (86, '金刚护体', '受到的伤害减少X%。', 3, 1, 0.15, 0.05);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (87, '破军', '攻击无视对手X%的防御。', 3, 1, 0.2, 0.05);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (88, '回气', '每回合恢复X点内力。', 3, 0, 60.0, 10.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (89, '嗜血', '造成伤害的X%化为自身气血。', 3, 1, 0.12, 0.03);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (90, '疾风', '出手时为自身附加连击', 1, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (91, '铁壁', '受击时为自身附加坚韧', 1, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (92, '乱神', '命中时令对手陷入忙乱', 2, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (93, '蚀骨', '命中时令对手中毒', 2, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (94, '碎甲', '命中时击碎对手护甲', 2, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (95, '借势', '气势不足时仍可勉力出招。', 4, 0, 0.0, 0.0);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (96, '天罡', '暴击率提高X%。', 3, 1, 0.1, 0.02);
INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES (97, '凝神', '命中率提高X%。', 3, 1, 0.1, 0.02);
