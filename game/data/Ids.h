#pragma once
// The rows of the game database that the rules name: events, persons, skills (a manual carries
// the id of the skill it teaches) and items. One namespace per table, because the tables number
// their rows independently: person 203 is the childhood companion, skill 203 a light-foot art.
// Rules name a row by its name here rather than by its number; the gloss is the row's Name in
// the database. Events are named by what happens in them, rows with proper names by their pinyin.

/// Events, table Shijian.
namespace ShijianId {
// encounters with a person met in a scene (kind Npc)
inline constexpr int Chat = 10;              ///< 闲聊
inline constexpr int Inquire = 11;           ///< 打听
inline constexpr int AskInstruction = 12;    ///< 请教
inline constexpr int Invite = 13;            ///< 邀请: to travel together
inline constexpr int Sparring = 14;          ///< 切磋
inline constexpr int Attack = 15;            ///< 击杀
inline constexpr int Rob = 16;               ///< 劫财
inline constexpr int AskMoney = 17;          ///< 借钱
inline constexpr int PractiseTogether = 18;  ///< 同修
inline constexpr int Toast = 19;             ///< 敬酒
inline constexpr int DiscussMartial = 20;    ///< 论武
inline constexpr int CollectAlms = 21;       ///< 募捐
inline constexpr int Pickpocket = 22;        ///< 顺手牵羊
inline constexpr int Goad = 23;              ///< 激将
inline constexpr int Persuade = 24;          ///< 游说
inline constexpr int AskWay = 25;            ///< 问路
inline constexpr int UrgeGoodness = 26;      ///< 劝善
inline constexpr int InstructDisciple = 27;  ///< 指点
inline constexpr int AskSecretSkill = 28;    ///< 讨教秘传

// events offered by persons of the world (kind Npc)
inline constexpr int EscortPlea = 101;          ///< 护镖求援
inline constexpr int FellowInTrouble = 201;     ///< 同门求助
inline constexpr int FellowsDrill = 301;        ///< 同门演武
inline constexpr int DummyPartner = 601;        ///< 木桩陪练
inline constexpr int DefendSectName = 1101;     ///< 维护师门
inline constexpr int BullyOppressing = 1201;    ///< 恶霸欺民
inline constexpr int DrifterChallenge = 1301;   ///< 武师挑战
inline constexpr int FirstTrial = 1302;         ///< 初试身手
inline constexpr int SchoolChallenge = 1401;    ///< 武馆踢馆
inline constexpr int StreetInjustice = 1501;    ///< 路见不平
inline constexpr int ArenaWager = 1601;         ///< 擂台赌约
inline constexpr int InnTable = 1701;           ///< 客栈同桌
inline constexpr int ShopStrength = 1801;       ///< 店铺较力
inline constexpr int TavernBrawl = 1901;        ///< 酒楼闹事
inline constexpr int Beggar = 2001;             ///< 施舍乞丐
inline constexpr int FerryEscortRaid = 2101;    ///< 渡口劫镖
inline constexpr int FerryQuarrel = 2201;       ///< 是非难辨
inline constexpr int AssistConstables = 2301;   ///< 协助官差
inline constexpr int StrangerTaunt = 2401;      ///< 怪客挑衅
inline constexpr int AssassinAmbush = 2501;     ///< 刺客伏击
inline constexpr int HealerInDanger = 2601;     ///< 郎中遇险
inline constexpr int GrandmasterAdvice = 2701;  ///< 宗师指点
inline constexpr int MountainDiscourse = 2801;  ///< 山间论道
inline constexpr int HermitInDanger = 2901;     ///< 隐士之危
inline constexpr int Admirer = 3101;            ///< 慕名而来
inline constexpr int SchoolBout = 3201;         ///< 武馆较技
inline constexpr int FerryVendetta = 3301;      ///< 渡口寻仇
inline constexpr int NarrowPath = 3401;         ///< 狭路相逢

// the story: side stories placed as a month's event, then the main plot (kind Zhu)
inline constexpr int SectSummons = 10101;          ///< 师门急召
inline constexpr int SideBySide = 10501;           ///< 并肩作战
inline constexpr int TempleInTheRain = 10601;      ///< 古庙夜雨
inline constexpr int TemplePursuers = 10701;       ///< 破庙追兵
inline constexpr int StolenSilver = 10901;         ///< 镖银失窃
inline constexpr int BanditsDen = 11001;           ///< 深入贼巢
inline constexpr int ReturnedToOwner = 11101;      ///< 物归原主
inline constexpr int Death = 11201;                ///< 魂归轮回: the death that leads to reincarnation
inline constexpr int SectContest = 11401;          ///< 门派小较: the sect school contest
inline constexpr int ChildhoodCompanion = 11501;   ///< 儿时伙伴
inline constexpr int Opening = 12101;              ///< 风雨夜: the opening of a new role
inline constexpr int JoinSect = 12102;             ///< 拜入师门
inline constexpr int SectContestStory = 12201;     ///< 门派小较: the plot step that calls the contest
inline constexpr int MastersTest = 12301;          ///< 出师考验
inline constexpr int FoundSect = 12311;            ///< 开宗立派
inline constexpr int NewSectMountain = 12312;      ///< 翠竹山
inline constexpr int YoumingReturns = 12401;       ///< 幽冥再现
inline constexpr int BewitchingArt = 12402;        ///< 迷魂之术
inline constexpr int CloudsPart = 12403;           ///< 拨云见日
inline constexpr int SnowNightVisitor = 12501;     ///< 雪夜来客
inline constexpr int RelayFight = 12502;           ///< 车轮之战
inline constexpr int SectsCharge = 12503;          ///< 师门之托
inline constexpr int EldersTeaching = 12504;       ///< 高人授艺
inline constexpr int YoumingShowdown = 12601;      ///< 决战幽冥
inline constexpr int YoumingComeback = 12602;      ///< 卷土重来
inline constexpr int LastBattle = 12603;           ///< 最后一战
inline constexpr int DustSettles = 12604;          ///< 尘埃落定
inline constexpr int BlackInn = 40101;             ///< 黑店
inline constexpr int OldFriend = 40102;            ///< 故人重逢
inline constexpr int HelpInTheSnow = 40401;        ///< 雪中送炭
inline constexpr int SwordTomb = 40403;            ///< 剑冢
inline constexpr int ScriptureFragment = 40502;    ///< 藏经残卷
inline constexpr int OldRoadBattle = 40503;        ///< 血战古道
inline constexpr int FrontierBeacons = 40601;      ///< 边塞烽烟
inline constexpr int DesertRaiders = 40602;        ///< 大漠马贼
inline constexpr int LongmenAmbush = 40603;        ///< 龙门伏击
inline constexpr int SnakeIsland = 40801;          ///< 千蛇岛
inline constexpr int SnakeCave = 40802;            ///< 蛇窟
inline constexpr int IslandHerb = 40803;           ///< 岛上奇药
inline constexpr int JianghuSecrets = 40902;       ///< 武林秘闻
inline constexpr int LingxiaoSwordDebate = 41001;  ///< 凌霄论剑
inline constexpr int ValleyPlague = 41101;         ///< 谷中疫病
inline constexpr int ThreeHeroes = 41401;          ///< 三侠聚首
inline constexpr int XiangyangNight = 41402;       ///< 襄阳夜战
inline constexpr int CapitalShowdown = 41403;      ///< 上京决战

// the world's own events: fixed spots, sect affairs, errands, contests and adventures
inline constexpr int InnerDemon = 80101;         ///< 心魔试炼
inline constexpr int Seclusion = 80102;          ///< 闭关修炼
inline constexpr int MakeMedicine = 80201;       ///< 炼丹
inline constexpr int Forging = 80301;            ///< 锻造
inline constexpr int FriendlyBout = 80401;       ///< 以武会友
inline constexpr int MedicineShop = 80501;       ///< 郎中卖药
inline constexpr int Smithy = 80601;             ///< 铁匠铺
inline constexpr int Recruit = 80701;            ///< 收徒: taking in a new disciple
inline constexpr int SectRaid = 80801;           ///< 掠夺物资
inline constexpr int FullAttack = 80901;         ///< 围攻门派
inline constexpr int SectSkillExchange = 81001;  ///< 门派武学
inline constexpr int EscortLibrary = 81101;      ///< 镖局藏书
inline constexpr int IntelStart = 81201;         ///< 门派情报: the intelligence errand begins
inline constexpr int IntelDelivery = 81202;      ///< 送达情报
inline constexpr int EscortStart = 81301;        ///< 运镖: the escort errand begins
inline constexpr int EscortDelivery = 81302;     ///< 交付红货
inline constexpr int TripToTianshan = 81401;     ///< 远赴天山
inline constexpr int ReturnToLongmen = 81402;    ///< 返回龙门
inline constexpr int ChallengeFight = 81501;     ///< 三月擂
inline constexpr int MidYearContest = 81601;     ///< 年中论武
inline constexpr int YearEndContest = 81602;     ///< 年末门派大比
inline constexpr int CliffJump = 81701;          ///< 凌霄断崖
inline constexpr int TreasureFurnace = 81801;    ///< 迷宫宝炉: the duel at the maze's furnace
inline constexpr int HeroesContest = 81901;      ///< 群雄争锋

// the beginner guide: step n of the guide is event NewbieGuide + n
inline constexpr int NewbieGuide = 90100;   ///< 新手指引 (no row of its own)
inline constexpr int NewbieEscort = 90108;  ///< 新手指引·走镖, the first step that waits for chapter 2
inline constexpr int NewbieFollow = 90110;  ///< 新手指引·关注, the first step that waits for chapter 3
inline constexpr int NewbieLadder = 90111;  ///< 新手指引·江湖风云, the last step
}  // namespace ShijianId

