// The calendar: one day counter, months of 30 days, years of 360. The running month number
// steps up on the 30th of each month (day count / 30 + 1), not on the 1st.
#include "data/CunD.h"
#include "data/ZFun.h"

namespace {
struct Date {
    int year, month, day;
};

Date Split(int T) {
    int r = T % 360;
    Date d;
    d.year = T / 360 + (r != 0 ? 1 : 0);
    d.month = r == 0 ? 12 : r / 30 + (r % 30 != 0 ? 1 : 0);
    d.day = (r == 0 || r % 30 == 0) ? 30 : r % 30;
    return d;
}

std::string Text(const Date& d) {
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}
}  // namespace

int ZFun::GetTimeNian() { return Split(CunD::JHTime).year; }
int ZFun::GetTimeYue() { return Split(CunD::JHTime).month; }
int ZFun::GetTimeRi() { return Split(CunD::JHTime).day; }
int ZFun::GetAllYue() { return CunD::JHTime / 30 + 1; }

int ZFun::GetZhangI() {
    int T = CunD::JHTime;
    if (T <= 180) return 1;
    if (T <= 540) return 2;
    if (T <= 1080) return 3;
    if (T <= 1800) return 4;
    return 5;
}

int ZFun::GetZhangPZI() {
    static const int quality[6] = {0, 1, 3, 4, 5, 6};
    return quality[GetZhangI()];
}

std::string ZFun::GetTimeString() { return Text(Split(CunD::JHTime)); }

std::string ZFun::GetTimeString(int year, int month, int day) { return Text({year, month, day}); }

std::string ZFun::TimeIToS(int dayCount) { return Text(Split(dayCount)); }

std::string ZFun::TimeIToSNianyue(int dayCount) {
    Date d = Split(dayCount);
    return std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

// 360 days more than the day count of that date, as the game has always had it
int ZFun::GetTimeI(int year, int month, int day) { return 360 * year + 30 * month + day - 30; }

int ZFun::TimeFenCha(int nowMinute, int oldMinute) {
    int d = nowMinute - oldMinute;
    return nowMinute < oldMinute ? d + 60 : d;
}
