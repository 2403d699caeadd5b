#include "scenes/SceneMangerFun.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "persons/ZRen.h"
#include "scenes/ChuanyanCS.h"
#include "scenes/DaDitu.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "world/FShijian.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"

SceneMangerFun* SceneMangerFun::Find() {
    // Panels ask every frame: the hub found last time answers while it lives, so a frame of a
    // battle's running gauges walks no scene and allocates nothing.
    static engine::Ref<SceneMangerFun> found;
    if (SceneMangerFun* smf = found.get()) return smf;
    engine::GameObject* ob = engine::GameObject::FindIncludingInactive(kObjectName);
    SceneMangerFun* smf = ob ? ob->GetComponent<SceneMangerFun>() : nullptr;
    found = engine::Ref<SceneMangerFun>(smf);
    return smf;
}

namespace {
// What the player is told when the game database does not load: the game cannot go on, and
// nothing of theirs was touched (no world is filed or saved in such a run).
constexpr const char* kDatabaseProblem =
    "游戏数据读取失败：数据库“Vanto.db”无法打开或内容不全。\n"
    "本次无法进入江湖，你的存档没有改动。\n"
    "请重新安装游戏后再试。";

void ShowDatabaseProblem() {
    namespace ui = engine::ui;
    engine::GameObject* canvas = ui::Canvas("UIShujukuCuowu", 1000);  // in front of everything
    auto* panel = ui::Image("Panel", canvas, ui::Place::Fill(), engine::Color::Rgb255(16, 14, 12, 250));
    ui::Text("TCuowu", panel->gameObject(), ui::Place::At({0.5f, 0.5f}, {}, {1600, 360}), kDatabaseProblem,
             40, engine::TextAlign::MiddleCenter);
    engine::Log::Error("{}", kDatabaseProblem);
}
}  // namespace

void SceneMangerFun::Awake() {
    // the database preload runs before any scene is loaded (once per run)
    LinS& dd = LinS::DD();
    if (dd.PreRenDic.Empty() && dd.PreShijianDic.Empty()) {
        FShijian::Install();
        FRen::Install();
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
        if (!SQLiteHelper::PreloadProblem().empty()) ShowDatabaseProblem();
    }
    hideChushiGuan();
    engine::Services::Set<ISceneMangerFun>(this);
}

void SceneMangerFun::Start() {
    if (!FirstScene.empty()) LoadScene(FirstScene);
}

void SceneMangerFun::hideChushiGuan() {
    for (auto& ob : ChushiGuanList)
        if (ob) ob->SetActive(false);
}

::ZScene* SceneMangerFun::zscene() const { return static_cast<::ZScene*>(ZScene.get()); }

void SceneMangerFun::OnDestroy() { engine::Services::Clear<ISceneMangerFun>(this); }

void SceneMangerFun::SetFightReceiver(ZECFFightType kind, FightReceiver receiver) {
    int i = static_cast<int>(kind);
    if (i >= 0 && i <= static_cast<int>(ZECFFightType::None)) receivers_[i] = std::move(receiver);
}

namespace {
template <typename T>
void Keep(std::vector<T>& log, T line) {
    if (log.size() >= SceneMangerFun::kLogCap)
        log.erase(log.begin(), log.begin() + SceneMangerFun::kLogCap / 2);
    log.push_back(std::move(line));
}

void SetShown(const SceneMangerFun::ObList& list, bool on) {
    for (const auto& ob : list)
        if (ob) ob->SetActive(on);
}
}  // namespace

// ---- Notices, rumours, dialogue, portraits, interludes ----

void SceneMangerFun::addRow(engine::GameObject* tmpl, engine::GameObject* parent, const Line& line,
                            float seconds) {
    if (!tmpl || !parent) return;
    engine::GameObject* row = engine::ui::Row(tmpl, parent);
    if (!row) return;
    row->SetAsLastSibling();
    if (auto* t = row->GetComponent<ITishiRight>()) t->Show(line.text, line.color, line.title, seconds);
}

