#include "persons/FRen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/CunD.h"
#include "data/FJineng.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FRen& FRen::GO() { return Singleton<FRen>::Get(); }

void FRen::Install() {
    SQLiteHelper::RenBuilder = [](int zid) { return FRen::GO().SCGuding(zid); };
}

FRen::FRen() { InitJNList(); }

void FRen::InitJNList() {
    namespace J = JinengId;
    namespace W = ZhuangbeiId;
    DijiJNList.insert(DijiJNList.end(), {J::JichuQuanfa, J::JichuJianfa, J::JichuDaofa, J::JichuGunfa,
                                         J::JichuNeigong, J::DengpingDushui, J::YangqiJue});
    DijiWuqiList.insert(DijiWuqiList.end(), {W::Podao, W::Chaidao, W::TieZhihu, W::Buchanshou, W::Tiejian,
                                             W::Mujian, W::Zhuzhang, W::Zhujian});
}

namespace {
void AddUnique(std::vector<int>& v, int id) {
    if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
}

/// The skill routes of a sect-less fixed person, by weapon line and grade.
void AddRouteSkills(DRen& r) {
    ZEJNType line = FRen::WaigongLine(r);
    int q = I(r.Pinzhi);
    bool high = q >= I(ZEPinzhi::Purple);
    std::string outer;
    switch (line) {
        case ZEJNType::Quan:
            outer = high ? "QuanGao" : "QuanDi";
            break;
        case ZEJNType::Jian:
            outer = high ? "Jiangao" : "JianDi";
            break;  // small g, as the table has it
        case ZEJNType::Dao:
            outer = high ? "DaoGao" : "DaoDi";
            break;
        case ZEJNType::Qi:
            outer = high ? "QiGao" : "QiDi";
            break;
        default:
            break;
    }
    const char* tier = q <= I(ZEPinzhi::Cyan) ? "Di" : q <= I(ZEPinzhi::Purple) ? "Zhong" : "Gao";
    auto& routes = LinS::DD().FMPJNLuxianDic;
    std::string text = (outer.empty() ? "" : routes.GetOr(outer, "")) + "|" +
                       routes.GetOr(std::string("Nei") + tier, "") + "|" +
                       routes.GetOr(std::string("Qing") + tier, "") + "|" +
                       routes.GetOr(std::string("Zhao") + tier, "");
    for (const std::string& item : SplitListText(text, '|', true)) {
        int id;
        if (ParseDecimalInt(item, id)) AddUnique(r.SQLJinengZidList, id);
    }
}
}  // namespace

