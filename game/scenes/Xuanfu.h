#pragma once
// The world HUD and panel host, as far as the world clock and the events use it: status bar and
// date, event tracker, the skip-day controls, the interaction and fixed-spot prompts, the
// beginner guide and the panels that outcomes open. Each redraw counts itself so that tests can
// see it happened; the panels record what they were opened with.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "persons/Services.h"

struct Shijian;
class SceneMangerFun;
class OnDamapDian;
namespace engine {
class UiText;
}

class Xuanfu : public IXuanfu {
  public:
    SceneMangerFun* SMF = nullptr;

    // status bar and tracker
    std::string DateText;  ///< the HUD's date text
    // the status bar
    std::string TMenpai, TLevel, THP, TNeili, TYinliang, TJinyuan, TXiuliandan, TNanduShow;
    ZEColor NanduColor = ZEColor::White;
    float HpBar = 0, MpBar = 0;
    bool BtnTiantiInteractable = false;  ///< the ladder opens from chapter 3
    bool IsMainOpen = true;
    int RefreshMainCount = 0, ReAndShowCount = 0, RefreshXuanTaskCount = 0;
    void RefreshMain() override;
    /// Redraws the event tracker from the saved world: the next main-plot and ordinary event with
    /// the days left, the running errand, the adventure rumour, the beginner step, the chapter.
    void ReAndShowXuanfu() override;

    // the event tracker's lines (each row shown or hidden, and its texts)
    bool XFAllShown = false, XFZhuShown = false, XFYibanShown = false, XFXingShown = false,
         XFQiyuShown = false, XFNewbieShown = false;
    bool XFShowShown = true;  ///< the tracker's body, folded by BtnXFKaiguan
    std::string TXFZhuShengyu, TXFZhu, TXFYibanShengyu, TXFYiban, TXFXing, TXFQiyu, TXFNewbie, TXFZhangjie;
    void BtnXFKaiguan();
    void RefreshXuanTask() override { ++RefreshXuanTaskCount; }
    void UIAddDay() override;
    void MainSetOpen(bool open) override { IsMainOpen = open; }

    // day skipping
    float _tiaoguoDayF = 0;  ///< cooldown of the skip buttons, seconds
    void BtnTiaoguoDay() override;
    void KJTiaoguoDay() override;
    void BtnZDDay(int days) override;

    // interaction prompts
    engine::Ref<engine::GameObject> JiaohuOB;  ///< the person the player came near
    float _jiaohuHold = 0;                     ///< the prompt is held this long after an approach
    bool IsDuihuaPrompt = false, IsGudingPrompt = false;
    Sp<Shijian> GDShijian;  ///< the event offered by a fixed spot
    void JieshouJiaohuRen(engine::GameObject* ob) override;
    void ClearJiaohu() override;
    void KGDuihua(bool open) override;
    void KGGDJiaohu(bool open) override;
    void JieshouGuding(const Sp<Shijian>& shijian) override;
    void BtnGudingYes();
    void BtnGudingNo() {}
    void JieshouBtnJiaohu(const Sp<Shijian>& shijian);
    void JieshouWanchengNewbie(int step) override;

    // panels opened by outcomes
    int ShowYaoListCount = 0, ShowErHuobanCount = 0;
    std::vector<Sp<DJineng>> JinengListBuy;
    std::vector<int> LeitaiRenList;
    std::vector<ZEMenpai> LeitaiMenpaiList;
    bool LeitaiIsShouye = false;
    int ShowLeitaiCount = 0;
    void ShowYaoList() override { ++ShowYaoListCount; }
    engine::Ref<engine::GameObject> UILeitaiOB;      ///< the arena panel's object
    engine::Ref<engine::GameObject> UIJinengListOB;  ///< the sect skill exchange's object
    /// Brings the skill exchange forward and fills it with the skills on offer.
    void ShowJinengListBuy(const std::vector<Sp<DJineng>>& list) override;
    void ShowLeitai(const std::vector<int>& renZids, bool isShouye) override;
    void ShowLeitai(const std::vector<ZEMenpai>& menpais) override;
    void ShowErHuoban() override;
    engine::Ref<engine::GameObject> UIDukouOB;  ///< the ferry panel

