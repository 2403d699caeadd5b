#pragma once
// A main-plot step of the older plot driver, one row of table JQZhu. The fields mean what the
// event record's fields of the same names mean.
#include <string>
#include <vector>

#include "data/DMiji.h"
#include "data/DTaskWupin.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"
#include "data/DRen.h"

struct JQZhu {
    using RenYaoqiu = TupleThree<ZERenSX, bool, int>;    ///< attribute, at-least flag, threshold
    using RenGai = TupleThree<int, ZERenSX, int>;        ///< participant index, attribute, amount
    using MenpaiGai = TupleThree<int, ZEMenpaiSX, int>;  ///< sect number, attribute, amount
    using Duihua = TupleTwo<int, std::string>;           ///< speaker number, text

    int Zid = 0;
    bool IsFinished = false;
    std::string Name, Miaoshu;
    std::vector<int> SRenList;  ///< participants; the reader puts the player (0) first
    int Time = 0, QianZid = 0;
    std::vector<Sp<RenYaoqiu>> PYQList;
    int WPYinliang = 0, WPJinyuan = 0;
    int YQYouhaoRenI = -1, YQYouhaoDu = -1;
    std::vector<std::string> XiaoguoList;
    std::string Scene;
    std::vector<Sp<Duihua>> DuihuaSList;
    int JiaXuanzeIndex = -1;
    std::vector<std::string> XuanzeSList;
    int XuanzeJieguo = -1;
    std::vector<Sp<Duihua>> NoDuihuaSList;
    ZETaskZDChufaType ZDChufaType = ZETaskZDChufaType::None;
    int ZDChufaXuanI = -1;
    bool IsDantiao = true;
    std::vector<Sp<DRen>> PZhandouRenList;
    std::vector<int> DZIList;
    std::vector<Sp<DRen>> DZhandouRenList;
    int ZhengYinliang = 0, ZhengJinyuan = 0;
    std::vector<Sp<DYao>> ZhengYaoList;
    std::vector<Sp<DZhuangbei>> ZhengZhuangbeiList;
    std::vector<Sp<DTaskWupin>> ZhengTaskwupinList;
    std::vector<Sp<DMiji>> ZhengMijiList;
    std::vector<Sp<RenGai>> ZhengRenGaiList;
    int ZhengYouhaoDuRenI = 0, ZhengYouhaoDu = 0;
    std::vector<Sp<MenpaiGai>> ZhengMenpaiGaiList;
    int ZhengMenpaiI = 0, ZhengMenpaiGuanxi = 0;
    int FuYinliang = 0, FuJinyuan = 0;
    std::vector<Sp<RenGai>> FuRenGaiList;
    int FuYouhaoDuRenI = 0, FuYouhaoDu = 0, FuMenpaiI = 0, FuMenpaiGuanxi = 0;
};
