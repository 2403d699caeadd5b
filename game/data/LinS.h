#pragma once
// The transient state of one run, never saved: the database caches, fixed tables built in
// code, reward amounts, scene and travel state, the set-up of the next battle, event and errand
// state, interface flags and the online profile. One instance, LinS::DD().
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DMapDidian.h"
#include "data/DMenpai.h"
#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DTexiao.h"
#include "data/DTianfu.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class LinS {
  public:
    /// The one instance, made with its start values and fixed tables on first use.
    static LinS& DD();

    LinS();

    // ---- Database caches (filled by the start-up preload; records are templates) ----
    bool IsSqliteOK = false;                     ///< 数据库 the working copy was refreshed in this run
    engine::Dic<int, Sp<DTianfu>> PreTianfuDic;  ///< 天赋 every talent by id
    engine::Dic<int, Sp<DTexiao>> PreTexiaoDic;  ///< 特效 every effect template by id
    engine::Dic<int, Sp<DJineng>> PreJinengDic;  ///< 技能 every skill by id, at level 1
    engine::Dic<int, Sp<DTaskWupin>> PreTaskWupinDic;  ///< 任务物品 every task item by id
    engine::Dic<int, Sp<DYao>> PreYaoDic;              ///< 药 every medicine by id
    engine::Dic<int, Sp<DZhuangbei>> PreZhuangbeiDic;  ///< 装备 every weapon by id, at quality White
    engine::Dic<int, Sp<DMenpai>> PreMenpaiDic;        ///< 门派 every sect by its row id
    engine::Dic<int, Sp<DRen>> PreRenDic;              ///< 人 every fixed person by id
    engine::Dic<int, Sp<Shijian>> PreShijianDic;       ///< 事件 every cached event by id
    engine::Dic<int, Sp<Shijian>> PreZhuShijianDic;    ///< 主线事件 main-plot events with a month
    engine::Dic<int, Sp<Shijian>> PreYibanShijianDic;  ///< 一般事件 monthly events, in ascending TimeI
    engine::Dic<int, Sp<DMapDidian>> PreMapDidianDic;  ///< 地图地点 travel places by id
    engine::Dic<int, Sp<DMiji>> PreMijiDic;            ///< 秘籍 one manual per skill, by skill id
    engine::Dic<ZEPinzhi, std::vector<int>> PreMijiPinzhiDic;  ///< 品质 skill ids by quality; keys White..Red
    std::vector<int> PreYuanbaoMijiList;     ///< 元宝秘籍 sect-less skills White, Green, Cyan
    std::vector<int> PreYuanbaoGaoMijiList;  ///< 元宝高秘籍 sect-less skills Yellow, Purple
    engine::Dic<int, int> PreMCJinengL;      ///< 秘传 skill id -> person who passes it on
    engine::Dic<int, int> PreMCRenL;         ///< 秘传 person id -> skill passed on in secret
    engine::Dic<ZEJNType, std::vector<int>> JHJinengDic;  ///< 江湖技能 sect-less skill ids by kind
    std::vector<ZEMenpai> MPZhengL, MPXieL, MPZhongL;     ///< 正 邪 中 the sects of each alignment
    engine::Dic<ZEShenfen, std::vector<int>> ShenfenDic;  ///< 身份 person ids by identity (hub rebuilds)

    // ---- Fixed tables built by the constructor ----
    std::vector<int> BQListXia, BQListZhong, BQListShang, BQListJi;  ///< 标签 talent ids by tier, low to top
    engine::Dic<std::string, std::string> FMPJNLuxianDic;  ///< 路线 skill routes of sect-less persons
    /// 男/女 头 身体 下: model parts of male and female heads, bodies and legs.
    std::vector<std::string> MTouList, MShentiList, MXiaList, FTouList, FShentiList, FXiaList;
    std::vector<std::string> Tips;               ///< 提示 loading-screen tips
    std::vector<std::string> QishiZuoyongShowL;  ///< 气势作用 one line per move style
    engine::Dic<int, std::string> DidianItoS;    ///< 地点 travel place id -> scene name
    engine::Dic<std::string, int> DidianStoZid;  ///< 地点 scene name -> travel place id
    std::vector<int> QishiAiNextL;               ///< 气势AI momentum skills in the fight AI's order
    std::vector<std::string> LiuyanHuaL;         ///< 留言话 the 15 phrases of the message board
    /// Asset path prefixes: base models of player, NPC and fighter, battle effects, icons.
    std::string Ren = "Ren/", RenMBase = "Ren/MA0", RenFBase = "Ren/FA0", NPCMBase = "Ren/MN0",
                NPCFBase = "Ren/FN0", FightMBase = "Ren/MF0", FightFBase = "Ren/FF0",
                FTXFight = "FTX/Zhandou/", BuffIcon = "Buff/", UIIcon = "Icon/", YaoIcon = "IconYao/",
                WuqiIcon = "IconEquip/", OtherIcon = "IconOther/";
    engine::Dic<int, std::string> JNLuxianDic;  ///< 技能路线 stays empty

    // ---- Reward amounts per unit (recomputed by ReJL) ----
    /// 奖励基 fixed bases of the reward amounts.
    int JLBYinliang = 50, JLBJinyuan = 5, JLBExp = 70, JLBMPZiyuan = 10, JLBXiuliandian = 60,
        JLBRenYouhao = 2, JLBDaode = 1, JLBShengwang = 2, JLBQishi = 2;
    /// 奖励 what one reward unit of an outcome gives: silver, gold, experience, sect resources,
    /// cultivation points, person and sect friendship, morality, fame, momentum.
    int JLYinliang = 100, JLJinyuan = 2, JLExp = 100, JLMPZiyuan = 20, JLXiuliandian = 50, JLRenYouhao = 2,
        JLMPYouhao = 1, JLDaode = 1, JLShengwang = 2, JLQishi = 2;

    // ---- Scene, travel and interface state ----
    std::string LoadSceneString;   ///< 加载场景 the place scene being loaded
    std::string NowSceneString;    ///< 当前场景 the place scene now loaded
    std::string LastSceneS;        ///< 上次场景 where the player last stood
    engine::Vec3 LastSceneV3;      ///< the player's position in LastSceneS
    std::string LastNpcSceneS;     ///< the scene whose persons were laid out last
    bool IsOnDaditu = false;       ///< 大地图 the player is on the 3D overworld
    float DamapTimeF = 0;          ///< 大地图时间 seconds walked there toward the next day (4 s)
    int DamapToDianID = 1;         ///< 大地图到点 travel place chosen on the overworld
    bool IsJustChuansong = false;  ///< 传送 just arrived through a travel point
    std::string YanshiS;           ///< 演示 the ferry being crossed
    bool IsInMyMenpai = false;     ///< 我的门派 this scene is the player's sect's seat
    engine::Ref<engine::GameObject> LastFogOB, FightFogOB;   ///< 雾 fog planes of the scene and the battle
    bool IsCanMove = true;                                   ///< 能移动 the player may walk
    bool IsCanKuaijie = true;                                ///< 快捷 the HUD hotkeys work
    bool IsNoDian = false;                                   ///< 不点 clicks on persons are ignored
    int XFShowTaskID = 0;                                    ///< 悬浮 task-book page to open from the HUD
    bool IsQiangReUIRen = false, IsQiangReUIMenpai = false;  ///< 强刷 rebuild the panel when next shown

    // ---- Battle set-up ----
    std::vector<Sp<DRen>> PRenList;                   ///< 玩家人 the player's side of the next battle
    std::vector<Sp<DRen>> DRenList;                   ///< 敌人 the enemy side
    ZECFFightType CFFightType = ZECFFightType::None;  ///< 触发战斗类型 who started it; where the result goes
    bool IsInFight = false;                           ///< 战斗中 a battle is loaded
    std::string FightSceneZKey = "FightHH";           ///< the battle scene
    std::string FightHJS = "Xuan";                    ///< 环境 battle backdrop: Cheng, Menpai, Yewai, Xuan
    bool IsBossFight = false;                         ///< the enemy is a boss
    bool IsFightHard = false;                         ///< a hard fight
    bool Is10Huihe = false;                           ///< 十回合 won at the player's tenth turn
    int FightHuiheShu = 0;                            ///< 回合数 the player's turns in this battle
    bool IsZhenTianti = false;                        ///< 真天梯 true-ladder or peak-trial battle
    bool IsFirstJiaoxue = false;                      ///< 教学 the tutorial battle
    bool IsFirstJXTiao = false;                       ///< 教学跳 the next battle is skipped as a win
    bool IsMenpaiFight = false;                       ///< 门派战 a sect-against-sect fight
    ZEMenpai MenpaiFightZE = ZEMenpai::Player;        ///< the sect fought in a sect fight
    bool IsCanFight = true;                           ///< 能战斗 ambushes and road fights may start
    bool isFightHou3 = false;                         ///< 战斗后 for 5 s after a battle: no ambushes
    int LeitiJindu = 1;                               ///< 擂台进度 progress through the arena's bouts
    std::vector<Sp<DRen>> PDuiwuList;                 ///< 队伍 the player and the party, rebuilt by the hub

    // ---- Event and errand state ----
    Sp<Shijian> NowYueYiban = std::make_shared<Shijian>();  ///< 当月一般 this month's ordinary event
    Sp<DRen> NewRen = std::make_shared<DRen>();             ///< 新人 the person offered to join the sect
    /// 事件NPC物体 event id -> the scene objects placed for it.
    engine::Dic<int, std::vector<engine::Ref<engine::GameObject>>> ShijianNPCOBDic;
    /// person id -> the scene object of a person placed with an event of its own (dummy, inn, shop).
    engine::Dic<int, engine::Ref<engine::GameObject>> ShijianCFOBDic;
    int QYZid = 0;                              ///< 奇遇 adventure on offer: 0 none, 1 cliff, 2 maze
    ZEMenpai YunbiaoToMenpai = ZEMenpai::None;  ///< 运镖 escort errand's target; None idle
    int YunbiaoGuaiCount = 0;                   ///< ambushes met on the escort
    ZEMenpai QingbaoToMenpai = ZEMenpai::None;  ///< 情报 intel errand's target; None idle
    int QingbaoGuaiCount = 0;                   ///< ambushes met on that errand
    int XYXOldDay = 1;                          ///< day counter when seclusion training began
    bool IsJustXYX = false;                     ///< just back from seclusion training

    // ---- Online profile (requests are built, never sent) ----
    std::string EnterIP = "127.0.0.1:7001";  ///< 入口 configured game-server endpoint
    std::string VBanben = "V0.8.11";         ///< 版本 the game's version text
    std::string VZkey = "VT|" + VBanben;     ///< 版本键 configured version key: prefix, bar, version
    int NetJHTime = 1;                       ///< day counter of the online profile
    /// 网络 difficulty, sect, talent points, contest points, experience and adventures of the profile.
    int NetNandu = 0, NetMenpai = 0, NetTianfuDian = 0, NetQYValue = 0, NetExp = 0, NetQYCount = 0;
    std::string NetTianfuS, NetName;  ///< talents text and role name of the profile
    std::string Passport, Password;   ///< account name and password of the log-in
    int UserId = -1;                  ///< 用户 online user id; -1 none
    bool IsHasDenglu = false;         ///< 登录 an online log-in has succeeded

    /// Recomputes the reward amounts from the player's level (when a place scene wakes).
    void ReJL();

    // Table builders, run once by the constructor in this order.
    void BiaoqianFenlei();
    void FMPJNLuxian();
    void MXDuqu();
    void TipsInit();
    void SCDidianItoS();
    void SetQishiAiNext();
    void SCQishiZuoyong();
    void SetLiuyanhuaL();
};