    // ---- The travel map, its road robbers, the overworld's place card, the ferry's boarding
    // (Xuanfu_damap.cpp) ----
    engine::Ref<engine::GameObject> DaMapOB;           ///< the travel-map panel (outside the panel stack)
    std::vector<engine::Ref<OnDamapDian>> DMDianL;     ///< the place buttons, in layout order
    engine::Dic<std::string, OnDamapDian*> DamapZhiD;  ///< the buttons by scene name
    engine::Ref<engine::GameObject> DMRenIconTS;       ///< the player's icon
    engine::Ref<engine::GameObject> MapLineImg;        ///< the dotted route line
    float MapLineAngle = 0;                            ///< its turn, degrees about the view axis
    engine::Ref<engine::UiText> TMapTime;              ///< the date
    engine::Ref<engine::GameObject> DMShowOB;          ///< the destination card
    engine::Ref<engine::UiText> TDMName, TDMMiaoshu, TDMQi, TDMZhong, TDMQing, TDMTime;
    int NowDamapDianZid = 1;  ///< where the icon stands: the start of the next trip
    int DMNeedTime = 1;       ///< the days of the chosen trip
    engine::Tween MapTweener;
    bool IsDamapMoving = false;
    float DamapMoveTF = 0;                        ///< seconds between two travel days
    float _damapNowF = 0;                         ///< seconds since the last travel day
    int DamapDayCount = 0;                        ///< travel days passed on this trip
    int _jfNandu = 1;                             ///< the last robbers' strength
    int _JifeiCount = 0;                          ///< robber encounters on this trip
    int _mapFailCount = 0;                        ///< robber battles lost since the last arrival
    bool _arrivalWaits = false;                   ///< the icon arrived under a battle; the arrival follows it
    engine::Ref<engine::GameObject> MapDidianTS;  ///< the overworld's place card
    engine::Ref<engine::UiText> TMapDDName, TMapDDMiaoshu;
    int NowDidianZid = 0;

    /// Builds the travel map and the place card under the HUD and takes the road robbers'
    /// battle results; once, when the hub is built.
    void BuildDamap();
    void ShowDaMap();
    void InitDamap();
    void ReMapTime();
    void BtnCloseDamap();
    void JieshouDamapDian(int zid);
    void ShowDamapDian(int zid);
    void BtnDMYes();
    void BtnDMNo();
    void ShowMapXuxian(engine::Vec2 chufa, engine::Vec2 target);
    /// A trip confirmed and not yet arrived or called off (also while a robber battle holds it).
    bool IsTripOn() const { return MapTweener.IsActive() || _arrivalWaits; }
    /// The road robbers' check of one travel day.
    void MapJiefei();
    void MapGoOn(bool isPWin);
    /// The trip's days for a distance on the map and the player's lightness: by the distance
    /// (150 units a day, halves to even), capped by the lightness and at 5; 0 for a short hop.
    static int TravelDays(float distance, int qing);
    void ShowDidian(int zid);
    void CloseShowDidian();
    void BtnCloseMapDidianInfo();
    void BtnMapEnter();
    /// Opens the ferry panel for the ferry of the last scene; nothing elsewhere.
    void ShowChengchuan();
    /// Closes the ferry panel when it is open (and nothing else).
    void CloseChengchuan();

    /// The full-screen panels the HUD hosts: while one is shown the player cannot walk, and when
    /// the last one closes he can again (and shortcuts work).
    std::vector<engine::Ref<engine::GameObject>> HostedPanels;
    bool IsPanelOpen = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    /// True, with its notice, while the skip buttons' 2 s window runs; otherwise starts it.
    bool skipRefused();
    void damapStep(float dt);
    void damapDaoda();
    engine::Vec2 dianPos(const OnDamapDian* d) const;
    OnDamapDian* dianOf(int zid) const;
};
