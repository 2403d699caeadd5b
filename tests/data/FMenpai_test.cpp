/*
 * Checks how sects are built from database rows, refreshed, and founded for the player. Rows go in
 * through FixtureDb and Preload and are read back from the LinS caches, while the refresh and
 * founding tests fill their records by hand. SCPlayerMP takes no arguments and works through the
 * shared CunD maps, so persons, friendship values and the sect name must be stored there before
 * the call.
 */
#include "data/FMenpai.h"

#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "support/GameTest.h"

using testsupport::FixtureDb;

namespace {

class FMenpaiTest : public testsupport::GameTest {};

TEST_F(FMenpaiTest, AlignmentLevelAndMembersFromTheRow) {
    // Exp in a row is a level: 5 is stored as experience 5 * 5 * 100 + 1 = 2501. The Shane values
    // sit on both sides of each limit: 35 is Xie, 36 and 65 are Zhong, 66 is Zheng.
    FixtureDb db(R"(
        INSERT INTO Menpai (Zid, ZEMenpai, Name, Shane, Exp, RenList) VALUES
            (1, 'Shaolin', 'a', 35, 5, '12||15|'), (2, 'Wudang', 'b', 36, 1, NULL), (3, 'Emei', 'c', 65, 1, NULL),
            (4, 'Huashan', 'd', 66, 1, '7|x|8');
        INSERT INTO Menpai (Zid, ZEMenpai, Name, Shane) VALUES (5, 'Kunlun', 'e', 50);
    )");
    Preload(db);
    auto& c = LinS::DD().PreMenpaiDic;
    EXPECT_EQ(c.At(1)->ZhengxieType, ZEZXType::Xie);
    EXPECT_EQ(c.At(2)->ZhengxieType, ZEZXType::Zhong);
    EXPECT_EQ(c.At(3)->ZhengxieType, ZEZXType::Zhong);
    EXPECT_EQ(c.At(4)->ZhengxieType, ZEZXType::Zheng);
    EXPECT_EQ(c.At(1)->Level, 5);
    EXPECT_EQ(c.At(1)->BaseLevel, 5);
    EXPECT_EQ(c.At(1)->Exp, 2501);
    EXPECT_EQ(c.At(5)->Level, -1);  // no "Exp": level -1, experience 101
    // The same sum with level -1: (-1) * (-1) * 100 + 1.
    EXPECT_EQ(c.At(5)->Exp, 101);
    EXPECT_EQ(c.At(5)->ZuoHufa, -1);
    EXPECT_EQ(c.At(1)->RenZidList, (std::vector<int>{12, 15}));
    EXPECT_EQ(c.At(4)->RenZidList, (std::vector<int>{7, 8}));  // a non-number is skipped
    EXPECT_TRUE(c.At(1)->RenList.empty());
    EXPECT_EQ(LinS::DD().MPXieL, std::vector<ZEMenpai>{ZEMenpai::Shaolin});
    EXPECT_EQ(LinS::DD().MPZhongL,
              (std::vector<ZEMenpai>{ZEMenpai::Wudang, ZEMenpai::Emei, ZEMenpai::Kunlun}));
    EXPECT_EQ(LinS::DD().MPZhengL, std::vector<ZEMenpai>{ZEMenpai::Huashan});
}

Sp<DRen> Person(int zid, int level) {
    auto r = std::make_shared<DRen>();
    r->Zid = zid;
    r->Level = level;
    CunD::RenDic.Set(zid, r);
    return r;
}

TEST_F(FMenpaiTest, RefreshOrdersMembersByLevelAndSumsStrength) {
    DMenpai m;
    m.Exp = 2501;
    m.Mucai = 1;
    m.Shiwu = 2;
    m.Tiekuang = 3;
    m.RenList = {Person(1, 10), Person(2, 30), Person(3, 20)};
    // Strength 600 is ten times the level sum 10 + 20 + 30, and ZiyuanZong 6 is 1 + 2 + 3.
    FMenpai::GO().RefreshMenpai(m);
    EXPECT_EQ(m.RenList[0]->Level, 30);
    EXPECT_EQ(m.RenList[1]->Level, 20);
    EXPECT_EQ(m.RenList[2]->Level, 10);
    EXPECT_EQ(m.Zhanli, 600);
    EXPECT_EQ(m.Level, 6);  // the refresh counts levels from 1
    EXPECT_EQ(m.ZiyuanZong, 6);
}

TEST_F(FMenpaiTest, ThePlayersSectTakesCompanionsOfFriendship200) {
    auto player = Person(0, 5);
    player->IsPlayer = true;
    player->AllJinengList.push_back(std::make_shared<DJineng>());
    auto big = Person(203, 7), small = Person(204, 7);
    CunD::PYouhaoDic.Set(203, 200);
    CunD::PYouhaoDic.Set(204, 199);
    CunD::PiMenpaiName = "青竹帮";
    FMenpai::GO().SCPlayerMP();
    auto& mp = *CunD::MenpaiDic.At(ZEMenpai::Player);
    EXPECT_EQ(mp.Zid, 17);
    EXPECT_EQ(mp.Name, "青竹帮");
    EXPECT_EQ(mp.RenZidList, (std::vector<int>{0, 203}));
    EXPECT_EQ(big->Menpai, ZEMenpai::Player);
    EXPECT_EQ(small->Menpai, ZEMenpai::None);
    EXPECT_EQ(mp.JinengList.at(0), player->AllJinengList.at(0));  // the player's records, not copies
    EXPECT_EQ(mp.ZuoHufa, -1);

    // founding again resets the sect in place
    mp.Tiekuang = 5000;
    // The address is compared because other code may hold the sect; a second founding must refill
    // that record, not replace it.
    auto* before = CunD::MenpaiDic.At(ZEMenpai::Player).get();
    FMenpai::GO().SCPlayerMP();
    EXPECT_EQ(CunD::MenpaiDic.At(ZEMenpai::Player).get(), before);
    EXPECT_EQ(before->Tiekuang, 100);
    EXPECT_EQ(before->RenList.size(), 2u);
}

TEST_F(FMenpaiTest, WithoutAPlayerNoSectIsFounded) {
    // Relies on CunD::RenDic holding no person 0, so nothing stored by the test above may be left
    // over.
    FMenpai::GO().SCPlayerMP();
    EXPECT_FALSE(CunD::MenpaiDic.ContainsKey(ZEMenpai::Player));
}

}  // namespace
