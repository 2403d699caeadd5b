// Guards: a fighter of the struck side may step into the main target's place while the target
// steps aside to its side's dodge spot, and takes the hit in its stead. Then the timed moves that
// bring guards, targets and the attacker back to their places.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using fightjs::Trunc;

namespace {

// Seconds a figure takes to glide onto a spot; guards, targets and the returning attacker share
// it.
constexpr float kMove = 0.15f;

// The player counts as the player's side even when the IsPSide flag is not set.
bool IsPSideRen(const DRen& r) { return r.IsPlayer || r.IsPSide; }

/// Puts ob under the spot and starts its move onto it; null when either is gone.
engine::Tween MoveTo(engine::GameObject* ob, engine::GameObject* spot) {
    if (!ob || !spot) return {};
    // Reparenting keeps the world position, so the figure starts with an offset from the spot; the
    // tween to local zero then becomes the visible walk.
    FightHH::SetParentStay(ob, spot);
    return engine::Tweens::MoveLocal(ob, engine::Vec3{}, kMove);
}

engine::GameObject* Slot(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) {
        engine::Log::Warn("FightHH: no place slot {} on this side", i);
        return nullptr;
    }
    return list[static_cast<size_t>(i)].get();
}

}  // namespace

// Share of the hit a guard takes, from the target's defence t and the guard's g. A guard no
// tougher than the target takes all of it; a tougher one takes less, down to three quarters. With
// t 100 and g 150 it is 1 - 50/250 = 0.8; with g 300 the raw 0.5 is raised to 0.75.
float FightHH::YuanhuXishu(int t, int g) {
    if (t + g <= 0) return 1.0f;
    return std::clamp(1.0f + static_cast<float>(t - g) / static_cast<float>(t + g), 0.75f, 1.0f);
}

// Returns true once a guard has been chosen; YuanhuShouji then delivers the hit, at once or when
// the guard's move ends. On false nothing has been moved or recorded.
bool FightHH::DoYuanhu() {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    if (!A || !T || !T->Ren || !NowFangDic) return false;
    const bool tPSide = IsPSideRen(*T->Ren);
    std::vector<int> candidates;
    for (const auto& [id, ob] : *NowFangDic) {
        ZRen* F = ob ? ob->GetComponent<ZRen>() : nullptr;
        if (!F || !F->Ren) continue;
        float c = F->Ren->Yuanhu;
        if (tPSide && F->Ren->AIType == ZEAIType::Fang) c += 0.1f;
        // the attacker's last style, not the guard's
        if (IsLastZhaoshi(*A, ZEZhaoshi::Zheng)) c += 0.2f;
        float r = engine::Random::Value();  // drawn for the main target too
        if (F == T) continue;
        // The bonuses cannot lift the chance above 0.35: 0.1 of its own plus 0.1 and 0.2 gives
        // 0.4, cut to 0.35. The buff passes whatever the roll was.
        if (r <= std::min(c, 0.35f) || HasBuff(*F, ZEJueBuff::Yuanhu)) candidates.push_back(id);
    }
    if (candidates.empty()) return false;
    const int gid = candidates[static_cast<size_t>(engine::Random::PickIndex(candidates.size()))];
    engine::GameObject* gob = NowFangDic->Find(gid)->get();
    // Recorded before the move starts, because YuanhuShouji reads these fields and may run
    // straight away below.
    YuanhuId = gid;
    YuanhuTS = engine::Ref<engine::GameObject>(gob);
    YuanhuZRen = engine::Ref<ZRen>(gob->GetComponent<ZRen>());

    const bool aPSide = A->Ren && IsPSideRen(*A->Ren);
    MoveTo(AiMubiaoOB.get(), (aPSide ? DDuoParent : PDuoParent).get());
    // The guard heads for the target's recorded place. JueseParentDic itself stays unchanged, so
    // IEYuanhuHui can still look up both fighters' own places.
    const auto* place = JueseParentDic.Find(AiMubiaoId);
    engine::GameObject* slot =
        place ? Slot(aPSide ? DJueseParentList : PJueseParentList, place->Second) : nullptr;
    if (engine::Tween move = MoveTo(gob, slot); move.IsActive())
        move.OnComplete([this] { YuanhuShouji(); });
    else
        YuanhuShouji();  // no place to step into: the hit lands where the guard stands
    return true;
}

