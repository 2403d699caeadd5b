#include "data/CunD.h"

engine::nrbf::DateTime CunD::Now() {
    engine::LocalDateTime t = engine::WallClock::Local();
    // days from 0001-01-01 in the proleptic Gregorian calendar
    int y = t.year - (t.month <= 2 ? 1 : 0);
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int mp = (t.month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + t.day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t daysFrom1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
    constexpr int64_t kTicks1970 = 621355968000000000LL;  // 0001-01-01 to 1970-01-01
    int64_t seconds = daysFrom1970 * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return engine::nrbf::DateTime::Make(kTicks1970 + seconds * 10000000LL, 2);  // kind local
}

void CunD::Clear() {
    GuanzhuL = {};
    NewbieI = 1;
    JHTime = 2;
    RenDic = {};
    MenpaiDic = {};
    PiMenpaiName.clear();
    PiXiuliandian = 0;
    YueJuqing = {};
    RiJuqing = {};
    YueDone = {};
    BaoguoYaoList = {};
    BaoguoZhuangbeiList = {};
    BaoguoTaskwupinList = {};
    BaoguoMijiList = {};
    PYinliang = 100;
    PJinyuan = 0;
    PMengong = 200;
    PYouhaoDic = {};
    ShijianZidDic = {};
    MenpaiGuanxiDic = {};
    LastScene = "DomeYequ";
    PDuiyouZidList = {};
    FightOverAutoHPI = -1;
    FightOverAutoMPI = -1;
    MPWuqiList = {};
    JHJinengList = {};
    PlayerExpUp = 0;
    PMenpaiExpUp = 0;
    TiantiDL = {};
    TiantiPH = -1;
    YueHaveTiaozhanL = {};
    TiantiTZCount = 0;
    IsErHuobanOK = false;
    Yue3TiaozhanL = {};
    YueJHMenpaiL = {};
}

namespace {
/// Gives every listed field the default it is listed with.
struct AssignDefaults {
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F, class D>
    void operator()(std::string_view, F& field, const D& fallback) {
        field = fallback;
    }
};
}  // namespace

// The defaults live in one place, the field list the save file reads by.
void CunD::LoadDefaults() {
    AssignDefaults assign;
    Fields(assign);
}

void CunD::ResetToStart() {
    LoadDefaults();
    // where a fresh process differs from a save that lacks the member
    PMenpaiExpUp = 0;
    ChushiXuanMenpai = ZEMenpai::Wudang;
    JHTime = 1;
    LastScene = "DomeYequ";
}
