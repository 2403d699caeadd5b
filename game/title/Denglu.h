#pragma once
// The title scene's controller: the title screen and its small panels, continuing from the three
// save files, the new-role panel with its rolls and talent offer, the creation of a new world
// with its outposts, the reincarnation restart with its memory panel, and the account panel of
// the online services (requests are built, nothing is sent). One component on the object
// "Denglu" of the scene "Denglu"; DengluScene.cpp builds the screens and binds the handlers.
//
// Handlers are split by role over several files: Denglu.cpp (start-up, title buttons),
// Denglu_load.cpp (continuing), Denglu_role.cpp (the pending role), Denglu_tianfu.cpp (talents),
// Denglu_chuangjian.cpp (the new world and its outposts), Denglu_lunhui.cpp (reincarnation),
// Denglu_net.cpp (the account panel).
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/DTianfu.h"
#include "data/Enums.h"
#include "data/Ids.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class SceneMangerFun;
class OneTianfuShow;

class Denglu : public engine::Component {
  public:
    using ObRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::UiText>;
    using ToggleList = std::vector<engine::Ref<engine::UiToggle>>;

    SceneMangerFun* SMF = nullptr;                       ///< the hub, found by name when the object wakes
    std::vector<ObRef> FightSceneClose, FightSceneOpen;  ///< handed to the hub for battles
    std::string FirstLoadScene = "Damap";      ///< a continued world opens here when nothing names a scene
    float VoYinxiao = 0.5f, VoBGMusic = 0.5f;  ///< effects and music volumes applied at start
    /// Fixed persons a continued world must hold: the ones older saves may lack (the childhood
    /// companion, the tutorial's rescuer and the recruiters of the opening chapters).
    std::vector<int> GengxinNpcL{RenId::FuBo, RenId::QianBao, RenId::LinYuan, RenId::ErshiDage,
                                 RenId::ErshiXiaomei};

    // ---- Title screen and its small panels ----
    ObRef LoadP, YiyouOB, DLOb, BanquanOB, GonggaoOB, YinsiOB, XiaocxOB, DaerweimaOB;
    engine::Ref<engine::UiButton> BtnLoad1Yue, BtnLoad2Yue;
    TextRef TLoad1Yue, TLoad2Yue;
    ObRef XueFTX;  ///< the title's drifting-snow effect: shown while it plays
    /// The title screen's own controls, put away while a full panel stands in front of them, and
    /// the new-role panel's card, put away while the talent or memory window covers it.
    ObRef TitleOB, NewRoleCard;
    /// Asks before a backup is continued while a current save exists (the continue replaces it).
    ObRef BeifenQueren;
    TextRef TBeifenQueren;
    int BeifenSlot = 0;                                 ///< the backup waiting for that answer: 1 or 2
    static constexpr const char* kQQQun = "000000000";  ///< the players' group number copied

    // ---- Account panel (online services, offline) ----
    engine::Ref<engine::UiInputField> IPFPassport, IPFPassword;
    ObRef NetHuiOB;  ///< the reply panel
    TextRef TNetHui;

    // ---- Role creation ----
    bool IsMan = true;
    ZEMenpai FirstMenpai = ZEMenpai::Qingcheng;
    Sp<DRen> lsren = std::make_shared<DRen>();  ///< the pending player record
    ZEJNType wgType = ZEJNType::Dao;
    int XiantianI = 0, JichuI = 0, JichuIUP = 0, XishuI = 0, XishuIUP = 0;  ///< roll totals
    ObRef NewRoleOB, LunhuiTOB, ZhizunOB;
    engine::Ref<OneTianfuShow> ZhizunTFOne;
    engine::Ref<engine::UiInputField> IPFName, IPFMPName;
    TextRef TTiandaodian, TNZizhi, TNFuyuan, TNQuan, TNJian, TNDao, TNQi, TNGong, TNFang, TNQing;
    TextRef TMenpaiMqishi, TMenpaiMwuqi, TNandu, TPortrait;
    ToggleList FirstXingbieList, FirstMenpaiList, FirstWaigongList, NanduList;
    engine::Ref<engine::UiSlider> SliderNandu;

    // ---- Talent offer ----
    ObRef TFXOb, TFSOb, OneTFX, TianfuParent, OneTianfu;
    std::vector<ObRef> TFXParentList;  ///< one per quality Green..Red
    ToggleList TFXLeiToList;
    std::vector<ObRef> TFXLeiDownList;
    std::vector<Sp<DTianfu>> TFXXuanList;  ///< the picks, in pick order
    int TFXShengyuI = 0;
    TextRef TTFXShengyu, TTFXShu, TTFSName, TTFSMiaoshu;
    static constexpr int kTianfuMax = 6;

