#pragma once
// The saved world: everything that outlives one run. It exists once per process, so every
// field is class-level. Start values are those of a fresh process (ResetToStart); Clear resets
// for a new game; LoadDefaults gives every saved field the value a save file that lacks it
// leaves (the save reader assigns these first and then the members it finds).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DJineng.h"
#include "data/DLiuyan.h"
#include "data/DMenpai.h"
#include "data/DMiji.h"
#include "data/DQYDian.h"
#include "data/DRank.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Dic.h"
#include "engine/Nrbf.h"
#include "engine/Text.h"
#include "engine/Time.h"

class CunD {
  public:
    /// The wall clock's local date and time as the save file stores it.
    static engine::nrbf::DateTime Now();
    /// The player's slot in RenDic (person 0); null when the world has no player. The slot
    /// itself may hold null, as any slot of RenDic may.
    static Sp<DRen>* Player() { return RenDic.Find(0); }

    // Persons and relations
    static inline engine::Dic<int, Sp<DRen>> RenDic;  ///< 人 every person by id; 0 is the player
    static inline int SuijiRenZid = 700;              ///< 随机人 id of the next random person
    static inline std::vector<int> PDuiyouZidList;    ///< 队友 the player's party
    static inline std::vector<int> GuanzhuL;          ///< 关注 persons the player follows
    static inline engine::Dic<int, int> PYouhaoDic;   ///< 友好 friendliness by person id
    static inline bool IsErHuobanOK = false;          ///< 伙伴 the childhood companion is named
    static inline std::vector<int> LHMijiList;        ///< 轮回秘籍 manuals carried into the next life

    // Sects
    static inline engine::Dic<ZEMenpai, Sp<DMenpai>> MenpaiDic;  ///< 门派 every sect by kind
    static inline engine::Dic<int, int> MenpaiGuanxiDic;  ///< 门派关系 own sect's relation by ZEMenpai value
    static inline std::string PiMenpaiName;               ///< 门派名 name of the player's own sect
    static inline int PiDazao = 0;                        ///< 打造 forging level 0..100
    static inline int PMengong = 200;                     ///< 门贡 sect merit (skill exchange)
    static inline std::vector<Sp<DZhuangbei>> MPWuqiList;        ///< 门派武器 the sect store's weapons
    static inline ZEMenpai ChushiXuanMenpai = ZEMenpai::Wudang;  ///< 初始选门派 sect chosen at the start
    static inline int PMenpaiExpUp = 0;                          ///< 门派经验 not saved, not loaded

    // Bags, currencies and battle aids
    static inline std::vector<Sp<DYao>> BaoguoYaoList;              ///< 包裹药 medicine bag
    static inline std::vector<Sp<DZhuangbei>> BaoguoZhuangbeiList;  ///< 包裹装备 equipment bag
    static inline std::vector<Sp<DTaskWupin>> BaoguoTaskwupinList;  ///< 包裹任务物品 task-item bag
    static inline std::vector<Sp<DMiji>> BaoguoMijiList;            ///< 包裹秘籍 manual bag
    static inline int PYinliang = 100;                              ///< 银两 silver
    static inline int PJinyuan = 0;                                 ///< 金元 gold
    static inline int TianfuDian = 0;                               ///< 天赋点 talent points
    static inline int PiXiuliandian = 0;                            ///< 修炼点 cultivation points
    static inline int FightOverAutoHPI = -1;  ///< 自动气血 medicine used after a fight; -1 none
    static inline int FightOverAutoMPI = -1;  ///< 自动内力 the same for inner force
    static inline std::vector<Sp<DJineng>> JHJinengList;  ///< 江湖技能 the sect-less skills

