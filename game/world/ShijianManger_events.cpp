// Starting an event: the fighting sides, the per-event set-up, the talk rewrite, the condition
// test, the costs and the hand-over to scroll, dialogue or scene.
#include <algorithm>

#include "world/Services.h"
#include "data/CunD.h"
#include "data/FMiji.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "world/ShijianManger.h"

namespace {
Sp<DRen> Ren(int id) {
    const Sp<DRen>* r = CunD::RenDic.Find(id);
    return r ? *r : nullptr;
}

void AddRen(std::vector<Sp<DRen>>& side, int id) {
    if (Sp<DRen> r = Ren(id)) side.push_back(r);
}

std::vector<Sp<DRen>> Rens(std::initializer_list<int> ids) {
    std::vector<Sp<DRen>> out;
    for (int id : ids) AddRen(out, id);
    return out;
}

DMenpai* Menpai(ZEMenpai mp) {
    const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
    return m ? m->get() : nullptr;
}

ZEMenpai PlayerMenpai() {
    Sp<DRen> p = Ren(0);
    return p ? p->Menpai : ZEMenpai::None;
}

/// The head of a sect, when the sect exists and names one.
int HeadOf(ZEMenpai mp) {
    DMenpai* m = Menpai(mp);
    return m && m->Zhangmen > 0 ? m->Zhangmen : -1;
}

void AddYao(Shijian& sj, std::initializer_list<int> ids) {
    for (int id : ids)
        if (auto y = ZFun::GO().SCYao(id)) sj.ZhengYaoList.push_back(y);
}

void AddMiji(Shijian& sj, std::initializer_list<int> ids) {
    for (int id : ids)
        if (auto m = ZFun::GO().SCMiji(id)) sj.ZhengMijiList.push_back(m);
}

/// The manuals the sect's elders hand over after 12504, by the sect chosen at the start.
std::vector<int> ChushiMiji(ZEMenpai mp) {
    switch (mp) {
        case ZEMenpai::Shaolin:
            return {17, 6, 14};
        case ZEMenpai::Wudang:
            return {28, 21, 24};
        case ZEMenpai::Emei:
            return {36};
        case ZEMenpai::Huashan:
            return {43, 44};
        case ZEMenpai::Quanzhen:
            return {56};
        case ZEMenpai::Gaibang:
            return {61, 64};
        case ZEMenpai::Kongtong:
            return {69};
        case ZEMenpai::Qingcheng:
            return {235};
        case ZEMenpai::Dali:
            return {81};
        case ZEMenpai::Kunlun:
            return {235};
        case ZEMenpai::Fentian:
            return {97, 249};
        case ZEMenpai::Mizong:
            return {104, 109, 111};
        case ZEMenpai::Buye:
            return {120};
        case ZEMenpai::Mingjiao:
            return {132};
        case ZEMenpai::Yanyu:
            return {146, 150};
        case ZEMenpai::Xieyue:
            return {135, 138};
        default:
            return {};
    }
}

Sp<Shijian::MenpaiGai> Gai(ZEMenpaiSX sx, int amount) {
    return MakeTupleThree(I(ZEMenpai::Player), sx, amount);
}
}  // namespace

Sp<Shijian> ShijianManger::CachedShijian(int zid) {
    const Sp<Shijian>* sj = LinS::DD().PreShijianDic.Find(zid);
    if (!sj || !*sj) {
        engine::Log::Error("ShijianManger: event {} is not in the event cache; it is not started", zid);
        return nullptr;
    }
    return *sj;
}

bool ShijianManger::StartCached(int zid) {
    Sp<Shijian> sj = CachedShijian(zid);
    if (!sj) return false;
    DoShijian(sj, -1);
    return true;
}