Sp<DRen> FRen::SCGuding(int zid) {
    auto r = std::make_shared<DRen>();
    r->Zid = zid;
    r->IsPlayer = false;
    SQLiteHelper db;
    const std::string T = "Ren";
    r->MoxingS = db.QueryString(T, "MoxingS", zid);
    r->Name = db.QueryString(T, "Name", zid);
    r->Age = db.QueryInt(T, "Age", zid);
    r->Pinzhi = ColumnEnumOr(db.QueryString(T, "Pinzhi", zid), ZEPinzhi::None, T, zid, "Pinzhi");
    r->IsMan = db.QueryInt(T, "IsMan", zid) == 1;
    r->IsZhangmen = db.QueryInt(T, "IsZhangmen", zid) == 1;
    r->Michuan = db.QueryInt(T, "Michuan", zid);
    r->Menpai = ColumnEnumOr(db.QueryString(T, "Menpai", zid), ZEMenpai::None, T, zid, "Menpai");
    r->Shifu = db.QueryString(T, "Shifu", zid);
    r->Haogan = 0;
    r->Xiuliandian = 0;
    r->Daode = db.QueryInt(T, "Daode", zid);
    r->Shengwang = db.QueryInt(T, "Shengwang", zid);
    ZEZhaoshi x1 = ColumnEnumOr(db.QueryString(T, "Xingge1", zid), ZEZhaoshi::Zheng, T, zid, "Xingge1");
    r->ZhaoshiDic.Set(x1, 50);
    r->ZhaoshiDic.Set(ZFun::GO().GetXingge2From1(x1), 20);
    r->Shenfen = ColumnEnumOr(db.QueryString(T, "Shenfen", zid), ZEShenfen::None, T, zid, "Shenfen");
    std::string tianfu = db.QueryString(T, "Tianfu", zid);
    if (tianfu != "None") r->TianfuList = ZFun::GO().BQListFromS(tianfu);
    r->Zizhi = db.QueryInt(T, "Zizhi", zid);
    r->Fuyuan = db.QueryInt(T, "Fuyuan", zid);
    int L = db.QueryInt(T, "Exp", zid);  // the column holds the level
    r->Level = L;
    r->Exp = L * L * 100;
    r->BaseXiQuan = db.QueryInt(T, "BaseXiQuan", zid);
    r->BaseXiJian = db.QueryInt(T, "BaseXiJian", zid);
    r->BaseXiDao = db.QueryInt(T, "BaseXiDao", zid);
    r->BaseXiQi = db.QueryInt(T, "BaseXiQi", zid);
    r->BaseXiQuanUP = db.QueryInt(T, "BaseXiQuanUP", zid) + 100;
    r->BaseXiJianUP = db.QueryInt(T, "BaseXiJianUP", zid) + 100;
    r->BaseXiDaoUP = db.QueryInt(T, "BaseXiDaoUP", zid) + 100;
    r->BaseXiQiUP = db.QueryInt(T, "BaseXiQiUP", zid) + 100;
    r->BaseHPUP = db.QueryInt(T, "BaseHPUP", zid);
    r->BaseNeiliUP = db.QueryInt(T, "BaseNeiliUP", zid);
    r->BaseGong = db.QueryInt(T, "BaseGong", zid);
    r->BaseFang = db.QueryInt(T, "BaseFang", zid);
    r->BaseQing = db.QueryInt(T, "BaseQing", zid);
    r->BaseGongUP = db.QueryInt(T, "BaseGongUP", zid);
    r->BaseFangUP = db.QueryInt(T, "BaseFangUP", zid);
    r->BaseQingUP = db.QueryInt(T, "BaseQingUP", zid);
    r->BaseAnqi = db.QueryInt(T, "BaseAnqi", zid);
    r->BaseYiliao = db.QueryInt(T, "BaseYiliao", zid);
    r->BaseDushu = db.QueryInt(T, "BaseDushu", zid);
    std::string wuqi = db.QueryString(T, "Wuqi", zid);
    if (wuqi != "None") {
        r->Wuqi = ZFun::GO().ZBFromS(wuqi);
        // only a sect head shows the weapon's quality; the values stay those of the cell's quality
        if (!r->IsZhangmen && r->Wuqi->Zid > 0) r->Wuqi->Pinzhi = ZEPinzhi::White;
    }
    if (r->Michuan > 0) AddUnique(r->SQLJinengZidList, r->Michuan);
    std::string sql = db.QueryString(T, "SQLJineng", zid);
    if (sql != "None") {
        for (const std::string& item : SplitListText(sql, '|', true)) {
            int id;
            if (ParseDecimalInt(item, id) && id > 0) AddUnique(r->SQLJinengZidList, id);
        }
    }
    if (r->Menpai == ZEMenpai::None) AddRouteSkills(*r);
    std::string yao = db.QueryString(T, "Yao", zid);
    if (yao != "None") r->YaoList = ZFun::GO().YaoFromS(yao);
    db.SQLiteClose();
    CapXiUP(*r);
    ReErji(*r, true);
    return r;
}

namespace {
void AddPos(int& to, int v) {
    if (v > 0) to += v;
}
void AddPos(float& to, float v) {
    if (v > 0) to += v;
}
}  // namespace

void FRen::CapXiUP(DRen& v) {
    for (int* up : {&v.BaseXiDaoUP, &v.BaseXiJianUP, &v.BaseXiQuanUP, &v.BaseXiQiUP})
        *up = std::min(*up, 220);
}

ZEJNType FRen::WaigongLine(const DRen& v) {
    if (v.Wuqi && v.Wuqi->Zid > 0) return ZFun::GO().GetJNTypeFromWuqi(v.Wuqi->Type);
    ZEJNType line = ZEJNType::Dao;
    int best = v.BaseXiDao;
    if (v.BaseXiJian > best) best = v.BaseXiJian, line = ZEJNType::Jian;
    if (v.BaseXiQuan > best) best = v.BaseXiQuan, line = ZEJNType::Quan;
    if (v.BaseXiQi > best) best = v.BaseXiQi, line = ZEJNType::Qi;
    return line;
}

int FRen::LevelFromExp(int exp) {
    // a negative experience counts as none: its square root is no number, let alone a level
    return std::clamp(static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(exp, 0)) / 100.0))),
                      1, 50);
}

namespace {
// the list indexed, and its ids sorted; one index at a time (an inner one stands in for an outer)
thread_local const std::vector<int>* gOwnSectList = nullptr;
thread_local std::vector<int> gOwnSectSorted;
}  // namespace