    // Time and progress
    static inline int JHTime = 1;  ///< 江湖时间 day counter; day 1 is 1年1月1日
    static inline engine::nrbf::DateTime SaveTime = Now();  ///< 存档时间 local time of the last save
    static inline int XSDay = -1;                           ///< real day of the month of the last continue
    static inline int XSJHTime = 0;                         ///< the day counter then; nothing reads it
    static inline int NewbieI = 1;                          ///< 新手 tutorial step 1..11; 999 when over
    static inline int Nandu = 0;                            ///< 难度 difficulty 0..4
    static inline int PlayerExpUp = 0;                      ///< 玩家经验 Exp at the last monthly update
    static inline bool IsLunhuiDie = false;  ///< 轮回死 dead, awaiting the reincarnation restart
    static inline int QiyuCount = 0;         ///< 奇遇 adventure count
    static inline std::vector<engine::Text> VerisionHaveList;  ///< 版本 save upgrades already applied
    static inline std::string LastScene = "DomeYequ";          ///< 上次场景 the last place scene

    // Events, plot and monthly marks
    static inline engine::Dic<int, bool> ShijianZidDic;          ///< 事件 event id -> finished
    static inline engine::Dic<int, std::vector<int>> YueJuqing;  ///< 月剧情 nothing reads it
    static inline std::vector<int> RiJuqing;                     ///< 日剧情 nothing reads it
    static inline std::vector<int> YueDone;                      ///< 月完成 nothing reads it
    static inline std::vector<int> ZZTaskZidL;                   ///< saved and loaded; nothing else uses it
    static inline int TaskXiaojiaoYue = 0;                       ///< 小较 month event 11401 last started
    static inline int TaskLeitaiZhong = 0;                       ///< 擂台中 year event 81601 last started
    static inline int TaskLeitaiMo = 0;                          ///< 擂台末 year event 81602 last started
    static inline int TaskQunyingYue = 0;  ///< 群英 month the territory war was entered
    static inline int Task3TiguanYue = 0;  ///< 踢馆 month event 81501 last started

    // Ladder, territory war and online lists
    static inline std::vector<int> TiantiDL;            ///< 天梯 the ladder: person ids, index = rank
    static inline int TiantiPH = -1;                    ///< 排行 the player's ladder rank; -1 none
    static inline int TiantiPHZhen = -1;                ///< 真天梯 rank in the true ladder; -1 none
    static inline int TiantiTZCount = 0;                ///< 天梯挑战 ladder challenges this month
    static inline std::vector<int> YueHaveTiaozhanL;    ///< 月已挑战 opponents challenged this month
    static inline std::vector<int> Yue3TiaozhanL;       ///< 三月挑战 counted by event 81501; nothing adds
    static inline std::vector<ZEMenpai> YueJHMenpaiL;   ///< 月江湖门派 sects fought this month
    static inline bool IsDFDuiwuOK = false;             ///< 巅峰队伍 the party peak trial is done
    static inline bool IsDFMenpaiOK = false;            ///< 巅峰门派 the sect peak trial is done
    static inline engine::Dic<int, Sp<DQYDian>> QYDic;  ///< 群英 territory-war outposts
    static inline int QYValue = 0;                      ///< 群英值 territory-war contest points
    static inline int LastNetJHTime = 0;                ///< 网络时间 day of the last queued day upload
    static inline std::vector<Sp<DRank>> PHDataL;       ///< 排行 the online ranking received
    static inline int PHMeUpDay = 0;                    ///< 排行上传日 real day of the last fight upload
    static inline std::vector<Sp<DLiuyan>> LiuyanDataL;  ///< 留言 the message board received

