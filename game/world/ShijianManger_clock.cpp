// The world clock: the three day advances, the day cost of outcomes, the monthly hand-off with
// the contest points, and the catch-up after seclusion training.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "engine/Ui.h"
#include "world/AiManager.h"
#include "world/Services.h"
#include "world/ShijianManger.h"

namespace {
/// Day of the month (1..30) of a day count.
int RiOf(int dayCount) {
    int r = dayCount % 30;
    return r == 0 ? 30 : r;
}

void StoreBackupMark(const char* mark, int month) {
    engine::Prefs::SetInt(mark, month);
    engine::Prefs::Flush();
}

/// The running month at which a backup was last written: its mark, when the backup file it
/// claims is there; when the marks were lost (damaged settings), the month of the day the
/// backup holds, which is then stored as its mark. Nothing when there is no sound backup.
std::optional<int> BackupMonth(const char* mark, const char* file) {
    std::error_code ec;
    if (!std::filesystem::exists(engine::Paths::DataDir() / file, ec)) return std::nullopt;
    if (engine::Prefs::HasKey(mark)) return engine::Prefs::GetInt(mark);
    int day = 0;
    if (!CunD::SaveReadsBack(file, day)) {
        engine::Log::Warn("backup {} does not read back; it is written again", file);
        return std::nullopt;
    }
    int month = day / 30 + 1;  // the running month of the day before the advance it was taken at
    engine::Log::Info("backup mark {} was missing: {} holds day {}, month {}", mark, file, day, month);
    StoreBackupMark(mark, month);
    return month;
}

/// The healing amount: the share of the cap, truncated, raised to the minimum.
int Heal(float share, int cap, int minimum) {
    return std::max(static_cast<int>(share * static_cast<float>(cap)), minimum);
}

/// A day's healing of the party: a share of each cap by poison and inner injury, at least 10.
void HealParty() {
    ZFun& z = ZFun::GO();
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* m = CunD::RenDic.Find(id)) {
            DRen& r = **m;
            r.HP = std::min(r.HP + Heal(z.DayHuifu(r.Zhongdu), r.HPUP, 10), r.HPUP);
            r.Neili = std::min(r.Neili + Heal(z.DayHuifu(r.Neishang), r.NeiliUP, 10), r.NeiliUP);
        }
}
}  // namespace

void ShijianManger::OnDestroy() { engine::Services::Clear<IShijianManger>(this); }

DRen* ShijianManger::player() {
    const Sp<DRen>* p = CunD::Player();
    return p ? p->get() : nullptr;
}

void ShijianManger::Awake() {
    SMF = ISceneMangerFun::Find();
    if (SMF) SMF->ShijianManger = engine::Ref<ShijianManger>(this);
    engine::Services::Set<IShijianManger>(this);
    AddDayInit();
    DelNpcInit();
    auto child = [&](const char* name, engine::GameObject* parent) {
        engine::GameObject* ob = parent->FindChild(name);
        if (!ob) ob = engine::GameObject::Create(name, parent);
        return ob;
    };
    if (!JuanzhouOB) JuanzhouOB = engine::Ref<engine::GameObject>(child("JuanzhouOB", gameObject()));
    if (!MidRect) {
        engine::GameObject* m = child("MidRect", JuanzhouOB.get());
        if (!m->GetComponent<engine::UiRect>()) m->AddComponent<engine::UiRect>();
        MidRect = engine::Ref<engine::GameObject>(m);
    }
    if (!JZZiParent) JZZiParent = engine::Ref<engine::GameObject>(child("JZZiParent", JuanzhouOB.get()));
    if (!ZhuxianOB) ZhuxianOB = engine::Ref<engine::GameObject>(child("ZhuxianOB", gameObject()));
    if (!ZhuxianParent)
        ZhuxianParent = engine::Ref<engine::GameObject>(child("ZhuxianParent", ZhuxianOB.get()));
}

