// The task book's list: which recurring tasks are due by month and chapter, the beginner guide
// by chapter, the errands under one tracker id, and the row the tracker asks for.
#include "ui/world/UITaskP.h"

#include <gtest/gtest.h>

#include "data/Ids.h"
#include "engine/Ui.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// Rebuilds the task book's list in a prepared world and compares the event ids of its rows. A test
// sets the shared state the list is made from: the day in CunD::JHTime, the guide step in NewbieI,
// the errands and pending events in LinS. Listed() then calls ReLeftTask and reads the rows in
// their shown order. SetUp caches the events behind the recurring tasks, errands and guide, so a
// missing row comes from that state and not from a missing event.
class UITaskPTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        for (int id : {S::HeroesContest, S::ChallengeFight, S::SectContest, S::MidYearContest,
                       S::YearEndContest, S::IntelStart, S::EscortStart, S::NewbieFollow})
            CacheEvent(id, ZEJQType::Zhu);
        // Step 999 keeps the guide out of the list for the tests about other tasks.
        CunD::NewbieI = 999;
    }
    UITaskP& book() { return *Concrete<UITaskP>(smf().UITaskP); }
    std::vector<int> Listed() {
        book().ReLeftTask();
        std::vector<int> ids;
        for (auto* r : book().Rows()) ids.push_back(r->MeD->Zid);
        return ids;
    }
    bool Lists(int id) {
        auto ids = Listed();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Day 10 of a 30-day month, clear of both ends: month 27 gives 26 x 30 + 10 = 790.
    static int DayOfMonthNumber(int m) { return (m - 1) * 30 + 10; }
};

TEST_F(UITaskPTest, RecurringTasksAreDueByMonthNumberAndChapter) {
    struct Case {
        int month;  // running month number
        int event;
        bool listed;
    } cases[] = {{18, S::SectContest, false},    {26, S::SectContest, false},  {27, S::SectContest, true},
                 {7, S::SectContest, true},      {6, S::SectContest, false},   {30, S::ChallengeFight, false},
                 {31, S::ChallengeFight, true},  {6, S::MidYearContest, true}, {7, S::MidYearContest, false},
                 {27, S::YearEndContest, false},  // chapter 3: too early for the sect contest
                 {43, S::YearEndContest, true},  {43, S::HeroesContest, true}, {30, S::HeroesContest, false}};
    for (auto c : cases) {
        CunD::JHTime = DayOfMonthNumber(c.month);
        // Month 30 is two months after 28 and month 31 three, which is when the challenge fight
        // appears. With 29 further down, the same month 31 is only two months on and the row goes.
        CunD::Task3TiguanYue = 28;
        EXPECT_EQ(Lists(c.event), c.listed) << c.event << " in month " << c.month;
    }
    CunD::JHTime = DayOfMonthNumber(31);
    CunD::Task3TiguanYue = 29;
    EXPECT_FALSE(Lists(S::ChallengeFight)) << "started two months ago";
}

TEST_F(UITaskPTest, TheBeginnerGuideStepShowsOnlyInItsChapters) {
    CunD::NewbieI = 10;  // event 90110
    struct Case {
        int jhTime;
        bool listed;
    } cases[] = {{100, false}, {400, false}, {600, true}, {1200, false}};
    for (auto c : cases) {
        CunD::JHTime = c.jhTime;
        EXPECT_EQ(Lists(S::NewbieFollow), c.listed) << c.jhTime;
    }
    CunD::NewbieI = 999;
    // Step 10 was listed on day 600 above, so here the step hides the row, not the day.
    CunD::JHTime = 600;
    EXPECT_FALSE(Lists(S::NewbieFollow));
}

TEST_F(UITaskPTest, BothErrandsAreListedAndTheTrackerFindsTheIntelOne) {
    LinS::DD().QingbaoToMenpai = ZEMenpai::Wudang;
    LinS::DD().YunbiaoToMenpai = ZEMenpai::Emei;
    auto ids = Listed();
    EXPECT_NE(std::find(ids.begin(), ids.end(), S::IntelStart), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), S::EscortStart), ids.end());
    book().ReLeftTask();
    // Both errands share tracker id 3, and this dictionary answers with one row. Find gives a
    // pointer to the stored row pointer, so both are tested before use.
    const auto* row = book().LeftTaskIDDic.Find(3);
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->MeD->Zid, S::IntelStart);

    // opened from the tracker's errand line: that row is chosen and the tracker id spent
    LinS::DD().XFShowTaskID = 3;
    // Showing the book is what uses XFShowTaskID, so the id is set first, and the book is hidden
    // between the two openings to make the second a real one.
    book().gameObject()->SetActive(true);
    EXPECT_EQ(book().ShowShijian->Zid, S::IntelStart);
    EXPECT_EQ(LinS::DD().XFShowTaskID, 0);
    book().gameObject()->SetActive(false);

    // a tracker line whose row is not listed: the first row, and the id stays
    LinS::DD().XFShowTaskID = 1;
    book().gameObject()->SetActive(true);
    EXPECT_EQ(book().ShowShijian->Zid, book().Rows().front()->MeD->Zid);
    EXPECT_EQ(LinS::DD().XFShowTaskID, 1);
}

TEST_F(UITaskPTest, TheNextPlotAndOrdinaryEventsLeadTheList) {
    auto plot = CacheEvent(12001, ZEJQType::Zhu, "下一段");
    plot->TimeI = 5;
    LinS::DD().PreZhuShijianDic.Set(12001, plot);
    auto done = CacheEvent(12000, ZEJQType::Zhu, "已过");
    done->TimeI = 4;
    CunD::ShijianZidDic.Set(12000, true);
    auto yiban = CacheEvent(40001, ZEJQType::Yiban, "月事");
    yiban->TimeI = 2;
    LinS::DD().PreYibanShijianDic.Set(40001, yiban);
    // The plot event's TimeI of 5 lies past month 2 and it still comes first, ahead of the
    // ordinary event whose TimeI is 2.
    CunD::JHTime = 40;  // month 2
    auto ids = Listed();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], 12001);
    EXPECT_EQ(ids[1], 40001);
    book().ReLeftTask();
    auto rows = book().Rows();
    EXPECT_EQ(rows[0]->gameObject()->FindChild("TitleOB/TTitle")->GetComponent<engine::UiText>()->text, "主");
    EXPECT_EQ(rows[1]->gameObject()->FindChild("TitleOB/TTitle")->GetComponent<engine::UiText>()->text, "轶");
}

}  // namespace
