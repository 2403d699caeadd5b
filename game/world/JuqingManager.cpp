/*
 * Steps through two lists by a saved index: plot texts, where each timed routine adds one row and
 * starts the next, and dialogue lines, where each JieshouDuihuaNext moves on by one. The end of
 * the dialogue or the picked option can lead to EventFight, depending on the event's ZDChufaType.
 * MeShijian and IsTiaojianOK are only tested here, so the caller sets them first; without them the
 * dialogue still runs to its end, but no cost is taken and no fight starts.
 */
#include "world/JuqingManager.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "world/ActionParam.h"
#include "world/Services.h"
#include "world/ShijianSteps.h"

void JuqingManager::Awake() { SMF = ISceneMangerFun::Find(); }

engine::Routine JuqingManager::IETimeNetGengxin() {
    co_await engine::WaitFrame();
    ActionParam param;
    param.Put("TimeI", CunD::JHTime);
    // the game is played offline: the bag is built and dropped
}

void JuqingManager::OnTimeGengxinCB(const ActionResult* actionResult) {
    if (!actionResult) return;
    switch (actionResult->GetInt("SFanhui", 0)) {
        case 1:
            engine::Log::Info("时间数据更新成功。");
            break;
        case 2:
            if (SMF) SMF->Tishi("数据错误。", ZETishiType::Cuowu);
            break;
        case 3:
        case 4:
            if (SMF) SMF->Tishi("游戏更新维护，停服中。", ZETishiType::Tishi);
            break;
        case 6:
            if (SMF) SMF->Tishi("资源不足。", ZETishiType::Cuowu);
            break;
        default:
            break;
    }
}

// An empty list still opens the panel and clears the old rows, then starts no routine.
void JuqingManager::ShowZhuxian(const std::vector<std::string>& zxList) {
    if (ZhuxianOB) ZhuxianOB->SetActive(true);
    ZFun::GO().ClearZiOB(ZhuxianParent.get());
    _zxxgList = zxList;
    if (_zxxgList.empty()) return;
    ZhuxianId = 0;
    StartRoutine(IEZhuxianShowOne());
}

engine::Routine JuqingManager::IEZhuxianShowOne() {
    // Three texts appear about 0.5, 2.5 and 4.5 seconds after ShowZhuxian.
    co_await engine::WaitSeconds(ZhuxianId == 0 ? 0.5f : 2.0f);
    // Checked after the wait, because ShowZhuxian may have put in a shorter or empty list
    // meanwhile.
    if (ZhuxianId < 0 || ZhuxianId >= static_cast<int>(_zxxgList.size())) co_return;
    if (OneZhuxianText && ZhuxianParent) {
        engine::GameObject* row =
            engine::GameObject::Instantiate(OneZhuxianText->gameObject(), ZhuxianParent.get());
        row->SetActive(true);
        if (auto* t = row->GetComponent<IOneZhuxianText>())
            t->ZInit(_zxxgList[static_cast<size_t>(ZhuxianId)]);
    } else {
        engine::Log::Warn("JuqingManager: no row template or parent for the plot texts");
    }
    // Moves on even when no row could be made, so a missing template ends in one warning per text
    // and not in an endless repeat.
    ZhuxianId += 1;
    if (ZhuxianId < static_cast<int>(_zxxgList.size())) StartRoutine(IEZhuxianShowOne());
}

void JuqingManager::StartDuihua(const std::vector<Sp<Shijian::Duihua>>& duihuaL, int jiaXuanzeIndex,
                                const std::vector<std::string>& xuanzeList) {
    NowDuihuaI = 0;
    DuihuaList = duihuaL;
    JiaXuanzeIndex = jiaXuanzeIndex;
    XuanzeList = xuanzeList;
    ShowDuihuaOne();
}

void JuqingManager::ShowDuihuaOne() {
    if (NowDuihuaI < 0 || NowDuihuaI >= static_cast<int>(DuihuaList.size())) return;
    const auto& line = DuihuaList[static_cast<size_t>(NowDuihuaI)];
    if (!line || !MeShijian) return;
    // A position in the event's SRenList, not a person id.
    int speaker = line->First;
    if (speaker >= 0 && speaker < static_cast<int>(MeShijian->SRenList.size()))
        (void)MeShijian->SRenList[static_cast<size_t>(speaker)];
}

void JuqingManager::JieshouDuihuaNext() {
    NowDuihuaI += 1;
    if (NowDuihuaI < static_cast<int>(DuihuaList.size())) {
        ShowDuihuaOne();
        return;
    }
    if (SMF) SMF->CloseDuihua();
    DuihuaOver();
}

void JuqingManager::DuihuaOver() {
    if (IsTiaojianOK && MeShijian && MeShijian->ZDChufaType == ZETaskZDChufaType::JieshuDH) EventFight();
}

void JuqingManager::JieshouDuihuaXuan(int id) {
    if (!IsTiaojianOK || !MeShijian) return;
    Shijian& sj = *MeShijian;
    // Tests the event's own JiaXuanzeIndex, not this component's copy. The costs do not depend on
    // ZDChufaType, so the option can cost something without a fight; with one, they are taken
    // first.
    if (sj.JiaXuanzeIndex >= 1 && id == sj.ZDChufaXuanI) shijiansteps::PayCosts(sj);
    if (sj.ZDChufaType == ZETaskZDChufaType::Xuanxiang && id == sj.ZDChufaXuanI) EventFight();
}

// Reads MeShijian unchecked; both callers have tested it.
void JuqingManager::EventFight() {
    Shijian& sj = *MeShijian;
    if (sj.PZhandouRenList.empty()) {
        if (!sj.IsDantiao) {
            sj.PZhandouRenList = LinS::DD().PDuiwuList;
        } else if (const Sp<DRen>* p = CunD::Player()) {
            // single combat with nobody on the player's side: the player fights alone
            sj.PZhandouRenList.push_back(*p);
        }
    }
    // Still empty when the party list is empty or there is no player record.
    if (sj.PZhandouRenList.empty()) {
        engine::Log::Warn("JuqingManager: event {} has nobody on the player's side; no fight", sj.Zid);
        return;
    }
    // the event keeps its sides: the battle gets copies
    shijiansteps::StartFight(sj.PZhandouRenList, sj.DZhandouRenList, ZECFFightType::Shijian, SMF);
}
