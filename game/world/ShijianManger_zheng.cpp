// The success of the current event: the outcome record and its adjustments, and the special
// steps of story, sect, errand, death and encounter events, in their fixed order.
#include <algorithm>

#include "data/CunD.h"
#include "data/FMenpai.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "persons/ZRen.h"
#include "world/FShijian.h"
#include "world/Jieguo.h"
#include "world/Services.h"
#include "world/ShijianManger.h"

namespace {
bool In(const std::vector<int>& l, int v) { return std::find(l.begin(), l.end(), v) != l.end(); }
std::string N(int n) { return std::to_string(n); }
// Both ends are included, so a test of Roll() < n passes n times in a hundred; a threshold of 0 or
// less never passes and one of 100 or more always does.
int Roll() { return engine::Random::Closed(0, 99); }

/// A random manual of a quality from the manual lists; null when that list is empty.
Sp<DMiji> MijiOfPinzhi(ZEPinzhi q) {
    // A quality without an entry and one with an empty list end alike: pick stays null and the
    // caller gets null, so the result has to be tested before use.
    const std::vector<int>* ids = LinS::DD().PreMijiPinzhiDic.Find(q);
    const int* pick = ids ? engine::Random::Pick(*ids) : nullptr;
    if (!pick) {
        engine::Log::Warn("ShijianManger: no manual of quality {} to hand out", I(q));
        return nullptr;
    }
    return ZFun::GO().SCMiji(*pick);
}
}  // namespace

// Slot 1 of SRenList is the other person of the event. A shorter list, or an id that RenDic does
// not know, gives null, which the callers have to expect.
Sp<DRen> ShijianManger::partner() {
    if (MeShijian->SRenList.size() < 2) return nullptr;
    const Sp<DRen>* r = CunD::RenDic.Find(MeShijian->SRenList[1]);
    return r ? *r : nullptr;
}

// Destroys the scene objects registered under the current event's id, last one first. obs points
// into the dictionary, so the entry may be removed only after the loop is done with it.
void ShijianManger::DelJuqingRenList() {
    auto& dic = LinS::DD().ShijianNPCOBDic;
    int id = MeShijian->Zid;
    if (auto* obs = dic.Find(id)) {
        for (auto it = obs->rbegin(); it != obs->rend(); ++it)
            if (*it) engine::GameObject::Destroy(it->get());
        dic.Remove(id);
    }
    // This stands outside the lookup, so the dialogue call also runs for events that had no
    // objects registered; the two crafting events are exempt.
    if (id != ShijianId::MakeMedicine && id != ShijianId::Forging && SMF && SMF->Xuanfu)
        SMF->Xuanfu->KGDuihua(false);
}

void ShijianManger::sceneCleanup(const std::vector<int>& delList) {
    int id = MeShijian->Zid;
    // An event is cleaned up either through its own IsDelRenOB flag or because the caller's list
    // names it; otherwise its objects stay in the scene.
    if (!MeShijian->IsDelRenOB && !In(delList, id)) return;
    // These three events keep their object in ShijianCFOBDic under the person's id, not in
    // ShijianNPCOBDic under the event's id, so DelJuqingRenList would not find it.
    if (id == ShijianId::DummyPartner || id == ShijianId::InnTable || id == ShijianId::ShopStrength) {
        if (MeShijian->SRenList.size() < 2) return;
        auto& cf = LinS::DD().ShijianCFOBDic;
        int who = MeShijian->SRenList[1];
        if (auto* ob = cf.Find(who)) {
            if (*ob) engine::GameObject::Destroy(ob->get());
            cf.Remove(who);
        }
    } else {
        DelJuqingRenList();
    }
}

// First is a position in the event's SRenList, not a person id, and is translated here. With
// SRenList {0, 57} an entry whose First is 1 changes person 57. Null entries and positions outside
// the list are dropped.
void ShijianManger::fillRenGai(Jieguo& j, const Shijian& sj, const std::vector<Sp<Shijian::RenGai>>& list) {
    for (const auto& e : list)
        if (e && e->First >= 0 && e->First < static_cast<int>(sj.SRenList.size()))
            j.RenSXList.push_back(
                MakeTupleThree(sj.SRenList[static_cast<size_t>(e->First)], e->Second, e->Third));
}

// Scales a friendship change by the player's Shengwang before it enters the record. At 250 the
// factor is 1.7, so an amount of 5 becomes 8.5 and is cut to 8; a loss is scaled the same way, -5
// giving -8.
void ShijianManger::fillYouhao(Jieguo& j, const Shijian& sj, int renI, int amount) {
    // Zeroing first means that the early returns below leave a record without any friendship
    // change. Position 0 is refused too, so the first person of the event cannot be the target.
    j.YouhaoDuRenI = 0;
    j.YouhaoDu = 0;
    if (renI < 1 || renI >= static_cast<int>(sj.SRenList.size())) return;
    int id = sj.SRenList[static_cast<size_t>(renI)];
    if (!CunD::RenDic.ContainsKey(id)) return;
    int sw = player() ? player()->Shengwang : 0;
    float f = sw >= 370 ? 2.7f : sw >= 300 ? 2.2f : sw >= 200 ? 1.7f : sw >= 100 ? 1.3f : 1.0f;
    j.YouhaoDuRenI = id;
    j.YouhaoDu = static_cast<int>(static_cast<float>(amount) * f);
}

