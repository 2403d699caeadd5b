-- Events (table Shijian). Generated layout: one INSERT per row, ascending Zid.
-- Beginner-guide steps 1-11 (90101-90111): shown by the task book and the tracker, never started.

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90101, 3, '新手指引·研习秘籍', '打开包裹，研习一本武学秘籍。', 99999, -1, '-1^打开包裹，研习一本武学秘籍。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90102, 3, '新手指引·装备武学', '在武学面板中装备一门武学。', 99999, -1, '-1^在武学面板中装备一门武学。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90103, 3, '新手指引·闭关修炼', '找到闭关之处，闭关修炼一次。', 99999, -1, '-1^找到闭关之处，闭关修炼一次。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90104, 3, '新手指引·切磋武艺', '与江湖中人切磋一次武艺。', 99999, -1, '-1^与江湖中人切磋一次武艺。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90105, 3, '新手指引·门派情报', '向掌门领取一次门派情报任务。', 99999, -1, '-1^向掌门领取一次门派情报任务。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90106, 3, '新手指引·初试身手', '教训一回拦路挑衅的街头泼皮。', 99999, -1, '-1^教训一回拦路挑衅的街头泼皮。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90107, 3, '新手指引·门派小较', '参加一次门派小较。', 99999, -1, '-1^参加一次门派小较。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90108, 3, '新手指引·走镖', '到扬州镖局领取一次运镖任务。', 99999, -1, '-1^到扬州镖局领取一次运镖任务。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90109, 3, '新手指引·出师', '接受掌门的出师考验。', 99999, -1, '-1^接受掌门的出师考验。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90110, 3, '新手指引·关注', '在人物面板中关注一位江湖人物。', 99999, -1, '-1^在人物面板中关注一位江湖人物。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, IsInTask, TimeI, DuihuaS, ZDChufaType)
VALUES (90111, 3, '新手指引·江湖风云', '打开江湖风云，看看自己的排名。', 99999, -1, '-1^打开江湖风云，看看自己的排名。', 'None');
