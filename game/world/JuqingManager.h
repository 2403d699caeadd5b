#pragma once
// The older plot driver, kept beside the event runner: plot dialogue of one event, the main-line
// plot texts shown one line at a time and the reply of a time update. Nothing in play starts it;
// the event runner does the live work (ShijianManger_dialogue.cpp). The costs and the fight of an
// event are the steps both take (ShijianSteps.h).
#include <string>
#include <vector>

#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "world/Services.h"

class ISceneMangerFun;
class ActionResult;

class JuqingManager : public engine::Component {
  public:
    ISceneMangerFun* SMF = nullptr;
    Sp<Shijian> MeShijian;                          ///< the current event
    bool IsTiaojianOK = false;                      ///< its conditions held
    engine::Ref<engine::GameObject> ZhuxianOB;      ///< the plot-text panel
    engine::Ref<engine::GameObject> ZhuxianParent;  ///< parent of its rows
    engine::Ref<IOneZhuxianText> OneZhuxianText;    ///< the row template
    std::vector<std::string> _zxxgList;             ///< the lines being shown
    int ZhuxianId = 0;                              ///< the next line
    std::vector<Sp<Shijian::Duihua>> DuihuaList;    ///< the dialogue being shown
    int JiaXuanzeIndex = -1;                        ///< its line with the choices
    std::vector<std::string> XuanzeList;            ///< its choice texts
    int NowDuihuaI = 0;                             ///< its current line

    void Awake() override;

    void TimeJQSet(int) {}
    void DoJQZhu() {}
    void JieshouFightOver(bool) {}

    /// One frame later builds the time-update request bag, and sends nothing (played offline).
    engine::Routine IETimeNetGengxin();
    /// The reply of a time update; null when there was none.
    void OnTimeGengxinCB(const ActionResult* actionResult);

    void ShowZhuxian(const std::vector<std::string>& zxList);
    engine::Routine IEZhuxianShowOne();

    void StartDuihua(const std::vector<Sp<Shijian::Duihua>>& duihuaL, int jiaXuanzeIndex,
                     const std::vector<std::string>& xuanzeList);
    /// Looks up the current line's speaker and shows nothing: this driver has no dialogue box.
    void ShowDuihuaOne();
    void JieshouDuihuaNext();
    void DuihuaOver();
    void JieshouDuihuaXuan(int id);

  private:
    /// The event's fight: an empty player side becomes the party (the player alone in single
    /// combat), and the sides go to the battle as an event fight.
    void EventFight();
};