void ShijianManger::leaveSect() {
    DRen* p = player();
    if (!p) return;
    // The former sect has to be kept before Menpai is overwritten, since the member removal at the
    // end looks it up. If it has no entry in MenpaiDic, only that removal is skipped.
    ZEMenpai old = p->Menpai;
    p->Menpai = ZEMenpai::None;
    if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::Menpai, 0);
    if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(old)) ZFun::GO().MenpaiRemoveRen(**mp, 0);
}

// Lets the ZRen component on the player's scene object run JSMoveSpeed again. Without a manager,
// an object or that component nothing happens.
void ShijianManger::PlayerSpeedRe() {
    if (!SMF) return;
    if (engine::GameObject* ob = SMF->PRen.get())
        if (auto* actor = ob->GetComponent<ZRen>()) actor->JSMoveSpeed();
}

void ShijianManger::mijiFound(const Sp<DMiji>& m) {
    if (!m || !SMF) return;
    // ItemAdd decides whether the player is told of a gain; a refused manual leaves only a log
    // entry.
    if (SMF->ItemAdd(m))
        SMF->JLTishi("获得秘籍" + m->Name);
    else
        engine::Log::Info("ShijianManger: the manual {} does not fit into the bag and is lost", m->JinengZid);
}

// Closes the intel job and pays for it. The contribution arrives already computed by errands; the
// friendship with the sect's head (2 to 4) and the Xiuliandian (100 to 149) are rolled here. All
// of it is booked at once and does not pass through the outcome record.
void ShijianManger::qingbaoPay(int contribution) {
    LinS& dd = LinS::DD();
    dd.QingbaoToMenpai = ZEMenpai::None;
    dd.QingbaoGuaiCount = 0;
    int yh = engine::Random::Closed(2, 4);
    if (DRen* p = player())
        if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(p->Menpai)) CunD::PYouhaoDic[(*mp)->Zhangmen] += yh;
    int pts = engine::Random::Closed(100, 149);
    CunD::PiXiuliandian += pts;
    CunD::PMengong += contribution;
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshMain();
    if (SMF)
        SMF->JLTishi("完成门派情报任务，获得门贡" + N(contribution) + "，掌门友好" + N(yh) + "，修炼点" +
                     N(pts));
}

