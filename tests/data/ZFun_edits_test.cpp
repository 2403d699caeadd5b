/*
 * Checks the ZFun functions that change game state: bag contents, the event book, attributes of
 * persons and sects, and sect membership. Some work on the object passed in and others on the
 * shared CunD and LinS data, so the tests set up the shared part themselves before each call.
 */
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

class EditsTest : public testsupport::GameTest {};

Sp<DYao> Yao(int zid, int count) {
    auto y = std::make_shared<DYao>();
    y->Zid = zid;
    y->Count = count;
    return y;
}

// KouChuYao drops a whole entry from the bag it is given, while BaoguoJianYao takes one piece from
// the shared bag.
TEST_F(EditsTest, BagRemovals) {
    auto& z = ZFun::GO();
    std::vector<Sp<DYao>> bag{Yao(4, 5), Yao(2, 1), Yao(4, 2)};
    DYao four;
    four.Zid = 4;
    z.KouChuYao(bag, four);  // the last entry of that id, whatever its count
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0]->Count, 5);
    DYao nine;
    nine.Zid = 9;
    // An id that is not in the bag changes nothing, and the bag is still returned.
    EXPECT_EQ(z.KouChuYao(bag, nine).size(), 2u);

    CunD::BaoguoYaoList = {Yao(4, 2)};
    EXPECT_TRUE(z.BaoguoJianYao(4));
    EXPECT_EQ(CunD::BaoguoYaoList.at(0)->Count, 1);
    // Taking the last piece removes the entry too, so no entry with a count of 0 stays behind. The
    // next call finds nothing and returns false.
    EXPECT_TRUE(z.BaoguoJianYao(4));
    EXPECT_TRUE(CunD::BaoguoYaoList.empty());
    EXPECT_FALSE(z.BaoguoJianYao(4));
}

// The book tells two states apart: an event is done once it has an entry, and finished when that
// entry is true. Finishing a talk leaves no entry.
TEST_F(EditsTest, EventBookKeepsPlotEventsAndForgetsTalks) {
    auto& z = ZFun::GO();
    Shijian talk;
    talk.Zid = 10;
    talk.JQType = ZEJQType::Npc;
    z.WanchengShijian(talk, true);
    EXPECT_FALSE(z.IsShijianDone(10));
    // Even an entry that was already there is removed when the talk finishes.
    CunD::ShijianZidDic.Set(10, false);
    z.WanchengShijian(talk, true);
    EXPECT_FALSE(z.IsShijianDone(talk));

    Shijian plot;
    plot.Zid = 12101;
    plot.JQType = ZEJQType::Zhu;
    z.WanchengShijian(plot, false);
    // Recorded with false, so the event counts as done but not yet finished.
    EXPECT_TRUE(z.IsShijianDone(plot));
    EXPECT_FALSE(z.IsShijianWancheng(plot));
    z.WanchengShijian(plot, true);
    EXPECT_TRUE(z.IsShijianWancheng(12101));
    EXPECT_TRUE(z.IsFinishZid(12101));

    // Observers are added as they come: two null ones make a list of two.
    z.ShijianAddNpcOB(plot, nullptr);
    z.ShijianAddNpcOB(plot, nullptr);
    EXPECT_EQ(LinS::DD().ShijianNPCOBDic.At(12101).size(), 2u);
}

