#pragma once
// The place scene controller, as far as the world clock uses it: its day tick, which lays the
// scene's persons out anew every second day, and the registry of event trigger objects.
#include "engine/Component.h"
#include "engine/GameObject.h"

class ZScene : public engine::Component {
  public:
    int ZSceneTime = 0;         ///< days since the last lay-out
    bool IsQiangReNpc = false;  ///< forces the full lay-out
    int ReBuzhiCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void AddZSceneTime(bool isTwo);
    /// Lays the scene's persons out again (the event persons are removed and placed anew).
    void ReBuzhi();
    void AddCfOB(int renZid, engine::GameObject* ob);
};