    static constexpr const char* kSaveClass = "CunD";
    /// The saved members of the root, in the order the save file writes them (PMenpaiExpUp is not
    /// saved), each with the value a save file that lacks it (or holds it unreadable) gives. Every
    /// field is class-level: the root object only carries them. A text of the root that holds none
    /// is written as ""; the texts of lists and records keep a null of the file (engine::Text).
    template <class V>
    static void Fields(V& v) {
        v("XSJHTime", XSJHTime, 0);
        v("XSDay", XSDay, -1);
        v("LastNetJHTime", LastNetJHTime, 0);
        v("LiuyanDataL", LiuyanDataL, decltype(LiuyanDataL){});
        v("PHMeUpDay", PHMeUpDay, 0);
        v("PHDataL", PHDataL, decltype(PHDataL){});
        v("SaveTime", SaveTime, Now());
        v("RenDic", RenDic, decltype(RenDic){});
        v("SuijiRenZid", SuijiRenZid, 700);
        v("MenpaiDic", MenpaiDic, decltype(MenpaiDic){});
        v("TianfuDian", TianfuDian, 0);
        v("PiMenpaiName", PiMenpaiName, std::string());
        v("PiDazao", PiDazao, 0);
        v("PiXiuliandian", PiXiuliandian, 0);
        v("YueJuqing", YueJuqing, decltype(YueJuqing){});
        v("RiJuqing", RiJuqing, std::vector<int>{});
        v("YueDone", YueDone, std::vector<int>{});
        v("BaoguoYaoList", BaoguoYaoList, decltype(BaoguoYaoList){});
        v("BaoguoZhuangbeiList", BaoguoZhuangbeiList, decltype(BaoguoZhuangbeiList){});
        v("BaoguoTaskwupinList", BaoguoTaskwupinList, decltype(BaoguoTaskwupinList){});
        v("BaoguoMijiList", BaoguoMijiList, decltype(BaoguoMijiList){});
        v("PYinliang", PYinliang, 100);
        v("PJinyuan", PJinyuan, 0);
        v("PYouhaoDic", PYouhaoDic, decltype(PYouhaoDic){});
        v("ShijianZidDic", ShijianZidDic, decltype(ShijianZidDic){});
        v("MenpaiGuanxiDic", MenpaiGuanxiDic, decltype(MenpaiGuanxiDic){});
        v("LastScene", LastScene, std::string("Xinshoucun"));
        v("PDuiyouZidList", PDuiyouZidList, std::vector<int>{});
        v("FightOverAutoHPI", FightOverAutoHPI, -1);
        v("FightOverAutoMPI", FightOverAutoMPI, -1);
        v("MPWuqiList", MPWuqiList, decltype(MPWuqiList){});
        v("JHJinengList", JHJinengList, decltype(JHJinengList){});
        v("IsLunhuiDie", IsLunhuiDie, false);
        v("PMengong", PMengong, 200);
        v("JHTime", JHTime, 2);
        v("TiantiTZCount", TiantiTZCount, 0);
        v("NewbieI", NewbieI, 1);
        v("GuanzhuL", GuanzhuL, std::vector<int>{});
        v("TiantiDL", TiantiDL, std::vector<int>{});
        v("YueHaveTiaozhanL", YueHaveTiaozhanL, std::vector<int>{});
        v("IsErHuobanOK", IsErHuobanOK, false);
        v("TiantiPH", TiantiPH, -1);
        v("TiantiPHZhen", TiantiPHZhen, -1);
        v("PlayerExpUp", PlayerExpUp, 0);
        v("Yue3TiaozhanL", Yue3TiaozhanL, std::vector<int>{});
        v("YueJHMenpaiL", YueJHMenpaiL, decltype(YueJHMenpaiL){});
        v("LHMijiList", LHMijiList, std::vector<int>{});
        v("QiyuCount", QiyuCount, 0);
        v("QYDic", QYDic, decltype(QYDic){});
        v("QYValue", QYValue, 0);
        v("Nandu", Nandu, 0);
        v("IsDFDuiwuOK", IsDFDuiwuOK, false);
        v("IsDFMenpaiOK", IsDFMenpaiOK, false);
        v("VerisionHaveList", VerisionHaveList, decltype(VerisionHaveList){});
        v("ChushiXuanMenpai", ChushiXuanMenpai, ZEMenpai::Qingcheng);
        v("ZZTaskZidL", ZZTaskZidL, std::vector<int>{});
        v("TaskXiaojiaoYue", TaskXiaojiaoYue, 0);
        v("TaskLeitaiMo", TaskLeitaiMo, 0);
        v("TaskLeitaiZhong", TaskLeitaiZhong, 0);
        v("TaskQunyingYue", TaskQunyingYue, 0);
        v("Task3TiguanYue", Task3TiguanYue, 0);
    }