FRen::OwnSectIndex::OwnSectIndex(const std::vector<int>& ids) : outer_(gOwnSectList) {
    gOwnSectList = &ids;
    gOwnSectSorted.assign(ids.begin(), ids.end());
    std::sort(gOwnSectSorted.begin(), gOwnSectSorted.end());
}

FRen::OwnSectIndex::~OwnSectIndex() {
    gOwnSectList = outer_;
    if (outer_) {
        gOwnSectSorted.assign(outer_->begin(), outer_->end());
        std::sort(gOwnSectSorted.begin(), gOwnSectSorted.end());
    }
}

bool FRen::InOwnSect(const std::vector<int>& ids, int zid) {
    // the size guards against a list changed under the index: it is searched then
    if (&ids == gOwnSectList && ids.size() == gOwnSectSorted.size())
        return std::binary_search(gOwnSectSorted.begin(), gOwnSectSorted.end(), zid);
    return std::find(ids.begin(), ids.end(), zid) != ids.end();
}

DRen& FRen::ReErji(DRen& v, bool isNew) {
    auto& zf = ZFun::GO();
    // 1-2: level and the clamped standing
    v.Level = LevelFromExp(v.Exp);
    v.Daode = std::clamp(v.Daode, 0, 100);
    v.Shengwang = std::clamp(v.Shengwang, 0, 400);
    // 3: membership of the player's own sect
    if (const auto* mp = CunD::MenpaiDic.Find(ZEMenpai::Player); mp && *mp) {
        v.IsPSide = InOwnSect((*mp)->RenZidList, v.Zid);
    }
    // 4-5: the player's side orders its styles by weight; the first key is the main style
    if (v.IsPlayer || v.IsPSide) {
        std::vector<std::pair<ZEZhaoshi, int>> entries;
        for (auto& [k, w] : v.ZhaoshiDic) entries.emplace_back(k, w);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        engine::Dic<ZEZhaoshi, int> sorted;
        for (auto& [k, w] : entries) sorted.Set(k, w);
        v.ZhaoshiDic = std::move(sorted);
    }
    if (!v.ZhaoshiDic.Empty()) v.MainZhaoshi = v.ZhaoshiDic.First().first;
    // 6-8: starting values
    v.Gong = v.BaseGong;
    v.Fang = v.BaseFang;
    v.Qing = v.BaseQing;
    v.GongUP = v.BaseGongUP;
    v.FangUP = v.BaseFangUP;
    v.QingUP = v.BaseQingUP;
    int q = I(v.Pinzhi);
    if (!v.IsPlayer) {
        int b = static_cast<int>(static_cast<float>(q * q) * 1.3f);
        for (int* f : {&v.Gong, &v.Fang, &v.Qing, &v.GongUP, &v.FangUP, &v.QingUP}) *f += b;
    }
    v.XiQuan = v.BaseXiQuan;
    v.XiJian = v.BaseXiJian;
    v.XiDao = v.BaseXiDao;
    v.XiQi = v.BaseXiQi;
    v.XiQuanUP = v.BaseXiQuanUP;
    v.XiJianUP = v.BaseXiJianUP;
    v.XiDaoUP = v.BaseXiDaoUP;
    v.XiQiUP = v.BaseXiQiUP;
    v.Anqi = v.BaseAnqi;
    v.Yiliao = v.BaseYiliao;
    v.Dushu = v.BaseDushu;
    v.HPUP = v.BaseHPUP + static_cast<int>(static_cast<float>(v.Level * v.Fuyuan) * 0.65f) +
             (v.IsPlayer ? 200 : q * q * 50);
    v.NeiliUP = v.BaseNeiliUP + static_cast<int>(static_cast<float>(v.Level * v.Fuyuan) * 0.2f) +
                (v.IsPlayer ? 80 : q * q * 20);
    // 9: rates
    for (float* f : {&v.Mianshang, &v.Fudiyu, &v.Neishangbi, &v.Yuanhu, &v.Ewaishang, &v.Zhenshang, &v.ShaMP,
                     &v.WushiFang, &v.Xixue, &v.HuiheHP, &v.HuiheMP, &v.Shanbi, &v.Mingzhong, &v.Baoji,
                     &v.Zhaojia, &v.Fanji, &v.Fanzhen})
        *f = 0;
    if (v.Zid == RenId::ErshiDage) v.Yuanhu = 0.25f;  // the elder companion comes to his friends' aid
    v.Jiqi = 10;
    // 10: an NPC's skills follow its level and their quality
    if (!v.IsPlayer && !v.AllJinengList.empty()) {
        for (auto it = v.AllJinengList.rbegin(); it != v.AllJinengList.rend(); ++it) {
            if (!*it) continue;
            int l = zf.JSJnLevelFromPZAndLevel(v.Level, (*it)->Pinzhi);
            if (l != (*it)->Level) {
                (*it)->Level = l;
                FJineng::GO().RefreshDJineng(**it);
            }
        }
    }
    // 11: flat gains of every known skill, times its level. The nineteen gains are summed as one
    // row (they lie side by side in a skill record, so the row is a few vector loads) and added
    // to their values after the walk; integer sums in any order are the same.
    {
        std::array<int, 19> sum{};
        for (const auto& jp : v.AllJinengList) {
            if (!jp) continue;
            const DJineng& j = *jp;
            const std::array<int, 19> row = {j.HPUP,  j.NeiliUP, j.Gong,  j.GongQ,  j.Fang,  j.FangQ, j.Qing,
                                             j.QingQ, j.Quan,    j.QuanQ, j.Jian,   j.JianQ, j.Dao,   j.DaoQ,
                                             j.Qi,    j.QiQ,     j.Anqi,  j.Yiliao, j.Dushu};
            const int l = j.Level;
            for (size_t k = 0; k < row.size(); ++k) sum[k] += (row[k] > 0 ? row[k] : 0) * l;
        }
        int* to[19] = {&v.HPUP,   &v.NeiliUP, &v.Gong,     &v.GongUP, &v.Fang,     &v.FangUP, &v.Qing,
                       &v.QingUP, &v.XiQuan,  &v.XiQuanUP, &v.XiJian, &v.XiJianUP, &v.XiDao,  &v.XiDaoUP,
                       &v.XiQi,   &v.XiQiUP,  &v.Anqi,     &v.Yiliao, &v.Dushu};
        for (size_t k = 0; k < sum.size(); ++k) *to[k] += sum[k];
    }
    // 12: the equipped inner skill; its rates and affinities count from level 8
    if (v.ZBNeigong && v.ZBNeigong->Zid > 0) {
        const DJineng& n = *v.ZBNeigong;
        if (n.Level >= 8) {
            AddPos(v.Fanzhen, n.NFantan);
            AddPos(v.Mianshang, n.NMianshang);
            AddPos(v.Fudiyu, n.NFudiyu);
            AddPos(v.Neishangbi, n.NNeishangbi);
            AddPos(v.Yuanhu, n.NYuanhu);
            AddPos(v.Baoji, n.NBaoji);
            AddPos(v.Ewaishang, n.NEwaishang);
            AddPos(v.Zhenshang, n.NZhenshang);
            AddPos(v.ShaMP, n.NShaMP);
            AddPos(v.WushiFang, n.NWushiFang);
            AddPos(v.Xixue, n.NXixue);
            AddPos(v.Gong, n.NGong);
            AddPos(v.Fang, n.NFang);
            AddPos(v.Qing, n.NQing);
            AddPos(v.XiQuan, n.NQuan);
            AddPos(v.XiJian, n.NJian);
            AddPos(v.XiQi, n.NQi);
            AddPos(v.XiDao, n.NDao);
            AddPos(v.HPUP, n.NHPUp);
            AddPos(v.NeiliUP, n.NMPUp);
        } else {
            AddPos(v.HPUP, n.NHPUp);
            AddPos(v.NeiliUP, n.NMPUp);
            AddPos(v.Gong, n.NGong);
            AddPos(v.Fang, n.NFang);
            AddPos(v.Qing, n.NQing);
        }
    }
    // 13: parry skill
    if (v.ZBZhaojiao && v.ZBZhaojiao->Zid > 0) {
        AddPos(v.Zhaojia, v.ZBZhaojiao->ZZhaojia);
        AddPos(v.Fanji, v.ZBZhaojiao->ZFanji);
        AddPos(v.Mianshang, v.ZBZhaojiao->ZMianshang);
    }
    // 14: lightness skill
    if (!v.ZBQinggong || v.ZBQinggong->Zid < 1) {
        v.Mingzhong += 0.1f;
    } else {
        const DJineng& g = *v.ZBQinggong;
        AddPos(v.Shanbi, g.QShanbi);
        v.Mingzhong += 0.2f;
        AddPos(v.Mingzhong, g.QMingzhong);
        AddPos(v.Baoji, g.QBaoji);
        if (g.QJiqi > 0) v.Jiqi += static_cast<int>(static_cast<float>(g.QJiqi) * 1.2f);
    }
    // 15: weapon
    if (v.Wuqi && v.Wuqi->Zid > 0) {
        const DZhuangbei& w = *v.Wuqi;
        AddPos(v.Gong, w.Gong);
        AddPos(v.Fang, w.Fang);
        AddPos(v.Qing, w.Qing);
        AddPos(v.XiQuan, w.Quan);
        AddPos(v.XiJian, w.Jian);
        AddPos(v.XiDao, w.Dao);
        AddPos(v.XiQi, w.Qi);
        auto boost = [](int& x, float c) {
            if (c > 0) x += static_cast<int>(c * static_cast<float>(x));
        };
        boost(v.XiQuan, w.QuanJC);
        boost(v.XiJian, w.JianJC);
        boost(v.XiQi, w.QiJC);
        boost(v.XiDao, w.DaoJC);
        AddPos(v.Anqi, w.Anqi);
        AddPos(v.Yiliao, w.Yiliao);
        AddPos(v.Dushu, w.Dushu);
    }
    // 16: talents
    for (const auto& tp : v.TianfuList) {
        if (!tp) continue;
        const DTianfu& t = *tp;
        AddPos(v.Gong, t.Gong);
        AddPos(v.Fang, t.Fang);
        AddPos(v.Qing, t.Qing);
        AddPos(v.GongUP, t.GongQ);
        AddPos(v.FangUP, t.FangQ);
        AddPos(v.QingUP, t.QingQ);
        AddPos(v.XiQuan, t.Quan);
        AddPos(v.XiJian, t.Jian);
        AddPos(v.XiDao, t.Dao);
        AddPos(v.XiQi, t.Qi);
        AddPos(v.XiQuanUP, t.QuanQ);
        AddPos(v.XiJianUP, t.JianQ);
        AddPos(v.XiDaoUP, t.DaoQ);
        AddPos(v.XiQiUP, t.QiQ);
        AddPos(v.Anqi, t.Anqi);
        AddPos(v.Yiliao, t.Yiliao);
        AddPos(v.Dushu, t.Dushu);
        AddPos(v.HPUP, t.HPUp);
        AddPos(v.NeiliUP, t.MPUp);
        AddPos(v.Mianshang, t.Mianshang);
        AddPos(v.Fudiyu, t.Fudiyu);
        AddPos(v.Neishangbi, t.Neishangbi);
        AddPos(v.Yuanhu, t.Yuanhu);
        AddPos(v.Ewaishang, t.Ewaishang);
        AddPos(v.Zhenshang, t.Zhenshang);
        AddPos(v.ShaMP, t.ShaMP);
        AddPos(v.WushiFang, t.WushiFang);
        AddPos(v.Xixue, t.Xixue);
        AddPos(v.HuiheHP, t.HuiheHP);
        AddPos(v.HuiheMP, t.HuiheMP);
        AddPos(v.Shanbi, t.Shanbi);
        AddPos(v.Mingzhong, t.Mingzhong);
        AddPos(v.Baoji, t.Baoji);
        AddPos(v.Zhaojia, t.Zhaojia);
        AddPos(v.Fanji, t.Fanji);
        AddPos(v.Fanzhen, t.Fanzhen);
        if (t.Jiqi > 0) v.Jiqi += static_cast<int>(static_cast<float>(t.Jiqi) * 1.5f);
    }
    // 17: gauge speed from lightness and level
    v.Jiqi += static_cast<int>(static_cast<float>(v.Qing) / 255.0f * 80.0f) + v.Level;
    // 18: caps by difficulty
    int cap = CunD::Nandu * 25 + 400;
    for (int* f : {&v.GongUP, &v.FangUP, &v.QingUP, &v.XiQuanUP, &v.XiJianUP, &v.XiDaoUP, &v.XiQiUP})
        *f = std::min(*f, cap);
    v.Gong = std::min(v.Gong, v.GongUP);
    v.Fang = std::min(v.Fang, v.FangUP);
    v.Qing = std::min(v.Qing, v.QingUP);
    v.XiQuan = std::min(v.XiQuan, v.XiQuanUP);
    v.XiJian = std::min(v.XiJian, v.XiJianUP);
    v.XiDao = std::min(v.XiDao, v.XiDaoUP);
    v.XiQi = std::min(v.XiQi, v.XiQiUP);
    // 19-20: health and inner force
    if (isNew) {
        v.HP = v.HPUP;
        v.Neili = v.NeiliUP;
    } else {
        v.HP = std::min(v.HP, v.HPUP);
        v.Neili = std::min(v.Neili, v.NeiliUP);
    }
    if (!v.IsPlayer && !v.IsPSide) {
        v.HP = v.HPUP;
        v.Neili = v.NeiliUP;
    }
    return v;
}
