#pragma once
// A main-plot step of the older plot driver, one row of table JQZhu. The fields mean what the
// event record's fields of the same names mean.
#include <string>
#include <vector>

#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"

struct JQZhu {
    using RenYaoqiu = TupleThree<ZERenSX, bool, int>;    ///< 人要求 attribute, at-least flag, threshold
    using RenGai = TupleThree<int, ZERenSX, int>;        ///< 人改 participant index, attribute, amount
    using MenpaiGai = TupleThree<int, ZEMenpaiSX, int>;  ///< 门派改 sect number, attribute, amount
    using Duihua = TupleTwo<int, std::string>;           ///< 对话 speaker number, text

    int Zid = 0;                             ///< 编号 event id
    bool IsFinished = false;                 ///< 完成 finished flag
    std::string Name, Miaoshu;               ///< 名字 描述 title and description
    std::vector<int> SRenList;               ///< 事件人 participants; the reader puts the player (0) first
    int Time = 0, QianZid = 0;               ///< 时间 month number; 前 previous step
    std::vector<Sp<RenYaoqiu>> PYQList;      ///< 玩家要求 the player's attribute requirements
    int WPYinliang = 0, WPJinyuan = 0;       ///< 物品银两 金元 silver and gold the player pays
    int YQYouhaoRenI = -1, YQYouhaoDu = -1;  ///< 要求友好 person and friendship required
    std::vector<std::string> XiaoguoList;    ///< 效果 scroll lines
    std::string Scene;                       ///< 场景 place scene of its persons
    std::vector<Sp<Duihua>> DuihuaSList;     ///< 对话 dialogue shown when the conditions hold
    int JiaXuanzeIndex = -1;               ///< 加选择 index of the dialogue line with the options; -1 none
    std::vector<std::string> XuanzeSList;  ///< 选择 option texts; an option's number is its index
    int XuanzeJieguo = -1;                 ///< 选择结果 nothing fills or reads it
    std::vector<Sp<Duihua>> NoDuihuaSList;  ///< 对话 dialogue shown when the conditions fail
    ZETaskZDChufaType ZDChufaType = ZETaskZDChufaType::None;  ///< 战斗触发 what the dialogue leads to
    int ZDChufaXuanI = -1;                           ///< 触发选项 number of the option that triggers
    bool IsDantiao = true;                           ///< 单挑 the player fights alone; else the party
    std::vector<Sp<DRen>> PZhandouRenList;           ///< 玩家战斗人 the player's side of its fight
    std::vector<int> DZIList;                        ///< 敌战斗编号 default opponents by person id
    std::vector<Sp<DRen>> DZhandouRenList;           ///< 敌战斗人 the opposing side
    int ZhengYinliang = 0, ZhengJinyuan = 0;         ///< 正银两 金元 silver and gold on success
    std::vector<Sp<DYao>> ZhengYaoList;              ///< 正药 medicines gained on success
    std::vector<Sp<DZhuangbei>> ZhengZhuangbeiList;  ///< 正装备 weapons gained on success
    std::vector<Sp<DTaskWupin>> ZhengTaskwupinList;  ///< 正任务物品 task items gained on success
    std::vector<Sp<DMiji>> ZhengMijiList;            ///< 正秘籍 manuals gained on success
    std::vector<Sp<RenGai>> ZhengRenGaiList;         ///< 正人改 person attribute changes on success
    int ZhengYouhaoDuRenI = 0, ZhengYouhaoDu = 0;    ///< 正友好 participant and friendship change
    std::vector<Sp<MenpaiGai>> ZhengMenpaiGaiList;   ///< 正门派改 sect attribute changes on success
    int ZhengMenpaiI = 0, ZhengMenpaiGuanxi = 0;     ///< 正门派关系 sect and relation change
    int FuYinliang = 0, FuJinyuan = 0;               ///< 负银两 金元 silver and gold on failure
    std::vector<Sp<RenGai>> FuRenGaiList;            ///< 负人改 person attribute changes on failure
    /// 负友好 负门派关系 the friendship and the sect relation changes on failure.
    int FuYouhaoDuRenI = 0, FuYouhaoDu = 0, FuMenpaiI = 0, FuMenpaiGuanxi = 0;
};
