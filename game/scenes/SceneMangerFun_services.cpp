// Small services of the hub: the freeing of a left scene's assets, the save upgrade of the sect
// skill lists, the waiter's tip popup.
#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/MobileInputManger.h"
#include "scenes/SceneMangerFun.h"
#include "world/ActionParam.h"

// Small hub operations called one at a time: a save upgrade that refills the sects' skill lists,
// and the waiter's popup, where BtnXiaoer picks the lines by id and XiaoerShow turns them into
// rows cloned from a template. Scene objects such as the popup may be absent, so they are tested
// before use. The connection callbacks at the end write a log line and change no game state.
void SceneMangerFun::OpenMobilePan(bool isOpen) {
    if (MobilePanCS) MobilePanCS->OpenMobilePan(isOpen);
}

void SceneMangerFun::Z_GC() {
    // nothing is cached between scenes: the unloaded scene's objects went with it
    ++GCCount;
}

void SceneMangerFun::VersionSQLGengxin() {
    auto& have = CunD::VerisionHaveList;
    // The "1.03" mark makes the upgrade run once: when it is already in the list, the skill lists
    // are left as they are.
    if (std::find(have.begin(), have.end(), "1.03") != have.end()) return;
    have.emplace_back("1.03");
    for (auto& [mp, m] : CunD::MenpaiDic)
        if (m) m->JinengList.clear();
    const auto& skills = LinS::DD().PreJinengDic;
    int n = static_cast<int>(skills.Count());
    // Looks skills up by id from 1 to the number of entries, which requires the ids to run from 1
    // without gaps. The lists were emptied above, so refilling them adds no duplicates.
    for (int id = 1; id <= n; ++id) {
        const Sp<DJineng>* j = skills.Find(id);
        if (!j || !*j || (*j)->Menpai == ZEMenpai::None) continue;
        if (Sp<DMenpai>* m = CunD::MenpaiDic.Find((*j)->Menpai); m && *m) (*m)->JinengList.push_back(*j);
    }
}

// An unknown id gives an empty list, which XiaoerShow displays as a popup without rows. The
// longest text has five lines, exactly the limit of the loop there.
std::vector<std::string> SceneMangerFun::XiaoerLines(int id) {
    switch (id) {
        case 1:
            return {"争锋点达到一定数量开启难度。", "困难：300", "大侠：800", "求败：1800"};
        case 2:
            return {"通过“月剧情”获取。", "例如：万家之恶、美人沅紫等", "轮回不会清零",
                    "影响：轮回时新角色的初始能力"};
        case 3:
            return {"玩家自建门派后，群英战占领两个以上城开启", "每个月会自动结算一次，轮回不会清零",
                    "影响：轮回时新角色的难度、轮回之忆"};
        case 4:
            return {"系数：通过修炼对应外功获取", "只需要修炼的外功，运功与否不影响",
                    "系数影响战斗攻防。对比攻守方的系数影响伤害",
                    "例如：对方使用剑攻击你，他御剑系数30，你300，则造成伤害大幅度降低"};
        case 5:
            return {"每次学习技能需要消耗一点功劳", "每年一月所有弟子获得一点功劳",
                    "每次门派弟子比武，冠军获得一点功劳",
                    "在门派界面开启门派比武，每次开启需要消耗一百繁荣度",
                    "繁荣度通过每次门派的授业会随机获取"};
        case 6:
            return {"最新江湖为最新游玩记录", "追忆江湖为上月底记录", "梦回江湖为上上月底记录",
                    "在江湖中自动存档，无需玩家操作"};
        default:
            return {};
    }
}

void SceneMangerFun::BtnXiaoer(int id) { XiaoerShow(XiaoerLines(id)); }

void SceneMangerFun::XiaoerShow(const std::vector<std::string>& sl) {
    if (!XiaoerOB) {
        engine::Log::Warn("SceneMangerFun: no tip popup to show");
        return;
    }
    XiaoerOB->SetActive(true);
    if (!XiaoerP || !OneXiaoerOB) return;
    // Rows of the previous tip are removed first, otherwise each opening would add to them.
    ZFun::GO().ClearZiOB(XiaoerP.get());
    for (size_t i = 0; i < sl.size() && i < 5; ++i) {
        engine::GameObject* row = engine::GameObject::Instantiate(OneXiaoerOB.get(), XiaoerP.get());
        row->setName("Xiaoer" + std::to_string(i));
        // The clone is switched on explicitly, so the template itself can stay hidden.
        row->SetActive(true);
        if (auto* t = row->GetComponent<engine::UiText>()) t->text = sl[i];
    }
}

void SceneMangerFun::BtnCloseXiaoer() {
    engine::Sound::Play("Button2", "UI");
    if (XiaoerOB) XiaoerOB->SetActive(false);
}

void SceneMangerFun::ShowNetLoad(bool) {}

void SceneMangerFun::DuanxianRelian() {}

engine::Routine SceneMangerFun::IEJianchaLianjie() { co_await engine::WaitFrame(); }

engine::Routine SceneMangerFun::IERelian() { co_await engine::WaitSeconds(10); }

// A null result, or an SFanhui other than 1, is ignored.
void SceneMangerFun::OnJCLianxianCB(const ActionResult* actionResult) {
    if (actionResult && actionResult->GetInt("SFanhui") == 1) engine::Log::Info("1连");
}

void SceneMangerFun::OnReDengluCB(const ActionResult* actionResult) {
    if (actionResult && actionResult->GetInt("SFanhui") == 1) engine::Log::Info("2连");
}
