-- Vanto.db: the tables of the game database.
--
-- Conventions every content file follows:
--  * Zid is the first column of every table (the preload reads the key from column 0) and the
--    rowid, so stored order, insertion order and id order coincide: insert in ascending Zid.
--  * Integer columns are declared INTEGER and must hold integers; rate columns are REAL.
--  * Enumeration columns hold the member name as TEXT ('Shaolin', 'Purple', ...), except where
--    noted as numeric (Texiao.Type, Shijian.JQType, the sect numbers of Shijian).
--  * List texts separate items with '|' and the fields of one item with '^'; a shown text never
--    holds either character.
--  * The single-value readers turn NULL into -1 / 'None'. Tables whose readers would store that
--    -1 as a bonus (Tianfu, Jineng) default their numbers to 0, and so do the weapon and
--    medicine stats; Menpai posts default to -1 (vacant). Elsewhere an omitted value stays
--    NULL, which is the table's "none". Nothing is declared NOT NULL, so that a test can store
--    the absent values the readers must survive; the validator (tests/support/DbValidator.h)
--    refuses them in the shipped database.

-- Talents. Rates are whole percent (the reader divides by 100); HPUp/MPUp are stored x 4.
CREATE TABLE Tianfu (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Pinzhi TEXT,
    Gong INTEGER DEFAULT 0,
    GongQ INTEGER DEFAULT 0,
    Fang INTEGER DEFAULT 0,
    FangQ INTEGER DEFAULT 0,
    Qing INTEGER DEFAULT 0,
    QingQ INTEGER DEFAULT 0,
    Quan INTEGER DEFAULT 0,
    QuanQ INTEGER DEFAULT 0,
    Jian INTEGER DEFAULT 0,
    JianQ INTEGER DEFAULT 0,
    Dao INTEGER DEFAULT 0,
    DaoQ INTEGER DEFAULT 0,
    Qi INTEGER DEFAULT 0,
    QiQ INTEGER DEFAULT 0,
    Anqi INTEGER DEFAULT 0,
    Yiliao INTEGER DEFAULT 0,
    Dushu INTEGER DEFAULT 0,
    HPUp INTEGER DEFAULT 0,
    MPUp INTEGER DEFAULT 0,
    Jiqi INTEGER DEFAULT 0,
    Fanzhen INTEGER DEFAULT 0,
    Mianshang INTEGER DEFAULT 0,
    Fudiyu INTEGER DEFAULT 0,
    Neishangbi INTEGER DEFAULT 0,
    Yuanhu INTEGER DEFAULT 0,
    Ewaishang INTEGER DEFAULT 0,
    Zhenshang INTEGER DEFAULT 0,
    ShaMP INTEGER DEFAULT 0,
    WushiFang INTEGER DEFAULT 0,
    Xixue INTEGER DEFAULT 0,
    HuiheHP INTEGER DEFAULT 0,
    HuiheMP INTEGER DEFAULT 0,
    Shanbi INTEGER DEFAULT 0,
    Mingzhong INTEGER DEFAULT 0,
    Baoji INTEGER DEFAULT 0,
    Zhaojia INTEGER DEFAULT 0,
    Fanji INTEGER DEFAULT 0
);

-- Special effects. Type is numeric: Buff 1, Debuff 2, Heng 3, Fu 4, Qishi 5. Every 'X' of
-- Miaoshu is replaced by the effective value; IsF 1 shows the value as a percentage.
CREATE TABLE Texiao (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Miaoshu TEXT,
    Type INTEGER,
    IsF INTEGER,
    Xia REAL,
    Shang REAL
);