    // Save files (CunD_save.cpp): "VantoSave.sav" (current) and the backups "VantoSave1.sav" and
    // "VantoSave2.sav" in the data folder; one MS-NRBF graph whose root members are named by
    // ZStringM-enciphered field names. Classes are resolved by name alone, whatever library
    // name and version the file records (the version binder), and only the classes the field
    // lists reach are admitted. A write goes to a temporary file renamed over the old one, so a
    // failure leaves the previous save whole; a load that fails (missing or damaged file) changes
    // nothing and returns false. Failures are logged.
    static constexpr const char* kSaveFile = "VantoSave.sav";
    static constexpr const char* kSaveFile1 = "VantoSave1.sav";
    static constexpr const char* kSaveFile2 = "VantoSave2.sav";
    static void Save();
    static void Save1();
    static void Save2();
    static bool Load();
    static bool Load1();
    static bool Load2();
    static bool IsYouCundang();
    static bool IsYouCundang1();
    static bool IsYouCundang2();
    /// The save of one file name in the data folder: a snapshot of the world is taken now
    /// (engine/NrbfSnapshot.h), and the background writer (engine/BackgroundWriter.h) encodes it,
    /// writes the file, flushes it and renames it into place. False (and a log line) when the world
    /// may not be saved now; a failed write is logged by the writer, leaves the previous file in
    /// place and is tried again at the next save.
    static bool SaveTo(const std::string& fileName);
    /// Set while the world in memory is one the player has not made yet (the title's new-role
    /// panel holds a cleared or reincarnation-reduced world): every save is refused (logged) and
    /// the files stay as they are, so a half-made world never replaces the player's save.
    static inline bool SaveHeld = false;
    /// The same, and `landed` runs (on this thread, at a later save or wait) once the file is in
    /// place; it never runs for a write that failed. What records that a file was written (the
    /// backup marks) goes here, so that it never claims a file that is not there.
    static bool SaveTo(const std::string& fileName, const std::function<void()>& landed);
    /// Waits for the saves handed over to be on disk (loads, the backups and quitting do); false
    /// when one of them failed and waits to be tried again.
    static bool WaitForSaves();
    /// The save of the day's end (kSaveFile): taken now when the writer is free, else kept (a
    /// newer one replaces it) and taken once it is free, at the next save of the day's end, the
    /// frame's end, or before a load, a wait, a cleared or reset world and quitting. Days skipped
    /// quickly snapshot the world once per write instead of once per day; the file may hold a
    /// newer world than the one asked on, never an older one.
    static bool SaveWhenFree();
    /// The same for one save file only.
    static bool WaitForSave(const std::string& fileName);
    /// Takes the snapshot of a save asked for while the writer was busy now, without waiting for
    /// its write: the world is about to be replaced (a load, a cleared or reset world).
    static void TakeAskedSaves();
    static bool LoadFrom(const std::string& fileName);
    /// The save file's root member names: each field's name under the ZStringM cipher.
    static engine::nrbf::NameMap SaveNames();
    /// What LoadFrom does with the file's bytes: decodes them into the world, or, when they do
    /// not decode, logs why (naming `source`), changes nothing and returns false. `names` maps a
    /// field's name to its root member's name (the fuzzers also read saves with plain names).
    static bool LoadBytes(std::string_view bytes, const std::string& source,
                          const engine::nrbf::NameMap& names = SaveNames());
    /// Whether a save file reads and decodes whole (nothing is assigned); its day counter goes
    /// to jhTime.
    static bool SaveReadsBack(const std::string& fileName, int& jhTime);
    /// At start-up: removes the temporary file a save cut short left beside each save file, once
    /// that save file reads back whole; beside one that does not, the remains stay (logged).
    static void RemoveInterruptedSaves();
    /// How the game's classes are named in save files ("Orvale." and the game's library).
    static engine::nrbf::Schema SaveSchema();

    /// Resets the fields for a new game; the fields it does not name keep their values.
    static void Clear();
    /// Every saved field takes the value a save file without that member gives
    /// (PMenpaiExpUp, which is not saved, keeps its value).
    static void LoadDefaults();
    /// Every field back to the value it has when a process starts (tests).
    static void ResetToStart();
};