void SceneMangerFun::Tishi(const std::string& text, ZETishiType kind) {
    switch (kind) {
        case ZETishiType::Putong:
            Tishi(text, ZEColor::Anlv, "");
            break;
        case ZETishiType::Cuowu:
            Tishi(text, ZEColor::Red, "错误");
            break;
        case ZETishiType::Tishi:
            Tishi(text, ZEColor::Orange, "提示");
            break;
        case ZETishiType::Zhongyao:
            Tishi(text, ZEColor::Cyan, "重要");
            break;
        case ZETishiType::Jiangli:
            Tishi(text, ZEColor::Anlv, "获取");
            break;
        case ZETishiType::Wancheng:
            Tishi(text, ZEColor::Anlv, "完成");
            break;
        case ZETishiType::Shibai:
            Tishi(text, ZEColor::Gray, "失败");
            break;
        default:
            break;
    }
}

void SceneMangerFun::Tishi(const std::string& text, ZEColor color, const std::string& title) {
    Line line{text, color, title, engine::Time::timeExact(), ZFun::GO().GetTYColor(color)};
    // the battle screen keeps the right side for the enemies' boxes: its notices take the free
    // band at the top centre between the side texts
    bool fight = LinS::DD().IsInFight && TishiFightParent && OneTishiFight;
    if (TishiFightParent) TishiFightParent->SetActive(fight);  // shown only while it serves
    addRow(fight ? OneTishiFight.get() : OneTishiRight.get(),
           fight ? TishiFightParent.get() : TishiRightParent.get(), line, 5);
    engine::Sound::Play("TishiYes", "UI");
    Keep(TishiLog, line);
}

void SceneMangerFun::JLTishi(const std::string& text) {
    Line line{text, ZEColor::Anlv, "盈亏", engine::Time::timeExact(), ZFun::GO().GetTYColor(ZEColor::Anlv)};
    addRow(OneTishiLeft.get(), TishiLeftParent.get(), line, 6);
    engine::Sound::Play("TishiYes", "UI");
    Keep(JLTishiLog, line);
}

bool SceneMangerFun::IsYanshiSkipDay() {
    int ri = ZFun::GO().GetTimeRi();
    return ri == 3 || ri == 4;
}

void SceneMangerFun::Yanshi(const std::string& title, const std::string& text, float seconds) {
    if (IsYanshiSkipDay()) return;
    Keep(YanshiLog, Line{title + "：" + text, ZEColor::White, title, engine::Time::timeExact()});
    if (YanshiCS) YanshiCS->ZInit(title, text, seconds);
}

namespace {
/// The ticker's named colour of a kind (Cuowu's pure red has no name: Red stands for it).
bool ChuanyanNamed(int kind, ZEColor& c) {
    switch (static_cast<ZETishiType>(kind)) {
        case ZETishiType::Cuowu:
            c = ZEColor::Red;
            return true;
        case ZETishiType::Putong:
            c = ZEColor::White;
            return true;
        case ZETishiType::Tishi:
            c = ZEColor::Green;
            return true;
        case ZETishiType::Zhongyao:
            c = ZEColor::Orange;
            return true;
        case ZETishiType::Jiangli:
        case ZETishiType::Wancheng:
            c = ZEColor::Tianlan;
            return true;
        case ZETishiType::Shibai:
            c = ZEColor::Gray;
            return true;
        default:
            return false;
    }
}
}  // namespace

bool SceneMangerFun::ChuanyanColor(int kind, engine::Color& color) {
    ZEColor c;
    if (!ChuanyanNamed(kind, c)) return false;
    // an error line is pure red, not the named red
    color = static_cast<ZETishiType>(kind) == ZETishiType::Cuowu ? engine::Color{1, 0, 0, 1}
                                                                 : ZFun::GO().GetTYColor(c);
    return true;
}

void SceneMangerFun::Chuanyan(const std::string& text, int kind) {
    ZEColor named;
    engine::Color c;
    if (!ChuanyanNamed(kind, named) || !ChuanyanColor(kind, c)) return;
    Keep(ChuanyanLog, Line{text, named, "", engine::Time::timeExact(), c});
    if (ChuanyanCS) ChuanyanCS->AddtoList(text, c);
}

void SceneMangerFun::Chuanyan(const std::string& text, engine::Color color) {
    Keep(ChuanyanLog, Line{text, ZEColor::White, "", engine::Time::timeExact(), color});
    if (ChuanyanCS) ChuanyanCS->AddtoList(text, color);
}

void SceneMangerFun::ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                                const std::vector<std::string>* options) {
    LinS::DD().IsNoDian = true;
    if (Duihua) {
        Duihua->gameObject()->SetActive(true);
        Duihua->ShowDuihua(kind, renZid, text, options);
    }
    ShowXiaoxiang(renZid);
}

