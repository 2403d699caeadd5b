/*
 * Pays out one outcome record in stages. ZInit stores the record and clears the group flags, then
 * IEShowOne calls showNext, refreshes the main display and starts itself again until showNext
 * finds nothing left. The flags are the only memory between passes, and each makes its group apply
 * once per ZInit. The sect-fight state in LinS is read by the sect attribute group, so it is reset
 * only after the last pass.
 */
#include "world/OnJieguo.h"

#include <algorithm>
#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "world/Jieguo.h"
#include "world/Services.h"

void OnJieguo::Awake() {
    SMF = ISceneMangerFun::Find();
    if (SMF) SMF->Jieguo = engine::Ref<OnJieguo>(this);
    // Reuses the child if the panel has one, otherwise makes it, so that the momentum rows have a
    // parent.
    engine::GameObject* p = gameObject()->FindChild("PTGuanxi");
    if (!p) p = engine::GameObject::Create("PTGuanxi", gameObject());
    PTGuanxi = engine::Ref<engine::GameObject>(p);
}

void OnJieguo::ZInit(bool isWin, const Sp<Jieguo>& jieguo) {
    MeJieguo = jieguo;
    engine::Sound::Play(isWin ? "Chenggong1" : "Shibai1", "UI", 0.5f);
    // A flag left true from the previous record would make showNext skip that group in this one.
    _Yinliang = _Jinyuan = _RenSXList = _YaoList = _ZhuangbeiList = _TaskwupinList = _MijiList =
        _MenpaiSXList = _YouhaoDuRenI = _MenpaiI = _Qishi = false;
    StartRoutine(IEShowOne(0));
}

engine::Routine OnJieguo::IEShowOne(float timeF) {
    co_await engine::WaitSeconds(timeF);
    // Applied before the refresh, so that the refresh can pick up the new values.
    bool more = showNext();
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshMain();
    if (more) {
        StartRoutine(IEShowOne(kGroupPause));
    } else {
        // Reached one pause after the last group: with only silver and gold to pay, the passes
        // come at about 0, 0.8 and 1.6 seconds, and the third one ends here.
        LinS::DD().IsMenpaiFight = false;
        LinS::DD().MenpaiFightZE = ZEMenpai::Player;
    }
}

void OnJieguo::BtnConfirm() {
    engine::Sound::Play("Button1", "UI");
    LinS::DD().IsCanMove = true;
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshMain();
    gameObject()->SetActive(false);
}

namespace {
std::string N(int n) { return std::to_string(n); }
// Spread for silver and experience: 3 units at a factor of 100 come out between 290 and 309.
int Jitter() { return engine::Random::Closed(-10, 9); }
}  // namespace

