#pragma once
// The older plot driver, kept beside the event runner: plot dialogue of one event and the
// main-line plot texts shown one line at a time. Nothing in play starts it; the event runner
// does the live work.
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
    void ShowDuihuaOne();
    void JieshouDuihuaNext();
    void DuihuaOver();
    void JieshouDuihuaXuan(int id);

  private:
    /// The event's fight: its sides to the battle, started as an event fight.
    void EventFight();
};
