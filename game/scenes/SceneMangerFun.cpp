#include "scenes/SceneMangerFun.h"

#include "competitions/UILeitai2.h"
#include "competitions/UITianti.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/ZRen.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "ui/character/EUIRen.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/UISettings.h"
#include "ui/world/UITaskP.h"
#include "ui/world/YanshiCS.h"
#include "world/FShijian.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"

SceneMangerFun* SceneMangerFun::Find() {
    engine::GameObject* ob = engine::GameObject::FindIncludingInactive(kObjectName);
    return ob ? ob->GetComponent<SceneMangerFun>() : nullptr;
}

void SceneMangerFun::Awake() {
    // the database preload runs before any scene is loaded (once per run)
    LinS& dd = LinS::DD();
    if (dd.PreRenDic.Empty() && dd.PreShijianDic.Empty()) {
        FShijian::Install();
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
    }
    auto rows = [&](const char* name) {
        engine::GameObject* ob = gameObject()->FindChild(name);
        if (!ob) ob = engine::GameObject::Create(name, gameObject());
        return engine::Ref<engine::GameObject>(ob);
    };
    rightRows_ = rows("TishiParent");
    leftRows_ = rows("JLTishiParent");
}

namespace {
template <typename T>
void Keep(std::vector<T>& log, T line) {
    if (log.size() >= SceneMangerFun::kLogCap)
        log.erase(log.begin(), log.begin() + SceneMangerFun::kLogCap / 2);
    log.push_back(std::move(line));
}
}  // namespace

void SceneMangerFun::addRow(const std::string& parent, const Line& line, float seconds) {
    engine::GameObject* p = parent == "right" ? rightRows_.get() : leftRows_.get();
    if (!p) return;
    engine::GameObject* row = engine::GameObject::Create("OneTishi", p);
    auto* title = engine::GameObject::Create("Title", row)->AddComponent<engine::UiText>();
    title->text = line.title;
    auto* text = engine::GameObject::Create("Text", row)->AddComponent<engine::UiText>();
    text->text = line.text;
    text->color = ZFun::GO().GetTYColor(line.color);
    engine::Ref<engine::GameObject> ref(row);
    Invoke("TishiRow", seconds, [ref] {
        if (ref) engine::GameObject::Destroy(ref.get());
    });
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
    engine::Sound::Play("TishiYes", "UI");
    Line line{text, color, title, engine::Time::timeExact()};
    addRow("right", line, 5);
    Keep(TishiLog, line);
}

void SceneMangerFun::JLTishi(const std::string& text) {
    engine::Sound::Play("TishiYes", "UI");
    Line line{text, ZEColor::Anlv, "盈亏", engine::Time::timeExact()};
    addRow("left", line, 6);
    Keep(JLTishiLog, line);
}

void SceneMangerFun::Yanshi(const std::string& title, const std::string& text, float seconds) {
    int ri = ZFun::GO().GetTimeRi();
    if (ri == 3 || ri == 4) return;
    Keep(YanshiLog, Line{title + "：" + text, ZEColor::White, title, engine::Time::timeExact()});
    if (YanshiCS) YanshiCS->ZInit(title, text, seconds);
}

void SceneMangerFun::Chuanyan(const std::string& text, int kind) {
    ZEColor c;
    switch (static_cast<ZETishiType>(kind)) {
        case ZETishiType::Cuowu:
            c = ZEColor::Red;
            break;
        case ZETishiType::Putong:
            c = ZEColor::White;
            break;
        case ZETishiType::Tishi:
            c = ZEColor::Green;
            break;
        case ZETishiType::Zhongyao:
            c = ZEColor::Orange;
            break;
        case ZETishiType::Jiangli:
        case ZETishiType::Wancheng:
            c = ZEColor::Tianlan;
            break;
        case ZETishiType::Shibai:
            c = ZEColor::Gray;
            break;
        default:
            return;
    }
    Keep(ChuanyanLog, Line{text, c, "", engine::Time::timeExact()});
}

