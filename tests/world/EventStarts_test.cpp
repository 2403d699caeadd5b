// Where events start from outside the clock: the task book's start inside the time window, and
// the person panel's talks with their once-per-actor and monthly kill limits.
#include <gtest/gtest.h>

#include "data/Ids.h"
#include "engine/Prefs.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"
#include "ui/world/UITaskP.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// Tests put events in the cache, point a panel at one and call its handler directly, then read
// what changed. A start shows as the event's Zid in the clock's current event, a refusal as a
// notice, and the limits as a stored month or counter. The world is started in SetUp, before a
// test adds its events.
class EventStarts : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
};

TEST_F(EventStarts, TheTaskBookStartsOnlyInsideTheWindow) {
    // Mode -2 checks the day of a 30-day month: 375 is day 15, 386 is day 26. Mode -1 checks the
    // day of a 360-day year: 160 lies in 155 to 175, 150 does not. Mode 0 compares the running day
    // itself.
    struct Case {
        int mode, from, to, jhTime;
        bool starts;
        const char* notice;
    } cases[] = {{-2, 15, 25, 375, true, ""},         {-2, 15, 25, 386, false, "本月事件未到时间"},
                 {-1, 155, 175, 360 + 160, true, ""}, {-1, 155, 175, 360 + 150, false, "本年事件未到时间"},
                 {0, 61, 90, 61, true, ""},           {0, 61, 90, 91, false, "事件未到时间"}};
    for (const auto& c : cases) {
        auto sj = CacheEvent(40060, ZEJQType::Zhu);
        sj->TPinglvI = c.mode;
        sj->TQi = c.from;
        sj->TJieshu = c.to;
        // A blank event each round keeps the Zid of an earlier case from passing as a start.
        clock().MeShijian = std::make_shared<Shijian>();
        smf().TishiLog.clear();
        CunD::JHTime = c.jhTime;
        Concrete<UITaskP>(smf().UITaskP)->ShowShijian = sj;
        Concrete<UITaskP>(smf().UITaskP)->BtnKaiqiTask();
        EXPECT_EQ(clock().MeShijian->Zid == 40060, c.starts) << c.mode << " at " << c.jhTime;
        if (!c.starts) {
            EXPECT_TRUE(Told(c.notice)) << c.notice;
        }
    }
}

TEST_F(EventStarts, TheChallengeFightComesOnceInThreeMonths) {
    CacheEvent(S::ChallengeFight, ZEJQType::Zhu);
    auto shown = std::make_shared<Shijian>(*LinS::DD().PreShijianDic.At(S::ChallengeFight));
    CunD::JHTime = 20;  // day 20 of month 1
    // Month 1 is three after -2, so the first try passes and stores 1. Day 80 is in month 3, only
    // two later, so the stored month stays.
    CunD::Task3TiguanYue = -2;
    Concrete<UITaskP>(smf().UITaskP)->ShowShijian = shown;
    Concrete<UITaskP>(smf().UITaskP)->BtnKaiqiTask();
    EXPECT_EQ(CunD::Task3TiguanYue, 1);
    CunD::JHTime = 80;  // month 3: too soon
    Concrete<UITaskP>(smf().UITaskP)->BtnKaiqiTask();
    EXPECT_EQ(CunD::Task3TiguanYue, 1);
}

TEST_F(EventStarts, RepeatedTalksWithTheSameActorAndTheKillLimitAreRefused) {
    CacheEvent(S::Chat, ZEJQType::Npc);
    CacheEvent(S::Attack, ZEJQType::Npc);
    EUIRen& panel = *Concrete<EUIRen>(smf().EUIRen);
    DRen& li = AddRen(57, "李四");
    panel.ShowRen = CunD::RenDic.At(57);
    panel.ShowRenOB = engine::Ref<engine::GameObject>(engine::GameObject::Create("Npc57"));
    panel.DoNpcYiban(S::Chat);
    EXPECT_EQ(clock().MeShijian->Zid, 10);
    EXPECT_EQ(clock().MeShijian->SRenList, (std::vector<int>{0, 57}));
    // Blanking the current event makes Zid 0 below prove that the second talk started nothing.
    clock().MeShijian = std::make_shared<Shijian>();
    panel.DoNpcYiban(S::Chat);
    EXPECT_TRUE(Told("对方似乎不愿意一直和你闲谈"));
    EXPECT_EQ(clock().MeShijian->Zid, 0);
    // A count of 5 refuses the attack. From 4 it goes through and the count is written back as 5,
    // so no further one passes.
    engine::Prefs::SetInt("YueJisha", 5);
    panel.DoNpcYiban(S::Attack);
    EXPECT_TRUE(Told("你本月已击杀别人五次，大侠请收下留情。"));
    engine::Prefs::SetInt("YueJisha", 4);
    panel.DoNpcYiban(S::Attack);
    EXPECT_EQ(engine::Prefs::GetInt("YueJisha"), 5);
    EXPECT_EQ(clock().MeShijian->Zid, 15);
    (void)li;
}

}  // namespace
