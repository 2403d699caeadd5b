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

void CunD::LoadDefaults() {
    RenDic = {};
    SuijiRenZid = 700;
    PDuiyouZidList = {};
    GuanzhuL = {};
    PYouhaoDic = {};
    IsErHuobanOK = false;
    LHMijiList = {};
    MenpaiDic = {};
    MenpaiGuanxiDic = {};
    PiMenpaiName.clear();
    PiDazao = 0;
    PMengong = 200;
    MPWuqiList = {};
    ChushiXuanMenpai = ZEMenpai::Qingcheng;  // not the start value Wudang: an old save lacks it
    BaoguoYaoList = {};
    BaoguoZhuangbeiList = {};
    BaoguoTaskwupinList = {};
    BaoguoMijiList = {};
    PYinliang = 100;
    PJinyuan = 0;
    TianfuDian = 0;
    PiXiuliandian = 0;
    FightOverAutoHPI = -1;
    FightOverAutoMPI = -1;
    JHJinengList = {};
    JHTime = 2;
    SaveTime = Now();
    XSDay = -1;
    XSJHTime = 0;
    NewbieI = 1;
    Nandu = 0;
    PlayerExpUp = 0;
    IsLunhuiDie = false;
    QiyuCount = 0;
    VerisionHaveList = {};
    LastScene = "Xinshoucun";
    ShijianZidDic = {};
    YueJuqing = {};
    RiJuqing = {};
    YueDone = {};
    ZZTaskZidL = {};
    TaskXiaojiaoYue = 0;
    TaskLeitaiZhong = 0;
    TaskLeitaiMo = 0;
    TaskQunyingYue = 0;
    Task3TiguanYue = 0;
    TiantiDL = {};
    TiantiPH = -1;
    TiantiPHZhen = -1;
    TiantiTZCount = 0;
    YueHaveTiaozhanL = {};
    Yue3TiaozhanL = {};
    YueJHMenpaiL = {};
    IsDFDuiwuOK = false;
    IsDFMenpaiOK = false;
    QYDic = {};
    QYValue = 0;
    LastNetJHTime = 0;
    PHDataL = {};
    PHMeUpDay = 0;
    LiuyanDataL = {};
}

void CunD::ResetToStart() {
    LoadDefaults();
    // where a fresh process differs from a save that lacks the member
    PMenpaiExpUp = 0;
    ChushiXuanMenpai = ZEMenpai::Wudang;
    JHTime = 1;
    LastScene = "DomeYequ";
}
