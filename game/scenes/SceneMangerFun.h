#pragma once
// The scene hub: one component on the object "SceneMangerFun" of the persistent first scene.
// It runs the database preload when it wakes, shows notices, gain lines, rumours, interludes,
// the dialogue box and the outcome panel, starts scene changes and battles and routes battle
// results back by their origin, and keeps the registry of the current controllers and shared
// panels. Components that need it find it by the object's name when they wake.
//
// The notice, gain-line, rumour and interlude rows are also kept in short logs (TishiLog...) so
// that tests and the headless runner can read what the player was told.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class ShijianManger;
class AiManager;
class ZScene;
class Xuanfu;
class FightHH;
class UITianti;
class NetManager;
class NpcTishi;
class EUIRen;
class YanshiCS;
class OnJieguo;
class OnDuihua;
class UITaskP;
class UIMenpaiList;
struct Jieguo;
struct DMiji;
struct DZhuangbei;

class SceneMangerFun : public engine::Component {
  public:
    static constexpr const char* kObjectName = "SceneMangerFun";
    /// The hub of the first scene, or null when there is none.
    static SceneMangerFun* Find();

    // Registry (controllers register themselves as they wake; the rest is set up with the scene).
    engine::Ref<::ShijianManger> ShijianManger;
    engine::Ref<::AiManager> AiManager;
    engine::Ref<::ZScene> ZScene;
    engine::Ref<::Xuanfu> Xuanfu;
    engine::Ref<::FightHH> FightHH;  ///< the battle, registered by it when it wakes
    engine::Ref<::UITianti> UITianti;
    engine::Ref<::NetManager> NetManager;
    engine::Ref<::NpcTishi> NpcTishi;
    engine::Ref<::EUIRen> EUIRen;
    engine::Ref<::YanshiCS> YanshiCS;
    engine::Ref<::OnJieguo> Jieguo;
    engine::Ref<::OnDuihua> Duihua;
    engine::Ref<::UITaskP> UITaskP;
    engine::Ref<::UIMenpaiList> UIMenpaiList;
    engine::Ref<engine::GameObject> UISettingsOB;  ///< the settings panel's object (outside the HUD's stack)
    engine::Ref<engine::GameObject> PRen;          ///< the player's actor in the current scene

    /// One line the player was shown (a notice, a gain line, a rumour or an interlude).
    struct Line {
        std::string text;
        ZEColor color = ZEColor::White;
        std::string title;
        double time = 0;  ///< scaled time when it was shown
    };
    static constexpr size_t kLogCap = 400;  ///< each log keeps its latest lines only
    std::vector<Line> TishiLog, JLTishiLog, ChuanyanLog, YanshiLog;
    std::vector<std::string> SceneLoadLog;  ///< every scene change asked for, in order
    int FightLoadCount = 0;                 ///< battles entered
    int PortraitRenZid = -1;                ///< person shown beside the dialogue box

    void Awake() override;

    /// A notice row on the right; the kind picks colour and title.
    void Tishi(const std::string& text, ZETishiType kind);
    void Tishi(const std::string& text, ZEColor color, const std::string& title);
    /// A gain or loss line on the left.
    void JLTishi(const std::string& text);
    /// A timed interlude through the progress overlay; nothing on days 3 and 4 of a month.
    void Yanshi(const std::string& title, const std::string& text, float seconds);
    /// A rumour line, coloured by its kind read as a ZETishiType; other kinds are dropped.
    void Chuanyan(const std::string& text, int kind);
    void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                    const std::vector<std::string>* options);
    void CloseDuihua();
    /// Opens the outcome panel on a record; the only way it opens.
    void ShowJieguo(bool isWin, const Sp<::Jieguo>& jieguo);
    void LoadScene(const std::string& sceneName);
    /// Enters a battle with the sides and flags put into LinS::DD().
    void LoadFightScene();
    /// The battle return: clears the battle flags and routes the result by its origin.
    void FightHui(bool isPWin);
    /// Hand one manual, weapon or pill to the bag; false (nothing changed) when that bag list
    /// is full or the person panel is absent.
    bool ItemAdd(const Sp<DMiji>& miji);
    bool ItemAdd(const Sp<DZhuangbei>& zhuangbei);
    bool ItemAdd(int yaoI);
    /// Opens the settings panel; from the title scene (isDenglu) without its in-game sections.
    void ShowSettings(bool isDenglu);
    void NewAndQY(int renZid);
    void ReTaskList();
    void ReDuiwu();
    void RenShenfenFenlei();

  private:
    void addRow(const std::string& parent, const Line& line, float seconds);
    engine::Ref<engine::GameObject> rightRows_, leftRows_;
};