void SceneMangerFun::CloseDuihua() {
    LinS::DD().IsNoDian = false;
    if (Duihua) Duihua->gameObject()->SetActive(false);
    // the portrait stays until it is closed or the next one is shown
}

void SceneMangerFun::ShowXiaoxiang(int renZid) {
    if (!Xiaoxiang) return;
    Xiaoxiang->gameObject()->SetActive(true);
    Xiaoxiang->ShowI(renZid);
}

void SceneMangerFun::ShowXiaoxiang(const Sp<DRen>& ren) {
    if (!Xiaoxiang) return;
    Xiaoxiang->gameObject()->SetActive(true);
    Xiaoxiang->ShowRen(ren);
}

void SceneMangerFun::CloseXiaoxiang() {
    if (Xiaoxiang) Xiaoxiang->gameObject()->SetActive(false);
}

void SceneMangerFun::ShowJieguo(bool isWin, const Sp<::Jieguo>& jieguo) {
    if (!Jieguo) {
        engine::Log::Error("SceneMangerFun: no outcome panel; the outcome is not applied");
        return;
    }
    Jieguo->gameObject()->SetActive(true);
    Jieguo->ZInit(isWin, jieguo);
}

// ---- Scene changes ----

void SceneMangerFun::showLoadingPanel() {
    // pictures and tips are flourishes: they draw from the interface's random source
    if (LoadingOB) LoadingOB->SetActive(true);
    SetShown(ImageYList, false);
    if (!ImageYList.empty()) {
        int i = engine::Random::Ui().NextInt(0, static_cast<int>(ImageYList.size()) - 1);
        if (auto& ob = ImageYList[static_cast<size_t>(i)]) ob->SetActive(true);
    }
    const auto& tips = LinS::DD().Tips;
    if (TLoadTip && !tips.empty())
        TLoadTip->text =
            tips[static_cast<size_t>(engine::Random::Ui().NextInt(0, static_cast<int>(tips.size()) - 1))];
}

void SceneMangerFun::LoadScene(const std::string& sceneName) {
    std::string target = sceneName.empty() ? kDefaultScene : sceneName;
    SceneLoadLog.push_back(target);
    if (SceneLoadLog.size() > kLogCap) SceneLoadLog.erase(SceneLoadLog.begin());
    // A name that is no scene of the game (a stored last scene of an older game, a damaged save)
    // would never finish loading: the player goes to the default place instead. A scene of the
    // game whose builder this program lacks is refused, and the player stays where he is.
    if (!engine::SceneManager::IsRegistered(target)) {
        static const char* const kGameScenes[] = {"Denglu", "Damap", "Qunying", "XYXDuo", "FightHH"};
        bool known =
            std::find(std::begin(kGameScenes), std::end(kGameScenes), target) != std::end(kGameScenes);
        if (known || !engine::SceneManager::IsRegistered(kDefaultScene)) {
            engine::Log::Error("SceneMangerFun: no scene \"{}\"; the player stays in \"{}\"", target,
                               LinS::DD().NowSceneString);
            return;
        }
        engine::Log::Error("SceneMangerFun: no scene \"{}\"; going to \"{}\" instead", target, kDefaultScene);
        target = kDefaultScene;
    }
    // A second change while one runs would load beside the first and unload the old scene twice;
    // it waits for the running one and then takes its place (the latest request wins).
    if (loading_) {
        engine::Log::Warn("SceneMangerFun: \"{}\" asked for while \"{}\" loads; it follows", target,
                          LinS::DD().LoadSceneString);
        nextScene_ = target;
        hasNextScene_ = true;
        return;
    }
    LinS& dd = LinS::DD();
    showLoadingPanel();
    dd.LoadSceneString = target;
    if (Xuanfu) Xuanfu->KGDuihua(false);
    if (::ZScene* z = zscene()) z->JiluPlayerWeizhi();
    if (!dd.NowSceneString.empty() && engine::SceneManager::GetSceneByName(dd.NowSceneString))
        engine::SceneManager::UnloadSceneAsync(dd.NowSceneString);
    if (dd.LastFogOB) engine::GameObject::Destroy(dd.LastFogOB.get());
    if (LoadingSlider) {
        LoadingSlider->setMaxValue(1);
        LoadingSlider->setValue(0);
    }
    if (Xuanfu)
        Xuanfu->RefreshMain();
    else
        engine::Log::Error("SceneMangerFun: a scene change without the HUD");
    loading_ = true;
    auto op = engine::SceneManager::LoadSceneAsync(target);
    op->allowSceneActivation = false;
    StartRoutine(IEStartLoading(op));
}

