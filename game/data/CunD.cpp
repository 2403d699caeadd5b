#include "data/CunD.h"

#include "engine/NrbfTyped.h"

engine::nrbf::DateTime CunD::Now() { return engine::nrbf::ToDateTime(engine::WallClock::Local()); }

void CunD::Clear() {
    TakeAskedSaves();  // a save asked for holds the world it was asked on, not the cleared one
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
    TakeAskedSaves();  // (loads and resets start here)
    AssignDefaults assign;
    Fields(assign);
}

void CunD::ResetToStart() {
    LoadDefaults();
    // where a fresh process differs from a save that lacks the member
    PMenpaiExpUp = 0;
    SaveHeld = false;
    ChushiXuanMenpai = ZEMenpai::Wudang;
    JHTime = 1;
    LastScene = "DomeYequ";
}
