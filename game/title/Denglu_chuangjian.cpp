// The create button of the new-role panel: the checks, the new world (fresh from the caches, or
// the previous life's after a death), the starting goods, the outposts of the territory war, the
// first save and the opening event.
#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "title/Denglu.h"
#include "title/NewWorld.h"
#include "world/ShijianManger.h"

namespace {

/// Length in UTF-16 code units, as the name limits count.
size_t Utf16Length(const std::string& s) {
    size_t n = 0;
    // A code point from 0x10000 up takes two units: a two-character Chinese name counts 2, and so
    // does one emoji alone.
    for (char32_t c : engine::utf8::Decode(s)) n += c >= 0x10000 ? 2 : 1;
    return n;
}

struct QYRow {
    int zid;
    const char* name;
    ZEMenpai owner;
};
// Seventeen outposts: each of the sixteen sects owns one, and number 12 belongs to nobody.
constexpr QYRow kQY[] = {
    {0, "龙门", ZEMenpai::Kunlun},   {1, "高昌", ZEMenpai::Fentian},   {2, "哑谷", ZEMenpai::Kongtong},
    {3, "风陵", ZEMenpai::Quanzhen}, {4, "鬼蜮", ZEMenpai::Buye},      {5, "大理", ZEMenpai::Dali},
    {6, "扬州", ZEMenpai::Yanyu},    {7, "西津", ZEMenpai::Gaibang},   {8, "野林", ZEMenpai::Emei},
    {9, "襄阳", ZEMenpai::Wudang},   {10, "上京", ZEMenpai::Shaolin},  {11, "仙岛", ZEMenpai::Xieyue},
    {12, "竹海", ZEMenpai::None},    {13, "凌霄", ZEMenpai::Huashan},  {14, "关外", ZEMenpai::Mingjiao},
    {15, "西域", ZEMenpai::Mizong},  {16, "白马", ZEMenpai::Qingcheng}};

// Copying the struct alone would leave both skills pointing at the same effect records, so those
// are copied too. Empty slots stay empty.
Sp<DJineng> CopySkill(const DJineng& j) {
    auto c = std::make_shared<DJineng>(j);
    for (auto& t : c->TexiaoL)
        if (t) t = std::make_shared<DTexiao>(*t);
    return c;
}

// Adds a new stack with this count and does not merge it with one already in the bag. An id that
// SCYao cannot make adds nothing.
void AddYao(int zid, int count) {
    if (Sp<DYao> y = ZFun::GO().SCYao(zid)) {
        y->Count = count;
        CunD::BaoguoYaoList.push_back(y);
    }
}

void AddMiji(int skill) {
    if (Sp<DMiji> m = ZFun::GO().SCMiji(skill)) CunD::BaoguoMijiList.push_back(m);
}

}  // namespace

Sp<DRen> newworld::CopyRen(const DRen& src) {
    auto c = std::make_shared<DRen>(src);
    // skills are shared between the lists of one person (the equipped ones are known ones): the
    // copy keeps that sharing among its own records
    std::unordered_map<const DJineng*, Sp<DJineng>> done;
    // Maps a source skill to its copy. A skill found in both AllJinengList and ZBWaigongList is
    // copied at the first and looked up at the second, so both lists end with the same new record.
    auto skill = [&](Sp<DJineng>& s) {
        if (!s) return;
        auto it = done.find(s.get());
        if (it != done.end()) {
            s = it->second;
            return;
        }
        Sp<DJineng> copy = CopySkill(*s);
        done.emplace(s.get(), copy);
        s = copy;
    };
    for (auto* list : {&c->AllJinengList, &c->ZBWaigongList, &c->JNLuxianList, &c->QishiJinengL})
        for (auto& s : *list) skill(s);
    skill(c->ZBNeigong);
    skill(c->ZBQinggong);
    skill(c->ZBZhaojiao);
    if (c->Wuqi) c->Wuqi = std::make_shared<DZhuangbei>(*c->Wuqi);
    for (auto& y : c->YaoList)
        if (y) y = std::make_shared<DYao>(*y);
    c->DerivedStamp = {};
    return c;  // talents stay shared: nothing changes a talent record
}

