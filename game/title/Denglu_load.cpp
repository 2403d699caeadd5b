// Continuing a saved world from the title: the load panel, the four continue buttons and the
// rebuild of the run-time tables that a new world shares.
#include <algorithm>
#include <filesystem>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "title/Denglu.h"

namespace {
constexpr const char* kNoData = "尚无数据，请新建角色";
constexpr const char* kDamaged = "存档无法读取，江湖未作改动";
constexpr const char* kBeifenAsk = "读取备份将以备份的江湖替换当前存档，当前的进度会被覆盖。确定读取吗？";

// The ZEShenfen key order of the identity lists (alphabetical by name, as the pickers expect).
constexpr ZEShenfen kShenfenOrder[] = {
    ZEShenfen::Baixing, ZEShenfen::Biaoshi, ZEShenfen::Cike,    ZEShenfen::Eren,
    ZEShenfen::Fodao,   ZEShenfen::Guaike,  ZEShenfen::Guanfu,  ZEShenfen::Jiefei,
    ZEShenfen::Meinv,   ZEShenfen::Qigai,   ZEShenfen::Wenshi,  ZEShenfen::Xiake,
    ZEShenfen::Yinshi,  ZEShenfen::Yinzei,  ZEShenfen::Yisheng, ZEShenfen::Zongshi};

bool FileExists(const char* name) {
    CunD::WaitForSave(name);  // a save still being written counts as there once it lands
    std::error_code ec;
    return std::filesystem::exists(engine::Paths::DataDir() / name, ec);
}

/// Whether the player can still use a manual of the skill: it is not in the bag and not learnt.
bool NeedsManual(int skill) {
    for (const auto& m : CunD::BaoguoMijiList)
        if (m && m->JinengZid == skill) return false;
    if (const Sp<DRen>* p = CunD::RenDic.Find(0); p && *p)
        for (const auto& j : (*p)->AllJinengList)
            if (j && j->Zid == skill) return false;
    return true;
}
}  // namespace

void Denglu::BtnDJLoadOpen() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (LoadP) LoadP->SetActive(true);
    bool one = CunD::IsYouCundang1(), two = CunD::IsYouCundang2();
    if (BtnLoad1Yue) BtnLoad1Yue->interactable = one;
    if (TLoad1Yue) TLoad1Yue->text = one ? "追忆江湖" : "尚未记录";
    if (BtnLoad2Yue) BtnLoad2Yue->interactable = two;
    if (TLoad2Yue) TLoad2Yue->text = two ? "梦回江湖" : "尚未记录";
}

void Denglu::BtnDJLoadClose() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (LoadP) LoadP->SetActive(false);
}

void Denglu::BtnDJLoad() { continueFrom(0, false, false); }
void Denglu::BtnDJLoad1() { continueFrom(1, false, false); }
void Denglu::BtnDJLoad2() { continueFrom(2, false, false); }
void Denglu::BtnLoad() { continueFrom(0, true, false); }

void Denglu::BtnBeifenYes() {
    if (BeifenQueren) BeifenQueren->SetActive(false);
    int slot = BeifenSlot;
    BeifenSlot = 0;
    if (slot == 1 || slot == 2) continueFrom(slot, false, true);
}

void Denglu::BtnBeifenNo() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    BeifenSlot = 0;
    if (BeifenQueren) BeifenQueren->SetActive(false);
}

bool Denglu::continueFrom(int slot, bool isBtnLoad, bool confirmed) {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    const char* file = slot == 1 ? CunD::kSaveFile1 : slot == 2 ? CunD::kSaveFile2 : CunD::kSaveFile;
    if (!FileExists(file)) {
        tishi(kNoData);
        return false;
    }
    // The name is not part of the save: it is checked before the load, so a refusal never comes
    // after the world in memory was replaced.
    if (isBtnLoad && LinS::DD().NetName == "None") {
        tishi(kNoData);
        return false;
    }
    // A backup continued becomes the current save at its first save: the player is asked first
    // while a current save exists.
    if (slot != 0 && !confirmed && CunD::IsYouCundang()) {
        BeifenSlot = slot;
        if (TBeifenQueren) TBeifenQueren->text = kBeifenAsk;
        if (BeifenQueren) BeifenQueren->SetActive(true);
        return false;
    }
    // a load that fails changes nothing in memory
    if (!CunD::LoadFrom(file)) {
        tishi(kDamaged);
        return false;
    }
    LastRefusal.clear();
    CunD::SaveHeld = false;  // the loaded world is the player's own
    for (int id : GengxinNpcL)
        if (!CunD::RenDic.ContainsKey(id))
            if (Sp<DRen> r = FRen::GO().SCGuding(id)) CunD::RenDic.Set(id, r);
    SCLinsData();
    std::string scene = FirstLoadScene;
    if (engine::Prefs::HasKey("LastScene") && !engine::Prefs::GetString("LastScene").empty())
        scene = engine::Prefs::GetString("LastScene");
    else if (!CunD::LastScene.empty())
        scene = CunD::LastScene;
    int today = engine::WallClock::Local().day;
    if (CunD::XSDay != today) {
        CunD::XSDay = today;
        CunD::XSJHTime = CunD::JHTime;
        CunD::Save();
    }
    if (!isBtnLoad) {
        // the bag's limit holds, and a manual already learnt is not handed out again
        for (int skill : {238, 150})
            if (NeedsManual(skill) && SMF)
                if (!SMF->ItemAdd(ZFun::GO().SCMiji(skill)))
                    engine::Log::Info("continue: the manual of skill {} does not fit the bag", skill);
    }
    if (engine::Prefs::HasKey("EnterDie") && engine::Prefs::GetInt("EnterDie") == 1) {
        dieRoutine_ = StartRoutine(IEDieRouglike());
    } else if (SMF) {
        SMF->LoadScene(scene);
    }
    return true;
}

void Denglu::SCLinsData() {
    LinS& dd = LinS::DD();
    dd.ShenfenDic.Clear();
    for (ZEShenfen s : kShenfenOrder) dd.ShenfenDic.Set(s, {});
    for (const auto& [id, r] : CunD::RenDic) {
        if (!r) continue;
        if (r->Shenfen == ZEShenfen::None) {
            engine::Log::Info("{} None", std::string(r->Name));
            continue;
        }
        if (std::vector<int>* list = dd.ShenfenDic.Find(r->Shenfen)) list->push_back(id);
    }
    dd.PDuiwuList.clear();
    const Sp<DRen>* player = CunD::RenDic.Find(0);
    if (!player || !*player) {
        engine::Log::Error("SCLinsData: the saved world has no player");
        return;
    }
    dd.PDuiwuList.push_back(*player);
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) dd.PDuiwuList.push_back(*r);
    FRen::GO().ReErji(**player, false);
}