void ShijianManger::Start() {
    if (JuanzhouOB) JuanzhouOB->SetActive(false);
    if (ZhuxianOB) ZhuxianOB->SetActive(false);
}

void ShijianManger::AddDayInit() {
    namespace S = ShijianId;
    AddDayZhengList = {
        S::Attack,          S::Rob,        S::AskMoney, S::PractiseTogether, S::Toast,  S::DiscussMartial,
        S::CollectAlms,     S::Pickpocket, S::Goad,     S::Persuade,         S::AskWay, S::UrgeGoodness,
        S::InstructDisciple};
    AddDayFuList = {S::Rob, S::Toast, S::CollectAlms, S::Pickpocket, S::Goad, S::Persuade, S::UrgeGoodness};
    AddTwoDayList = {S::Attack,
                     S::Rob,
                     S::PractiseTogether,
                     S::DiscussMartial,
                     S::UrgeGoodness,
                     S::InstructDisciple,
                     S::EscortPlea,
                     S::FellowInTrouble,
                     S::FellowsDrill,
                     S::DummyPartner,
                     S::DefendSectName,
                     S::BullyOppressing,
                     S::DrifterChallenge,
                     S::FirstTrial,
                     S::SchoolChallenge,
                     S::StreetInjustice,
                     S::ArenaWager,
                     S::InnTable,
                     S::ShopStrength,
                     S::TavernBrawl,
                     S::Beggar,
                     S::FerryEscortRaid,
                     S::FerryQuarrel,
                     S::AssistConstables,
                     S::StrangerTaunt,
                     S::AssassinAmbush,
                     S::HealerInDanger,
                     S::GrandmasterAdvice,
                     S::MountainDiscourse,
                     S::HermitInDanger,
                     S::Admirer,
                     S::SchoolBout,
                     S::FerryVendetta,
                     S::NarrowPath,
                     S::InnerDemon,
                     S::FriendlyBout,
                     S::SectRaid,
                     S::FullAttack};
}

void ShijianManger::DelNpcInit() {
    namespace S = ShijianId;
    DelNpcZhengList = {S::Attack,         S::Rob,         S::PractiseTogether, S::Toast,
                       S::DiscussMartial, S::CollectAlms, S::Pickpocket,       S::Goad,
                       S::Persuade,       S::AskWay,      S::UrgeGoodness,     S::InstructDisciple};
    DelNpcFuList = {S::Attack, S::Rob,      S::DiscussMartial, S::CollectAlms, S::Pickpocket,
                    S::Goad,   S::Persuade, S::AskWay,         S::UrgeGoodness};
}

// ---- shared steps ----

void ShijianManger::backups() {
    // The marks and the files they stand for are those the backups before left: a backup still on
    // its way lands (and stores its mark) first. The day's own save may go on meanwhile.
    CunD::WaitForSave(CunD::kSaveFile1);
    CunD::WaitForSave(CunD::kSaveFile2);
    int m = ZFun::GO().GetAllYue();
    // A mark is stored only once its backup has landed: a crash or a full disk in between leaves
    // the month's backup still to be written by the next advance.
    auto one = BackupMonth("BFCunD1Yue", CunD::kSaveFile1);
    if (!one || *one < m) CunD::SaveTo(CunD::kSaveFile1, [m] { StoreBackupMark("BFCunD1Yue", m); });
    auto two = BackupMonth("BFCunD2Yue", CunD::kSaveFile2);
    if (!two || *two + 1 < m) CunD::SaveTo(CunD::kSaveFile2, [m] { StoreBackupMark("BFCunD2Yue", m); });
}

void ShijianManger::upload() {
    if (SMF && SMF->NetManager) SMF->NetManager->NAdd(ZENetType::JHTime, CunD::JHTime / 30);
}

