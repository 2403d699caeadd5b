/*
 * Checks the conversion of a running day count into dates, month numbers and chapters, with months
 * of 30 days and years of 360. The getters read the shared CunD::JHTime, while the TimeI functions
 * take the day as an argument.
 */
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

class CalendarTest : public testsupport::GameTest {};

// Days start at 1, so dates use T - 1: for 435, 434 is one year, two months and 14 days, giving
// year 2, month 3, day 15. GetAllYue uses T itself, 435 / 30 + 1 = 15, and so moves on one day
// early.
TEST_F(CalendarTest, DayCountsSplitIntoDatesMonthNumbersAndChapters) {
    struct Case {
        int T, month, day, allYue, zhang, zhangPZ;
        const char* text;
    } cases[] = {
        {1, 1, 1, 1, 1, 1, "1年1月1日"},         {29, 1, 29, 1, 1, 1, "1年1月29日"},
        {30, 1, 30, 2, 1, 1, "1年1月30日"},  // the month number already counts the next month
        {31, 2, 1, 2, 1, 1, "1年2月1日"},        {180, 6, 30, 7, 1, 1, "1年6月30日"},
        {181, 7, 1, 7, 2, 3, "1年7月1日"},       {360, 12, 30, 13, 2, 3, "1年12月30日"},
        {361, 1, 1, 13, 2, 3, "2年1月1日"},      {435, 3, 15, 15, 2, 3, "2年3月15日"},
        {1080, 12, 30, 37, 3, 4, "3年12月30日"}, {1800, 12, 30, 61, 4, 5, "5年12月30日"},
        {1801, 1, 1, 61, 5, 6, "6年1月1日"},
    };
    auto& z = ZFun::GO();
    for (auto& c : cases) {
        CunD::JHTime = c.T;
        EXPECT_EQ(z.GetTimeYue(), c.month) << c.T;
        EXPECT_EQ(z.GetTimeRi(), c.day) << c.T;
        EXPECT_EQ(z.GetAllYue(), c.allYue) << c.T;
        EXPECT_EQ(z.GetZhangI(), c.zhang) << c.T;
        EXPECT_EQ(z.GetZhangPZI(), c.zhangPZ) << c.T;
        EXPECT_EQ(z.GetTimeString(), c.text) << c.T;
        EXPECT_EQ(z.TimeIToS(c.T), c.text) << c.T;
    }
}

TEST_F(CalendarTest, SmallDateHelpers) {
    auto& z = ZFun::GO();
    EXPECT_EQ(z.TimeIToSNianyue(45), "2月15日");
    // Minutes wrap at the hour: 5 - 58 = -53, plus 60 is 7.
    EXPECT_EQ(z.TimeFenCha(5, 58), 7);
    EXPECT_EQ(z.TimeFenCha(30, 10), 20);
    // The year argument counts full years gone by: 1 x 360 + 0 x 30 + 1 = 361, which the table
    // above prints as year 2.
    EXPECT_EQ(z.GetTimeI(1, 1, 1), 361);
    EXPECT_EQ(z.GetTimeString(3, 4, 5), "3年4月5日");
}

}  // namespace
