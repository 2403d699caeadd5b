/*
 * Pins the number formulas of ZFun: levels, costs, combat power, relation bands, recovery and the
 * rules for skills and weapons. Most calls depend only on their arguments, but relations and sect
 * alignment are looked up in CunD and LinS. Many results are floats cut to int, so the expected
 * values follow the truncation and do not round.
 */
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

class FormulasTest : public testsupport::GameTest {};

TEST_F(FormulasTest, LevelsAndSkillLevels) {
    auto& z = ZFun::GO();
    // A level is the root of Exp / 100, cut to an int, plus 1: 399 gives 1 + 1 = 2 and 400 gives 2
    // + 1 = 3. Negative experience counts as level 1, and 2000000 would give 142 but stops at 99.
    struct {
        int exp, level;
    } levels[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 2}, {399, 2}, {400, 3}, {250000, 51}, {2000000, 99}};
    for (auto& c : levels) EXPECT_EQ(z.GetLevelFromExp(c.exp), c.level) << c.exp;
    // The next threshold is (level + 1) squared times 100, so 48 gives 49 x 49 x 100.
    EXPECT_EQ(z.GetExpFromNextLevel(48), 240100);
    EXPECT_EQ(z.GetExpFromNextLevel(49), 250000);
    EXPECT_EQ(static_cast<int>(z.GetBiFromLevel(9) * 100.0f), 93);  // 0.94 is just under
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(30, ZEPinzhi::Purple), 10);
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(15, ZEPinzhi::Purple), 7);
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(3, ZEPinzhi::Red), 1);
    // Here 14 x 0.67 = 9.38 and the fraction is dropped.
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(14, ZEPinzhi::Yellow), 9);  // int(9.38)
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(4, ZEPinzhi::Cyan), 4);
    EXPECT_EQ(z.JSJnLevelFromPZAndLevel(20, ZEPinzhi::None), 5);
}

TEST_F(FormulasTest, SkillCostsAndPrices) {
    auto& z = ZFun::GO();
    EXPECT_EQ(z.JNUpNeedExp(ZEPinzhi::Purple, 2), 460);
    EXPECT_EQ(z.JNUpNeedExp(ZEPinzhi::White, 1), 160);
    // A cost does not fall below 1, even with a strongly negative second argument.
    EXPECT_EQ(z.JNUpNeedExp(ZEPinzhi::Red, -20), 1);
    EXPECT_EQ(z.JNYiwangExp(ZEPinzhi::Green), 8100);
    DJineng jn;
    jn.Pinzhi = ZEPinzhi::Orange;
    jn.Type = ZEJNType::Neigong;
    // Neigong costs a fifth more than Jian at the same quality: 9000 x 1.2 = 10800.
    EXPECT_EQ(z.JSJinengMG(jn), 10800);
    jn.Type = ZEJNType::Jian;
    EXPECT_EQ(z.JSJinengMG(jn), 9000);
    jn.Pinzhi = ZEPinzhi::None;
    EXPECT_EQ(z.JSJinengMG(jn), 0);
    // A price can be negative, so callers cannot take it as an amount of at least 0.
    EXPECT_EQ(z.JSTianfuJiage(ZEPinzhi::White), -62);
    EXPECT_EQ(z.JSTianfuJiage(ZEPinzhi::Red), 430);
}

// The value of effect 44 is taken off the quality's base of 70, and the result is not allowed
// below 10: 70 - 75.5 is negative and gives 10.
TEST_F(FormulasTest, MomentumNeedSubtractsEffect44) {
    DJineng jn;
    jn.Pinzhi = ZEPinzhi::Red;
    EXPECT_EQ(ZFun::GO().JSJinengQishi(jn), 70);
    auto t = std::make_shared<DTexiao>();
    t->Zid = 44;
    t->XSZhi = 75.5f;
    jn.TexiaoL.push_back(t);
    EXPECT_EQ(ZFun::GO().JSJinengQishi(jn), 10);
    // The list holds the same object, so changing it here changes the skill as well.
    t->XSZhi = 12.5f;
    EXPECT_EQ(ZFun::GO().JSJinengQishi(jn), 57);  // int(70 - 12.5)
}

// Power is a sum scaled by factor / 17 + 1, where Green has factor 2 and Cyan 3.
TEST_F(FormulasTest, CombatPowerOfThePlayerAndOfAnNpc) {
    DRen r;
    r.Exp = 10000;  // level 11
    r.HPUP = 400;
    r.Gong = 50;
    r.Pinzhi = ZEPinzhi::Green;
    r.ZBNeigong->Pinzhi = ZEPinzhi::Red;  // an empty slot adds nothing, whatever its quality
    r.Wuqi->Pinzhi = ZEPinzhi::Red;
    // Level 11 gives 110, HPUP 400 / 20 = 20 and Gong 50 / 2 = 25, together 155. The Green factor
    // makes that 173 after truncation. The expected values repeat the float arithmetic so that
    // both sides lose the same fraction.
    int a = 110 + 20 + 25;
    EXPECT_EQ(ZFun::GO().JSRenZhanli(r), static_cast<int>((2.0f / 17.0f + 1.0f) * static_cast<float>(a)));
    r.IsPlayer = true;  // the player's factor is 3 whatever the grade
    EXPECT_EQ(ZFun::GO().JSRenZhanli(r), static_cast<int>((3.0f / 17.0f + 1.0f) * static_cast<float>(a)));
    r.IsPlayer = false;
    r.Pinzhi = ZEPinzhi::Cyan;
    // A non-zero id makes the weapon slot count as filled, and its Red quality now adds 300.
    r.Wuqi->Zid = 3;
    a += 300;
    EXPECT_EQ(ZFun::GO().JSRenZhanli(r), static_cast<int>((3.0f / 17.0f + 1.0f) * static_cast<float>(a)));
    r.Pinzhi = ZEPinzhi::Green;
    EXPECT_EQ(ZFun::GO().JSRenZhanli(r), static_cast<int>((2.0f / 17.0f + 1.0f) * static_cast<float>(a)));
    EXPECT_EQ(ZFun::GO().JSRenJDZhanli(r), 5 * 11 + 70 + 70);
}