namespace {
float BarValue(const engine::Ref<engine::UiSlider>& s, float fallback) { return s ? s->value() : fallback; }
void BarAdd(const engine::Ref<engine::UiSlider>& s, float& shadow, float step) {
    // the bar's maximum is 1; a value past it is held there
    shadow = std::min(shadow + step, 1.0f);
    if (s) s->setValue(s->value() + step);
}
}  // namespace

engine::Routine SceneMangerFun::IEStartLoading(std::shared_ptr<engine::AsyncOperation> op) {
    float bar = 0;  // stands for the bar when the panel has none
    while (op->progress < 0.9f) {
        if (BarValue(LoadingSlider, bar) < op->progress) BarAdd(LoadingSlider, bar, 0.2f);
        co_await engine::WaitFrame();
    }
    while (BarValue(LoadingSlider, bar) < 1) {
        BarAdd(LoadingSlider, bar, 0.1f);
        co_await engine::WaitFrame();
    }
    // the predicates take the operation by plain pointer (the frame keeps it alive): a captured
    // shared pointer in a temporary of a co_await is released twice by this compiler
    engine::AsyncOperation* o = op.get();
    co_await engine::WaitUntil([o] { return o->progress >= 0.9f; });
    LinS& dd = LinS::DD();
    dd.NowSceneString = dd.LoadSceneString;
    op->allowSceneActivation = true;
    if (LoadingOB) LoadingOB->SetActive(false);
    loading_ = false;
    if (hasNextScene_) {
        // the release wakes the scene at the next scene step; the waiting change follows it
        co_await engine::WaitUntil([o] { return o->isDone; });
        hasNextScene_ = false;
        LoadScene(nextScene_);
    }
}

// ---- Battles ----

void SceneMangerFun::LoadFightScene() {
    LinS& dd = LinS::DD();
    ++FightLoadCount;
    showLoadingPanel();
    SetShown(FightSMFCloseList, false);
    SetShown(FightFirstSceneClose, false);
    if (dd.LastFogOB) dd.LastFogOB->SetActive(false);  // hidden, not destroyed
    if (LoadingSlider) {
        LoadingSlider->setMaxValue(1);
        LoadingSlider->setValue(0);
    }
    dd.IsInFight = true;
    engine::Sound::StopMusic();
    if (fightRoutine_) StopRoutine(fightRoutine_);
    fightOp_ = engine::SceneManager::LoadSceneAsync(dd.FightSceneZKey);
    fightOp_->allowSceneActivation = false;
    fightRoutine_ = StartRoutine(IEFightScneLoading(fightOp_));
}

engine::Routine SceneMangerFun::IEFightScneLoading(std::shared_ptr<engine::AsyncOperation> op) {
    float bar = 0;
    while (op->progress < 0.9f) {
        if (BarValue(LoadingSlider, bar) < op->progress) BarAdd(LoadingSlider, bar, 0.2f);
        co_await engine::WaitFrame();
    }
    while (true) {
        if (BarValue(LoadingSlider, bar) >= 1) {
            op->allowSceneActivation = true;
            if (LoadingOB) LoadingOB->SetActive(false);
            fightRoutine_ = {};
            co_return;
        }
        BarAdd(LoadingSlider, bar, 0.1f);
        co_await engine::WaitFrame();
    }
}

