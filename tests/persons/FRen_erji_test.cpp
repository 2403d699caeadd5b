// The recomputation of a person's derived values: the equipped lightness and parry skills, the
// weapon with its affinity coefficients, talents, the gauge speed, and who keeps skill levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "persons/FRen.h"
#include "support/GameTest.h"
#include "support/PersonsWorld.h"

using testsupport::FixtureDb;

namespace {

class FRenErjiTest : public testsupport::GameTest {
  protected:
    /// A White level-1 NPC with a weapon, a parry skill and a talent; lightness optional.
    static DRen Person(bool withLightness) {
        DRen r;
        r.Zid = 77;
        r.BaseQing = 51;  // 51 / 255 x 80 = 16 gauge points
        // The ceilings leave room above the values the test expects (Qing 51, Gong 10, XiQuan 90,
        // XiJian 30), so no sum is cut short.
        r.BaseQingUP = 100;
        r.BaseGongUP = 100;
        r.BaseXiQuan = 40;
        r.BaseXiQuanUP = 200;
        r.BaseXiJian = 30;
        r.BaseXiJianUP = 200;
        // Without this branch the slot keeps its default record of id 0, which stands for no
        // skill.
        if (withLightness) {
            r.ZBQinggong = std::make_shared<DJineng>();
            r.ZBQinggong->Zid = 5;
            r.ZBQinggong->QShanbi = 0.05f;
            r.ZBQinggong->QMingzhong = 0.03f;
            r.ZBQinggong->QBaoji = 0.02f;
            r.ZBQinggong->QJiqi = 5;  // int(5 x 1.2) = 6
        }
        r.ZBZhaojiao = std::make_shared<DJineng>();
        r.ZBZhaojiao->Zid = 6;
        r.ZBZhaojiao->ZZhaojia = 0.1f;
        r.ZBZhaojiao->ZFanji = 0.2f;
        r.ZBZhaojiao->ZMianshang = 0.05f;
        r.Wuqi = std::make_shared<DZhuangbei>();
        r.Wuqi->Zid = 7;
        r.Wuqi->Gong = 10;
        r.Wuqi->Quan = 20;
        // The coefficient works on the base 40 plus the weapon's 20, giving 60 + 30 = 90. Applied
        // to the base alone it would give 40 + 20 + 20 = 80.
        r.Wuqi->QuanJC = 0.5f;  // 60 + int(0.5 x 60)
        r.Wuqi->JianJC = -1;    // not above 0: no change
        r.Wuqi->Anqi = 3;
        auto t = std::make_shared<DTianfu>();
        t->Jiqi = 3;  // int(3 x 1.5) = 4
        t->Mingzhong = 0.01f;
        // Adds to the parry skill's 0.05, which makes the 0.15 expected below.
        t->Mianshang = 0.1f;
        r.TianfuList.push_back(t);
        return r;
    }
};

TEST_F(FRenErjiTest, LightnessParryWeaponAndTalentsAddTheirShares) {
    // The gauge sums are 31 without the lightness skill and 37 with it, the difference being the
    // skill's 6. The hit rate differs by 0.13: the skill's own 0.03, and a starting share of 0.2
    // instead of 0.1.
    struct Case {
        bool lightness;
        float mingzhong, shanbi, baoji;
        int jiqi;
    } cases[] = {
        {false, 0.1f + 0.01f, 0, 0, 10 + 4 + 16 + 1},
        {true, 0.2f + 0.03f + 0.01f, 0.05f, 0.02f, 10 + 6 + 4 + 16 + 1},
    };
    for (const auto& c : cases) {
        // A new person is built per case because ReErji writes its results into the record it is
        // given.
        DRen r = Person(c.lightness);
        FRen::GO().ReErji(r, false);
        // Person sets no level and a fresh record has level 0, so this 1 comes from the
        // recomputation.
        EXPECT_EQ(r.Level, 1);
        EXPECT_FLOAT_EQ(r.Mingzhong, c.mingzhong) << c.lightness;
        EXPECT_FLOAT_EQ(r.Shanbi, c.shanbi) << c.lightness;
        EXPECT_FLOAT_EQ(r.Baoji, c.baoji) << c.lightness;
        EXPECT_EQ(r.Jiqi, c.jiqi) << c.lightness;
        // The parry values and those below come from the parry skill, the weapon and the talent,
        // so they are the same in both cases.
        EXPECT_FLOAT_EQ(r.Zhaojia, 0.1f);
        EXPECT_FLOAT_EQ(r.Fanji, 0.2f);
        EXPECT_FLOAT_EQ(r.Mianshang, 0.15f);
        EXPECT_EQ(r.Gong, 10);
        EXPECT_EQ(r.XiQuan, 90);
        EXPECT_EQ(r.XiJian, 30);
        EXPECT_EQ(r.Anqi, 3);
    }
}

TEST_F(FRenErjiTest, AFreshRecordHasNoLevelAndEmptySlotsUntilRecomputed) {
    DRen r;
    EXPECT_EQ(r.Pinzhi, ZEPinzhi::White);
    // Computed levels start at 1, so 0 marks a record that has not been through ReErji yet.
    EXPECT_EQ(r.Level, 0);
    EXPECT_EQ(r.HPUP, 0);
    EXPECT_EQ(r.Haogan, 999);
    EXPECT_EQ(r.Menpai, ZEMenpai::None);
    EXPECT_EQ(r.Shenfen, ZEShenfen::None);
    EXPECT_EQ(r.AIType, ZEAIType::Gong);
    // An empty slot is a real record with id 0 and not a null pointer. Code that reads a slot
    // therefore tests the id, and an emptied slot has to be filled with a new blank record.
    for (const auto* s : {&r.ZBNeigong, &r.ZBQinggong, &r.ZBZhaojiao}) {
        ASSERT_TRUE(*s);
        EXPECT_EQ((*s)->Zid, 0);
    }
    ASSERT_TRUE(r.Wuqi);
    EXPECT_EQ(r.Wuqi->Zid, 0);
    EXPECT_EQ(r.Wuqi->Pinzhi, ZEPinzhi::None);
    EXPECT_EQ(r.Wuqi->Type, ZEWQType::None);
}

TEST_F(FRenErjiTest, ThePlayerKeepsSkillLevelsAnNpcFollowsItsOwnLevel) {
    FixtureDb db(testsupport::kPersonsWorldSql);
    // The skill data has to be loaded before SCJieng can make skill 13 from its id.
    Preload(db);
    struct Case {
        bool isPlayer;
        int level;
    } cases[] = {
        {true, 3},   // the player's skill stays where training left it
        {false, 6},  // a Yellow skill of a level-10 NPC: int(10 x 0.67)
    };
    for (const auto& c : cases) {
        DRen r;
        r.IsPlayer = c.isPlayer;
        // Experience follows 100 x level x level, so 10000 is level 10. The NPC's skill then goes
        // to int(6.7) = 6, while the player's stays at 3.
        r.Exp = 10000;
        r.AllJinengList = {ZFun::GO().SCJieng(13, 3)};
        // Copying the list copies pointers, so one skill record is both known and equipped, and a
        // new level shows through both lists.
        r.ZBWaigongList = r.AllJinengList;
        FRen::GO().ReErji(r, false);
        EXPECT_EQ(r.AllJinengList[0]->Level, c.level) << c.isPlayer;
        EXPECT_EQ(r.ZBWaigongList[0]->Level, c.level) << c.isPlayer;  // the same record
    }
}

TEST_F(FRenErjiTest, CapsFollowTheDifficulty) {
    for (int nandu : {0, 2}) {
        // The difficulty must be set before ReErji, whose caps depend on it: 400 at difficulty 0
        // and 450 at difficulty 2.
        CunD::Nandu = nandu;
        DRen r;
        // 900 lies above both caps, so each ceiling has to be cut down and none can pass by merely
        // keeping its base value.
        r.BaseGongUP = r.BaseFangUP = r.BaseQingUP = 900;
        r.BaseXiQuanUP = r.BaseXiJianUP = r.BaseXiDaoUP = r.BaseXiQiUP = 900;
        // Two current values also start at 900, to show that the values are held to the cap and
        // not just their ceilings.
        r.BaseGong = r.BaseXiDao = 900;
        FRen::GO().ReErji(r, false);
        const int cap = 400 + 25 * nandu;
        for (int v :
             {r.GongUP, r.FangUP, r.QingUP, r.XiQuanUP, r.XiJianUP, r.XiDaoUP, r.XiQiUP, r.Gong, r.XiDao})
            EXPECT_EQ(v, cap) << nandu;
    }
}

}  // namespace

