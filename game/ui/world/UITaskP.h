#pragma once
// The task book: the list of the tasks due (the next main-plot and ordinary event, the
// recurring contests, the errands and the beginner guide), the detail of the chosen one and the
// start button, which starts the task inside its time window. OneTaskRW is one task row.
#include <string>
#include <vector>

#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "scenes/Services.h"

struct Shijian;
class OneTaskRW;

class UITaskP : public IUITaskP {
  public:
    int ReLeftTaskCount = 0;
    Sp<Shijian> ShowShijian;  ///< the task shown in the book (NowShowShijian); null when none
    engine::Dic<int, engine::Ref<OneTaskRW>>
        LeftTaskIDDic;  ///< tracker id -> row (1 plot, 2 ordinary, 3 errand, 5 guide)
    engine::Ref<engine::GameObject> OneLTask, LTaskParents, TSName, TSQi, TSZhong, TSMiaoshu, SKaiqiOB;

    void Awake() override;
    void OnEnable() override;
    /// Rebuilds the list of tasks.
    void ReLeftTask() override;
    void LeftTask();
    /// Tab 0: selects the task the tracker asked for, else the first one.
    void ShowZong(int id);
    void JieshouLeftTask(const Sp<Shijian>& sj);
    void ShowOne(const Sp<Shijian>& sj);
    /// Starts the shown task when its time window holds (refusing with the window's notice).
    void BtnKaiqiTask();
    /// The rows of the list, in order.
    std::vector<OneTaskRW*> Rows() const;
};

class OneTaskRW : public engine::Component {
  public:
    Sp<Shijian> MeD;
    engine::Ref<UITaskP> MeCS;

    /// titleI: below 0 no badge, 1 "主", 2 "轶".
    void ZInit(const Sp<Shijian>& db, UITaskP& cs, bool isMeOn, int titleI);
    void BtnMe();
    void BtnMeNoSound();
    void KaiguanTO(bool isOpen);
};
