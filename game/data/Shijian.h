#pragma once
// One event of the world: a main-plot step, a monthly ordinary event, a talk with a person or an
// event at a fixed spot. Built once per row of table Shijian at the preload and shared by every
// part that starts, lists or shows it; the runner writes its per-start set-up into this same
// record. Never saved: which events are done lives in CunD::ShijianZidDic.
#include <string>
#include <vector>

#include "data/DMiji.h"
#include "data/DTaskWupin.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"

struct DRen;

struct Shijian {
    using RenYaoqiu = TupleThree<ZERenSX, bool, int>;    ///< 人要求 attribute, at-least flag, threshold
    using RenGai = TupleThree<int, ZERenSX, int>;        ///< 人改 participant index, attribute, amount
    using MenpaiGai = TupleThree<int, ZEMenpaiSX, int>;  ///< 门派改 sect number, attribute, amount
    using Duihua = TupleTwo<int, std::string>;           ///< 对话 speaker number, text

    int Zid = 0;                      ///< 编号 event id
    ZEJQType JQType = ZEJQType::Zhu;  ///< 剧情类型 kind of event
    bool IsFinished = false;          ///< 完成 run flag, reset whenever the event is handed out
    std::string Name;                 ///< 名字 title: scroll, task book, refusal notices
    std::string Miaoshu;              ///< 描述 description shown by the task book
    std::vector<int> SRenList{0};     ///< 事件人 participants' person ids; entry 0 is the player
    ZEDidianType DidianType = ZEDidianType::None;  ///< 地点类型 anchor kind its persons stand at
    bool IsDelRenOB = true;       ///< 删人物体 the outcome removes the scene objects placed for it
    int TPinglvI = 0;             ///< 时间频率 window mode: 0 day counter, -1 day of year, -2 of month
    int TQi = 0;                  ///< 时间起 first day of the window
    int TJieshu = 0;              ///< 时间结束 last day of the window
    bool TIsLunhui = false;       ///< 轮回 nothing fills or reads it
    bool IsNewbieZhiyin = false;  ///< 新手指引 beginner guide: listed, never started from the task book
    int QianZid = 0;              ///< 前 previous event of a chain; nothing reads it
    int HouZid = 0;               ///< 后 next event of a chain; nothing reads it
    std::vector<Sp<RenYaoqiu>> PYQList;         ///< 玩家要求 the player's attribute requirements
    Sp<DYao> WPYao = std::make_shared<DYao>();  ///< 物品药 medicine to carry; taken
    Sp<DZhuangbei> WPZhuangbei = std::make_shared<DZhuangbei>();  ///< 物品装备 weapon to carry; taken
    int WPYinliang = 0;  ///< 物品银两 silver the player must have; paid
    int WPJinyuan = 0;   ///< 物品金元 gold the player must have; paid
    Sp<DTaskWupin> WPTaskwupin = std::make_shared<DTaskWupin>();  ///< 任务物品 task item to carry; taken
    int YQYouhaoRenI = -1;  ///< 要求友好人 person whose friendship is required; 0 or less none
    int YQYouhaoDu = -1;    ///< 要求友好度 friendship that person must have at least
    int TimeI = -1;         ///< 时间 month number of a main-plot or monthly event
    bool csIsFu = true;     ///< 条件符合 extra condition decided by code; false fails silently
    std::string Scene;      ///< 场景 place scene where its persons stand
    std::string ToScene;    ///< 去场景 scene loaded when the event closes
    std::vector<std::string> XiaoguoList;  ///< 效果 scroll lines, shown one by one
    std::vector<Sp<Duihua>> DuihuaSList;   ///< 对话 dialogue shown when the conditions hold
    int JiaXuanzeIndex = -1;               ///< 加选择 index of the dialogue line with the options; -1 none
    std::vector<std::string> XuanzeSList;  ///< 选择 option texts; an option's number is its index
    int XuanzeJieguo = -1;                 ///< 选择结果 nothing fills or reads it
    std::vector<Sp<Duihua>> NoDuihuaSList;  ///< 对话 dialogue shown when the conditions fail
    ZETaskZDChufaType ZDChufaType = ZETaskZDChufaType::None;  ///< 战斗触发 what the dialogue leads to
    int ZDChufaXuanI = -1;                   ///< 触发选项 number of the option that triggers
    bool IsDantiao = true;                   ///< 单挑 the player fights alone; else the party
    std::vector<Sp<DRen>> PZhandouRenList;   ///< 玩家战斗人 run state: the player's side of its fight
    std::vector<int> DZDZidList;             ///< 敌战斗编号 default opponents by person id
    std::vector<Sp<DRen>> DZhandouRenList;   ///< 敌战斗人 run state: the opposing side
    ZEZhaoshi QishiType = ZEZhaoshi::Zheng;  ///< 气势类型 move style whose momentum success raises
    int QishiZhi = 0;                        ///< 气势值 momentum gained on success
    int ZhengYinliang = 0;                   ///< 正银两 silver on success, in reward units
    int ZhengJinyuan = 0;                    ///< 正金元 gold on success, in reward units
    std::vector<Sp<DYao>> ZhengYaoList;      ///< 正药 medicines gained on success
    std::vector<Sp<DZhuangbei>> ZhengZhuangbeiList;  ///< 正装备 weapons gained on success
    std::vector<Sp<DTaskWupin>> ZhengTaskwupinList;  ///< 正任务物品 task items gained on success
    std::vector<Sp<DMiji>> ZhengMijiList;            ///< 正秘籍 manuals gained on success
    std::vector<Sp<RenGai>> ZhengRenGaiList;         ///< 正人改 person attribute changes on success
    int ZhengYouhaoDuRenI = 0;  ///< 正友好人 participant whose friendship changes; 1 or more
    int ZhengYouhaoDu = 0;      ///< 正友好度 that friendship change
    std::vector<Sp<MenpaiGai>> ZhengMenpaiGaiList;  ///< 正门派改 sect attribute changes on success
    int ZhengMenpaiI = 0;                   ///< 正门派 sect (ZEMenpai number) whose relation changes
    int ZhengMenpaiGuanxi = 0;              ///< 正门派关系 that relation change
    int FuYinliang = 0;                     ///< 负银两 silver change on failure, in reward units
    int FuJinyuan = 0;                      ///< 负金元 gold change on failure, in reward units
    std::vector<Sp<RenGai>> FuRenGaiList;   ///< 负人改 person attribute changes on failure
    int FuYouhaoDuRenI = 0;                 ///< 负友好人 participant whose friendship changes on failure
    int FuYouhaoDu = 0;                     ///< 负友好度 that friendship change
    int FuMenpaiI = 0;                      ///< 负门派 sect whose relation changes on failure
    int FuMenpaiGuanxi = 0;                 ///< 负门派关系 that relation change
    bool FuIsDie = false;                   ///< 负死 losing this event kills the player
    std::vector<Sp<RenGai>> WeiRenGaiList;  ///< 未人改 person changes of the unfinished outcome

    /// The record as its row gave it, kept by the factory: a start that rewrites a field, or
    /// adds rewards to a list, begins from these values, so starting an event again never adds
    /// twice. Null for a record not built from the table.
    Sp<const Shijian> Biao;

    bool CSIsFuhe() const { return csIsFu; }
    void SetCSIsFuhe(bool v) { csIsFu = v; }
};