// Runs after the event's fixed rewards were copied into j and before j is shown, so it appends to
// the lists and may overwrite single values such as MenpaiGuanxi. Some effects, like the forging
// skill or a new sect member, are applied directly and not through j.
void ShijianManger::recordAdjust(Jieguo& j) {
    ZFun& z = ZFun::GO();
    LinS& dd = LinS::DD();
    int id = MeShijian->Zid;
    auto tishi = [&](const std::string& t, ZETishiType k) {
        if (SMF) SMF->Tishi(t, k);
    };
    // s is the skill and r a roll from 0 to 99. Above 80 success is certain, from 51 to 80 it is
    // 60 percent, from 31 to 50 it is 50, from 11 to 30 it is 40, and below that 30. A skill of 45
    // with a roll of 49 succeeds, with 50 it fails.
    auto craft = [](int s, int r) {
        return s > 80 || (r <= 59 && s > 50) || (r <= 49 && s > 30) || r < 30 || (s > 10 && r < 40);
    };
    if (id == ShijianId::MakeMedicine) {
        int Y = player() ? player()->Yiliao : 0;
        if (craft(Y, Roll())) {
            if (auto y = z.SCYao(engine::Random::Closed(1, 8))) j.YaoList.push_back(y);
            int r2 = Roll();
            // The better the skill, the rarer the gain: certain below 20, then 60 percent below
            // 40, 20 below 60, 10 below 80, 5 below 100, and none from 100 on. The point goes into
            // the record for person 0, the player.
            if (Y < 20 || (r2 <= 59 && Y < 40) || (r2 <= 19 && Y < 60) || (r2 <= 9 && Y < 80) ||
                (r2 < 5 && Y < 100))
                j.RenSXList.push_back(MakeTupleThree(0, ZERenSX::Yiliao, 1));
        } else {
            tishi("很遗憾，炼丹失败", ZETishiType::Putong);
        }
    }
    if (id == ShijianId::Forging) {
        int P = CunD::PiDazao;
        if (craft(P, Roll())) {
            // The skill limits the best quality and the roll below is even from 0 up to that
            // limit. With P at 60 top is 3, so q is 0 to 3; 6 is reachable only from 100 on.
            int top = P > 99 ? 6 : P > 90 ? 5 : P > 70 ? 4 : P > 50 ? 3 : P > 30 ? 2 : P > 15 ? 1 : 0;
            int q = engine::Random::Closed(0, top);
            if (auto w = z.SCZhuangbei(engine::Random::Closed(1, 53), static_cast<ZEPinzhi>(q)))
                j.ZhuangbeiList.push_back(w);
            int r2 = Roll();
            // Same pattern as for medicine with other steps: certain below 10, then 50, 30, 15, 8
            // and 5 percent for skills below 20, 40, 60, 80 and 100. Here the point is written to
            // CunD::PiDazao directly, not into the record.
            if (P < 10 || (r2 <= 49 && P < 20) || (r2 <= 29 && P < 40) || (r2 <= 14 && P < 60) ||
                (r2 <= 7 && P < 80) || (r2 < 5 && P < 100)) {
                if (P < 100) {
                    CunD::PiDazao = std::clamp(CunD::PiDazao + 1, 0, 100);
                    tishi("恭喜，锻造后领悟一点锻造能力。", ZETishiType::Zhongyao);
                    if (SMF && SMF->EUIRen) SMF->EUIRen->ReDuanzaoLevel();
                }
            }
        } else {
            tishi("很遗憾，炼器失败", ZETishiType::Putong);
        }
    }
    if (id == ShijianId::MedicineShop && SMF && SMF->Xuanfu) SMF->Xuanfu->ShowYaoList();
    if (id == ShijianId::Smithy) {
        int zid = engine::Random::Closed(1, 53);
        // The item number also fixes the quality: 1 to 4 are Cyan, 5 to 24 Green and 25 to 53
        // White, so changing the number range shifts the odds of the qualities as well.
        ZEPinzhi q = zid <= 4 ? ZEPinzhi::Cyan : zid <= 24 ? ZEPinzhi::Green : ZEPinzhi::White;
        if (auto w = z.SCZhuangbei(zid, q)) j.ZhuangbeiList.push_back(w);
    }
    if (id == ShijianId::EscortLibrary) {
        const auto& list =
            engine::Random::Closed(0, 999) <= 59 ? dd.PreYuanbaoGaoMijiList : dd.PreYuanbaoMijiList;
        if (const int* pick = engine::Random::Pick(list))
            if (auto m = z.SCMiji(*pick)) j.MijiList.push_back(m);
    }
    if (id == ShijianId::Recruit) {
        // nr holds its own reference to the recruit, which keeps the person alive when dd.NewRen
        // is replaced at the end of the block.
        Sp<DRen> nr = dd.NewRen;
        const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
        if (nr && own) {
            nr->IsNewRen = false;
            // The person must be in RenDic and in both member lists of the sect, because other
            // steps walk RenList while the full attack below resolves RenZidList through RenDic.
            if (!CunD::RenDic.ContainsKey(nr->Zid)) CunD::RenDic.Set(nr->Zid, nr);
            (*own)->RenList.push_back(nr);
            (*own)->RenZidList.push_back(nr->Zid);
            CunD::PYouhaoDic[nr->Zid] = 52;
            nr->Menpai = ZEMenpai::Player;
            tishi(nr->Name + "加入门派。（门派人数上限四十）", ZETishiType::Zhongyao);
            if (SMF) SMF->NewAndQY(nr->Zid);
            // A fresh object takes the place of the recruit, so that whatever is next written
            // through dd.NewRen does not change the new sect member.
            dd.NewRen = std::make_shared<DRen>();
        }
    }
    if (id == ShijianId::SectRaid || id == ShijianId::FullAttack) {
        const Sp<DMenpai>* sp = CunD::MenpaiDic.Find(dd.MenpaiFightZE);
        // This leaves the whole method, so an adjustment added below this block would be skipped
        // for a raid or attack whose target sect is not found.
        if (!sp) return;
        DMenpai& S = **sp;
        auto gai = [&](ZEMenpaiSX sx, int n) {
            j.MenpaiSXList.push_back(MakeTupleThree(I(ZEMenpai::Player), sx, n));
        };
        if (id == ShijianId::SectRaid) {
            j.MenpaiGuanxi = -50;
            // A tenth of the target's stock, at most 300, or 200 for Shiwu. 1234 gives 123, and
            // 3009 already gives 300 by integer division, so there is no jump at the limit.
            gai(ZEMenpaiSX::Tiekuang, S.Tiekuang >= 3010 ? 300 : S.Tiekuang / 10);
            gai(ZEMenpaiSX::Mucai, S.Mucai >= 3010 ? 300 : S.Mucai / 10);
            gai(ZEMenpaiSX::Shiwu, S.Shiwu >= 2010 ? 200 : S.Shiwu / 10);
            gai(ZEMenpaiSX::Shengwang, engine::Random::Closed(5, 19));
            tishi(S.Name + "被掠夺了不少物资", ZETishiType::Tishi);
        } else {
            for (const auto& jn : S.JinengList) {
                if (!jn) continue;
                // Each skill of the beaten sect is rolled for separately. With Nandu at 2 a Purple
                // one yields its manual in 43 percent of cases, Orange in 26 and Red in 16; other
                // qualities yield none.
                int chance = jn->Pinzhi == ZEPinzhi::Purple   ? 4 * CunD::Nandu + 35
                             : jn->Pinzhi == ZEPinzhi::Orange ? 4 * CunD::Nandu + 18
                             : jn->Pinzhi == ZEPinzhi::Red    ? 4 * CunD::Nandu + 8
                                                              : 0;
                if (chance > 0 && Roll() < chance)
                    if (auto m = z.SCMiji(jn->Zid)) j.MijiList.push_back(m);
            }
            j.MenpaiGuanxi = -150;
            // A fifth of the stock, at most 500. These gains must be computed before the stocks
            // are cut by 1500 further down, or the player would be paid from the reduced amounts.
            gai(ZEMenpaiSX::Tiekuang, S.Tiekuang >= 2505 ? 500 : S.Tiekuang / 5);
            gai(ZEMenpaiSX::Mucai, S.Mucai >= 2505 ? 500 : S.Mucai / 5);
            gai(ZEMenpaiSX::Shiwu, S.Shiwu >= 2505 ? 500 : S.Shiwu / 5);
            gai(ZEMenpaiSX::Shengwang, engine::Random::Closed(50, 99));
            S.Shengwang = std::max(S.Shengwang - 100, 0);
            S.Tiekuang = std::max(S.Tiekuang - 1500, 0);
            S.Mucai = std::max(S.Mucai - 1500, 0);
            S.Shiwu = std::max(S.Shiwu - 1500, 0);
            for (int mid : S.RenZidList)
                if (const Sp<DRen>* r = CunD::RenDic.Find(mid)) {
                    (*r)->Level = std::max((*r)->Level - 5, 5);
                    (*r)->Exp = (*r)->Level * (*r)->Level * 100;
                }
            tishi(S.Name + "今日遭遇强敌。全派钻入暗道方得逃脱，元气大伤！", ZETishiType::Tishi);
            dd.IsQiangReUIMenpai = true;
        }
    }
}