/// Steps of the beginner guide, as a finished step is reported (event NewbieGuide + step).
namespace NewbieStep {
inline constexpr int Sparring = 4;     ///< 新手指引·切磋武艺
inline constexpr int Intel = 5;        ///< 新手指引·门派情报
inline constexpr int FirstTrial = 6;   ///< 新手指引·初试身手
inline constexpr int SectContest = 7;  ///< 新手指引·门派小较
inline constexpr int Escort = 8;       ///< 新手指引·走镖
inline constexpr int MastersTest = 9;  ///< 新手指引·出师
inline constexpr int Ladder = 11;      ///< 新手指引·江湖风云
}  // namespace NewbieStep

/// Persons, table Ren.
namespace RenId {
inline constexpr int Player = 0;             ///< the player's own person
inline constexpr int HeifengZhaizhu = 114;   ///< 黑风寨主
inline constexpr int DuyanLang = 115;        ///< 独眼狼
inline constexpr int Shanxiao = 116;         ///< 山魈
inline constexpr int ChifaGui = 117;         ///< 赤发鬼
inline constexpr int XiaomianHu = 118;       ///< 笑面虎
inline constexpr int XueshouRentu = 119;     ///< 血手人屠
inline constexpr int GuimianShusheng = 120;  ///< 鬼面书生
inline constexpr int DuNiangzi = 121;        ///< 毒娘子
inline constexpr int DongfangXiao = 140;     ///< 东方晓
inline constexpr int LengWuqing = 146;       ///< 冷无情
inline constexpr int TieSuanpan = 147;       ///< 铁算盘
inline constexpr int FuBo = 148;             ///< 福伯
inline constexpr int QianBao = 149;          ///< 钱豹
inline constexpr int BaiyiJianke = 150;      ///< 白衣剑客
inline constexpr int HeiyiDaoke = 151;       ///< 黑衣刀客
inline constexpr int YunZhonghe = 152;       ///< 云中鹤
inline constexpr int HuoQingshan = 153;      ///< 霍青山
inline constexpr int YeQingzhou = 156;       ///< 叶轻舟
inline constexpr int ShiGandang = 157;       ///< 石敢当
inline constexpr int LuopoWushi = 164;       ///< 落魄武师
inline constexpr int LinYuan = 169;          ///< 林远, who fights the opening's tutorial battle
inline constexpr int LiuRuyan = 171;         ///< 柳如烟
inline constexpr int ZhaoTieyi = 180;        ///< 赵铁衣
inline constexpr int SuXiaoxiao = 187;       ///< 苏小小
inline constexpr int TiemianPanguan = 190;   ///< 铁面判官
inline constexpr int PopiZhangwu = 202;      ///< 泼皮张五
inline constexpr int ErshiDage = 203;        ///< 儿时大哥, the elder of the two childhood companions
inline constexpr int ErshiXiaomei = 204;     ///< 儿时小妹, the younger childhood companion
}  // namespace RenId