// Each gain of a known skill (times its level) and of each talent goes to its own value and to
// no other; a gain at or below zero counts for nothing; a rate takes its talents' gains one by one
// in list order.
TEST_F(FRenErjiTest, EveryGainOfASkillOrATalentLandsOnItsOwnValue) {
    using IntOfRen = int DRen::*;
    // The integer values watched in every run. Jiqi is among them although no gain below targets
    // it, so a gain that leaks into the gauge speed is noticed.
    const IntOfRen ints[] = {&DRen::HPUP,   &DRen::NeiliUP, &DRen::Gong,     &DRen::Fang,     &DRen::Qing,
                             &DRen::GongUP, &DRen::FangUP,  &DRen::QingUP,   &DRen::XiQuan,   &DRen::XiJian,
                             &DRen::XiDao,  &DRen::XiQi,    &DRen::XiQuanUP, &DRen::XiJianUP, &DRen::XiDaoUP,
                             &DRen::XiQiUP, &DRen::Anqi,    &DRen::Yiliao,   &DRen::Dushu,    &DRen::Jiqi};
    // Pairs a talent's gain with the person's value it must reach. Pointers to members let one
    // loop go through the pairs.
    struct Rate {
        float DTianfu::*gain;
        float DRen::*value;
    } const rates[] = {
        {&DTianfu::Fanzhen, &DRen::Fanzhen},     {&DTianfu::Mianshang, &DRen::Mianshang},
        {&DTianfu::Fudiyu, &DRen::Fudiyu},       {&DTianfu::Neishangbi, &DRen::Neishangbi},
        {&DTianfu::Yuanhu, &DRen::Yuanhu},       {&DTianfu::Ewaishang, &DRen::Ewaishang},
        {&DTianfu::Zhenshang, &DRen::Zhenshang}, {&DTianfu::ShaMP, &DRen::ShaMP},
        {&DTianfu::WushiFang, &DRen::WushiFang}, {&DTianfu::Xixue, &DRen::Xixue},
        {&DTianfu::HuiheHP, &DRen::HuiheHP},     {&DTianfu::HuiheMP, &DRen::HuiheMP},
        {&DTianfu::Shanbi, &DRen::Shanbi},       {&DTianfu::Mingzhong, &DRen::Mingzhong},
        {&DTianfu::Baoji, &DRen::Baoji},         {&DTianfu::Zhaojia, &DRen::Zhaojia},
        {&DTianfu::Fanji, &DRen::Fanji},
    };
    // the player keeps its skills' levels: the one skill stays at level 3
    auto run = [](const std::function<void(DRen&, DJineng&, DTianfu&, DTianfu&)>& edit) {
        DRen r;
        r.IsPlayer = true;
        // 300 is below the cap of 400 at difficulty 0, so a ceiling gain of 3 shows as 303 instead
        // of being cut off.
        r.BaseGongUP = r.BaseFangUP = r.BaseQingUP = 300;
        r.BaseXiQuanUP = r.BaseXiJianUP = r.BaseXiDaoUP = r.BaseXiQiUP = 300;
        auto skill = std::make_shared<DJineng>();
        skill->Zid = 9;
        skill->Type = ZEJNType::Quan;
        skill->Level = 3;
        auto first = std::make_shared<DTianfu>(), second = std::make_shared<DTianfu>();
        r.AllJinengList = {skill};
        // Two talents are listed so the tests can show that the second one counts too and that the
        // order of the list is kept.
        r.TianfuList = {first, second};
        // The edit comes after the records are in place and before the recomputation, so two runs
        // differ by their edit alone.
        edit(r, *skill, *first, *second);
        FRen::GO().ReErji(r, false);
        return r;
    };
    // The baseline is a run without an edit. Comparing with it cancels whatever the level and the
    // default slots contribute.
    const DRen base = run([](DRen&, DJineng&, DTianfu&, DTianfu&) {});
    auto expectOnly = [&](const DRen& got, IntOfRen changed, int by, float DRen::*rate, float rateNow,
                          const std::string& what) {
        // A null member pointer for the changed value matches no entry, so every integer must then
        // equal the baseline.
        for (IntOfRen f : ints) EXPECT_EQ(got.*f, base.*f + (f == changed ? by : 0)) << what;
        // Rates are compared exactly and not within a tolerance, because the order and number of
        // the float additions are part of what is tested.
        for (const Rate& r : rates)
            if (r.value == rate)
                EXPECT_EQ(got.*(r.value), rateNow) << what;
            else
                EXPECT_EQ(got.*(r.value), base.*(r.value)) << what;
    };

    // (skill gain, talent gain, value): a skill's 1 at level 3 adds 3, a talent's 3 adds 3
    struct IntCase {
        int DJineng::*skill;
        int DTianfu::*talent;
        IntOfRen value;
    } const intCases[] = {
        {&DJineng::HPUP, &DTianfu::HPUp, &DRen::HPUP},    {&DJineng::NeiliUP, &DTianfu::MPUp, &DRen::NeiliUP},
        {&DJineng::Gong, &DTianfu::Gong, &DRen::Gong},    {&DJineng::GongQ, &DTianfu::GongQ, &DRen::GongUP},
        {&DJineng::Fang, &DTianfu::Fang, &DRen::Fang},    {&DJineng::FangQ, &DTianfu::FangQ, &DRen::FangUP},
        {&DJineng::Qing, &DTianfu::Qing, &DRen::Qing},    {&DJineng::QingQ, &DTianfu::QingQ, &DRen::QingUP},
        {&DJineng::Quan, &DTianfu::Quan, &DRen::XiQuan},  {&DJineng::QuanQ, &DTianfu::QuanQ, &DRen::XiQuanUP},
        {&DJineng::Jian, &DTianfu::Jian, &DRen::XiJian},  {&DJineng::JianQ, &DTianfu::JianQ, &DRen::XiJianUP},
        {&DJineng::Dao, &DTianfu::Dao, &DRen::XiDao},     {&DJineng::DaoQ, &DTianfu::DaoQ, &DRen::XiDaoUP},
        {&DJineng::Qi, &DTianfu::Qi, &DRen::XiQi},        {&DJineng::QiQ, &DTianfu::QiQ, &DRen::XiQiUP},
        {&DJineng::Anqi, &DTianfu::Anqi, &DRen::Anqi},    {&DJineng::Yiliao, &DTianfu::Yiliao, &DRen::Yiliao},
        {&DJineng::Dushu, &DTianfu::Dushu, &DRen::Dushu},
    };
    for (size_t i = 0; i < std::size(intCases); ++i) {
        const IntCase& c = intCases[i];
        const std::string at = "gain " + std::to_string(i);
        // The gain is kept to 3 on purpose. In Qing it is worth 3 / 255 x 80 = 0.94 gauge points,
        // which is dropped, so Jiqi stays put; a gain of 4 would be worth 1.25 and move it.
        expectOnly(run([&](DRen&, DJineng& s, DTianfu&, DTianfu&) { s.*c.skill = 1; }), c.value, 3, nullptr,
                   0, "skill " + at);
        // Only the second talent carries the gain, so a loop that stopped after the first would
        // fail here.
        expectOnly(run([&](DRen&, DJineng&, DTianfu&, DTianfu& t) { t.*c.talent = 3; }), c.value, 3, nullptr,
                   0, "second talent " + at);
        // At level 3 the skill's -2 would take away 6 and the talent another 4 if they were
        // counted. The null pointer demands that nothing moves.
        expectOnly(run([&](DRen&, DJineng& s, DTianfu& t, DTianfu&) {
                       s.*c.skill = -2;
                       t.*c.talent = -4;
                   }),
                   nullptr, 0, nullptr, 0, "below zero " + at);
    }
    for (const Rate& c : rates) {
        // The index comes from the address of the element, so the loop variable must stay a
        // reference. The address of a copy would not lie inside the array.
        const std::string what = "rate " + std::to_string(&c - rates);
        // the first talent's gain, then the second's, each a single-precision addition
        float now = base.*c.value;
        // Adding 0.8f in one step could round to a different float than these two additions, and
        // the comparison is exact.
        now += 0.1f;
        now += 0.7f;
        expectOnly(run([&](DRen&, DJineng&, DTianfu& a, DTianfu& b) {
                       a.*c.gain = 0.1f;
                       b.*c.gain = 0.7f;
                   }),
                   nullptr, 0, c.value, now, what);
        // The negative gain is skipped on its own and not netted against the next one: the result
        // is the baseline plus 0.25, where a plain sum would give the baseline minus 0.25.
        expectOnly(run([&](DRen&, DJineng&, DTianfu& a, DTianfu& b) {
                       a.*c.gain = -0.5f;
                       b.*c.gain = 0.25f;
                   }),
                   nullptr, 0, c.value, base.*c.value + 0.25f, what + " with a negative gain");
    }
}