void SceneMangerFun::FightHui(bool isPWin) {
    LinS& dd = LinS::DD();
    // A return before the battle scene came up (a result handed back at once) gives up its load,
    // so no battle is left standing behind the world.
    if (fightRoutine_) {
        StopRoutine(fightRoutine_);
        fightRoutine_ = {};
        if (LoadingOB) LoadingOB->SetActive(false);
    }
    if (engine::SceneManager::GetSceneByName(dd.FightSceneZKey) || (fightOp_ && !fightOp_->isDone))
        engine::SceneManager::UnloadSceneAsync(dd.FightSceneZKey);
    fightOp_.reset();
    dd.IsInFight = false;
    if (TishiFightParent) TishiFightParent->SetActive(false);
    dd.IsFightHard = false;
    dd.IsBossFight = false;
    // the opening lets 林远 fight as the player; the fight is over
    if (const Sp<DRen>* r = CunD::RenDic.Find(RenId::LinYuan); r && *r) (*r)->IsPlayer = false;
    dd.IsFirstJiaoxue = false;
    // the joystick comes back in a place scene; the overworld keeps its own controls
    if (!dd.IsOnDaditu) OpenMobilePan(true);
    SetShown(FightSMFOpenList, true);
    SetShown(FightFirstSceneOpen, true);

    // each test reads the kind afresh: a receiver may change it
    auto is = [&](ZECFFightType t) { return dd.CFFightType == t; };
    if (is(ZECFFightType::Shijian) && ShijianManger) ShijianManger->JieshouFightOver(isPWin);
    if (is(ZECFFightType::Biwu) && ShijianManger) ShijianManger->JieshouBiwuFightOver(isPWin);
    if (is(ZECFFightType::MPQingbao) && ShijianManger) ShijianManger->JsMPQingbaoFightOver(isPWin);
    if (is(ZECFFightType::Yunbao) && ShijianManger) ShijianManger->JsMPYunbiaoFightOver(isPWin);
    // then the receivers of the other subsystems (the ladder, the arena...), in the kinds' order;
    // Qiyu and None deliver nothing
    for (int k = 0; k < static_cast<int>(ZECFFightType::None); ++k) {
        const auto kind = static_cast<ZECFFightType>(k);
        if (kind == ZECFFightType::Qiyu || !receivers_[k] || !is(kind)) continue;
        // the arena's receiver works on its panel, shown first
        if (kind == ZECFFightType::Leitai)
            if (auto* hud = static_cast<::Xuanfu*>(Xuanfu.get()); hud && hud->UILeitaiOB)
                hud->UILeitaiOB->SetActive(true);
        receivers_[k](isPWin);
    }
    // The ten-turn and true-ladder marks belong to the battle just fought: a later battle of
    // another starter, which does not set them, must not inherit them.
    dd.Is10Huihe = false;
    dd.IsZhenTianti = false;

    if (isPWin) {
        auto heal = [](DRen& r) {
            int hp = static_cast<int>(static_cast<float>(r.HPUP) * 0.2f);
            if (hp <= 10) hp = 10;
            r.HP += hp;
            if (r.HP > r.HPUP) r.HP = r.HPUP;
            int nl = static_cast<int>(static_cast<float>(r.NeiliUP) * 0.2f);
            if (nl <= 10) nl = 10;
            r.Neili += nl;
            if (r.Neili > r.NeiliUP) r.Neili = r.NeiliUP;
        };
        if (const Sp<DRen>* p = CunD::Player(); p && *p) heal(**p);
        for (int id : CunD::PDuiyouZidList)
            if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) heal(**r);
    }
    if (dd.FightFogOB) engine::GameObject::Destroy(dd.FightFogOB.get());
    if (dd.LastFogOB) dd.LastFogOB->SetActive(true);
    // the player's automatic medicines, after a loss too
    if (const Sp<DRen>* p = CunD::RenDic.Find(0); p && *p && EUIRen) {
        if ((*p)->HP < (*p)->HPUP - 100) EUIRen->FightOverHpYao();
        if ((*p)->Neili < (*p)->NeiliUP - 100) EUIRen->FightOverMpYao();
    }
    if (::ZScene* z = zscene(); z && z->POB) PRen = z->POB;
    if (DaDitu) {
        if (dd.IsOnDaditu) DaDitu->CloseMapBtn(true);
        if (DaDitu->POB) PRen = DaDitu->POB;
    }
    StartBGXunhuan(false);
    if (Xuanfu) Xuanfu->RefreshMain();
    dd.isFightHou3 = true;
    CancelInvoke("HuifuFight3Miao");
    Invoke("HuifuFight3Miao", 5, [this] { HuifuFight3Miao(); });
    engine::Time::setTimeScale(1);
    RePlayerMoveSpeed();
}

void SceneMangerFun::HuifuFight3Miao() { LinS::DD().isFightHou3 = false; }

// ---- Music ----

const char* SceneMangerFun::SceneTrack(float r) {
    if (r <= 15) return "BG1";
    if (r <= 30) return "BG2";
    if (r <= 45) return "BG3";
    if (r <= 60) return "BG4";
    if (r <= 75) return "BG5";
    if (r <= 90) return "BG6";
    return "BG7";
}

