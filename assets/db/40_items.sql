-- Task items, medicines and weapons.
-- Written by tools/dbgen/gen_world.py; edit the script, then run it again.

-- Task items (TaskWupin).
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (1, '密信', '一封用火漆封好的书信，收信人的名字已被雨水洇开。');
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (2, '镖旗', '镖局的三角镖旗，插在车上，绿林中人多半会卖几分面子。');
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (3, '残页', '一页残缺的武学笔记，字迹潦草，似乎出自高人之手。');
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (4, '玉佩', '一块温润的羊脂玉佩，背面刻着一个小小的“柳”字。');
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (5, '令牌', '一面乌木令牌，正面刻着一轮斜月。');
INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (6, '药方', '一张泛黄的药方，上面记着几味罕见的药材。');

-- Medicines (Yao2). 1-3 heal, 4-6 restore inner force; the shop prices follow the quality.
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (1, '金疮药', '行走江湖必备的伤药，可回复三成气血。', 'White', 'Yao01', 0, 0, 0, 0.3, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (2, '续命散', '以数味珍贵药材研成的药散，可回复五成气血。', 'Green', 'Yao02', 0, 0, 0, 0.5, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (3, '回天丹', '名医秘制的丹药，可回复八成气血。', 'Yellow', 'Yao03', 0, 0, 0, 0.8, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (4, '清心丸', '清凉提神的药丸，可回复三成内力。', 'White', 'Yao04', 0, 0, 0, 0.0, 0.3);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (5, '聚气散', '助人凝聚真气的药散，可回复五成内力。', 'Green', 'Yao05', 0, 0, 0, 0.0, 0.5);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (6, '归元丹', '固本培元的丹药，可回复八成内力。', 'Yellow', 'Yao06', 0, 0, 0, 0.0, 0.8);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (7, '解毒丹', '能解百毒的丹药，服下后毒性大减。', 'Cyan', 'Yao07', 0, 0, 50, 0.0, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (8, '大补丸', '滋补元气的大药丸，久服可增气血与内力的上限。', 'Purple', 'Yao08', 20, 10, 0, 0.0, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (9, '龙血丹', '传说以龙血炼成的丹药，服后气血上限大增。', 'Orange', 'Yao09', 50, 0, 0, 0.0, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (10, '灵莲丹', '以天山灵莲炼成的丹药，服后内力上限大增。', 'Orange', 'Yao10', 0, 30, 0, 0.0, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (11, '九转还魂丹', '起死回生的灵药，气血尽复，并增气血上限。', 'Red', 'Yao11', 30, 0, 0, 1.0, 0.0);
INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, MpUP, Jiedu, HP, MP) VALUES (12, '百草解毒散', '采百草制成的解毒药散，可解轻微的毒。', 'Green', 'Yao12', 0, 0, 100, 0.0, 0.0);

-- Weapons (Zhuangbei), values at quality White. Blades 1-15, fist weapons 16-27,
-- swords 28-43, odd weapons 44-53; 54 is no fighting weapon at all.
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao) VALUES (1, '朴刀', 'Dao', 'D01', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao) VALUES (2, '柴刀', 'Dao', 'D02', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (3, '鬼头刀', 'Dao', 'D03', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC) VALUES (4, '雁翎刀', 'Dao', 'D04', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao) VALUES (5, '环首刀', 'Dao', 'D05', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC) VALUES (6, '斩马刀', 'Dao', 'D06', 17, 4, -2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao) VALUES (7, '柳叶刀', 'Dao', 'D07', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC) VALUES (8, '九环刀', 'Dao', 'D08', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (9, '偃月刀', 'Dao', 'D09', 23, 6, -2, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (10, '破军刀', 'Dao', 'D10', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (11, '血饮刀', 'Dao', 'D11', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (12, '寒月刀', 'Dao', 'D12', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (13, '紫金刀', 'Dao', 'D13', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC, DaoYQ) VALUES (14, '赤焰刀', 'Dao', 'D14', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Dao, DaoJC) VALUES (15, '断水刀', 'Dao', 'D15', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan) VALUES (16, '铁指虎', 'Quan', 'Q01', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan) VALUES (17, '布缠手', 'Quan', 'Q02', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (18, '金刚护手', 'Quan', 'Q03', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC) VALUES (19, '铁臂环', 'Quan', 'Q04', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan) VALUES (20, '虎爪套', 'Quan', 'Q05', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC) VALUES (21, '鹰爪钩', 'Quan', 'Q06', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (22, '玄铁拳套', 'Quan', 'Q07', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (23, '天蚕手套', 'Quan', 'Q08', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (24, '紫金护腕', 'Quan', 'Q09', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (25, '麒麟臂', 'Quan', 'Q10', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC, QuanYQ) VALUES (26, '龙鳞手甲', 'Quan', 'Q11', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Quan, QuanJC) VALUES (27, '无影手', 'Quan', 'Q12', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian) VALUES (28, '铁剑', 'Jian', 'J01', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian) VALUES (29, '木剑', 'Jian', 'J02', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian) VALUES (30, '青钢剑', 'Jian', 'J03', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (31, '松纹古剑', 'Jian', 'J04', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC) VALUES (32, '龙泉剑', 'Jian', 'J05', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC) VALUES (33, '七星剑', 'Jian', 'J06', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC) VALUES (34, '秋水剑', 'Jian', 'J07', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (35, '碧玉剑', 'Jian', 'J08', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (36, '紫电剑', 'Jian', 'J09', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian) VALUES (37, '青霜剑', 'Jian', 'J10', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (38, '寒光剑', 'Jian', 'J11', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (39, '流云剑', 'Jian', 'J12', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (40, '赤霄剑', 'Jian', 'J13', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (41, '湛卢剑', 'Jian', 'J14', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian, JianJC, JianYQ) VALUES (42, '承影剑', 'Jian', 'J15', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Jian) VALUES (43, '竹剑', 'Jian', 'J16', 5, 0, 0, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi) VALUES (44, '齐眉棍', 'Qi', 'G01', 5, 0, -2, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, QiYQ) VALUES (45, '判官笔', 'Qi', 'B01', 23, 6, 3, 12, 0.1, 40);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi) VALUES (46, '铁扇', 'Qi', 'S01', 11, 2, 1, 6);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi) VALUES (47, '竹杖', 'Qi', 'G02', 5, 0, -2, 3);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, Anqi) VALUES (48, '流星锤', 'Qi', 'C01', 17, 4, 2, 9, 0.05, 7);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC) VALUES (49, '九节鞭', 'Qi', 'B02', 17, 4, 2, 9, 0.05);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, Anqi) VALUES (50, '峨眉刺', 'Qi', 'C02', 17, 4, 2, 9, 0.05, 7);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, QiYQ, Anqi) VALUES (51, '乾坤圈', 'Qi', 'C03', 23, 6, 3, 12, 0.1, 40, 9);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, QiYQ) VALUES (52, '打神鞭', 'Qi', 'B03', 29, 8, 4, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Fang, Qing, Qi, QiJC, QiYQ) VALUES (53, '盘龙棍', 'Qi', 'G03', 29, 8, -2, 15, 0.15, 60);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Qing) VALUES (54, '钓竿', 'None', 'Y01', 2);