// Starts and settles the delivery jobs and the furnace find. Targets are kept in LinS between
// start and delivery, while rewards go straight to CunD, the player or the bag, so the record
// shown afterwards does not contain them.
void ShijianManger::errands(Jieguo& j) {
    (void)j;
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    int id = MeShijian->Zid;
    DRen* p = player();
    ZEMenpai pmp = p ? p->Menpai : ZEMenpai::None;
    if (id == ShijianId::IntelStart) {
        std::vector<ZEMenpai> cand;
        auto add = [&](const std::vector<ZEMenpai>& l) { cand.insert(cand.end(), l.begin(), l.end()); };
        // The sects offered depend on the alignment of the player's sect: Zheng and Xie each get
        // their own side plus Zhong, while Zhong may be sent to all three.
        switch (z.GetMenpaiZX(pmp)) {
            case ZEZXType::Zheng:
                add(dd.MPZhengL), add(dd.MPZhongL);
                break;
            case ZEZXType::Zhong:
                add(dd.MPZhengL), add(dd.MPZhongL), add(dd.MPXieL);
                break;
            case ZEZXType::Xie:
                add(dd.MPXieL), add(dd.MPZhongL);
                break;
        }
        // The player's own sect can be among the candidates and is taken out, so that the job does
        // not lead back home.
        if (auto it = std::find(cand.begin(), cand.end(), pmp); it != cand.end()) cand.erase(it);
        if (const ZEMenpai* pick = engine::Random::Pick(cand))
            dd.QingbaoToMenpai = *pick;
        else
            engine::Log::Warn("ShijianManger: no sect to carry the intel to");
        dd.QingbaoGuaiCount = 0;
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->JieshouWanchengNewbie(NewbieStep::Intel);
    }
    if (id == ShijianId::IntelDelivery) {
        // Entry 0 only fills the place so that c can index directly. For c = 3 the roll is 210 to
        // 239, times 6, which pays 1260 to 1434. Values outside 1 to 5 pay nothing and never reach
        // the arrays.
        static const int lo[6] = {0, 70, 135, 210, 350, 670}, hi[6] = {0, 89, 179, 239, 449, 899};
        int c = z.GetZhangI();
        int pay = c >= 1 && c <= 5 ? engine::Random::Closed(lo[c], hi[c]) * 6 : 0;
        qingbaoPay(pay);
    }
    if (id == ShijianId::EscortStart) {
        std::vector<ZEMenpai> cand = {ZEMenpai::Buye,     ZEMenpai::Dali,     ZEMenpai::Fentian,
                                      ZEMenpai::Kongtong, ZEMenpai::Mingjiao, ZEMenpai::Mizong,
                                      ZEMenpai::Shaolin};
        if (auto it = std::find(cand.begin(), cand.end(), pmp); it != cand.end()) cand.erase(it);
        // Pick may be dereferenced without a test because at most one of the seven sects was
        // removed, leaving at least six. A shorter or computed list would need the check used for
        // intel.
        dd.YunbiaoToMenpai = *engine::Random::Pick(cand);
        dd.YunbiaoGuaiCount = 0;
        if (SMF && SMF->NpcTishi) SMF->NpcTishi->AiTishi(true);
    }
    if (id == ShijianId::EscortDelivery) {
        dd.YunbiaoToMenpai = ZEMenpai::None;
        dd.YunbiaoGuaiCount = 0;
        int yin = engine::Random::Closed(300, 499);
        CunD::PYinliang += yin;
        // Grows by 9 with each step of GetTimeNian and is capped at 72. For a value of 3 it is 27
        // + 25 with a spread of -7 to 6, so 45 to 58; from 6 on it is 72 every time.
        int jin = std::min(9 * z.GetTimeNian() + engine::Random::Closed(-7, 6) + 25, 72);
        CunD::PJinyuan += jin;
        int sw = engine::Random::Closed(4, 7);
        if (p) p->Shengwang += sw;
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshMain();
        if (SMF) SMF->JLTishi("完成运镖任务，获得银两" + N(yin) + "，金元" + N(jin) + "，声望" + N(sw));
        PlayerSpeedRe();  // the delivery ends the escort's slow-down
    }
    if (id == ShijianId::TreasureFurnace && dd.QYZid == 2) {
        // Cleared before the roll, so one furnace encounter pays at most once.
        dd.QYZid = 0;
        int r = Roll();
        // Purple needs r below 80 + 4 * Nandu - 30 * QiyuCount. With both at 1 that is 54 percent;
        // every further QiyuCount takes 30 points off.
        ZEPinzhi q = r - 4 * CunD::Nandu < 80 - 30 * CunD::QiyuCount ? ZEPinzhi::Purple : ZEPinzhi::Yellow;
        if (Sp<DMiji> m = MijiOfPinzhi(q)) {
            if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::QYCount);
            if (SMF) SMF->Tishi("恭喜！战胜对手后，你搜刮了宝炉，发现武学宝典一本。", ZEColor::Anlv, "");
            mijiFound(m);
        }
    }
}

