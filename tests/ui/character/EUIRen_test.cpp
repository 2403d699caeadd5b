// The person panel's interaction area: the first two pending events of a person met in a scene,
// with the shown person named for the events that fight him; the once-per-actor talks.
#include "ui/character/EUIRen.h"

#include <gtest/gtest.h>

#include "data/Ids.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "persons/ZRen.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {

// Starts a world with two known persons, and Met turns either of them into an actor with pending
// events. The tests then press the panel's buttons and read what became the clock's current event.
class EUIRenTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        // The records must exist before Met is called, since it looks the person up in RenDic by
        // id.
        AddRen(57, "李四");
        AddRen(58, "王五");
    }
    EUIRen& panel() { return *Concrete<EUIRen>(smf().EUIRen); }
    /// A person met in the scene carrying the given events.
    ZRen& Met(int zid, const std::vector<int>& events) {
        // Every call creates a new actor, even for an id met before; the test of the
        // once-per-actor talk relies on this.
        ZRen* z = ZRen::CreateTemplate(true);
        z->ZInit(CunD::RenDic.At(zid), ZERenType::Npc, ZEDongzuo::Zhanli, false);
        // The events go in the order given, which decides which button gets which. Each is named
        // after its id, so a button's label tells which event it holds.
        for (int e : events) z->OnlyGiveShijian(CacheEvent(e, ZEJQType::Npc, "事件" + std::to_string(e)));
        return *z;
    }
};

TEST_F(EUIRenTest, PendingEventsNameTheShownPersonOnlyForTheirFightEvents) {
    struct Case {
        int event;
        std::vector<int> renList;  // the event's persons once started
    } cases[] = {{601, {0, 57}}, {1701, {0, 57}}, {1801, {0, 57}}, {600, {0}}, {40060, {0}}};
    for (const auto& c : cases) {
        ZRen& z = Met(57, {c.event});
        panel().ZInit(z, true);
        // A blank event replaces the one started in the round before, so the id and persons read
        // below come from this press.
        clock().MeShijian = std::make_shared<Shijian>();
        panel().BtnShijianMain();
        EXPECT_EQ(clock().MeShijian->Zid, c.event);
        // Events 601, 1701 and 1801 add the shown person 57 after the player's 0, while 600 and
        // 40060 must keep the list at 0 alone.
        EXPECT_EQ(clock().MeShijian->SRenList, c.renList) << c.event;
        EXPECT_FALSE(panel().gameObject()->activeSelf()) << "the sheet closes";
    }
}

TEST_F(EUIRenTest, TheSecondButtonStartsTheSecondEventAndAMissingOneDoesNothing) {
    // With three events pending, the second button must take the middle one, 1701, and not the
    // last.
    ZRen& z = Met(58, {601, 1701, 1801});
    panel().ZInit(z, true);
    EXPECT_TRUE(engine::UiDriver::IsShown("EUIRen/JiaohuPanel/ZhuBtn2"));
    EXPECT_EQ(engine::UiDriver::ReadText("EUIRen/JiaohuPanel/ZhuBtn2"), "事件1701");
    ASSERT_TRUE(engine::UiDriver::Click("EUIRen/JiaohuPanel/ZhuBtn2"));
    EXPECT_EQ(clock().MeShijian->Zid, 1701);
    EXPECT_EQ(clock().MeShijian->SRenList, (std::vector<int>{0, 58}));

    ZRen& one = Met(57, {601});
    panel().ZInit(one, true);
    EXPECT_FALSE(engine::UiDriver::IsShown("EUIRen/JiaohuPanel/ZhuBtn2"));
    // A blank event has Zid 0, so any event started by the next call would show.
    clock().MeShijian = std::make_shared<Shijian>();
    // The button is hidden, so its handler is called directly; it has to cope with a missing
    // second event by itself.
    panel().BtnShijianMain2();
    EXPECT_EQ(clock().MeShijian->Zid, 0);
    EXPECT_TRUE(panel().gameObject()->activeSelf()) << "nothing to start: the sheet stays open";
}

TEST_F(EUIRenTest, TheRecordViewOffersNoEventsAndThePlayerNoInteraction) {
    // This passes the person's record and not an actor in the scene, so there are no pending
    // events to offer, though the interaction area still shows.
    panel().ZInit(CunD::RenDic.At(57), true);
    EXPECT_TRUE(panel().NowShijianL().empty());
    EXPECT_TRUE(engine::UiDriver::IsShown("EUIRen/JiaohuPanel"));
    EXPECT_FALSE(engine::UiDriver::IsShown("EUIRen/JiaohuPanel/ZhuBtn"));
    // Id 0 is the player, for whom the whole area goes and not just the event button.
    panel().ZInit(CunD::RenDic.At(0), true);
    EXPECT_FALSE(engine::UiDriver::IsShown("EUIRen/JiaohuPanel"));
}

TEST_F(EUIRenTest, ATalkIsOncePerActorAndANewActorMayTalkAgain) {
    // The talk starts an event by its id, so that event is put in the cache first; it is the one
    // with id 12 checked below.
    CacheEvent(ShijianId::AskInstruction, ZEJQType::Npc);
    ZRen& first = Met(57, {});
    panel().ZInit(first, true);
    panel().DoNpcYiban(ShijianId::AskInstruction);
    EXPECT_EQ(clock().MeShijian->Zid, 12);
    // The mark that the talk has been used sits on the actor, which is why a new actor for the
    // same person starts without it.
    EXPECT_TRUE(first.IsQingjiao);
    clock().MeShijian = std::make_shared<Shijian>();
    panel().DoNpcYiban(ShijianId::AskInstruction);
    EXPECT_TRUE(Told("你不是已经请教过了吗？下次再来吧"));
    EXPECT_EQ(clock().MeShijian->Zid, 0);

    ZRen& again = Met(57, {});  // the person laid out anew
    panel().ZInit(again, true);
    panel().DoNpcYiban(ShijianId::AskInstruction);
    // The refusal before left the current event at 0, so 12 here can only come from this second
    // talk.
    EXPECT_EQ(clock().MeShijian->Zid, 12);
}

}  // namespace
