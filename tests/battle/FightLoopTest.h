#pragma once
// A whole battle for the loop's tests: a world with its hub, persons filed into it with plain
// fighting values (built as online persons, so their derived values stay as the test sets
// them), and the battle scene built from LinS::DD()'s sides as the hub's load builds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightHH.h"
#include "battle/OneJiqiSlider.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/WorldTest.h"

namespace battletest {

class FightLoopTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        Fighter(player());
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
    }
    void TearDown() override {
        FightHH::Sink.reset();
        WorldTest::TearDown();
    }

    /// Plain fighting values: attack, defence 100, health and inner force 1000 of 1000, speed 100.
    static DRen& Fighter(DRen& r) {
        r.IsNetRen = true;
        r.Gong = r.Fang = 100;
        r.Qing = 50;
        r.HP = r.HPUP = 1000;
        r.Neili = r.NeiliUP = 1000;
        r.Jiqi = 100;
        return r;
    }
    DRen& Person(int zid, const std::string& name = "") {
        return Fighter(AddRen(zid, name.empty() ? "人" + std::to_string(zid) : name));
    }
    static Sp<DRen> Rec(int zid) { return CunD::RenDic.At(zid); }

    /// The battle of these sides, as the hub's load of the battle scene builds it.
    FightHH* Begin(const std::vector<int>& p, const std::vector<int>& d) {
        auto& dd = LinS::DD();
        dd.PRenList.clear();
        dd.DRenList.clear();
        for (int id : p) dd.PRenList.push_back(Rec(id));
        for (int id : d) dd.DRenList.push_back(Rec(id));
        engine::GameObject* ob = engine::GameObject::Create("FightHH");
        fight = ob->AddComponent<FightHH>();
        fight->BuildScene();
        fight->SetUpBattle();
        return fight;
    }
    ZRen* Z(int id) const { return fight->GetZRenFromId(id); }
    OneJiqiSlider* Gauge(int id) const {
        const auto* g = fight->JiqiDic.Find(id);
        return g && g->get() ? g->get()->GetComponent<OneJiqiSlider>() : nullptr;
    }
    /// Steps frames until the battle ends, at most `seconds` of game time; true when it ended.
    bool RunToEnd(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30) && !FightHH::Sink->over; ++i) Frames(1);
        return FightHH::Sink->over;
    }
    int Count(FightHH::LogLine::Kind k, int id = -2) const {
        int n = 0;
        for (const auto& l : FightHH::Sink->lines)
            if (l.kind == k && (id == -2 || l.id == id)) ++n;
        return n;
    }

    FightHH* fight = nullptr;
};

}  // namespace battletest