/// Skills, table Jineng; a manual (DMiji.JinengZid) names the skill it teaches.
namespace JinengId {
// the basic skills every fighter can fall back on
inline constexpr int JichuQuanfa = 151;     ///< 基础拳法
inline constexpr int JichuJianfa = 163;     ///< 基础剑法
inline constexpr int JichuDaofa = 175;      ///< 基础刀法
inline constexpr int JichuGunfa = 187;      ///< 基础棍法
inline constexpr int JichuNeigong = 202;    ///< 基础内功
inline constexpr int DengpingDushui = 203;  ///< 登萍渡水
inline constexpr int YangqiJue = 204;       ///< 养气诀
inline constexpr int JichuZhaojia = 216;    ///< 基础招架
inline constexpr int JichuQinggong = 218;   ///< 基础轻功

// sect skills the plot hands over
inline constexpr int Fuhuquan = 6;               ///< 伏虎拳
inline constexpr int JingangHutigong = 14;       ///< 金刚护体功
inline constexpr int XisuiChangong = 17;         ///< 洗髓禅功
inline constexpr int ChunyangXinfa = 21;         ///< 纯阳心法
inline constexpr int XuanxuJianfa = 24;          ///< 玄虚剑法
inline constexpr int ZhanyiShibadie = 28;        ///< 沾衣十八跌
inline constexpr int GuicangXinjing = 36;        ///< 归藏心经
inline constexpr int YangwuJian = 43;            ///< 养吾剑
inline constexpr int ZiyueXinfa = 44;            ///< 紫岳心法
inline constexpr int QixingJianfa = 56;          ///< 七星剑法
inline constexpr int HuntianQigong = 61;         ///< 混天气功
inline constexpr int BabuGanchan = 64;           ///< 八步赶蝉
inline constexpr int KongtongXinfa = 69;         ///< 崆峒心法
inline constexpr int JingangZhi = 81;            ///< 金刚指
inline constexpr int LiehuoDao = 97;             ///< 烈火刀
inline constexpr int DaShouyin = 104;            ///< 大手印
inline constexpr int BawangQiang = 109;          ///< 霸王枪
inline constexpr int MichengZhenyan = 111;       ///< 密乘真言
inline constexpr int YoumingDao = 120;           ///< 幽冥刀
inline constexpr int LiuhuoBu = 132;             ///< 流火步
inline constexpr int CanyueJian = 135;           ///< 残月剑
inline constexpr int YuehuaJianfa = 138;         ///< 月华剑法
inline constexpr int YanboBu = 146;              ///< 烟波步
inline constexpr int ChaijieShou = 150;          ///< 拆解手
inline constexpr int QingmingJianjue = 213;      ///< 青冥剑诀
inline constexpr int JieliHuajin = 227;          ///< 借力化劲
inline constexpr int TianrenHuashengGong = 231;  ///< 天人化生功
inline constexpr int ChanghongGuanriJian = 235;  ///< 长虹贯日剑
inline constexpr int FentianMieshiDao = 249;     ///< 焚天灭世刀

// momentum skills (type Qishi)
inline constexpr int Zhuanshi = 252;       ///< 转势
inline constexpr int Jishi = 253;          ///< 积势
inline constexpr int Shuangxingshi = 254;  ///< 双型势
inline constexpr int Sanfenshi = 255;      ///< 三分势
inline constexpr int Xushi = 256;          ///< 蓄势
inline constexpr int Poshi = 257;          ///< 破势
inline constexpr int Yashi = 258;          ///< 压势
inline constexpr int Xishi = 259;          ///< 吸势
inline constexpr int Mieshi = 260;         ///< 灭势
inline constexpr int Qushi = 261;          ///< 驱势
inline constexpr int QishiPangbo = 262;    ///< 气势磅礴
inline constexpr int Luoshi = 263;         ///< 落势
inline constexpr int Shifang = 264;        ///< 势防
inline constexpr int Shichen = 265;        ///< 势沉
inline constexpr int Shiyu = 266;          ///< 势御
inline constexpr int Tonggui = 267;        ///< 同归
inline constexpr int Xueshi = 268;         ///< 血势
inline constexpr int Ningshi = 269;        ///< 凝势
}  // namespace JinengId

/// Medicines, table Yao2 (the table the preload reads).
namespace YaoId {
inline constexpr int Longxuedan = 9;    ///< 龙血丹
inline constexpr int Lingliandan = 10;  ///< 灵莲丹
}  // namespace YaoId

/// Weapons, table Zhuangbei.
namespace ZhuangbeiId {
inline constexpr int Podao = 1;           ///< 朴刀
inline constexpr int Chaidao = 2;         ///< 柴刀
inline constexpr int GuitouDao = 3;       ///< 鬼头刀
inline constexpr int TieZhihu = 16;       ///< 铁指虎
inline constexpr int Buchanshou = 17;     ///< 布缠手
inline constexpr int JingangHushou = 18;  ///< 金刚护手
inline constexpr int Tiejian = 28;        ///< 铁剑
inline constexpr int Mujian = 29;         ///< 木剑
inline constexpr int SongwenGujian = 31;  ///< 松纹古剑
inline constexpr int Zhujian = 43;        ///< 竹剑
inline constexpr int PanguanBi = 45;      ///< 判官笔
inline constexpr int Zhuzhang = 47;       ///< 竹杖
}  // namespace ZhuangbeiId