void ShijianManger::ladderReset(bool delayedNotice) {
    if (ZFun::GO().GetZhangI() >= 3 && SMF) {
        if (delayedNotice)
            SMF->Yanshi("江湖风云", "每月第三日，百晓生会重置江湖名次，你可以去江湖风云挑战试试。", 5);
        else
            SMF->Tishi("百晓生重置江湖名次，你可以去江湖风云挑战。", ZETishiType::Zhongyao);
    }
    CunD::TiantiTZCount = 0;
    CunD::YueHaveTiaozhanL.clear();
    if (SMF && SMF->UITianti) {
        SMF->UITianti->RePaiming();
        SMF->UITianti->ForceRe = true;
    }
    CunD::YueJHMenpaiL.clear();
    engine::Prefs::DeleteKey("YueJisha");
    engine::Prefs::Flush();
}

void ShijianManger::companionEvent() {
    if (CunD::JHTime > 60 && !CunD::IsErHuobanOK) {
        if (Sp<Shijian> sj = CachedShijian(ShijianId::ChildhoodCompanion)) DoShijian(sj, -1);
    }
}

void ShijianManger::chooseYueYiban() {
    LinS& dd = LinS::DD();
    dd.NowYueYiban = std::make_shared<Shijian>();
    int c = ZFun::GO().GetAllYue();
    for (const auto& [id, sj] : dd.PreShijianDic)
        if (sj && sj->TimeI == c && sj->JQType == ZEJQType::Yiban && !ZFun::GO().IsShijianDone(*sj)) {
            dd.NowYueYiban = sj;
            break;
        }
}

void ShijianManger::sceneRefresh(bool isTwo) {
    if (!SMF) return;
    if (!LinS::DD().IsOnDaditu && SMF->ZScene) SMF->ZScene->AddZSceneTime(isTwo);
    if (LinS::DD().ShijianNPCOBDic.Count() <= 1 && SMF->ZScene) {
        SMF->ZScene->IsQiangReNpc = true;
        SMF->ZScene->ReBuzhi();
    }
}

void ShijianManger::closing() {
    if (SMF && SMF->Xuanfu) {
        SMF->Xuanfu->RefreshMain();
        SMF->Xuanfu->ReAndShowXuanfu();
    }
    CunD::SaveWhenFree();  // (the backups of the next day are taken at once, before it changes)
}

void ShijianManger::startMeiyue() { StartRoutine(IEMeiyue()); }

// ---- the advances ----

void ShijianManger::AddDay(bool isXiuxi) {
    backups();
    ++NewJhrFTXCount;
    CunD::JHTime += 1;
    upload();
    DRen* p = player();
    if (isXiuxi && p) {
        ZFun& z = ZFun::GO();
        p->Zhongdu = std::max(p->Zhongdu - 5, 0);
        p->Neishang = std::max(p->Neishang - 5, 0);
        for (int id : CunD::PDuiyouZidList)
            if (const Sp<DRen>* m = CunD::RenDic.Find(id)) {
                (*m)->Zhongdu = std::max((*m)->Zhongdu - 8, 0);
                (*m)->Neishang = std::max((*m)->Neishang - 8, 0);
            }
        p->HP = std::min(p->HP + Heal(z.DayHuifu(p->Zhongdu), p->HPUP, 5), p->HPUP);
        p->Neili = std::min(p->Neili + Heal(z.DayHuifu(p->Neishang), p->NeiliUP, 5), p->NeiliUP);
        HealParty();
    }
    int ri = ZFun::GO().GetTimeRi();
    if (ri == 28) startMeiyue();
    if (ri == 3) ladderReset(false);
    companionEvent();
    chooseYueYiban();
    sceneRefresh(false);
    closing();
}

