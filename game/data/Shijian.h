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
    using RenYaoqiu = TupleThree<ZERenSX, bool, int>;    ///< attribute, at-least flag, threshold
    using RenGai = TupleThree<int, ZERenSX, int>;        ///< participant index, attribute, amount
    using MenpaiGai = TupleThree<int, ZEMenpaiSX, int>;  ///< sect number, attribute, amount
    using Duihua = TupleTwo<int, std::string>;           ///< speaker number, text

    int Zid = 0;
    ZEJQType JQType = ZEJQType::Zhu;
    bool IsFinished = false;  ///< run flag, reset whenever the event is handed out
    std::string Name;
    std::string Miaoshu;
    std::vector<int> SRenList{0};  ///< participants; entry 0 is the player
    ZEDidianType DidianType = ZEDidianType::None;
    bool IsDelRenOB = true;  ///< the outcome removes the scene objects placed for the event
    int TPinglvI = 0;        ///< window mode: 0 day counter, -1 day of year, -2 day of month
    int TQi = 0;
    int TJieshu = 0;
    bool TIsLunhui = false;
    bool IsNewbieZhiyin = false;  ///< beginner-guide event: listed, never started from the task book
    int QianZid = 0;
    int HouZid = 0;
    std::vector<Sp<RenYaoqiu>> PYQList;
    Sp<DYao> WPYao = std::make_shared<DYao>();
    Sp<DZhuangbei> WPZhuangbei = std::make_shared<DZhuangbei>();
    int WPYinliang = 0;
    int WPJinyuan = 0;
    Sp<DTaskWupin> WPTaskwupin = std::make_shared<DTaskWupin>();
    int YQYouhaoRenI = -1;
    int YQYouhaoDu = -1;
    int TimeI = -1;      ///< month number of a main-plot or monthly event
    bool csIsFu = true;  ///< extra condition decided by code; false fails the test silently
    std::string Scene;
    std::string ToScene;
    std::vector<std::string> XiaoguoList;  ///< scroll lines
    std::vector<Sp<Duihua>> DuihuaSList;
    int JiaXuanzeIndex = -1;
    std::vector<std::string> XuanzeSList;
    int XuanzeJieguo = -1;
    std::vector<Sp<Duihua>> NoDuihuaSList;
    ZETaskZDChufaType ZDChufaType = ZETaskZDChufaType::None;
    int ZDChufaXuanI = -1;
    bool IsDantiao = true;
    std::vector<Sp<DRen>> PZhandouRenList;  ///< run state: the player's side of the event's fight
    std::vector<int> DZDZidList;            ///< default opponents by person id
    std::vector<Sp<DRen>> DZhandouRenList;  ///< run state: the opposing side
    ZEZhaoshi QishiType = ZEZhaoshi::Zheng;
    int QishiZhi = 0;
    int ZhengYinliang = 0;
    int ZhengJinyuan = 0;
    std::vector<Sp<DYao>> ZhengYaoList;
    std::vector<Sp<DZhuangbei>> ZhengZhuangbeiList;
    std::vector<Sp<DTaskWupin>> ZhengTaskwupinList;
    std::vector<Sp<DMiji>> ZhengMijiList;
    std::vector<Sp<RenGai>> ZhengRenGaiList;
    int ZhengYouhaoDuRenI = 0;
    int ZhengYouhaoDu = 0;
    std::vector<Sp<MenpaiGai>> ZhengMenpaiGaiList;
    int ZhengMenpaiI = 0;
    int ZhengMenpaiGuanxi = 0;
    int FuYinliang = 0;
    int FuJinyuan = 0;
    std::vector<Sp<RenGai>> FuRenGaiList;
    int FuYouhaoDuRenI = 0;
    int FuYouhaoDu = 0;
    int FuMenpaiI = 0;
    int FuMenpaiGuanxi = 0;
    bool FuIsDie = false;  ///< losing this event kills the player
    std::vector<Sp<RenGai>> WeiRenGaiList;

    /// The record as its row gave it, kept by the factory: a start that rewrites a field, or
    /// adds rewards to a list, begins from these values, so starting an event again never adds
    /// twice. Null for a record not built from the table.
    Sp<const Shijian> Biao;

    bool CSIsFuhe() const { return csIsFu; }
    void SetCSIsFuhe(bool v) { csIsFu = v; }
};