-- Skills, ids dense from 1. Menpai 'None' (or NULL) is a sect-less skill.
CREATE TABLE Jineng (
    Zid INTEGER PRIMARY KEY,
    Menpai TEXT,
    Name TEXT,
    Miaoshu TEXT,
    Type TEXT,
    Pinzhi TEXT,
    FtxZKey TEXT,
    Zhaoshi TEXT,
    Michuan INTEGER DEFAULT 0,
    CDHuihe INTEGER DEFAULT 0,
    HPUP INTEGER DEFAULT 0,
    NeiliUP INTEGER DEFAULT 0,
    Gong INTEGER DEFAULT 0,
    GongQ INTEGER DEFAULT 0,
    Fang INTEGER DEFAULT 0,
    FangQ INTEGER DEFAULT 0,
    Qing INTEGER DEFAULT 0,
    QingQ INTEGER DEFAULT 0,
    Quan INTEGER DEFAULT 0,
    QuanQ INTEGER DEFAULT 0,
    Jian INTEGER DEFAULT 0,
    JianQ INTEGER DEFAULT 0,
    Dao INTEGER DEFAULT 0,
    DaoQ INTEGER DEFAULT 0,
    Qi INTEGER DEFAULT 0,
    QiQ INTEGER DEFAULT 0,
    Anqi INTEGER DEFAULT 0,
    Yiliao INTEGER DEFAULT 0,
    Dushu INTEGER DEFAULT 0,
    NFantan REAL DEFAULT 0,
    NMianshang REAL DEFAULT 0,
    NFudiyu REAL DEFAULT 0,
    NNeishangbi REAL DEFAULT 0,
    NYuanhu REAL DEFAULT 0,
    NBaoji REAL DEFAULT 0,
    NEwaishang REAL DEFAULT 0,
    NZhenshang REAL DEFAULT 0,
    NShaMP REAL DEFAULT 0,
    NWushiFang REAL DEFAULT 0,
    NXixue REAL DEFAULT 0,
    NQuan INTEGER DEFAULT 0,
    NJian INTEGER DEFAULT 0,
    NQi INTEGER DEFAULT 0,
    NDao INTEGER DEFAULT 0,
    NHPUp INTEGER DEFAULT 0,
    NMPUp INTEGER DEFAULT 0,
    NGong INTEGER DEFAULT 0,
    NFang INTEGER DEFAULT 0,
    NQing INTEGER DEFAULT 0,
    QShanbi REAL DEFAULT 0,
    QMingzhong REAL DEFAULT 0,
    QBaoji REAL DEFAULT 0,
    QJiqi INTEGER DEFAULT 0,
    ZZhaojia REAL DEFAULT 0,
    ZFanji REAL DEFAULT 0,
    ZMianshang REAL DEFAULT 0,
    Weili INTEGER DEFAULT 0,
    PuBuffList TEXT,
    TeBuffList TEXT,
    PuDeBuffList TEXT,
    TeDeBuffList TEXT,
    Texiao1 INTEGER DEFAULT 0
);

-- Task items.
CREATE TABLE TaskWupin (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Miaoshu TEXT
);

-- Medicines. HP and MP are the fractions of the maximum restored per pill.
CREATE TABLE Yao2 (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Miaoshu TEXT,
    Pinzhi TEXT,
    Lujing TEXT,
    HpUP INTEGER DEFAULT 0,
    MpUP INTEGER DEFAULT 0,
    Jiedu INTEGER DEFAULT 0,
    HP REAL DEFAULT 0,
    MP REAL DEFAULT 0
);

-- The older medicine table: kept for its reader, holds no rows.
CREATE TABLE Yao (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    BaseHPUP INTEGER,
    BaseNeiliUP INTEGER,
    HP INTEGER,
    Neili INTEGER,
    Tili INTEGER,
    Zhongdu INTEGER,
    Neishang INTEGER
);