TEST_F(FormulasTest, RelationBandsAndAlignment) {
    auto& z = ZFun::GO();
    // Each band starts at its lower bound: -200 to -101 is one band and -100 to -51 the next. Only
    // 0 itself is None.
    struct {
        int gx;
        ZEYouhao yh;
    } bands[] = {{-201, ZEYouhao::Xuechou}, {-200, ZEYouhao::Choudi}, {-101, ZEYouhao::Choudi},
                 {-100, ZEYouhao::Dishi},   {-51, ZEYouhao::Dishi},   {-50, ZEYouhao::Lengdan},
                 {-1, ZEYouhao::Lengdan},   {0, ZEYouhao::None},      {1, ZEYouhao::Mianyuan},
                 {49, ZEYouhao::Mianyuan},  {50, ZEYouhao::Zhiji},    {99, ZEYouhao::Zhiji},
                 {100, ZEYouhao::Qinqie},   {199, ZEYouhao::Qinqie},  {200, ZEYouhao::Zhijiao},
                 {279, ZEYouhao::Zhijiao},  {280, ZEYouhao::Jieyi}};
    for (auto& b : bands) EXPECT_EQ(z.JSGuanxiZEFromYouhao(b.gx), b.yh) << b.gx;
    // A person without an entry is treated like a relation of 0.
    EXPECT_EQ(z.JSGuanxiZE(42), ZEYouhao::None);
    CunD::PYouhaoDic.Set(42, -300);
    EXPECT_EQ(z.JSGuanxiZE(42), ZEYouhao::Xuechou);
    // Alignment depends on which of the two lists holds the sect. A sect in neither, such as the
    // player's, is Xie, so empty lists would make every sect Xie.
    LinS::DD().MPZhengL = {ZEMenpai::Shaolin};
    LinS::DD().MPZhongL = {ZEMenpai::Dali};
    EXPECT_EQ(z.GetMenpaiZX(ZEMenpai::Shaolin), ZEZXType::Zheng);
    EXPECT_EQ(z.GetMenpaiZX(ZEMenpai::Dali), ZEZXType::Zhong);
    EXPECT_EQ(z.GetMenpaiZX(ZEMenpai::Player), ZEZXType::Xie);
}

TEST_F(FormulasTest, RecoveryWeaponFitAndDebuffs) {
    auto& z = ZFun::GO();
    // Recovery falls as the argument grows and levels out at 0.12, so 100 gives no less than 32
    // does.
    EXPECT_FLOAT_EQ(z.DayHuifu(0), 0.2f);
    EXPECT_FLOAT_EQ(z.DayHuifu(32), 0.12f);
    EXPECT_FLOAT_EQ(z.DayHuifu(100), 0.12f);
    EXPECT_FLOAT_EQ(z.DayHuifu(-100), 0.3f);
    EXPECT_TRUE(z.IsJNpeiWuqi(ZEJNType::Qi, ZEWQType::Qi));
    EXPECT_FALSE(z.IsJNpeiWuqi(ZEJNType::Neigong, ZEWQType::Quan));
    EXPECT_EQ(z.GetJNTypeFromWuqi(ZEWQType::None), ZEJNType::None);
    DJineng jn;
    // Qishi counts as an outer skill here, although Zhaojia does not.
    jn.Type = ZEJNType::Qishi;
    EXPECT_TRUE(z.IsWaigong(jn));
    jn.Type = ZEJNType::Zhaojia;
    EXPECT_FALSE(z.IsWaigong(jn));
    EXPECT_FALSE(z.IsDebuff(ZEJueBuff::Quanti));
    EXPECT_TRUE(z.IsDebuff(ZEJueBuff::Mangluan));
    EXPECT_TRUE(z.IsDebuff(ZEJueBuff::Wuli));
    EXPECT_TRUE(z.IsHaveDongzuo(ZEWQType::Qi, ZEDongzuo::TT10));
    EXPECT_FALSE(z.IsHaveDongzuo(ZEWQType::Jian, ZEDongzuo::TT8));
    // Yellow has factor 3, so the cost is (0.4 x 3 + 1) x 70, about 154. A second argument of 9
    // brings it down to 0.
    EXPECT_EQ(z.SkillNeedNeili(ZEPinzhi::Yellow, 0), static_cast<int>((0.4f * 3 + 1.0f) * 70));
    EXPECT_EQ(z.SkillNeedNeili(ZEPinzhi::Yellow, 9), 0);
    EXPECT_EQ(z.JinengTiaojian(ZEJNType::Qinggong, ZEPinzhi::Green), 300);
    EXPECT_EQ(z.JinengTiaojian(ZEJNType::Quan, ZEPinzhi::White), 0);
}

}  // namespace