// Runs the story steps and tells whether the event costs a day. The argument is not read: the
// answer starts as true and turns false when a follow-up event is chained.
bool ShijianManger::zhengStory(bool) {
    ZFun& z = ZFun::GO();
    DRen* p = player();
    if (MeShijian->Zid == ShijianId::SectContestStory) StartCached(ShijianId::SectContest);
    if (MeShijian->Zid == ShijianId::MastersTest) leaveSect();
    if (MeShijian->Zid == ShijianId::FoundSect && p) {
        FMenpai::GO().SCPlayerMP();
        p->Menpai = ZEMenpai::Player;
        if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::Menpai, 1);
        p->IsZhangmen = true;
        // The player, id 0, leaves the member list of each existing place. Where the player was
        // also its Taishou, the first remaining member takes over; with nobody left the value
        // stays 0.
        for (auto& [k, qy] : CunD::QYDic) {
            if (!qy) continue;
            auto& g = qy->ChengyuanList;
            if (auto it = std::find(g.begin(), g.end(), 0); it != g.end()) {
                g.erase(it);
                if (qy->TaishouZid == 0 && !g.empty()) qy->TaishouZid = g.front();
            }
        }
        // The new place lists the player as member and Taishou, so it has to be added after the
        // loop above, which would otherwise remove the player from it again.
        auto zhuhai = std::make_shared<DQYDian>();
        zhuhai->Zid = 12;
        zhuhai->Name = "竹海";
        zhuhai->Menpai = ZEMenpai::Player;
        zhuhai->TaishouZid = 0;
        zhuhai->ChengyuanList = {0};
        // The two companions move in only if they are in the player's team at this moment.
        for (int cid : {RenId::ErshiDage, RenId::ErshiXiaomei})
            if (In(CunD::PDuiyouZidList, cid)) zhuhai->ChengyuanList.push_back(cid);
        CunD::QYDic.Set(12, zhuhai);
        StartCached(ShijianId::NewSectMountain);
    }

    // chained events: within a group only one link advances
    bool dayCost = true;
    // The returned true stops the || chains below. Without it, a link starting from the event just
    // launched could fire in the same pass and skip a chapter.
    auto chain = [&](int from, int to) {
        if (MeShijian->Zid != from) return false;
        StartCached(to);
        dayCost = false;
        return true;
    };
    if (MeShijian->Zid == ShijianId::TempleInTheRain) {
        StartCached(ShijianId::TemplePursuers);
        dayCost = false;
    }
    namespace S = ShijianId;
    chain(S::Opening, S::JoinSect);
    chain(S::YoumingReturns, S::BewitchingArt) || chain(S::BewitchingArt, S::CloudsPart);
    chain(S::SnowNightVisitor, S::RelayFight) || chain(S::RelayFight, S::SectsCharge) ||
        chain(S::SectsCharge, S::EldersTeaching);
    chain(S::YoumingShowdown, S::YoumingComeback) || chain(S::YoumingComeback, S::LastBattle) ||
        chain(S::LastBattle, S::DustSettles);
    chain(S::StolenSilver, S::BanditsDen);
    chain(S::BanditsDen, S::ReturnedToOwner);

    if (MeShijian->Zid == ShijianId::SectContest) {
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->JieshouWanchengNewbie(NewbieStep::SectContest);
        // Members of the player's own sect get a narrated lesson; in another sect the contest
        // opens with a list of opponents.
        if (p && p->Menpai == ZEMenpai::Player) {
            if (SMF && SMF->YanshiCS) SMF->YanshiCS->YanshiWanL.push_back("SY");
            if (SMF) SMF->Yanshi("门派授业大会", "你把已会武学录入门派藏经阁，并且指点了门派弟子。", 10);
        } else if (p) {
            if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(p->Menpai)) {
                std::vector<int> ids;
                for (const auto& r : (*mp)->RenList)
                    if (r && r->Zid != RenId::Player && r->Zid != (*mp)->Zhangmen) ids.push_back(r->Zid);
                // Shuffling before the cut makes the opponents a random choice. The player and the
                // head are already left out; 25 candidates are reduced to 19, while 19 or fewer
                // all stay.
                ids = z.RandomSortList(ids);
                if (ids.size() >= 20) ids.resize(19);
                if (SMF && SMF->Xuanfu) SMF->Xuanfu->ShowLeitai(ids, true);
            }
        }
    }
    if (MeShijian->Zid == ShijianId::ChildhoodCompanion && !CunD::IsErHuobanOK && SMF && SMF->Xuanfu)
        SMF->Xuanfu->ShowErHuoban();
    return dayCost;
}