// The order of the blocks is the order of payment. Each block sets its flag and returns at once,
// so one call handles one group; a null record ends the sequence on the first pass.
bool OnJieguo::showNext() {
    if (!MeJieguo) return false;
    Jieguo& j = *MeJieguo;
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    auto line = [&](const std::string& t) {
        if (SMF) SMF->JLTishi(t);
    };
    // Null without the hub or the person panel; the item groups then count as done but give
    // nothing.
    IEUIRen* bag = SMF && SMF->EUIRen ? SMF->EUIRen.get() : nullptr;

    if (!_Yinliang && j.Yinliang != 0) {
        int n = j.Yinliang * dd.JLYinliang + Jitter();
        line("银两 " + N(n));
        // A loss stops at zero: holding 50 silver, a change of -200 leaves 0, while the notice
        // still says -200.
        CunD::PYinliang = std::max(CunD::PYinliang + n, 0);
        _Yinliang = true;
        return true;
    }
    if (!_Jinyuan && j.Jinyuan != 0) {
        int n = j.Jinyuan * dd.JLJinyuan;
        line("金元 " + N(n));
        CunD::PJinyuan = std::max(CunD::PJinyuan + n, 0);
        _Jinyuan = true;
        return true;
    }
    if (!_RenSXList && !j.RenSXList.empty()) {
        for (const auto& e : j.RenSXList) {
            int id = e->First;
            ZERenSX sx = e->Second;
            int n = e->Third;
            // Attributes without a case here are applied exactly as the record gives them.
            switch (sx) {
                case ZERenSX::Exp:
                    n = e->Third * dd.JLExp + Jitter();
                    break;
                case ZERenSX::Xiuliandian:
                    n = e->Third * dd.JLXiuliandian + Jitter();
                    break;
                case ZERenSX::Daode:
                    n = e->Third * dd.JLDaode;
                    break;
                case ZERenSX::Shengwang:
                    n = e->Third * dd.JLShengwang;
                    break;
                default:
                    break;
            }
            const Sp<DRen>* ren = CunD::RenDic.Find(id);
            if (!ren) {
                // only ids from the event's person list get here; one that has left the world is skipped
                engine::Log::Warn("OnJieguo: person {} of an outcome is not in the world; change skipped",
                                  id);
                continue;
            }
            line((id != 0 ? "对方获得了" : "") + z.GetRenSXChinese(sx) + " " + N(n));
            z.GaiRenSX(**ren, sx, n);
            if (sx == ZERenSX::Exp && id == 0) {
                // A quarter, cut to a whole number: 307 experience gives 76. Every companion found
                // gets the full 76 on top of the player's amount, which is not reduced. Only the
                // player's own experience is shared this way.
                int share = static_cast<int>(static_cast<float>(n) * 0.25f);
                bool any = false;
                for (int pid : CunD::PDuiyouZidList)
                    if (const Sp<DRen>* m = CunD::RenDic.Find(pid)) {
                        (*m)->Exp += share;
                        any = true;
                    }
                if (any) line("队友实战经验提高了" + N(share));
            }
        }
        _RenSXList = true;
        return true;
    }
    // items: what does not fit into the bag is lost, and is not announced as received
    if (!_YaoList && !j.YaoList.empty()) {
        for (const auto& y : j.YaoList)
            if (y && bag && bag->GetWupin(y->Zid)) line("获得丹药 " + y->Name);
        // Set even when nothing fitted, otherwise the same group would come up again on every
        // pass.
        _YaoList = true;
        return true;
    }
    if (!_ZhuangbeiList && !j.ZhuangbeiList.empty()) {
        for (const auto& w : j.ZhuangbeiList)
            if (w && bag && bag->GetWupin(w)) line("获得装备 " + w->Name);
        _ZhuangbeiList = true;
        return true;
    }
    if (!_TaskwupinList && !j.TaskwupinList.empty()) {
        for (const auto& w : j.TaskwupinList)
            if (w && bag && bag->GetWupin(w)) line("获得物品 " + w->Name);
        _TaskwupinList = true;
        return true;
    }
    if (!_MijiList && !j.MijiList.empty()) {
        // A manual with a Jineng is announced under that one's name, otherwise under its own.
        for (const auto& m : j.MijiList)
            if (m && bag && bag->GetWupin(m)) line("获得秘籍 " + (m->Jineng ? m->Jineng->Name : m->Name));
        _MijiList = true;
        return true;
    }
    if (!_MenpaiSXList && !j.MenpaiSXList.empty()) {
        for (const auto& e : j.MenpaiSXList) {
            ZEMenpaiSX sx = e->Second;
            int n = e->Third;
            if (sx == ZEMenpaiSX::Exp) {
                n = e->Third * dd.JLExp;
            } else if (sx == ZEMenpaiSX::Tiekuang || sx == ZEMenpaiSX::Mucai || sx == ZEMenpaiSX::Shiwu) {
                // An entry of 50 Mucai in a sect fight takes 50 from the sect in MenpaiFightZE and
                // gives 50 to the entry's sect. Outside a fight, with JLMPZiyuan at 10, the
                // entry's sect gets 500 and no other sect loses anything.
                if (dd.IsMenpaiFight) {
                    // a raid moves the stock from the attacked sect, unscaled
                    if (const Sp<DMenpai>* s = CunD::MenpaiDic.Find(dd.MenpaiFightZE))
                        z.GaiMenpaiSX(**s, sx, -n);
                } else {
                    n = e->Third * dd.JLMPZiyuan;
                }
            }
            if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(static_cast<ZEMenpai>(e->First))) {
                z.GaiMenpaiSX(**mp, sx, n);
                line("门派 " + z.GetMenpaiSXChinese(sx) + " " + N(n));
            }
        }
        _MenpaiSXList = true;
        return true;
    }
    if (!_YouhaoDuRenI && j.YouhaoDuRenI >= 1) {
        int sw = 0;
        if (const Sp<DRen>* p = CunD::Player()) sw = (*p)->Shengwang;
        // The player's Shengwang strengthens losses as well as gains. At 250 the factor is 2, so 3
        // units with JLRenYouhao at 2 give 12; one outcome moves the friendship by 20 at most
        // either way.
        float f = sw >= 300 ? 2.5f : sw >= 200 ? 2.0f : sw >= 100 ? 1.5f : 1.0f;
        int n = static_cast<int>(static_cast<float>(j.YouhaoDu * dd.JLRenYouhao) * f);
        n = std::clamp(n, -20, 20);
        std::string name;
        if (const Sp<DRen>* r = CunD::RenDic.Find(j.YouhaoDuRenI)) name = (*r)->Name;
        line(n < 0 ? "与" + name + "关系降低了" + N(-n) + "点" : "与" + name + "关系提高了" + N(n) + "点");
        int& v = CunD::PYouhaoDic[j.YouhaoDuRenI];
        // The stored total stays within -300 to 300: 295 plus 12 ends at 300, though the notice
        // says 12.
        v = std::clamp(v + n, -300, 300);
        // This group alone changes the record, so showing the same record again leaves the
        // friendship out.
        j.YouhaoDuRenI = 0;
        _YouhaoDuRenI = true;
        return true;
    }
    if (!_MenpaiI && j.MenpaiI >= 1) {
        // Unlike friendship, this has no Shengwang factor and no limit per outcome; only the
        // stored total is limited. The relation is stored even if the sect is not found, just
        // without a notice.
        int n = j.MenpaiGuanxi * dd.JLMPYouhao;
        if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(static_cast<ZEMenpai>(j.MenpaiI)))
            line("门派与" + (*mp)->Name + "关系改变" + N(n) + "点");
        int& v = CunD::MenpaiGuanxiDic[j.MenpaiI];
        v = std::clamp(v + n, -300, 300);
        _MenpaiI = true;
        return true;
    }
    if (!_Qishi && j.QishiZhi >= 1) {
        int n = j.QishiZhi * dd.JLQishi;
        std::string name = z.GetZhaoshiName(j.QishiType);
        if (PTGuanxi) {
            // The row is display only; PAddQishi below makes the actual change, with or without a
            // parent for the row.
            engine::GameObject* row = engine::GameObject::Create("OneGuanxiMenpai", PTGuanxi.get());
            engine::GameObject::Create("Text", row)->AddComponent<engine::UiText>()->text =
                name + "：" + N(n);
        }
        line("【" + name + "】 气势提高了" + N(n));
        z.PAddQishi(j.QishiType, n);
        _Qishi = true;
        return true;
    }
    return false;
}
