#include "data/CunD.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/BackgroundWriter.h"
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

namespace {
/// Moves out every field that takes a default and owns memory (the persons, the sects, the bag's
/// lists...), into one holder; each is given its default next, so what is left behind is never read.
struct MoveOut {
    std::vector<std::shared_ptr<void>>& into;
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F, class D>
    void operator()(std::string_view, F& field, const D&) {
        if constexpr (!std::is_trivially_destructible_v<F>)
            into.push_back(std::make_shared<F>(std::move(field)));
    }
};
}  // namespace

// The defaults live in one place, the field list the save file reads by.
void CunD::LoadDefaults() {
    TakeAskedSaves();  // (loads and resets start here)
    // The world being replaced is freed by the writer: destroying thousands of records was a tenth
    // of a large load. Nothing of the game points into them after this (the old world is gone from
    // every field, as destroying it here would have made it).
    auto old = std::make_shared<std::vector<std::shared_ptr<void>>>();
    MoveOut out{*old};
    Fields(out);
    engine::BackgroundWriter::FreeLater(std::move(old));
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