void ShijianManger::AddDayTwo() {
    backups();
    ++NewJhrFTXCount;
    CunD::JHTime += 2;
    int d = ZFun::GO().GetTimeRi();
    upload();
    if (DRen* p = player()) {
        ZFun& z = ZFun::GO();
        p->Zhongdu = std::max(p->Zhongdu - 10, 0);
        p->Neishang = std::max(p->Neishang - 10, 0);
        int hp = 2 * static_cast<int>(z.DayHuifu(p->Zhongdu) * static_cast<float>(p->HPUP));
        int mp = 2 * static_cast<int>(z.DayHuifu(p->Neishang) * static_cast<float>(p->NeiliUP));
        p->HP = std::min(p->HP + std::max(hp, 10), p->HPUP);
        p->Neili = std::min(p->Neili + std::max(mp, 10), p->NeiliUP);
    }
    if (d == 3 || d == 4)
        ladderReset(true);
    else if (d == 28 || d == 29)
        startMeiyue();
    companionEvent();
    chooseYueYiban();
    sceneRefresh(true);
    closing();
    if (SMF && SMF->NpcTishi) SMF->NpcTishi->AiTishi(false);
}

void ShijianManger::AddDayMap(int days) {
    backups();
    ++NewJhrFTXCount;
    int before = CunD::JHTime;
    CunD::JHTime += days;
    upload();
    ZFun& z = ZFun::GO();
    if (DRen* p = player()) {
        p->Zhongdu = std::max(p->Zhongdu - 5 * days, 0);
        p->Neishang = std::max(p->Neishang - 5 * days, 0);
        // health heals for every day travelled (share x days first, then x cap); inner force once
        float hpShare = z.DayHuifu(p->Zhongdu) * static_cast<float>(days);
        p->HP = std::min(p->HP + Heal(hpShare, p->HPUP, 5), p->HPUP);
        p->Neili = std::min(p->Neili + Heal(z.DayHuifu(p->Neishang), p->NeiliUP, 5), p->NeiliUP);
    }
    HealParty();
    // A trip runs the monthly update when it passes (or lands on) a 28th, and the ladder reset
    // when it passes a 3rd, each once however many months it spans.
    bool meiyue = false, ladder = false;
    for (int d = before + 1; d <= CunD::JHTime && !(meiyue && ladder); ++d) {
        int ri = RiOf(d);
        if (ri == 28) meiyue = true;
        if (ri == 3) ladder = true;
        if (d - before >= 30) meiyue = ladder = true;
    }
    if (meiyue) startMeiyue();
    if (ladder) ladderReset(false);
    companionEvent();
    chooseYueYiban();
    closing();
}

void ShijianManger::ShijianAddDay(bool isTwo) {
    if (isTwo)
        AddDayTwo();
    else
        AddDay(false);
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->UIAddDay();
}

engine::Routine ShijianManger::IEMeiyue() {
    co_await engine::WaitFrame();
    if (SMF && SMF->AiManager) SMF->AiManager->MeiyueUp();
    JSQYValue();
    // the contest points come after the monthly save: save them too, so a quit before the next
    // day advance does not lose them (as the day's end save: a save already on its way is not
    // snapshotted again behind it, the newest state lands once the writer is free)
    CunD::SaveWhenFree();
}

void ShijianManger::JSQYValue() {
    int n = 0;
    for (const auto& [i, qy] : CunD::QYDic)
        if (qy && qy->Menpai == ZEMenpai::Player) ++n;
    n = std::clamp(n, 0, 12);
    if (n < 2) return;
    int points =
        2 * static_cast<int>((0.25f * static_cast<float>(CunD::Nandu) + 0.5f) * static_cast<float>(n));
    if (SMF) SMF->Tishi("获得争锋点 " + std::to_string(points), ZETishiType::Zhongyao);
    CunD::QYValue += points;
}

void ShijianManger::XYXHou() { StartRoutine(IEXYXHou()); }

engine::Routine ShijianManger::IEXYXHou() {
    co_await engine::WaitSeconds(1);
    int old = (LinS::DD().XYXOldDay % 360) % 30;
    int now = ZFun::GO().GetTimeRi();
    if ((old < 3 || old > 22) && now >= 3 && now <= 12)
        ladderReset(true);
    else if (old >= 16 && old <= 27 && (now < 10 || now >= 28))
        startMeiyue();
}