    // ---- Reincarnation ----
    std::vector<Sp<DJineng>> chL;  ///< the dead player's Orange and Red skills
    std::vector<int> LHList, LHXuanOKList;
    ObRef LHPanel, LHXuanParent, LHXuanOne, LHOKParent, LHOKOne;
    TextRef TLHMax;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Title buttons ----
    void BtnSet();
    void BtnSettings() { BtnSet(); }
    void BtnQuit();
    void BtnBanquan(bool isOpen);
    void BtnOpenGonggao();
    void BtnCloseGonggao();
    void BtnOpenYinsi(bool isOpen);
    void BtnOpenXiaocx();
    void BtnCloseXcx();
    void BtnErweima();
    void BtnCloseErweima();
    void BtnCopyQQQun();
    void BtnDJGoon();
    void BtnYiyouJixu();
    void BtnDJFangqiNew();
    void BtnCloseYiyou();
    /// What the clipboard was last given (the window copies it to the system clipboard).
    static inline std::string Clipboard;
    static inline int ClipboardVersion = 0;  ///< counts the copies, so the window copies each once
    /// Writes a toggle's name and value to the log (a check of the toggles' wiring).
    void toceshi(engine::UiToggle* toggle, bool value);
    /// Escape closes the front panel of the title, as its close button would.
    void Update() override;

    // ---- Continuing ----
    void BtnDJLoadOpen();
    void BtnDJLoadClose();
    void BtnDJLoad();
    void BtnDJLoad1();
    void BtnDJLoad2();
    void BtnLoad();
    void BtnBeifenYes();
    void BtnBeifenNo();
    void SCLinsData();

    // ---- Role creation ----
    void BtnDJNew();
    void BtnNew() { BtnDJNew(); }
    void ZInitNewRole();
    void NanduInit();
    void NanduToChange(bool isON);
    void NDChangeSlider(float);
    void ToggleXingbie(bool isOn);
    void ToggleMenpai(bool isOn);
    void ToggleWaigong(bool isOn);
    void ChooseWaigong(ZEJNType cot);
    void BtnChongzhi();
    void ReMenpaiT();
    void SCPlayerD(bool isLunhui);
    void BtnCJFanhui();

    // ---- Talent offer ----
    void TFXInit();
    void BtnXuantianfu();
    void ReTFXuanInit();
    void TFXTogXuan(bool isOn);
    void JieshouTFXOne(const Sp<DTianfu>& tfd, engine::UiToggle* tog);
    void ReTFXHead();
    void JSShiyongTfd();
    void BtnCloseTFX();
    void ShowTianfuXuan();
    void JieshouTianfuShow(const Sp<DTianfu>& tianfu);
    void BtnCloseTianfuShow();

    // ---- New world ----
    void BtnChuangjian();
    /// Whether the create button starts the opening event (the headless runner's worlds for
    /// long runs are made without it).
    bool StartOpening = true;
    void QYFirst();
    /// The memory cap: contest points / 300 + 3, at most 8 from 1800 points.
    static int LHMax();
    /// Why the last create press was refused (empty once it went through); for tests and scripts.
    std::string LastRefusal;

    // ---- Reincarnation ----
    engine::Routine IEDieRouglike();
    void BtnLHConfirm();
    void JieshouLHXuan(int renzid, engine::GameObject* comeOB);
    void JieshouLHTui(int renzid, engine::GameObject* comeOB);
    void BtnLHConfirm2();
    /// Levels every person loses by the dead life's day counter.
    static int LunhuiJiangji(int jhTime);
    /// Whether the new-role panel holds a world the create button has not made yet (the world
    /// in memory is cleared or reduced): nothing may save it then.
    static bool IsHoldingClearedWorld();

    // ---- Account panel ----
    /// Hands the request writer its settings and fills the account name from the remembered one.
    void NetInit();
    void BtnOpenDenglu();
    void BtnCloseDenglu();
    void BtnDenglu();
    void BtnCloseNetHui();

  private:
    bool continueFrom(int slot, bool isBtnLoad, bool confirmed);
    void ShowDefaultToggles();
    /// The new-role panel in front of the title, at its defaults; the reincarnation mark shown when
    /// the role is the next life of a dead one.
    void openRolePanel(bool lunhui);
    void tishi(const std::string& text);
    void showRolled();
    /// The pending role's portrait in its frame of the new-role panel.
    void showPortrait();
    engine::RoutineId dieRoutine_;
};