// Handles the events with one other person and passes the day flag on, set to false for talk,
// teaching, invitations and sparring. Manuals are shown in an outcome window of their own,
// separate from the main record.
bool ShijianManger::zhengNpc(bool dayCost) {
    ZFun& z = ZFun::GO();
    DRen* p = player();
    int id = MeShijian->Zid;
    Sp<DRen> npc = partner();
    int npcZid = MeShijian->SRenList.size() > 1 ? MeShijian->SRenList[1] : -1;
    const int* yhp = CunD::PYouhaoDic.Find(npcZid);
    // A person without a friendship entry fails every threshold, since yhp is then null.
    auto atLeast = [&](int v) { return yhp && *yhp >= v; };
    auto show = [&](const Sp<Jieguo>& j) {
        if (SMF) SMF->ShowJieguo(true, j);
    };
    // the outcome of a manual handed over (an empty outcome when the manual cannot be made)
    auto showMiji = [&](int jinengZid) {
        auto j = std::make_shared<Jieguo>();
        if (auto m = z.SCMiji(jinengZid)) j->MijiList.push_back(m);
        show(j);
    };
    if (id == ShijianId::Chat) {
        // Equal MainZhaoshi is not enough; both must also have at least one entry in ZhaoshiDic.
        // The reward is a single point of friendship.
        if (npc && p && !npc->ZhaoshiDic.Empty() && !p->ZhaoshiDic.Empty() &&
            npc->MainZhaoshi == p->MainZhaoshi) {
            auto j = std::make_shared<Jieguo>();
            j->YouhaoDuRenI = npc->Zid;
            j->YouhaoDu = 1;
            show(j);
        }
        dayCost = false;
    }
    if (id == ShijianId::AskInstruction) {
        // Three cases: the same sect needs 50 friendship, a different sect 150, and a person
        // without a sect also 150. Fellows in the player's own founded sect match neither inner
        // branch, so cand stays empty and nothing is taught.
        if (npc && p && npc->Menpai != ZEMenpai::None) {
            std::vector<int> cand;
            bool same = npc->Menpai == p->Menpai;
            if (same && p->Menpai != ZEMenpai::Player && atLeast(50)) {
                // Within the sect, qualities below Yellow are open to all, while Yellow needs the
                // same main style or the one GetXingge2From1 derives from the teacher's. The
                // comparisons rely on ZEPinzhi being ordered from low to high.
                bool match = npc->MainZhaoshi == p->MainZhaoshi ||
                             p->MainZhaoshi == z.GetXingge2From1(npc->MainZhaoshi);
                for (const auto& jn : npc->AllJinengList)
                    if (jn && (jn->Pinzhi < ZEPinzhi::Yellow || (jn->Pinzhi == ZEPinzhi::Yellow && match)))
                        cand.push_back(jn->Zid);
            } else if (!same && atLeast(150)) {
                for (const auto& jn : npc->AllJinengList)
                    if (jn && jn->Pinzhi < ZEPinzhi::Purple) cand.push_back(jn->Zid);
            }
            if (const int* pick = engine::Random::Pick(cand)) showMiji(*pick);
        } else if (npc && npc->Menpai == ZEMenpai::None && atLeast(150)) {
            std::vector<int> cand;
            for (const auto& jn : npc->AllJinengList)
                if (jn && jn->Pinzhi < ZEPinzhi::Purple) cand.push_back(jn->Zid);
            if (const int* pick = engine::Random::Pick(cand)) showMiji(*pick);
        }
        dayCost = false;
    }
    if (id == ShijianId::AskSecretSkill) {
        if (npc && npc->Michuan >= 1 && LinS::DD().PreJinengDic.ContainsKey(npc->Michuan) && atLeast(270))
            showMiji(npc->Michuan);
        dayCost = false;
    }
    if (id == ShijianId::Invite) {
        bool outsider = false;
        for (int mid : CunD::PDuiyouZidList)
            if (const Sp<DRen>* m = CunD::RenDic.Find(mid); m && (*m)->Menpai != ZEMenpai::Player)
                outsider = true;
        // Two members of the player's sect may team up without the friendship, rank and quality
        // conditions that apply to anyone else.
        bool both16 = p && npc && p->Menpai == ZEMenpai::Player && npc->Menpai == ZEMenpai::Player;
        // With at most 3 ids in the list before the push, it holds no more than 4 afterwards.
        // Someone from outside is refused while the team already has an outsider, so this path
        // adds only one at a time.
        bool ok = CunD::PDuiyouZidList.size() <= 3 &&
                  (both16 ||
                   (atLeast(200) && npc && !npc->IsZhangmen && npc->Pinzhi <= ZEPinzhi::Purple && !outsider));
        if (ok && npc) {
            if (SMF) SMF->Tishi(npc->Name + "加入队伍", ZETishiType::Tishi);
            CunD::PDuiyouZidList.push_back(npc->Zid);
        }
        dayCost = false;
    }
    if (id == ShijianId::Attack && npc && SMF)
        SMF->Tishi("危急时刻，" + npc->Name + "奋尽全力，终得逃脱。", ZEColor::Anlv, "");
    if (id == ShijianId::PractiseTogether && npc && atLeast(100) && SMF)
        SMF->Yanshi("同修", "与" + npc->Name + "共同修炼。两人醉迷于武学，对于修炼心得都有感悟。", 5);
    if (id == ShijianId::InstructDisciple && npc && p) {
        if (SMF)
            SMF->Yanshi("指点",
                        "在" + p->Name + "的指点下，" + npc->Name +
                            "百思不得其解的困惑终于解开，实战经验有了长足的提高！",
                        3);
        // The experience is applied to the disciple right away and does not appear in the outcome
        // record.
        z.GaiRenSX(*npc, ZERenSX::Exp, 600);
    }
    if (MeShijian->Zid == ShijianId::Sparring) dayCost = false;
    return dayCost;
}

