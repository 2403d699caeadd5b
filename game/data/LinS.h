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
#include "data/DTaskWupin.h"
#include "data/DTexiao.h"
#include "data/DTianfu.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "data/DRen.h"
#include "data/Shijian.h"

class LinS {
  public:
    /// The one instance, made with its start values and fixed tables on first use.
    static LinS& DD();

    LinS();

    // ---- Database caches (filled by the start-up preload; records are templates) ----
    bool IsSqliteOK = false;  ///< the working copy of the database was refreshed in this run
    engine::Dic<int, Sp<DTianfu>> PreTianfuDic;
    engine::Dic<int, Sp<DTexiao>> PreTexiaoDic;
    engine::Dic<int, Sp<DJineng>> PreJinengDic;
    engine::Dic<int, Sp<DTaskWupin>> PreTaskWupinDic;
    engine::Dic<int, Sp<DYao>> PreYaoDic;
    engine::Dic<int, Sp<DZhuangbei>> PreZhuangbeiDic;
    engine::Dic<int, Sp<DMenpai>> PreMenpaiDic;
    engine::Dic<int, Sp<DRen>> PreRenDic;
    engine::Dic<int, Sp<Shijian>> PreShijianDic;
    engine::Dic<int, Sp<Shijian>> PreZhuShijianDic;
    engine::Dic<int, Sp<Shijian>> PreYibanShijianDic;  ///< in ascending TimeI
    engine::Dic<int, Sp<DMapDidian>> PreMapDidianDic;
    engine::Dic<int, Sp<DMiji>> PreMijiDic;
    engine::Dic<ZEPinzhi, std::vector<int>> PreMijiPinzhiDic;  ///< keys White..Red, made by the constructor
    std::vector<int> PreYuanbaoMijiList;                       ///< sect-less skills White, Green, Cyan
    std::vector<int> PreYuanbaoGaoMijiList;                    ///< sect-less skills Yellow, Purple
    engine::Dic<int, int> PreMCJinengL;  ///< skill id -> person who passes it on in secret
    engine::Dic<int, int> PreMCRenL;     ///< person id -> skill the person passes on in secret
    engine::Dic<ZEJNType, std::vector<int>> JHJinengDic;  ///< sect-less skill ids by kind
    std::vector<ZEMenpai> MPZhengL, MPXieL, MPZhongL;
    engine::Dic<ZEShenfen, std::vector<int>> ShenfenDic;  ///< person ids by identity (rebuilt by the hub)

    // ---- Fixed tables built by the constructor ----
    std::vector<int> BQListXia, BQListZhong, BQListShang, BQListJi;  ///< talent ids by tier
    engine::Dic<std::string, std::string> FMPJNLuxianDic;            ///< skill routes of sect-less persons
    std::vector<std::string> MTouList, MShentiList, MXiaList, FTouList, FShentiList, FXiaList;
    std::vector<std::string> Tips;
    std::vector<std::string> QishiZuoyongShowL;
    engine::Dic<int, std::string> DidianItoS;
    engine::Dic<std::string, int> DidianStoZid;
    std::vector<int> QishiAiNextL;
    std::vector<std::string> LiuyanHuaL;
    std::string Ren = "Ren/", RenMBase = "Ren/MA0", RenFBase = "Ren/FA0", NPCMBase = "Ren/MN0",
                NPCFBase = "Ren/FN0", FightMBase = "Ren/MF0", FightFBase = "Ren/FF0",
                FTXFight = "FTX/Zhandou/", BuffIcon = "Buff/", UIIcon = "Icon/", YaoIcon = "IconYao/",
                WuqiIcon = "IconEquip/", OtherIcon = "IconOther/";
    engine::Dic<int, std::string> JNLuxianDic;  ///< stays empty

    // ---- Reward amounts per unit (recomputed by ReJL) ----
    int JLBYinliang = 50, JLBJinyuan = 5, JLBExp = 70, JLBMPZiyuan = 10, JLBXiuliandian = 60,
        JLBRenYouhao = 2, JLBDaode = 1, JLBShengwang = 2, JLBQishi = 2;
    int JLYinliang = 100, JLJinyuan = 2, JLExp = 100, JLMPZiyuan = 20, JLXiuliandian = 50, JLRenYouhao = 2,
        JLMPYouhao = 1, JLDaode = 1, JLShengwang = 2, JLQishi = 2;

    // ---- Scene, travel and interface state ----
    std::string LoadSceneString;
    std::string NowSceneString;
    std::string LastSceneS;
    engine::Vec3 LastSceneV3;
    std::string LastNpcSceneS;
    bool IsOnDaditu = false;
    float DamapTimeF = 0;
    int DamapToDianID = 1;
    bool IsJustChuansong = false;
    std::string YanshiS;
    bool IsInMyMenpai = false;
    engine::Ref<engine::GameObject> LastFogOB, FightFogOB;
    bool IsCanMove = true;
    bool IsCanKuaijie = true;
    bool IsNoDian = false;
    int XFShowTaskID = 0;
    bool IsQiangReUIRen = false, IsQiangReUIMenpai = false;

    // ---- Battle set-up ----
    std::vector<Sp<DRen>> PRenList;
    std::vector<Sp<DRen>> DRenList;
    ZECFFightType CFFightType = ZECFFightType::None;
    bool IsInFight = false;
    std::string FightSceneZKey = "FightHH";
    std::string FightHJS = "Xuan";
    bool IsBossFight = false;
    bool IsFightHard = false;
    bool Is10Huihe = false;
    int FightHuiheShu = 0;
    bool IsZhenTianti = false;
    bool IsFirstJiaoxue = false;
    bool IsFirstJXTiao = false;
    bool IsMenpaiFight = false;
    ZEMenpai MenpaiFightZE = ZEMenpai::Player;
    bool IsCanFight = true;
    bool isFightHou3 = false;
    int LeitiJindu = 1;
    std::vector<Sp<DRen>> PDuiwuList;

    // ---- Event and errand state ----
    Sp<Shijian> NowYueYiban = std::make_shared<Shijian>();
    Sp<DRen> NewRen = std::make_shared<DRen>();
    engine::Dic<int, std::vector<engine::Ref<engine::GameObject>>> ShijianNPCOBDic;
    engine::Dic<int, engine::Ref<engine::GameObject>> ShijianCFOBDic;
    int QYZid = 0;
    ZEMenpai YunbiaoToMenpai = ZEMenpai::None;
    int YunbiaoGuaiCount = 0;
    ZEMenpai QingbaoToMenpai = ZEMenpai::None;
    int QingbaoGuaiCount = 0;
    int XYXOldDay = 1;
    bool IsJustXYX = false;

    // ---- Online profile (requests are built, never sent) ----
    std::string EnterIP = "127.0.0.1:7001";  ///< configured game-server endpoint
    std::string VBanben = "V0.8.11";
    std::string VZkey = "VT|" + VBanben;  ///< configured version key: prefix, bar, version
    int NetJHTime = 1;
    int NetNandu = 0, NetMenpai = 0, NetTianfuDian = 0, NetQYValue = 0, NetExp = 0, NetQYCount = 0;
    std::string NetTianfuS, NetName;
    std::string Passport, Password;
    int UserId = -1;
    bool IsHasDenglu = false;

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