Sp<DMenpai> newworld::CopyMenpai(const DMenpai& src) {
    auto c = std::make_shared<DMenpai>(src);
    c->RenList.clear();  // refilled from the world's own person records
    for (auto& j : c->JinengList)
        if (j) j = CopySkill(*j);
    return c;
}

Sp<DJineng> newworld::CopyJineng(const DJineng& src) { return CopySkill(src); }

// Whole division: 0 to 299 points give 3, 300 give 4, and 1500 to 1799 give 5 + 3 = 8, where the
// cap takes over.
int Denglu::LHMax() { return CunD::QYValue < 1800 ? CunD::QYValue / 300 + 3 : 8; }

void Denglu::BtnChuangjian() {
    LinS& dd = LinS::DD();
    const std::string name = IPFName ? IPFName->text() : std::string();
    const std::string mpName = IPFMPName ? IPFMPName->text() : std::string();
    size_t n = Utf16Length(name), mpN = Utf16Length(mpName);
    if (n < 2) return tishi("角色名字需要输入两字以上");
    if (n > 8) return tishi("角色名字限制八字以内");
    if (mpN < 2) return tishi("门派名字需要输入两字以上");
    if (mpN > 8) return tishi("门派名字限制八字以内");
    if (IsMan && (FirstMenpai == ZEMenpai::Emei || FirstMenpai == ZEMenpai::Yanyu))
        return tishi("烟雨楼和峨眉派只招收女弟子。");
    if (!IsMan && FirstMenpai == ZEMenpai::Shaolin) return tishi("少林只招收男弟子。");
    if (TFXXuanList.empty()) return tishi("你还没有选择天赋！");

    DRen& p = *lsren;
    // Rebuilt from nothing on every press, so a press refused at the memory cap below does not
    // leave talents to be doubled by the next one.
    p.TianfuList.clear();
    if (const Sp<DTianfu>* tf = dd.PreTianfuDic.Find(80); tf && *tf) p.TianfuList.push_back(*tf);
    for (const auto& t : TFXXuanList) p.TianfuList.push_back(t);
    int cap = LHMax();
    if (static_cast<int>(LHXuanOKList.size()) > cap)
        return tishi(fmt::format("目前最大记忆数（争锋点300一个）： {}", cap));
    LastRefusal.clear();

    // 3-5: the player, the fixed persons, the party
    p.Name = name;
    p.Menpai = FirstMenpai;
    CunD::PiMenpaiName = mpName;
    // The player enters the world as lsren itself, not as a copy, so later changes through p reach
    // the world. Slot 0 is filled before the loop, which leaves ids already present alone.
    CunD::RenDic.Set(0, lsren);
    dd.NetName = name;
    CunD::PYouhaoDic.Clear();
    // copies: the caches stay as the database gave them, for the next new game of this run
    for (const auto& [id, ren] : dd.PreRenDic) {
        if (!ren) continue;
        // After a death the persons of the former life are still in RenDic and are kept; only
        // missing ones come from the cache. Friendliness goes back to 0 for all cached persons.
        if (!CunD::RenDic.ContainsKey(id)) CunD::RenDic.Set(id, newworld::CopyRen(*ren));
        CunD::PYouhaoDic.Set(id, 0);
    }
    dd.PDuiwuList.clear();
    dd.PDuiwuList.push_back(lsren);
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) dd.PDuiwuList.push_back(*r);

    // A fresh start rebuilds sects, skills and purse; after a death these carry over and only the
    // player's old membership is removed.
    if (!CunD::IsLunhuiDie) {
        CunD::MenpaiDic.Clear();
        for (const auto& [zid, mp] : dd.PreMenpaiDic)
            if (mp) CunD::MenpaiDic.Set(mp->ZEMenpai, newworld::CopyMenpai(*mp));
        // Members are taken from RenDic by id, so a sect and the world share one record per
        // person.
        for (auto& [k, mp] : CunD::MenpaiDic) {
            mp->RenList.clear();
            for (int rid : mp->RenZidList)
                if (const Sp<DRen>* r = CunD::RenDic.Find(rid); r && *r) mp->RenList.push_back(*r);
        }
        CunD::JHJinengList.clear();
        int count = dd.PreJinengDic.Count();
        // Ids are expected to run from 1 to the count. Gaps are skipped.
        for (int id = 1; id <= count; ++id) {
            const Sp<DJineng>* jn = dd.PreJinengDic.Find(id);
            if (!jn || !*jn) continue;
            if ((*jn)->Menpai == ZEMenpai::None) {
                CunD::JHJinengList.push_back(newworld::CopyJineng(**jn));
            } else if (Sp<DMenpai>* mp = CunD::MenpaiDic.Find((*jn)->Menpai); mp && *mp) {
                (*mp)->JinengList.push_back(newworld::CopyJineng(**jn));
            } else {
                engine::Log::Warn("new world: skill {} names sect {}, which the world lacks; left out", id,
                                  static_cast<int>((*jn)->Menpai));
            }
        }
        FRen& f = FRen::GO();
        for (auto& [id, ren] : CunD::RenDic)
            if (id != 0 && ren) f.NPCLearnJineng(*ren);
        CunD::PlayerExpUp = p.Exp;
        CunD::PMengong = 200;
        CunD::PiXiuliandian = 800;
        CunD::PYinliang = 600;
        CunD::PJinyuan = 100;
        CunD::QiyuCount = 0;
        CunD::TaskQunyingYue = 0;
    } else {
        // Without this the player could stay listed in the former sect, or be listed twice on
        // choosing it again.
        for (auto& [k, mp] : CunD::MenpaiDic) {
            if (!mp) continue;
            if (auto it = std::find(mp->RenZidList.begin(), mp->RenZidList.end(), 0);
                it != mp->RenZidList.end())
                mp->RenZidList.erase(it);
            std::erase(mp->RenList, lsren);
        }
    }
    CunD::IsLunhuiDie = false;

    if (p.Menpai != ZEMenpai::None && p.Menpai != ZEMenpai::Player) {
        if (Sp<DMenpai>* mp = CunD::MenpaiDic.Find(p.Menpai); mp && *mp) {
            (*mp)->RenList.push_back(lsren);
            (*mp)->RenZidList.push_back(0);
            // 65 of the 100 possible rolls give a member a friendliness of 60 to 149; the others
            // stay at 0.
            for (int rid : (*mp)->RenZidList)
                if (engine::Random::Closed(0, 99) <= 64)
                    CunD::PYouhaoDic.Set(rid, engine::Random::Closed(60, 149));
        }
    }
    AddYao(1, 3);
    AddYao(4, 3);
    // The number of persons, player included, is the last place on the ladder.
    CunD::TiantiPH = CunD::TiantiPHZhen = CunD::RenDic.Count();
    CunD::IsDFDuiwuOK = false;
    CunD::IsDFMenpaiOK = false;
    CunD::JHTime = 2;
    CunD::NewbieI = 1;
    CunD::Yue3TiaozhanL.clear();
    CunD::ChushiXuanMenpai = FirstMenpai;
    CunD::XSDay = engine::WallClock::Local().day;
    CunD::XSJHTime = CunD::JHTime;
    for (int skill : {269, 151, 163, 175, 187, 202, 218, 238, 150}) AddMiji(skill);
    int qy = CunD::QYValue;
    CunD::PYinliang += 3 * qy;
    CunD::PJinyuan += 2 * qy;
    // With 450 points, g = 4 - 2 = 2 and m = 4 - 1 = 3, and the purse gains 1350 and 900. g stays
    // 0 up to 299 and stops at 6 from 800; m stops at 10 from 1100.
    int g = qy < 200 ? 0 : std::min(qy / 100 - 2, 6);
    int m = qy < 100 ? 0 : std::min(qy / 100 - 1, 10);
    int weapon = wgType == ZEJNType::Quan   ? 19
                 : wgType == ZEJNType::Jian ? 31
                 : wgType == ZEJNType::Qi   ? 45
                                            : 4;
    if (Sp<DZhuangbei> w = ZFun::GO().SCZhuangbei(weapon, static_cast<ZEPinzhi>(g)))
        CunD::BaoguoZhuangbeiList.push_back(w);
    // Skipped at 0, which would put empty stacks in the bag.
    if (m >= 1) {
        AddYao(9, m);
        AddYao(10, m);
    }
    // One manual is drawn from those of quality g. Range leaves out its upper end, so three ids
    // give index 0 to 2.
    if (const std::vector<int>* ids = dd.PreMijiPinzhiDic.Find(static_cast<ZEPinzhi>(g));
        ids && !ids->empty())
        AddMiji((*ids)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids->size())))]);
    else
        engine::Log::Warn("new world: no manual of quality {} to give", g);
    // Has to follow the joining of the sect above: the outposts take over the member ids as they
    // stand, the player's 0 included.
    QYFirst();

    // 22-24 change the world the file holds: they are made before the first save, so the full
    // health and the remembered manuals are in the file from the start
    CunD::SaveHeld = false;
    // Runs before health and Neili are filled, so both take the maxima as this call leaves them.
    SCLinsData();
    p.HP = p.HPUP;
    p.Neili = p.NeiliUP;
    CunD::LHMijiList.clear();
    for (int id : LHXuanOKList) {
        AddMiji(id);
        CunD::LHMijiList.push_back(id);
    }
    CunD::Save();
    // These settings live outside the save file, so a new world has to reset them separately.
    engine::Prefs::DeleteKey("Xiaoer");
    engine::Prefs::DeleteKey("PAi");
    engine::Prefs::DeleteKey("BytDw");
    engine::Prefs::SetInt("EnterDie", 0);
    engine::Prefs::Flush();
    engine::Log::Info("new world: {} persons, {} sects, player {} of sect {}", CunD::RenDic.Count(),
                      CunD::MenpaiDic.Count(), name, static_cast<int>(p.Menpai));

    // the world is made: the panel's work is done, the opening leads on from here
    if (NewRoleOB) NewRoleOB->SetActive(false);
    if (SMF) SMF->CloseXiaoxiang();
    // With StartOpening off, the world is still made and saved, but no event runs.
    if (StartOpening && SMF && SMF->ShijianManger) {
        if (const Sp<Shijian>* sj = dd.PreShijianDic.Find(ShijianId::Opening); sj && *sj)
            SMF->ShijianManger->DoShijian(*sj, -1);
        else
            engine::Log::Error("new world: the opening event {} is not cached", ShijianId::Opening);
    }
}

void Denglu::QYFirst() {
    CunD::QYDic.Clear();
    for (const QYRow& row : kQY) {
        auto d = std::make_shared<DQYDian>();
        d->Zid = row.zid;
        d->Name = row.name;
        d->Menpai = row.owner;
        // An outpost without an owner keeps the default governor and an empty member list.
        if (row.owner != ZEMenpai::None) {
            if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(row.owner); mp && *mp) {
                d->TaishouZid = (*mp)->Zhangmen;
                d->ChengyuanList = (*mp)->RenZidList;
            } else {
                engine::Log::Warn("outposts: sect {} of outpost {} is not in the world",
                                  static_cast<int>(row.owner), row.zid);
            }
        }
        CunD::QYDic.Set(row.zid, d);
    }
}