// A change is added and the result is held inside the range of that attribute. The lower limit
// differs: 0 for Daode's neighbour Shengwang, 1 for Zizhi and 100 for HPUP. The growth attributes
// change the Base field, not the current value.
TEST_F(EditsTest, AttributeChangesClampToTheirRanges) {
    auto& z = ZFun::GO();
    DRen r;
    struct Case {
        ZERenSX sx;
        int start, amount, result;
        // A pointer to member lets one loop set and check a different field for each case.
        int DRen::*field;
    } cases[] = {
        {ZERenSX::Daode, 90, 30, 100, &DRen::Daode},
        {ZERenSX::Shengwang, 20, -50, 0, &DRen::Shengwang},
        {ZERenSX::Zizhi, 50, -200, 1, &DRen::Zizhi},
        {ZERenSX::Exp, 249995, 10, 250000, &DRen::Exp},
        {ZERenSX::HPUP, 300, -500, 100, &DRen::BaseHPUP},
        {ZERenSX::Gong, 299, 5, 300, &DRen::BaseGong},
        {ZERenSX::XiDaoUP, 10, -50, 1, &DRen::BaseXiDaoUP},
        {ZERenSX::Dushu, 5, -50, 0, &DRen::BaseDushu},
        {ZERenSX::Exp, 100, 2147483647, 250000, &DRen::Exp},
    };
    for (auto& c : cases) {
        r.*c.field = c.start;
        z.GaiRenSX(r, c.sx, c.amount);
        EXPECT_EQ(r.*c.field, c.result) << I(c.sx);
    }
    // For the sect, the amount carries the enum value of the new sect.
    z.GaiRenSX(r, ZERenSX::Menpai, I(ZEMenpai::Emei));
    EXPECT_EQ(r.Menpai, ZEMenpai::Emei);
    // These two attributes live in CunD, not in the person passed in. Xiuliandian stops at 0 but
    // accepts 100000, while Dazao stops at 100.
    CunD::PiXiuliandian = 40;
    z.GaiRenSX(r, ZERenSX::Xiuliandian, -100);
    EXPECT_EQ(CunD::PiXiuliandian, 0);
    z.GaiRenSX(r, ZERenSX::Xiuliandian, 100000);
    EXPECT_EQ(CunD::PiXiuliandian, 100000);
    z.GaiRenSX(r, ZERenSX::Dazao, 500);
    EXPECT_EQ(CunD::PiDazao, 100);

    DMenpai m;
    m.Shengwang = 50;
    // Sect attributes have limits of their own: this one stops at 1, and stores stop at 9999
    // although 9000 + 5000 is 14000.
    z.GaiMenpaiSX(m, ZEMenpaiSX::Shengwang, -999);
    EXPECT_EQ(m.Shengwang, 1);
    m.Shiwu = 9000;
    z.GaiMenpaiSX(m, ZEMenpaiSX::Shiwu, 5000);
    EXPECT_EQ(m.Shiwu, 9999);
}

// The last argument picks the direction: true asks for at least the given value, false for at
// most. The value itself passes both ways.
TEST_F(EditsTest, ConditionsCompareCurrentValues) {
    auto& z = ZFun::GO();
    DRen r;
    r.Gong = 50;
    EXPECT_TRUE(z.IsRenSXOK(r, ZERenSX::Gong, 50, true));
    r.Gong = 49;
    EXPECT_FALSE(z.IsRenSXOK(r, ZERenSX::Gong, 50, true));
    r.Gong = 50;
    EXPECT_TRUE(z.IsRenSXOK(r, ZERenSX::Gong, 50, false));
    r.Gong = 51;
    EXPECT_FALSE(z.IsRenSXOK(r, ZERenSX::Gong, 50, false));
    r.Menpai = ZEMenpai::Emei;
    EXPECT_TRUE(z.IsRenSXOK(r, ZERenSX::Menpai, I(ZEMenpai::Emei), false));
    // These two answer false even for a threshold of -5, which a plain at-least test would pass
    // for any value from 0 up.
    EXPECT_FALSE(z.IsRenSXOK(r, ZERenSX::XiQuanUP, -5, true));
    EXPECT_FALSE(z.IsRenSXOK(r, ZERenSX::Dazao, -5, true));
}

// The two member lists are treated differently: every matching person leaves RenList, while
// RenZidList loses one id per call.
TEST_F(EditsTest, RemovingAMemberListedTwice) {
    DMenpai m;
    auto p = std::make_shared<DRen>();
    p->Zid = 12;
    m.RenList = {p, p};
    m.RenZidList = {12, 13, 12};
    ZFun::GO().MenpaiRemoveRen(m, 12);
    EXPECT_TRUE(m.RenList.empty());
    EXPECT_EQ(m.RenZidList, (std::vector<int>{13, 12}));  // the first occurrence only
}

}  // namespace
