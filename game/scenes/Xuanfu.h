#pragma once
// The world HUD and panel host: the status bar, the event tracker, the bottom button bar with the
// day-skip controls, the panel stack in front of its mask, the hotkeys, the interaction and
// fixed-spot prompts, the waiter's tips, the medicine shop and the companion naming. Its
// controls are built when it wakes (Xuanfu_layout.cpp); the texts are computed into the fields
// below and then written into those controls, so tests can read either. Each redraw counts
// itself so that tests can see it happened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "persons/Services.h"

namespace engine {
class UiText;
class UiSlider;
class UiButton;
class UiInputField;
}  // namespace engine

struct Shijian;
struct DMenpai;
class SceneMangerFun;
class OnDamapDian;
class ZRen;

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
    bool IsMainOpen = true;              ///< MainOB shown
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
    void MainSetOpen(bool open) override;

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

    // ---- The panel stack ----
    // A panel is closed (under the home holder, inactive), in front (under the front holder,
    // active) or behind (under the back holder, active, oldest first). Only the front panel
    // takes input: the back holder is drawn clear and closed to clicks, the mask between them
    // dims the HUD and takes the clicks that miss the front panel.
    engine::Ref<engine::GameObject> MainOB;          ///< status bar, tracker and buttons
    engine::Ref<engine::GameObject> XFZheOB;         ///< the mask behind the front panel
    engine::Ref<engine::GameObject> XFOriginParent;  ///< home of every closed panel
    engine::Ref<engine::GameObject> XFQianParent;    ///< the front panel (at most one)
    engine::Ref<engine::GameObject> XFHouParent;     ///< the panels behind, oldest first
    engine::Ref<engine::GameObject> XFNowQianOB;     ///< the panel last brought to the front
    bool IsChushiOK = false;  ///< the first fill of the person and sect ranking panels is done

    // the hosted panels (an unbuilt one is a card that says so)
    engine::Ref<engine::GameObject> UIRenOB, UIItemOB, UISkillOB, UIMenpaiOB, JinengListBuyOB, UILeitaiOB,
        UIRenwuOB, UIXingnangOB, UIMenpaiListOB, UIDuiyouOB, UITiantiOB, UIBaiyituOB, UIGonglueOB, UIDFTopOB,
        YaoListOB, YunyueOB, UIDukouOB, XuanTaskOB;

    /// Puts a panel in front (a panel behind comes forward; the one in front goes behind).
    void ShowXuanfu(engine::GameObject* ts) override;
    /// Closes the front panel; the newest one behind comes forward.
    void CloseXFZhe() override;
    bool IsXFQian(const engine::GameObject* panel) const override;
    void BtnCloseXFZhe();
    /// Closes one panel wherever it is on the stack (the front one as CloseXFZhe does).
    void ClosePanel(engine::GameObject* panel);
    /// Hosts a built panel: it goes home closed; a card title and a close button are added when
    /// it has none of its own.
    void HostPanel(engine::GameObject* panel, const std::string& title, bool closeButton = true);
    /// A panel that a later part of the game fills: a card with its title, a close button and a
    /// line saying it is not built yet. Outside the stack it closes itself.
    engine::GameObject* EmptyPanel(const std::string& name, const std::string& title, bool onStack = true);
    /// The panels on the stack, front first (the front one, then the newest behind).
    std::vector<engine::GameObject*> StackPanels() const;

    // ---- Openers ----
    void ShowRen(const Sp<DRen>& ren, bool isJiaohu) override;
    void ShowRen(ZRen& zren, bool isJiaohu) override;
    void ShowMPRen(const Sp<DRen>& ren);
    void ShowItem(const Sp<DZhuangbei>& zhuangbei, int itemID);
    void ShowItem(const Sp<DYao>& yao, int itemID);
    void ShowItem(const Sp<DMiji>& miji, int itemID);
    void ShowSkill(const Sp<DJineng>& jineng, bool isPlayer, const Sp<DRen>& ren);
    void ShowMenpai(const Sp<DMenpai>& menpai);
    /// Brings the skill exchange forward and fills it with the skills on offer.
    void ShowJinengListBuy(const std::vector<Sp<DJineng>>& list) override;
    void ShowYaoList() override;
    /// The arena opens outside the stack: no mask, the player may walk.
    void ShowLeitai(const std::vector<int>& renZids, bool isShouye) override;
    void ShowLeitaiNoPlayer(const std::vector<int>& renZids);
    void ShowLeitai(const std::vector<ZEMenpai>& menpais) override;
    /// First fill of the person panel and the sect ranking, once per life.
    void ChushihuaUI() override;
    // what the openers were last asked to show (the unbuilt panels keep it here)
    Sp<DRen> ShownRen;
    std::string ShownItem;  ///< name of the item the item panel shows
    Sp<DJineng> ShownJineng;
    Sp<DMenpai> ShownMenpai;
    std::vector<Sp<DJineng>> JinengListBuy;
    std::vector<int> LeitaiRenList;
    std::vector<ZEMenpai> LeitaiMenpaiList;
    bool LeitaiIsShouye = false;
    int ShowLeitaiCount = 0, ShowYaoListCount = 0, ShowErHuobanCount = 0;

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

    // ---- Hotkeys and HUD buttons ----
    /// Reads the world's hotkeys of this frame and runs their handlers: the place scene's set,
    /// or the overworld's. Runs at most once a frame, whoever calls it.
    void KeyDispatch(bool onOverworld);
    void KJESC();
    void KJPlayerInfo();
    void KJPlayerXingnang();
    void KJXingnang();
    void KJRenwu();
    void KJMenpai();
    void KJDuiyou();
    void KJTianti();
    void KJByt();
    /// Space: the interaction prompt's choice, while the prompt is shown.
    void KJJiaohu();
    void BtnPlayerInfo();
    void BtnPlayerXingnang();
    void BtnXingnang();
    void BtnRenwu();
    void BtnMenpai();
    void BtnDuiyou();
    void BtnTianti();
    void BtnBaiyitu();
    void BtnGonglue();
    void BtnDFTop();
    void BtnSettings();
    void BtnYunyue();
    void BtnDownKaiguan(bool isKai);
    void BtnZDOpen(bool isOpen);
    engine::Ref<engine::GameObject> ZhudianOB;       ///< the skip-days panel
    engine::Ref<engine::GameObject> DownBtnPanelOB;  ///< the foldable bottom button bar
    engine::Ref<engine::GameObject> DownKai, DownGuan;
    engine::Ref<engine::UiButton> BtnTiantiB;
    static constexpr int kZhudianDays[] = {2, 5, 10, 15, 30};  ///< the days the skip-days panel offers

    // ---- Tracker buttons ----
    /// Opens the task book on tracker row `lb` (1 plot, 2 ordinary, 3 errand, 4 adventure, 5 guide).
    void BtnXFShowTask(int lb);

    // ---- Tavern waiter, medicine shop, companion ----
    engine::Ref<engine::GameObject> XiaoerOB;
    std::vector<engine::Ref<engine::GameObject>> XiaoerL;  ///< the tip pages 0 to 3
    int NowXiaoerid = 0;
    void ShowXiaoer(int id) override;
    void BtnXiaoer();
    void XiaoerClose() override;
    /// Buys medicine `zid` for `jiazhi` silver (five pills) or gold (one pill).
    void JieshouOneYao(int zid, int jiazhi, bool isYinliang);
    /// The shop's price of a medicine by its quality (silver for White, Green and Yellow, gold
    /// for Orange); false for a quality the shop does not sell.
    static bool YaoJiazhi(ZEPinzhi pinzhi, int& jiazhi, bool& isYinliang);
    engine::Ref<engine::GameObject> YaoListParent;  ///< the shop's rows
    engine::Ref<engine::GameObject> ErHuobanOB;
    engine::Ref<engine::UiInputField> ErIPF;
    void ShowErHuoban() override;
    void BtnChooseHuoban(int id);

    // ---- Drawing ----
    /// Writes the status bar's and the tracker's texts into their controls.
    void DrawMain();
    void DrawTracker();

    void Awake() override;
    /// Hides the mask, the person panel and the skip-days panel, and draws the status bar.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    /// True, with its notice, while the skip buttons' 2 s window runs; otherwise starts it.
    bool skipRefused();
    void damapStep(float dt);
    void damapDaoda();
    engine::Vec2 dianPos(const OnDamapDian* d) const;
    OnDamapDian* dianOf(int zid) const;
    struct View;                  ///< the controls the texts are written into (Xuanfu_layout.cpp)
    std::shared_ptr<View> view_;  ///< null until the layout is built
    int64_t keyFrame_ = -1;       ///< the frame whose hotkeys were read
    void buildLayout();
    void fillYaoList();
    void maskMain();  ///< the shop's rows, one per medicine it sells
    void panelHotkey(const engine::Ref<engine::GameObject>& panel, const std::function<void()>& open);
};
