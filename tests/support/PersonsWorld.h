#pragma once
// A small world for the person rules: the starter skills and weapons of random persons, the
// default skills of online texts, the basic and momentum skills of the learning pass, a few sect
// skills of every quality, and one talent for every id of the four talent tiers.
namespace testsupport {

inline constexpr const char* kPersonsWorldSql = R"(
INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi, Weili, Gong, HPUP) VALUES
    (151, 'None', '长拳', 'Quan', 'White', 'Gang', 120, 2, 5),
    (163, 'None', '快剑', 'Jian', 'White', 'Kuai', 130, 2, 5),
    (175, 'None', '单刀', 'Dao', 'White', 'Gang', 140, 2, 5),
    (187, 'None', '铁索', 'Qi', 'White', 'Qi', 150, 2, 5),
    (202, 'None', '吐纳', 'Neigong', 'White', 'Zheng', 100, 0, 10),
    (203, 'None', '调息', 'Neigong', 'White', 'Zheng', 100, 0, 10),
    (204, 'None', '养气', 'Neigong', 'White', 'Zheng', 100, 0, 10),
    (216, 'None', '格挡', 'Zhaojia', 'White', 'Rou', 100, 0, 0),
    (218, 'None', '轻身', 'Qinggong', 'White', 'Miao', 100, 0, 0),
    (239, 'None', '罗汉拳', 'Quan', 'White', 'Gang', 110, 1, 0),
    (227, 'None', '橙拳', 'Quan', 'Orange', 'Sha', 600, 0, 0),
    (231, 'None', '红剑', 'Jian', 'Red', 'Sha', 800, 0, 0),
    (253, 'None', '聚气', 'Qishi', 'White', 'Zheng', 100, 0, 0),
    (254, 'None', '凝气', 'Qishi', 'Green', 'Zheng', 100, 0, 0),
    (257, 'None', '运气', 'Qishi', 'Cyan', 'Zheng', 100, 0, 0),
    (10, 'None', '白拳', 'Quan', 'White', 'Zheng', 100, 0, 0),
    (11, 'None', '绿剑', 'Jian', 'Green', 'Rou', 200, 0, 0),
    (12, 'None', '青刀', 'Dao', 'Cyan', 'Gang', 300, 0, 0),
    (13, 'None', '黄拳', 'Quan', 'Yellow', 'Miao', 400, 0, 0),
    (14, 'None', '紫剑', 'Jian', 'Purple', 'Qi', 500, 0, 0),
    (15, 'None', '白内功', 'Neigong', 'White', 'Zheng', 100, 0, 0),
    (16, 'None', '绿轻功', 'Qinggong', 'Green', 'Zheng', 100, 0, 0),
    (17, 'None', '紫轻功', 'Qinggong', 'Purple', 'Zheng', 100, 0, 0),
    (301, 'Shaolin', '少林绿', 'Quan', 'Green', 'Zheng', 200, 0, 0),
    (302, 'Shaolin', '少林紫', 'Quan', 'Purple', 'Zheng', 500, 0, 0),
    (303, 'Shaolin', '少林橙', 'Quan', 'Orange', 'Zheng', 600, 0, 0),
    (304, 'Shaolin', '少林红', 'Quan', 'Red', 'Zheng', 700, 0, 0);
INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong) VALUES
    (1, '拳套', 'Quan', 'Q1', 3), (2, '铁拳', 'Quan', 'Q2', 3), (16, '长剑', 'Jian', 'J16', 4),
    (17, '短剑', 'Jian', 'GJ17', 4), (28, '钢刀', 'Dao', 'D28', 5), (29, '柴刀', 'Dao', 'D29', 5),
    (43, '铁链', 'Qi', 'Q43', 6), (47, '木棍', 'Qi', 'Q47', 6), (90, '扇子', 'None', 'S90', 1);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 78)
    INSERT INTO Tianfu (Zid, Name, Pinzhi, Gong) SELECT i, '天赋' || i, 'White', 1 FROM n;
)";

}  // namespace testsupport
