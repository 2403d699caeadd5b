#include "online/NetManager.h"

#include "data/CunD.h"
#include "scenes/SceneMangerFun.h"

void NetManager::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->NetManager = engine::Ref<INetManager>(this);
}

void NetManager::NAdd(ZENetType kind, int value) {
    if (kind == ZENetType::JHTime) {
        if (CunD::JHTime < CunD::LastNetJHTime + 10) return;
        CunD::LastNetJHTime = CunD::JHTime;
    }
    ToList.emplace_back(kind, value);
    if (Log.size() >= 1000) Log.erase(Log.begin(), Log.begin() + 500);
    Log.emplace_back(kind, value);
    ToNext();
}

void NetManager::NAdd(ZENetType kind) {
    ToList.emplace_back(kind, 0);
    if (Log.size() >= 1000) Log.erase(Log.begin(), Log.begin() + 500);
    Log.emplace_back(kind, 0);
    ToNext();
}

void NetManager::ToNext() {
    // no request of the play is sent: each entry is finished as soon as it is started
    while (!ToList.empty()) ToList.pop_front();
}