void FightHH::YuanhuShouji() {
    ZRen* G = YuanhuZRen.get();
    if (!G || !G->Ren) return;
    DRen& g = *G->Ren;
    const FightD& fd = NowFightD;
    ZRen* T = AiMubiaoZRen.get();
    // without the main target the guard takes the whole hit
    const float f = T && T->Ren ? YuanhuXishu(T->Ren->Fang, g.Fang) : 1.0f;
    // Only the main value is scaled; ZhenShang and NeiliShang come off in full. A hit of 200 with
    // ZhenShang 20 at factor 0.75 costs 150 + 20 = 170 health.
    const int d = Trunc(f * static_cast<float>(fd.Value));
    g.HP = std::max(g.HP - d - fd.ZhenShang - fd.NeiliShang, 0);
    g.Zhongdu = std::min(g.Zhongdu + fd.Zhongdu, 100);
    g.Neishang = std::min(g.Neishang + fd.Neishang, 100);
    if (fd.MPShang > 0) g.Neili = std::clamp(g.Neili - fd.MPShang, 0, g.NeiliUP);
    G->XFShow(ZEXFTType::ShuShanghai, std::to_string(d), fd.IsBaoji);
    G->XFShow(ZEXFTType::TShang, GetEwaiShanghaiS(fd), fd.IsBaoji ? kRed : kSalmon);
    bool isDie = false;
    if (g.HP <= 0) {
        JueseDie(YuanhuId, false);
        isDie = true;
    } else {
        refreshSlider(YuanhuId);
        G->HPBar();
    }
    ZRen* A = AiZRen.get();
    const bool aPSide = A && A->Ren && IsPSideRen(*A->Ren);
    // The guard stands opposite the attacker, hence the negated side.
    StartRoutine(IEYuanhuHui(!aPSide, isDie));
}

engine::Routine FightHH::IEYuanhuHui(bool isYuanhuPSide, bool isYuanhuDie) {
    co_await engine::WaitSeconds(0.5f);
    const auto& list = isYuanhuPSide ? PJueseParentList : DJueseParentList;
    auto slotOf = [&](int id) -> engine::GameObject* {
        const auto* place = JueseParentDic.Find(id);
        return place ? Slot(list, place->Second) : nullptr;
    };
    // Figures are looked up only after the wait, since either may have gone in that half second.
    engine::GameObject* t = AiMubiaoOB.get();
    // With the guard dead, only the target walks back to its place.
    if (isYuanhuDie) {
        MoveTo(t, slotOf(AiMubiaoId));
        co_return;
    }
    engine::GameObject* g = YuanhuTS.get();
    engine::GameObject* gSlot = g ? slotOf(YuanhuId) : nullptr;
    engine::GameObject* tSlot = t ? slotOf(AiMubiaoId) : nullptr;
    if (g && gSlot) SetParentStay(g, gSlot);
    if (t && tSlot) SetParentStay(t, tSlot);
    if (g && gSlot) engine::Tweens::MoveLocal(g, engine::Vec3{}, kMove);
    if (t && tSlot) engine::Tweens::MoveLocal(t, engine::Vec3{}, kMove);
}

// Snaps a figure back onto its spot without a tween, clearing any leftover offset and rotation.
engine::Routine FightHH::IEHuiwei(engine::Ref<ZRen> zren) {
    co_await engine::WaitSeconds(0.5f);
    ZRen* z = zren.get();
    engine::GameObject* ob = z ? z->gameObject() : nullptr;
    if (!ob) co_return;
    ob->localPosition = engine::Vec3{};
    ob->localRotationX = ob->localRotationY = ob->localRotationZ = 0;
}

engine::Routine FightHH::IEGongFanhui() {
    co_await engine::WaitSeconds(0.5f);
    // Copied so that the callback restarts this attacker's gauge even if NowId changes during the
    // move.
    const int id = NowId;
    // whatever became of the figure or its place, the gauge restarts, so the battle goes on
    auto back = [this, ob = AiOB, id] {
        if (engine::GameObject* o = ob.get()) o->localRotationX = o->localRotationY = o->localRotationZ = 0;
        StartReStartJiqi(id, 0.35f);
    };
    engine::GameObject* ob = AiOB.get();
    const auto* place = JueseParentDic.Find(id);
    if (!place) engine::Log::Warn("FightHH::IEGongFanhui: fighter {} was never placed", id);
    engine::GameObject* slot =
        ob && place ? Slot(place->First ? PJueseParentList : DJueseParentList, place->Second) : nullptr;
    if (engine::Tween move = MoveTo(ob, slot); move.IsActive())
        move.OnComplete(back);
    else
        back();
}

// Parts that are zero are left out, but the main value always shows: Value 120 with MPShang 30
// gives "-120 杀内30".
std::string FightHH::GetDamageSFromFightD(const FightD& fd) {
    std::string s = "-" + std::to_string(fd.Value);
    if (fd.ZhenShang > 0) s += " 真" + std::to_string(fd.ZhenShang);
    if (fd.NeiliShang > 0) s += " 震" + std::to_string(fd.NeiliShang);
    if (fd.MPShang > 0) s += " 杀内" + std::to_string(fd.MPShang);
    return s;
}
