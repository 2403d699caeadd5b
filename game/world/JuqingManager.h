#pragma once
// The older plot driver, kept beside the event runner: the main-line plot texts shown one line
// at a time and the reply of a time update. Nothing in play starts it; the event runner does the
// live work, the plot dialogue and its fights included (ShijianManger_dialogue.cpp).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "world/Services.h"

class ISceneMangerFun;
class ActionResult;

class JuqingManager : public engine::Component {
  public:
    ISceneMangerFun* SMF = nullptr;
    engine::Ref<engine::GameObject> ZhuxianOB;      ///< the plot-text panel
    engine::Ref<engine::GameObject> ZhuxianParent;  ///< parent of its rows
    engine::Ref<IOneZhuxianText> OneZhuxianText;    ///< the row template
    std::vector<std::string> _zxxgList;             ///< the lines being shown
    int ZhuxianId = 0;                              ///< the next line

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
};