// Later blocks override earlier ones in the day flag, so their order matters: the two journeys
// come after the main-story check and cost a day even when that check has just cleared it.
bool ShijianManger::zhengAffairs(bool dayCost) {
    LinS& dd = LinS::DD();
    DRen* p = player();
    // The contribution is paid only as long as the player's own sect does not exist in MenpaiDic.
    if (MeShijian->Zid == ShijianId::DefendSectName && !CunD::MenpaiDic.ContainsKey(ZEMenpai::Player)) {
        int n = engine::Random::Closed(15, 34);
        CunD::PMengong += n;
        if (SMF) SMF->JLTishi("维护了门派声誉，获得门派贡献" + N(n));
    }
    if (MeShijian->Zid == ShijianId::SectSkillExchange) {
        if (p && p->Menpai != ZEMenpai::Player && p->Menpai != ZEMenpai::None)
            if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(p->Menpai)) {
                // The offer is a fixed set of basic skills followed by the sect's own, without
                // Orange and Red. Skills that cannot be created are left out.
                std::vector<Sp<DJineng>> list;
                namespace J = JinengId;
                for (int jid :
                     {J::Jishi, J::Shuangxingshi, J::Poshi, J::JichuQuanfa, J::JichuJianfa, J::JichuDaofa,
                      J::JichuGunfa, J::YangqiJue, J::JichuQinggong, J::JichuZhaojia})
                    if (auto jn = ZFun::GO().SCJieng(jid, 1)) list.push_back(jn);
                for (const auto& jn : (*mp)->JinengList)
                    if (jn && jn->Pinzhi != ZEPinzhi::Orange && jn->Pinzhi != ZEPinzhi::Red)
                        list.push_back(jn);
                if (SMF && SMF->Xuanfu) SMF->Xuanfu->ShowJinengListBuy(list);
            }
        dayCost = false;
    }
    if (MeShijian->Zid == ShijianId::EscortLibrary) {
        CunD::Save();
        dayCost = false;
    }
    int cur = MeShijian->Zid;
    if (In({ShijianId::MedicineShop, ShijianId::IntelStart, ShijianId::IntelDelivery, ShijianId::EscortStart,
            ShijianId::EscortDelivery},
           cur) ||
        MeShijian->JQType == ZEJQType::Zhu)
        dayCost = false;
    if (cur == ShijianId::TripToTianshan) {
        if (SMF) SMF->LoadScene("CJTianshan");
        dayCost = true;
    }
    if (cur == ShijianId::ReturnToLongmen) {
        if (SMF) SMF->LoadScene("CJLongmenkz");
        dayCost = true;
    }
    if (MeShijian->Zid == ShijianId::CliffJump && dd.QYZid == 1) {
        // Cleared before the roll, so one jump is resolved once, whatever its result.
        dd.QYZid = 0;
        // Survival gets less likely with each QiyuCount but never drops below 10 percent. With
        // Nandu at 2 the value is 130 at a count of 0, which is certain, 70 at 2 and 10 from 4 on.
        int chance = std::max(120 + 5 * CunD::Nandu - 30 * CunD::QiyuCount, 10);
        if (Roll() < chance) {
            engine::Prefs::SetInt("EnterDie", 0);
            engine::Prefs::Flush();
            if (SMF) {
                SMF->Tishi("你跳下悬崖，穿过无数云朵，眼看就要跌落地面。", ZEColor::Anlv, "");
                SMF->Tishi("所幸数棵树木挡住，减轻了下坠力道，留住一条小命。", ZEColor::Anlv, "");
            }
            // The second roll happens only when the first has failed. At a QiyuCount of 1 Orange
            // has 30 percent, Purple 55 percent of the remaining 70, about 38, and Yellow the
            // rest.
            ZEPinzhi q = Roll() < 60 - 30 * CunD::QiyuCount   ? ZEPinzhi::Orange
                         : Roll() < 80 - 25 * CunD::QiyuCount ? ZEPinzhi::Purple
                                                              : ZEPinzhi::Yellow;
            if (Sp<DMiji> m = MijiOfPinzhi(q)) {
                if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::QYCount);
                mijiFound(m);
            }
        } else {
            // The flag is flushed before the death event starts, so it is already stored when that
            // event runs.
            engine::Prefs::SetInt("EnterDie", 1);
            engine::Prefs::Flush();
            if (SMF) SMF->Tishi("你跳下悬崖，穿过无数云朵，没有奇迹发生，丢了小命。", ZEColor::Anlv, "");
            startDeath();
        }
    }
    return dayCost;
}

