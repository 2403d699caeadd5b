// Seeded battles of the starter world's persons, seven a side (five on the field and two
// reserves each), fought in auto mode through the hub's battle entry: the same seed fights the
// same battle, and every battle ends, with a turn start at least once a minute of game time.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightHH.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/Singleton.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "support/GameTest.h"
#include "world/StarterWorld.h"

namespace {

class SeededBattles : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        db = testsupport::FixtureDb::CopyOfBuilt();
    }
    void TearDown() override {
        FightHH::Sink.reset();
        GameTest::TearDown();
    }

    /// The log of one battle in a fresh starter world, or why it did not end.
    std::string Fight(uint32_t seed, const std::vector<int>& p, const std::vector<int>& d) {
        engine::Runtime::Reset();
        engine::Services::ResetAll();
        ResetGameState();
        engine::Random::Seed(1);
        Preload(*db);
        SceneMangerFun* smf = worldhub::Build();
        Frames(1);
        if (!worldstart::FileStarterWorld()) return "no starter world";
        engine::Random::Seed(seed);
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        auto& dd = LinS::DD();
        dd.PRenList.clear();
        dd.DRenList.clear();
        for (int id : p) dd.PRenList.push_back(CunD::RenDic.At(id));
        for (int id : d) dd.DRenList.push_back(CunD::RenDic.At(id));
        dd.CFFightType = ZECFFightType::None;
        smf->LoadFightScene();
        auto& log = *FightHH::Sink;
        for (int frame = 0; !log.over; ++frame) {
            Frames(1);
            if (auto* f = static_cast<FightHH*>(smf->FightHH.get()); f && f->PAi == 0) f->PAi = 1;
            const double now = engine::Time::timeExact();
            if (now - log.lastTurn > 60) return fmt::format("stall at {:.2f} s", now);
            if (frame > 30 * 3600) return "no end within an hour";
        }
        std::string out = fmt::format("{} {} turns\n", log.isPWin ? "won" : "lost", log.turns);
        for (const auto& l : log.lines)
            out +=
                fmt::format("{} {:.4f} {} {} {}\n", static_cast<int>(l.kind), l.time, l.id, l.other, l.value);
        return out;
    }

    std::unique_ptr<testsupport::FixtureDb> db;
};

TEST_F(SeededBattles, TheSameSeedFightsTheSameBattleAndEveryOneEnds) {
    const std::vector<int> p{0, 1, 2, 3, 4, 5, 6}, d{20, 21, 22, 23, 24, 25, 26};
    std::vector<std::string> logs;
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::string a = Fight(seed, p, d);
        ASSERT_EQ(a.rfind("won", 0) == 0 || a.rfind("lost", 0) == 0, true) << seed << ": " << a;
        EXPECT_NE(a.find("\n8 "), std::string::npos) << "somebody died";
        EXPECT_EQ(Fight(seed, p, d), a) << seed;
        logs.push_back(a);
    }
    EXPECT_NE(logs[0], logs[1]) << "another seed, another battle";
    // the sides the other way round, and a person on both sides
    std::string b = Fight(4, {20, 21, 22, 23, 24, 25, 1}, {0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(b.rfind("won", 0) == 0 || b.rfind("lost", 0) == 0) << b;
}

}  // namespace