const char* SceneMangerFun::FightTrack(float r) {
    if (r <= 35) return "F4";
    if (r <= 55) return "F3";
    if (r <= 75) return "F2";
    return "F1";
}

void SceneMangerFun::StartBGXunhuan(bool isFight) {
    CancelInvoke("ZTBGMusic");
    CancelInvoke(isFight ? "BGMusicScene" : "BGMusicFight");
    const char* check = isFight ? "BGMusicFight" : "BGMusicScene";
    // an already scheduled check keeps its timing
    if (IsInvoking(check)) return;
    if (isFight)
        InvokeRepeating(check, 1, 5, [this] { BGMusicFight(); });
    else
        InvokeRepeating(check, 1, 5, [this] { BGMusicScene(); });
}

void SceneMangerFun::PlayZTMusic() {
    CancelInvoke("BGMusicScene");
    CancelInvoke("BGMusicFight");
    if (!IsInvoking("ZTBGMusic")) InvokeRepeating("ZTBGMusic", 1, 5, [this] { ZTBGMusic(); });
}

void SceneMangerFun::BGMusicScene() {
    for (const char* t : {"BG2", "BG3", "BG4", "BG1", "BG5", "BG6", "BG7"})
        if (engine::Sound::IsMusicPlaying(t)) return;
    // the music is a flourish: it never draws from the game's random source
    engine::Sound::PlayMusic(SceneTrack(engine::Random::Ui().NextFloat(0, 100)), 1);
}

void SceneMangerFun::BGMusicFight() {
    for (const char* t : {"F1", "F2", "F3", "F4"})
        if (engine::Sound::IsMusicPlaying(t)) return;
    engine::Sound::PlayMusic(FightTrack(engine::Random::Ui().NextFloat(0, 100)), 1);
}

void SceneMangerFun::ZTBGMusic() {
    if (!engine::Sound::IsMusicPlaying("ZT")) engine::Sound::PlayMusic("ZT", 1);
}

// ---- Small services ----

bool SceneMangerFun::ItemAdd(const Sp<DMiji>& miji) {
    if (!EUIRen || !miji) return false;
    return EUIRen->GetWupin(miji);
}

bool SceneMangerFun::ItemAdd(const Sp<DZhuangbei>& zhuangbei) {
    if (!EUIRen || !zhuangbei) return false;
    return EUIRen->GetWupin(zhuangbei);
}

bool SceneMangerFun::ItemAdd(int yaoI) {
    if (!EUIRen) return false;
    return EUIRen->GetWupin(yaoI);
}

void SceneMangerFun::ShowSettings(bool isDenglu) {
    if (!UISettingsOB) return;
    UISettingsOB->SetActive(true);
    if (auto* s = UISettingsOB->GetComponent<IUISettings>()) {
        s->ShowSections(!isDenglu);
        s->ZInit();
    }
}

void SceneMangerFun::NewAndQY(int renZid) {
    const Sp<DRen>* ren = CunD::RenDic.Find(renZid);
    if (!ren) return;
    for (auto& [i, qy] : CunD::QYDic)
        if (qy && qy->Menpai == (*ren)->Menpai) {
            qy->ChengyuanList.push_back(renZid);
            return;
        }
}

void SceneMangerFun::ReTaskList() {
    if (UITaskP) UITaskP->ReLeftTask();
}

void SceneMangerFun::ReDuiwu() {
    auto& list = LinS::DD().PDuiwuList;
    list.clear();
    if (const Sp<DRen>* p = CunD::Player()) list.push_back(*p);
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id)) list.push_back(*r);
}

void SceneMangerFun::RenShenfenFenlei() {
    auto& dic = LinS::DD().ShenfenDic;
    dic.Clear();
    for (int s = I(ZEShenfen::Xiake); s <= I(ZEShenfen::Baixing); ++s) dic.Set(static_cast<ZEShenfen>(s), {});
    for (const auto& [id, ren] : CunD::RenDic)
        if (auto* l = ren ? dic.Find(ren->Shenfen) : nullptr) l->push_back(id);
    engine::Log::Info("====身份分类完成");
}

void SceneMangerFun::RePlayerMoveSpeed() {
    if (engine::GameObject* ob = PRen.get())
        if (auto* z = ob->GetComponent<::ZRen>()) z->JSMoveSpeed();
}
