#pragma once
// The world clock and event runner: one component on the hub object of the persistent first
// scene. As clock it advances the day counter with the day's work (backups, healing, the
// monthly hand-off, the ladder reset, the companion event, the month's ordinary event, the scene
// refresh and the save); as event runner it starts events from their conditions, shows their
// scroll and dialogue, enters their battles and carries out their success and failure.
//
// The code is split by role: ShijianManger_clock.cpp, _events.cpp (start, the per-event set-ups
// and conditions), _npc.cpp (encounter talk), _dialogue.cpp (scroll and dialogue), _zheng.cpp
// (success), _fu.cpp (failure and fight returns).
#include <string>
#include <vector>

#include "data/Shijian.h"
#include "data/Sp.h"
#include "data/Tuple.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "persons/Services.h"

class ISceneMangerFun;
struct DRen;
struct Jieguo;

class ShijianManger : public IShijianManger {
  public:
    // ---- clock ----
    ISceneMangerFun* SMF = nullptr;
    int NewJhrFTXCount = 0;  ///< the new-day effect played (its look comes from scene data)
    std::vector<int> AddDayZhengList, AddDayFuList, AddTwoDayList, DelNpcZhengList, DelNpcFuList;
    engine::Ref<engine::GameObject> JuanzhouOB;  ///< the event scroll

    void Awake() override;
    void Start() override;
    void AddDay(bool isXiuxi) override;
    void OnDestroy() override;
    void AddDayTwo();
    void AddDayMap(int days);
    void ShijianAddDay(bool isTwo);
    engine::Routine IEMeiyue();
    void JSQYValue();
    void XYXHou();
    engine::Routine IEXYXHou();
    void AddDayInit();
    void DelNpcInit();

    // ---- event runner ----
    Sp<Shijian> MeShijian = std::make_shared<Shijian>();
    bool IsTiaojianOK = false;
    void DoShijian(const Sp<Shijian>& shijian, int npcid);
    bool IsFuheTiaojian(const Shijian& shijian);
    /// Takes the event's costs (shijiansteps::PayCosts), then gives the silver and gold notices.
    void KouChu(const Shijian& shijian);
    void SetNpcPutong(const Sp<DRen>& npc, int shijianZid, const Sp<DRen>& npc2);

    // ---- scroll and dialogue ----
    engine::Ref<engine::GameObject> MidRect, JZZiParent, ZhuxianOB, ZhuxianParent;
    std::string TJZTitle;
    int ZhuxianId = 0;
    bool IsJuanzhuJiasu = false;
    std::vector<Sp<Shijian::Duihua>> DuihuaList;
    int JiaXuanzeIndex = -1;
    std::vector<std::string> XuanzeList;
    int NowDuihuaI = 0;
    int bwRenZid = 0;  ///< the sparring opponent, for the sparring return
    static constexpr float kScrollWidth = 1600;
    void ShowJuanzhou();
    void ShowJuanzhouzi();
    void StartDuihua(const std::vector<Sp<Shijian::Duihua>>& lines, int jiaXuanzeIndex,
                     const std::vector<std::string>& xuanze);
    void ShowDuihuaOne();
    std::string TihuanString(const std::string& s);
    void JieshouDuihuaNext();
    void JieshouDuihuaXuan(int id);
    void DuihuaOver();
    void CloseXiaoguo(bool isFight);
    engine::Routine IEChufaQiyu();
    void ShowXiaoguo();
    engine::Routine IECloseXiaoguo(bool isFight);

    // ---- outcomes ----
    void JieguoZheng();
    void DelJuqingRenList();
    void JieguoFu();
    void JieshouFightOver(bool isPWin);
    void JieshouBiwuFightOver(bool isPWin);
    void JsMPQingbaoFightOver(bool isPWin);
    void JsMPYunbiaoFightOver(bool isPWin);
    void JieguoWei();

    /// The cached event of an id, or null (logged) when the preload did not keep it.
    Sp<Shijian> CachedShijian(int zid);
    /// Starts the cached event of an id, when there is one; true when it was started.
    bool StartCached(int zid);

  private:
    /// The player's record; null when the world has none.
    static DRen* player();

    // clock steps
    void backups();
    void upload();
    void ladderReset(bool delayedNotice);
    void companionEvent();
    void chooseYueYiban();
    void sceneRefresh(bool isTwo);
    void closing();
    void startMeiyue();

    // scroll routines
    engine::Routine IEJuanzhouLine(float wait);
    engine::Routine IEJuanzhouEnd();
    engine::Routine IEXiaoguoLine(float wait);
    void enterEventFight(bool fullHeal);

    // outcome helpers
    void sceneCleanup(const std::vector<int>& delList);
    void fillRenGai(Jieguo& j, const Shijian& sj, const std::vector<Sp<Shijian::RenGai>>& list);
    void fillYouhao(Jieguo& j, const Shijian& sj, int renI, int amount);
    void leaveSect();
    /// Starts the death event in place of the current one (logged when it cannot be built).
    void startDeath();
    void qingbaoPay(int contribution);
    /// The player's actor recomputes its walking speed (an escort slows it on the overworld).
    void PlayerSpeedRe();
    /// Puts a found manual into the bag and announces it; a manual the bag cannot hold is lost
    /// and not announced.
    void mijiFound(const Sp<DMiji>& m);
    bool zhengStory(bool dayCost);
    bool zhengNpc(bool dayCost);
    bool zhengAffairs(bool dayCost);
    void recordAdjust(Jieguo& j);
    void errands(Jieguo& j);
    Sp<DRen> partner();

    bool pSideIsDuiwu_ = false;  ///< the running event's player side is the party list
};