void ShijianManger::DoShijian(const Sp<Shijian>& sjp, int npcid) {
    if (!sjp) {
        engine::Log::Error("ShijianManger::DoShijian: no event given");
        return;
    }
    Shijian& sj = *sjp;
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    Sp<DRen> player = Ren(0);
    const int id = sj.Zid;

    // 1. the player's side
    sj.PZhandouRenList.clear();
    pSideIsDuiwu_ = !sj.IsDantiao;
    if (sj.IsDantiao) {
        if (player) sj.PZhandouRenList.push_back(player);
    } else {
        if (SMF) SMF->ReDuiwu();
        sj.PZhandouRenList = dd.PDuiwuList;
    }
    // 2. default opponents
    if (sj.DZhandouRenList.empty())
        for (int did : sj.DZDZidList) AddRen(sj.DZhandouRenList, did);

    // 3. per-event set-up; rewards a step adds start again from the table's lists
    if (sj.Biao) {
        sj.ZhengYaoList = sj.Biao->ZhengYaoList;
        sj.ZhengZhuangbeiList = sj.Biao->ZhengZhuangbeiList;
        sj.ZhengMijiList = sj.Biao->ZhengMijiList;
    }
    ZEMenpai pmp = PlayerMenpai();
    auto newbie = [&](int step) {
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->JieshouWanchengNewbie(step);
    };
    // a side of the event's own replaces the party list, which the battle then leaves alone
    auto ownSide = [&](std::vector<Sp<DRen>> side) {
        sj.PZhandouRenList = std::move(side);
        pSideIsDuiwu_ = false;
    };
    dd.IsFirstJiaoxue = false;
    switch (id) {
        case 10101:
            sj.ToScene = z.GetMenpaiSceneNameFromZE(pmp);
            break;
        case 11401:
            if (pmp == ZEMenpai::Player)
                sj.SRenList.push_back(0);
            else if (Menpai(pmp))
                sj.SRenList.push_back(Menpai(pmp)->Zhangmen);
            break;
        case 11501:
            for (int cid : {203, 204})
                if (!CunD::RenDic.ContainsKey(cid))
                    if (const Sp<DRen>* pre = dd.PreRenDic.Find(cid)) CunD::RenDic.Set(cid, *pre);
            sj.SRenList = {0, 203, 204};
            break;
        case 10501:
            AddRen(sj.PZhandouRenList, 169);
            break;
        case 11001:
            AddRen(sj.PZhandouRenList, 152);
            break;
        case 12101:
            sj.SRenList = {0, 169, 149};
            ownSide(Rens({169}));
            if (Sp<DRen> r = Ren(169)) r->IsPlayer = true;
            dd.IsFirstJiaoxue = true;
            sj.DZhandouRenList = Rens({149});
            break;
        case 12102:
            sj.SRenList = {0, 169, HeadOf(pmp), 148};
            sj.ToScene = z.GetMenpaiSceneNameFromZE(pmp);
            break;
        case 12201:
            sj.SRenList = {0, HeadOf(pmp)};
            break;
        case 12301: {
            DMenpai* mp = Menpai(pmp);
            int head = mp ? mp->Zhangmen : 0;
            bool headOk = mp && head > 0 && CunD::RenDic.ContainsKey(head);
            if (headOk) {
                sj.SRenList.push_back(head);
                sj.DZDZidList = {head};
            }
            const int* yh = headOk ? CunD::PYouhaoDic.Find(head) : nullptr;
            bool pass = headOk && yh && *yh >= 100;
            sj.csIsFu = pass;
            newbie(9);
            if (pass) {
                sj.DZhandouRenList = Rens({head});
                if (int wq = ZFun::MenpaiWuqiZid(pmp); wq > 0)
                    if (auto w = z.SCZhuangbei(wq, ZEPinzhi::Purple)) sj.ZhengZhuangbeiList.push_back(w);
                std::vector<int> purple;
                for (const auto& jn : mp->JinengList)
                    if (jn && jn->Pinzhi == ZEPinzhi::Purple) purple.push_back(jn->Zid);
                if (const int* pick = engine::Random::Pick(purple))
                    if (auto m = z.SCMiji(*pick)) sj.ZhengMijiList.push_back(m);
                AddMiji(sj, {258});
            }
            break;
        }
        case 12401:
            sj.SRenList = {0, 169};
            ownSide(Rens({0, 169}));
            sj.DZhandouRenList = Rens({118, 117, 114, 115, 116});
            sj.FuIsDie = true;
            AddYao(sj, {9, 9, 10});
            sj.DZDZidList = {118, 117, 114, 115, 116};
            break;
        case 12402:
            sj.SRenList = {0, 169, 149, 151, 150};
            ownSide(Rens({0, 169}));
            sj.DZhandouRenList = Rens({151, 150, 169, 149});
            AddYao(sj, {9, 10, 10});
            sj.FuIsDie = false;
            break;
        case 12403:
            sj.SRenList = {0, 169};
            break;
        case 12501:
            sj.SRenList = {0, 146};
            sj.DZhandouRenList = Rens({146});
            sj.FuIsDie = true;
            sj.DZDZidList = {151, 150, 169, 149, 147};
            break;
        case 12502:
            sj.SRenList = {0, 146};
            sj.DZhandouRenList = Rens({151, 150, 169, 149, 147});
            sj.FuIsDie = true;
            break;
        case 12503:
            sj.SRenList = {0, HeadOf(CunD::ChushiXuanMenpai)};
            sj.DZhandouRenList = Rens({152});
            sj.FuIsDie = false;
            break;
        case 12504:
            sj.SRenList = {0, 152, HeadOf(CunD::ChushiXuanMenpai), 151, 150};
            for (int jid : ChushiMiji(CunD::ChushiXuanMenpai))
                if (auto m = FMiji::GO().SCMiji(jid)) sj.ZhengMijiList.push_back(m);
            break;
        case 12601:
        case 12602:
            sj.SRenList = {0, 120};
            sj.DZhandouRenList = Rens({121, 120, 119, 118, 117});
            sj.FuIsDie = id == 12601;
            if (id == 12601) sj.DZDZidList = {121, 120, 119, 118, 117};
            break;
        case 12603:
            ownSide(Rens({0, 152}));
            sj.DZhandouRenList = Rens({121, 120, 119});
            sj.FuIsDie = true;
            sj.SRenList = {0, 152};
            AddMiji(sj, {213, 231});
            break;
        case 40101:
        case 40102:
            AddRen(sj.PZhandouRenList, 171);
            break;
        case 40401:
            AddRen(sj.PZhandouRenList, 180);
            break;
        case 40503:
            AddRen(sj.PZhandouRenList, 187);
            AddMiji(sj, {261});
            break;
        case 40601:
        case 40602:
        case 40603:
            AddRen(sj.PZhandouRenList, 190);
            if (id == 40601) AddMiji(sj, {256});
            break;
        case 40801:
        case 40802:
        case 40803:
            AddRen(sj.PZhandouRenList, 140);
            break;
        case 41401:
            AddRen(sj.PZhandouRenList, 153);
            break;
        case 41402:
            AddRen(sj.PZhandouRenList, 156);
            break;
        case 41403:
            AddRen(sj.PZhandouRenList, 157);
            break;
        case 40502:
            AddMiji(sj, {255});
            break;
        case 40902:
            AddMiji(sj, {264});
            break;
        case 40403:
            AddMiji(sj, {262});
            break;
        case 41001:
            AddMiji(sj, {267});
            break;
        case 41101:
            AddMiji(sj, {268});
            break;

        // ---- world events ----
        case 80101:
            sj.DZhandouRenList.clear();
            if (player) sj.DZhandouRenList.push_back(FRen::GO().CopyRen(*player, 0.6f));
            sj.ZhengRenGaiList = {MakeTupleThree(0, ZERenSX::Xiuliandian, 3)};
            break;
        case 80401: {
            int pick = player ? z.GetExpRenAndPaichuL(*player, std::vector<int>{}) : -1;
            if (Sp<DRen> r = Ren(pick))
                sj.DZhandouRenList = {r};
            else
                engine::Log::Info("ShijianManger: event 80401 finds no opponent of comparable experience");
            break;
        }
        case 80701: {
            DMenpai* own = Menpai(ZEMenpai::Player);
            if (own && own->RenList.size() > 39) {
                sj.csIsFu = false;
                if (SMF) SMF->Tishi("门派弟子人数已达上限四十", ZETishiType::Cuowu);
            } else {
                sj.csIsFu = true;
                Sp<DRen> nr = dd.NewRen;
                if (nr && !CunD::RenDic.ContainsKey(nr->Zid)) CunD::RenDic.Set(nr->Zid, nr);
                sj.SRenList = {0, nr ? nr->Zid : 0};
            }
            break;
        }
        case 80801:
        case 80901: {
            ZEMenpai target = dd.MenpaiFightZE;
            sj.csIsFu = !(pmp != ZEMenpai::Player || target == pmp);
            DMenpai* t = Menpai(target);
            if (!t) return;
            if (std::find(CunD::YueJHMenpaiL.begin(), CunD::YueJHMenpaiL.end(), target) !=
                CunD::YueJHMenpaiL.end()) {
                if (SMF) SMF->Tishi("阁下请手下留情，下月再来吧。", ZETishiType::Cuowu);
                return;
            }
            CunD::YueJHMenpaiL.push_back(target);
            sj.ZhengMenpaiI = sj.FuMenpaiI = I(target);
            sj.SRenList.push_back(t->Zhangmen);
            if (id == 80801) {
                ownSide(player ? std::vector<Sp<DRen>>{player} : std::vector<Sp<DRen>>{});
                sj.DZhandouRenList.clear();
                for (int hf : {t->ZuoHufa, t->Youhufa})
                    if (hf > 0) AddRen(sj.DZhandouRenList, hf);
                if (sj.DZhandouRenList.empty() && !t->RenList.empty()) {
                    int n = static_cast<int>(t->RenList.size());
                    int first = engine::Random::PickIndex(static_cast<size_t>(n));
                    if (first > 0) sj.DZhandouRenList.push_back(t->RenList[static_cast<size_t>(first)]);
                    int second = engine::Random::PickIndex(static_cast<size_t>(n));
                    if (second == first) second = engine::Random::PickIndex(static_cast<size_t>(n));
                    if (second > 0 && second != first)
                        sj.DZhandouRenList.push_back(t->RenList[static_cast<size_t>(second)]);
                }
                dd.IsMenpaiFight = true;
            } else {
                if (SMF) SMF->ReDuiwu();
                sj.PZhandouRenList = dd.PDuiwuList;
                pSideIsDuiwu_ = true;
                std::stable_sort(t->RenList.begin(), t->RenList.end(),
                                 [](const Sp<DRen>& a, const Sp<DRen>& b) { return a->Level > b->Level; });
                sj.DZhandouRenList.assign(
                    t->RenList.begin(),
                    t->RenList.begin() + static_cast<long>(std::min<size_t>(10, t->RenList.size())));
                dd.IsMenpaiFight = true;
                dd.IsFightHard = true;
                sj.FuIsDie = true;
            }
            break;
        }
        case 81201:
            dd.QingbaoToMenpai = dd.YunbiaoToMenpai = ZEMenpai::None;
            sj.csIsFu = true;
            break;
        case 81202:
            if (dd.QingbaoToMenpai == ZEMenpai::None) {
                sj.csIsFu = false;
                return;
            }
            sj.csIsFu = true;
            break;
        case 81301:
            if (z.GetZhangI() < 2) {
                sj.csIsFu = false;
                if (SMF) SMF->Tishi("第二章 开启运镖", ZETishiType::Cuowu);
                return;
            }
            sj.csIsFu = true;
            dd.QingbaoToMenpai = dd.YunbiaoToMenpai = ZEMenpai::None;
            newbie(8);
            break;
        case 81302:
            if (dd.YunbiaoToMenpai == ZEMenpai::None) {
                sj.csIsFu = false;
                return;
            }
            sj.csIsFu = true;
            break;
        case 1301:
            sj.IsDelRenOB = false;
            sj.DZhandouRenList = Rens({164});
            break;
        case 1302:
            sj.IsDelRenOB = false;
            sj.DZhandouRenList = Rens({202});
            newbie(6);
            break;
        case 81501: {
            sj.IsDantiao = false;
            sj.FuIsDie = true;
            sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
            int m = z.GetAllYue();
            int k = m < 37 ? 3 : m <= 60 ? engine::Random::Closed(3, 4) : engine::Random::Closed(4, 5);
            int level = std::min(2 * static_cast<int>(CunD::Yue3TiaozhanL.size()) + 18, 40);
            std::vector<int> foes = z.GetRenLFromLevel10(level, k);
            if (foes.size() < 2) return;
            sj.SRenList = {0, foes[0]};
            sj.DZhandouRenList.clear();
            for (int fid : foes) AddRen(sj.DZhandouRenList, fid);
            sj.ZhengMenpaiGaiList = {Gai(ZEMenpaiSX::Shengwang, 10), Gai(ZEMenpaiSX::Tiekuang, 5),
                                     Gai(ZEMenpaiSX::Mucai, 5), Gai(ZEMenpaiSX::Shiwu, 5),
                                     Gai(ZEMenpaiSX::Exp, 3)};
            break;
        }
        case 81801: {
            sj.FuIsDie = true;
            sj.IsDantiao = true;
            dd.IsFightHard = true;
            sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
            sj.PZhandouRenList.clear();
            if (!player) break;
            sj.PZhandouRenList.push_back(player);
            pSideIsDuiwu_ = false;
            std::vector<Sp<DRen>> cand;
            for (const auto& [rid, r] : CunD::RenDic)
                if (r && r->Level > player->Level + 3 && r->Level < player->Level + 8) cand.push_back(r);
            sj.DZhandouRenList.clear();
            if (cand.empty()) {
                float bili = std::min(0.8f + 0.25f * static_cast<float>(CunD::QiyuCount), 2.0f);
                sj.DZhandouRenList.push_back(FRen::GO().CopyRen(*player, bili));
            } else {
                sj.DZhandouRenList.push_back(*engine::Random::Pick(cand));
            }
            break;
        }
        default:
            break;
    }

    // 4. a named person
    if (npcid > 0) {
        sj.SRenList = {0, npcid};
        sj.DZhandouRenList = Rens({npcid});
    }
    // 5. fallback opponent
    if (sj.DZhandouRenList.empty() && sj.SRenList.size() >= 2) AddRen(sj.DZhandouRenList, sj.SRenList[1]);

    // 6. the player's own sect
    bool ownHead = CunD::MenpaiDic.ContainsKey(ZEMenpai::Player) && player && player->IsZhangmen &&
                   player->Menpai == ZEMenpai::Player;
    switch (id) {
        case 101:
        case 1101:
            sj.ZhengMenpaiGaiList =
                ownHead ? std::vector{Gai(ZEMenpaiSX::Exp, 1)} : std::vector<Sp<Shijian::MenpaiGai>>{};
            break;
        case 1201:
        case 2301:
            sj.ZhengMenpaiGaiList =
                ownHead ? std::vector{Gai(ZEMenpaiSX::Shengwang, 3)} : std::vector<Sp<Shijian::MenpaiGai>>{};
            break;
        case 1601:
        case 2101:
            sj.ZhengMenpaiGaiList = ownHead
                                        ? std::vector{Gai(ZEMenpaiSX::Shiwu, 1), Gai(ZEMenpaiSX::Tiekuang, 1),
                                                      Gai(ZEMenpaiSX::Mucai, 1)}
                                        : std::vector<Sp<Shijian::MenpaiGai>>{};
            break;
        default:
            break;
    }

    // 7. talk events
    if (sj.JQType == ZEJQType::Npc && sj.SRenList.size() >= 2 && sj.SRenList.size() <= 3) {
        Sp<DRen> npc = Ren(sj.SRenList[1]);
        Sp<DRen> npc2 = sj.SRenList.size() == 3 ? Ren(sj.SRenList[2]) : nullptr;
        if (npc)
            SetNpcPutong(npc, id, npc2);
        else
            engine::Log::Warn("ShijianManger: the partner {} of talk {} is not in the world", sj.SRenList[1],
                              id);
    }

    // 8. bookkeeping
    if (id == 11401) CunD::TaskXiaojiaoYue = z.GetAllYue();
    if (id == 81601) CunD::TaskLeitaiZhong = z.GetTimeNian();
    if (id == 81602) CunD::TaskLeitaiMo = z.GetTimeNian();

    // 9. the condition test
    MeShijian = sjp;
    if (IsFuheTiaojian(sj)) {
        IsTiaojianOK = true;
        if (sj.JiaXuanzeIndex < 0) KouChu(sj);
        if ((sj.JQType == ZEJQType::Zhu || id == 81501) && !sj.XiaoguoList.empty())
            ShowJuanzhou();
        else if (!sj.DuihuaSList.empty())
            StartDuihua(sj.DuihuaSList, sj.JiaXuanzeIndex, sj.XuanzeSList);
        else if (sj.JQType == ZEJQType::Zhu && !sj.ToScene.empty() && SMF)
            SMF->LoadScene(sj.ToScene);
    } else {
        IsTiaojianOK = false;
        if (sj.NoDuihuaSList.empty()) return;
        if (id == 12301)
            ShowJuanzhou();
        else
            StartDuihua(sj.NoDuihuaSList, -1, {});
    }
}