-- Weapons, ids from 1 (0 is "no weapon"). Stats are the White values; JC are fractions.
CREATE TABLE Zhuangbei (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Type TEXT,
    MoxingS TEXT,
    Gong INTEGER DEFAULT 0,
    Fang INTEGER DEFAULT 0,
    Qing INTEGER DEFAULT 0,
    Quan INTEGER DEFAULT 0,
    Jian INTEGER DEFAULT 0,
    Dao INTEGER DEFAULT 0,
    Qi INTEGER DEFAULT 0,
    Anqi INTEGER DEFAULT 0,
    Yiliao INTEGER DEFAULT 0,
    Dushu INTEGER DEFAULT 0,
    QuanJC REAL DEFAULT 0,
    JianJC REAL DEFAULT 0,
    DaoJC REAL DEFAULT 0,
    QiJC REAL DEFAULT 0,
    QuanYQ INTEGER DEFAULT 0,
    JianYQ INTEGER DEFAULT 0,
    DaoYQ INTEGER DEFAULT 0,
    QiYQ INTEGER DEFAULT 0
);

-- Sects, one row per sect Shaolin..Xieyue. "Exp" holds the sect LEVEL. Posts hold person ids,
-- -1 for vacant (never 0: that is the player). RenList: member person ids joined by '|'.
CREATE TABLE Menpai (
    Zid INTEGER PRIMARY KEY,
    ZEMenpai TEXT,
    Name TEXT,
    Miaoshu TEXT,
    Shane INTEGER,
    Shengwang INTEGER,
    Exp INTEGER,
    Tiekuang INTEGER,
    Mucai INTEGER,
    Shiwu INTEGER,
    Lianwu INTEGER,
    Cangjing INTEGER,
    Biguan INTEGER,
    Liandan INTEGER,
    Lianqi INTEGER,
    Zhangmen INTEGER,
    ZuoHufa INTEGER DEFAULT -1,
    Youhufa INTEGER DEFAULT -1,
    ZhifaZL INTEGER DEFAULT -1,
    ChuangongZL INTEGER DEFAULT -1,
    WaishiZL INTEGER DEFAULT -1,
    GongdeZL INTEGER DEFAULT -1,
    RenList TEXT,
    Guanxi INTEGER DEFAULT 0
);

-- Fixed persons, ids 1..699. "Exp" holds the LEVEL. Caps (*UP) are stored as cell + 100.
-- Wuqi is "weapon id|quality number"; Tianfu, SQLJineng and Yao are id lists joined by '|'.
-- No defaults here on purpose: every person is authored in full.
CREATE TABLE Ren (
    Zid INTEGER PRIMARY KEY,
    MoxingS TEXT,
    Name TEXT,
    Age INTEGER,
    Pinzhi TEXT,
    IsMan INTEGER,
    IsZhangmen INTEGER,
    Michuan INTEGER,
    Menpai TEXT,
    Shifu TEXT,
    Daode INTEGER,
    Shengwang INTEGER,
    Xingge1 TEXT,
    Shenfen TEXT,
    Tianfu TEXT,
    Zizhi INTEGER,
    Fuyuan INTEGER,
    Exp INTEGER,
    BaseXiQuan INTEGER,
    BaseXiJian INTEGER,
    BaseXiDao INTEGER,
    BaseXiQi INTEGER,
    BaseXiQuanUP INTEGER,
    BaseXiJianUP INTEGER,
    BaseXiDaoUP INTEGER,
    BaseXiQiUP INTEGER,
    BaseHPUP INTEGER,
    BaseNeiliUP INTEGER,
    BaseGong INTEGER,
    BaseFang INTEGER,
    BaseQing INTEGER,
    BaseGongUP INTEGER,
    BaseFangUP INTEGER,
    BaseQingUP INTEGER,
    BaseAnqi INTEGER,
    BaseYiliao INTEGER,
    BaseDushu INTEGER,
    Wuqi TEXT,
    SQLJineng TEXT,
    Yao TEXT
);