void SceneMangerFun::ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                                const std::vector<std::string>* options) {
    LinS::DD().IsNoDian = true;
    PortraitRenZid = renZid;
    if (Duihua) {
        Duihua->gameObject()->SetActive(true);
        Duihua->ShowDuihua(kind, renZid, text, options);
    }
}

void SceneMangerFun::CloseDuihua() {
    if (Duihua) Duihua->gameObject()->SetActive(false);
    LinS::DD().IsNoDian = false;
}

void SceneMangerFun::ShowJieguo(bool isWin, const Sp<::Jieguo>& jieguo) {
    if (!Jieguo) {
        engine::Log::Error("SceneMangerFun: no outcome panel; the outcome is not applied");
        return;
    }
    Jieguo->gameObject()->SetActive(true);
    Jieguo->ZInit(isWin, jieguo);
}

void SceneMangerFun::LoadScene(const std::string& sceneName) {
    std::string target = sceneName.empty() ? "CJYangzhou" : sceneName;
    LinS::DD().LoadSceneString = target;
    SceneLoadLog.push_back(target);
    if (SceneLoadLog.size() > kLogCap) SceneLoadLog.erase(SceneLoadLog.begin());
    if (Xuanfu) Xuanfu->RefreshMain();
    if (engine::SceneManager::IsRegistered(target)) engine::SceneManager::LoadSceneAsync(target);
}

void SceneMangerFun::LoadFightScene() {
    LinS::DD().IsInFight = true;
    ++FightLoadCount;
    if (engine::SceneManager::IsRegistered("FightHH")) engine::SceneManager::LoadSceneAsync("FightHH");
}

void SceneMangerFun::FightHui(bool isPWin) {
    LinS& dd = LinS::DD();
    dd.IsInFight = false;
    dd.IsFightHard = false;
    dd.IsBossFight = false;
    dd.IsFirstJiaoxue = false;
    if (engine::GameObject* p = PRen.get())
        if (auto* actor = p->GetComponent<ZRen>()) actor->JSMoveSpeed();
    if (!ShijianManger) return;
    switch (dd.CFFightType) {
        case ZECFFightType::Shijian:
            ShijianManger->JieshouFightOver(isPWin);
            break;
        case ZECFFightType::Biwu:
            ShijianManger->JieshouBiwuFightOver(isPWin);
            break;
        case ZECFFightType::MPQingbao:
            ShijianManger->JsMPQingbaoFightOver(isPWin);
            break;
        case ZECFFightType::Yunbao:
            ShijianManger->JsMPYunbiaoFightOver(isPWin);
            break;
        case ZECFFightType::Tianti:
            if (UITianti) UITianti->JsTiantiFightOver(isPWin);
            break;
        case ZECFFightType::Leitai:
            if (Xuanfu && Xuanfu->UILeitaiOB) {
                Xuanfu->UILeitaiOB->SetActive(true);
                if (auto* lt = Xuanfu->UILeitaiOB->GetComponent<UILeitai2>()) lt->JieshouPFight(isPWin);
            }
            break;
        default:
            break;
    }
}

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
    if (auto* s = UISettingsOB->GetComponent<UISettings>()) {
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
    if (const Sp<DRen>* p = CunD::RenDic.Find(0)) list.push_back(*p);
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id)) list.push_back(*r);
}

void SceneMangerFun::RenShenfenFenlei() {
    auto& dic = LinS::DD().ShenfenDic;
    dic.Clear();
    for (int s = I(ZEShenfen::Xiake); s <= I(ZEShenfen::Baixing); ++s) dic.Set(static_cast<ZEShenfen>(s), {});
    for (const auto& [id, ren] : CunD::RenDic)
        if (auto* l = ren ? dic.Find(ren->Shenfen) : nullptr) l->push_back(id);
}