bool ShijianManger::IsFuheTiaojian(const Shijian& sj) {
    auto no = [&](const std::string& why) {
        if (SMF) SMF->Tishi(sj.Name + why, ZETishiType::Tishi);
        return false;
    };
    if (!sj.csIsFu) return false;
    Sp<DRen> player = Ren(0);
    for (const auto& yq : sj.PYQList)
        if (!player || !ZFun::GO().IsRenSXOK(*player, yq->First, yq->Third, yq->Second))
            return no("失败，你的属性未达到要求");
    auto holds = [](const auto& bag, int zid) {
        return std::any_of(bag.begin(), bag.end(), [zid](const auto& e) { return e && e->Zid == zid; });
    };
    if (sj.WPYao->Zid > 0 && !holds(CunD::BaoguoYaoList, sj.WPYao->Zid)) return no("失败，需求物品不足");
    if (sj.WPZhuangbei->Zid > 0 && !holds(CunD::BaoguoZhuangbeiList, sj.WPZhuangbei->Zid))
        return no("失败，需求物品不足");
    if (sj.WPTaskwupin->Zid > 0 && !holds(CunD::BaoguoTaskwupinList, sj.WPTaskwupin->Zid))
        return no("失败，需求物品不足");
    if (CunD::PYinliang < sj.WPYinliang) return no("失败，需要" + std::to_string(sj.WPYinliang) + "银两");
    if (CunD::PJinyuan < sj.WPJinyuan) return no("失败，需要" + std::to_string(sj.WPJinyuan) + "金元");
    if (sj.YQYouhaoRenI > 0) {
        const int* yh = CunD::PYouhaoDic.Find(sj.YQYouhaoRenI);
        if (!yh || *yh < sj.YQYouhaoDu) return no("失败，需要" + std::to_string(sj.YQYouhaoDu) + "友好度");
    }
    return true;
}

void ShijianManger::KouChu(const Shijian& sj) {
    ZFun& z = ZFun::GO();
    CunD::PYinliang -= sj.WPYinliang;
    if (sj.WPYinliang > 0 && SMF) SMF->Tishi("扣除银两" + std::to_string(sj.WPYinliang), ZETishiType::Putong);
    CunD::PJinyuan -= sj.WPJinyuan;
    if (sj.WPJinyuan > 0 && SMF) SMF->Tishi("扣除金元" + std::to_string(sj.WPJinyuan), ZETishiType::Putong);
    if (sj.WPYao->Zid > 0) z.KouChuYao(CunD::BaoguoYaoList, *sj.WPYao);
    if (sj.WPZhuangbei->Zid > 0) z.KouChuZhuangbei(CunD::BaoguoZhuangbeiList, *sj.WPZhuangbei);
    if (sj.WPTaskwupin->Zid > 0) z.KouChuTaskwupin(CunD::BaoguoTaskwupinList, *sj.WPTaskwupin);
}