// Carries out the success of MeShijian, which must be set. The record is filled, adjusted and
// shown before the story steps, because those may start another event. For that reason the later
// steps read MeShijian anew instead of using a saved reference.
void ShijianManger::JieguoZheng() {
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    // 1.
    dd.IsCanMove = dd.IsCanFight = true;
    z.WanchengShijian(*MeShijian, true);
    // 2.
    sceneCleanup(DelNpcZhengList);
    // 3. the record
    auto j = std::make_shared<Jieguo>();
    {
        const Shijian& sj = *MeShijian;
        j->Yinliang = sj.ZhengYinliang;
        j->Jinyuan = sj.ZhengJinyuan;
        // The event's items serve as patterns: a new item is made from each id, for equipment with
        // the quality too, and one that cannot be made is dropped.
        for (const auto& y : sj.ZhengYaoList)
            if (y)
                if (auto r = z.SCYao(y->Zid)) j->YaoList.push_back(r);
        for (const auto& w : sj.ZhengZhuangbeiList)
            if (w)
                if (auto r = z.SCZhuangbei(w->Zid, w->Pinzhi)) j->ZhuangbeiList.push_back(r);
        for (const auto& t : sj.ZhengTaskwupinList)
            if (t)
                if (auto r = z.SCTaskWupin(t->Zid)) j->TaskwupinList.push_back(r);
        for (const auto& m : sj.ZhengMijiList)
            if (m)
                if (auto r = z.SCMiji(m->JinengZid)) j->MijiList.push_back(r);
        fillRenGai(*j, sj, sj.ZhengRenGaiList);
        if (sj.QishiZhi >= 1) {
            j->QishiType = sj.QishiType;
            j->QishiZhi = sj.QishiZhi;
        }
        fillYouhao(*j, sj, sj.ZhengYouhaoDuRenI, sj.ZhengYouhaoDu);
        // Unlike the changes to persons, First is copied as it stands here and not looked up in a
        // list.
        for (const auto& e : sj.ZhengMenpaiGaiList)
            if (e) j->MenpaiSXList.push_back(MakeTupleThree(e->First, e->Second, e->Third));
        j->MenpaiI = sj.ZhengMenpaiI;
        j->MenpaiGuanxi = sj.ZhengMenpaiGuanxi;
    }
    // 4.
    recordAdjust(*j);
    // 5.
    if (MeShijian->Zid == ShijianId::Death) {
        if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::TianfuDian, 5);
        CunD::IsLunhuiDie = true;
        CunD::LastNetJHTime = 0;
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->MainSetOpen(false);
        if (SMF) SMF->LoadScene("Denglu");
    } else if (MeShijian->JQType == ZEJQType::Zhu && !MeShijian->ToScene.empty() && SMF) {
        SMF->LoadScene(MeShijian->ToScene);
    }
    // 6.
    errands(*j);
    // 7.
    if (j->HasZhengContent() && SMF) SMF->ShowJieguo(true, j);
    // 8. - 10.
    bool dayCost = zhengStory(true);
    dayCost = zhengNpc(dayCost);
    dayCost = zhengAffairs(dayCost);
    // 11. talent points for a monthly event
    if (MeShijian->JQType == ZEJQType::Yiban) {
        int t = MeShijian->TimeI;
        // Later events are worth more: TimeI 12 still gives 8 points, 13 gives 12, 30 gives 16,
        // and anything above 72 gives 24.
        int n = t <= 12 ? 8 : t <= 24 ? 12 : t <= 48 ? 16 : t <= 72 ? 20 : 24;
        if (SMF) SMF->Tishi("你获得天赋点 " + N(n), ZETishiType::Zhongyao);
        CunD::TianfuDian += n;
    }
    // 12.
    if (MeShijian->Zid == ShijianId::MastersTest && SMF)
        SMF->Tishi("你通过了师傅的考验，获得门派高阶武学后，拜别掌门，下山而去。", ZETishiType::Zhongyao);
    // 13. day cost
    int cur = MeShijian->Zid;
    // AddDayZhengList makes a day pass even if the steps above cleared the flag. AddTwoDayList
    // only sets the argument of the call, so it has no effect when no day passes at all.
    if (dayCost || In(AddDayZhengList, cur)) ShijianAddDay(In(AddTwoDayList, cur));
    // 14. adventure
    int roll = Roll();
    // Ten rolls out of a hundred start an adventure, and only for events of type Npc with an id
    // above 100.
    if (MeShijian->JQType == ZEJQType::Npc && roll <= 9 && MeShijian->Zid > 100) StartRoutine(IEChufaQiyu());
    // 15.
    if (SMF) {
        SMF->ReTaskList();
        if (SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
    }
}