-- Events. JQType is numeric: Zhu 0, Yiban 1, Npc 2, Guding 3. NULL is this table's "none";
-- the item requirements WPYao, WPZhuangbei, WPTaskwupin must be NULL (not 0) when unused.
CREATE TABLE Shijian (
    Zid INTEGER PRIMARY KEY,
    JQType INTEGER,
    Name TEXT,
    Miaoshu TEXT,
    NpcZidList TEXT,
    DidianType TEXT,
    IsInTask INTEGER,
    QianZid INTEGER,
    HouZid INTEGER,
    PYQList TEXT,
    WPYao INTEGER,
    WPZhuangbei INTEGER,
    WPYinliang INTEGER,
    WPJinyuan INTEGER,
    WPTaskwupin INTEGER,
    YQYouhaoRenI INTEGER,
    YQYouhaoDu INTEGER,
    TimeI INTEGER,
    Scene TEXT,
    ToScene TEXT,
    XiaoguoList TEXT,
    DuihuaS TEXT,
    JiaXuanzeIndex INTEGER,
    XuanzeS TEXT,
    NoDuihuaS TEXT,
    ZDChufaType TEXT,
    ZDChufaXuanI INTEGER,
    ZDIsOnlyP INTEGER,
    ZDDiXuhaoS TEXT,
    ZhengYinliang INTEGER,
    ZhengJinyuan INTEGER,
    ZhengYao TEXT,
    ZhengZhuangbei TEXT,
    ZhengTaskwupin TEXT,
    ZhengMiji TEXT,
    ZhengRenGai TEXT,
    ZhengYouhaoDuRenI INTEGER,
    ZhengYouhaoDu INTEGER,
    ZhengMenpaiGai TEXT,
    ZhengMenpaiI INTEGER,
    ZhengMenpaiGuanxi INTEGER,
    FuYinliang INTEGER,
    FuJinyuan INTEGER,
    FuRenGai TEXT,
    FuYouhaoDuRenI INTEGER,
    FuYouhaoDu INTEGER,
    FuMenpaiI INTEGER,
    FuMenpaiGuanxi INTEGER,
    FuIsDie INTEGER,
    WeiRenGai TEXT
);

-- Travel places, ids 1..35 exactly.
CREATE TABLE Map (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Miaoshu TEXT
);

-- The older plot records: kept for their reader (nothing calls it). Same formats as Shijian,
-- but the scroll column is "XiaoguoS" and the month column "Time".
CREATE TABLE JQZhu (
    Zid INTEGER PRIMARY KEY,
    Name TEXT,
    Miaoshu TEXT,
    Time INTEGER,
    QianZid INTEGER,
    WPYinliang INTEGER,
    WPJinyuan INTEGER,
    YQYouhaoRenI INTEGER,
    YQYouhaoDu INTEGER,
    JiaXuanzeIndex INTEGER,
    ZDChufaXuanI INTEGER,
    ZhengYinliang INTEGER,
    ZhengJinyuan INTEGER,
    ZhengYouhaoDuRenI INTEGER,
    ZhengMenpaiI INTEGER,
    FuYinliang INTEGER,
    FuJinyuan INTEGER,
    FuYouhaoDuRenI INTEGER,
    FuMenpaiI INTEGER,
    ZhengYouhaoDu INTEGER,
    ZhengMenpaiGuanxi INTEGER,
    FuYouhaoDu INTEGER,
    FuMenpaiGuanxi INTEGER,
    PYQList TEXT,
    XiaoguoS TEXT,
    Scene TEXT,
    DuihuaS TEXT,
    NoDuihuaS TEXT,
    XuanzeS TEXT,
    ZDChufaType TEXT,
    ZDIsOnlyP INTEGER,
    ZDDiXuhaoS TEXT,
    ZhengYao TEXT,
    ZhengZhuangbei TEXT,
    ZhengTaskwupin TEXT,
    ZhengMiji TEXT,
    ZhengRenGai TEXT,
    FuRenGai TEXT,
    ZhengMenpaiGai TEXT
);
