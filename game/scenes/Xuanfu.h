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
#include "engine/GameObject.h"
#include "persons/Services.h"

struct Shijian;
class SceneMangerFun;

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
};
