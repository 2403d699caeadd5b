/*
 * Checks the battle's lookups by fight number, the momentum stores, the extra damage text and the
 * binding of a status box, each without stepping a frame. The lookup and box tests place fighters
 * through the shared battle fixture and then edit the battle's maps directly. The store and text
 * tests call static helpers on plain values.
 */
#include <vector>

#include "battle/BattleTest.h"

namespace {

using Z = ZEZhaoshi;

class FightStateTest : public battletest::BattleTest {};

TEST_F(FightStateTest, FightersAreFoundOnThePlayersSideFirstAndNotAfterTheyLeave) {
    ZRen* p = Place(true);
    ZRen* d = Place(false);
    // Numbers run on across both sides in order of placing, so p is 0 and d is 1.
    EXPECT_EQ(fight->GetZRenFromId(0), p);
    EXPECT_EQ(fight->GetZRenFromId(1), d);
    EXPECT_EQ(fight->GetOBFromId(1), d->gameObject());
    // one id on both maps would be a placement fault; the player's side answers
    fight->DRenDic.Set(0, fight->DRenDic.At(1));
    EXPECT_EQ(fight->GetZRenFromId(0), p);

    fight->DRenDic.Remove(1);
    EXPECT_EQ(fight->GetOBFromId(1), nullptr);
    EXPECT_EQ(fight->GetZRenFromId(1), nullptr);
    EXPECT_EQ(fight->GetZRenFromId(7), nullptr);
    fight->StatusDic.Remove(1);
    EXPECT_EQ(fight->GetStatusFromId(1), nullptr);
}

TEST_F(FightStateTest, MomentumStores) {
    engine::Dic<Z, int> dic;
    for (int s = 0; s <= I(Z::Sha); ++s) dic.Set(static_cast<Z>(s), 0);
    EXPECT_EQ(FightHH::GetQiangZhaoshi(dic), Z::Gang) << "every store empty";

    dic[Z::Kuai] = 30;
    dic[Z::Rou] = 30;
    dic[Z::Sha] = 50;
    EXPECT_EQ(FightHH::GetQiangZhaoshi(dic), Z::Sha);
    // Now three stores tie at 30, and Rou wins although Kuai was written before it.
    dic[Z::Sha] = 30;
    EXPECT_EQ(FightHH::GetQiangZhaoshi(dic), Z::Rou) << "a tie goes to the first in the store's order";

    FightHH::PaixuZhaoshiDic(dic);
    std::vector<Z> order;
    for (auto& [zs, n] : dic) order.push_back(zs);
    const std::vector<Z> want = {Z::Rou, Z::Kuai, Z::Sha, Z::Zheng, Z::Gang, Z::Miao, Z::Qi, Z::Xian, Z::Man};
    EXPECT_EQ(order, want);

    // A store stays within 0 to 200: 30 + 250 stops at 200, and 30 - 31 stops at 0.
    FightHH::GaiZhaoshi(dic, Z::Rou, 250);
    EXPECT_EQ(dic.At(Z::Rou), 200);
    FightHH::GaiZhaoshi(dic, Z::Kuai, -31);
    EXPECT_EQ(dic.At(Z::Kuai), 0);
}

TEST_F(FightStateTest, TheExtraDamageText) {
    FightD fd;
    EXPECT_EQ(FightHH::GetEwaiShanghaiS(fd), "");
    fd.ZhenShang = 12;
    fd.NeiliShang = 30;
    fd.MPShang = 4;
    fd.Neishang = 5;
    fd.Zhongdu = 6;
    EXPECT_EQ(FightHH::GetEwaiShanghaiS(fd), "真12 震30 杀内4 内伤5 中毒6");
    fd.ZhenShang = 0;
    fd.MPShang = -3;
    // Zero and negative amounts are dropped. The space belongs to the part after it, so it stays
    // when the first part is missing.
    EXPECT_EQ(FightHH::GetEwaiShanghaiS(fd), " 震30 内伤5 中毒6");
}

TEST_F(FightStateTest, AStatusBoxBindsToTheFighterOfItsSlot) {
    ZRen* z = Place(true, Ren("守方"));
    z->Ren->HP = 640;
    Give(z, ZEJueBuff::Zhongji);
    Give(z, ZEJueBuff::Pojia);
    OneUIStatus* box = BoxOf(z);
    box->TiInit(z->FightNum, fight, true);
    EXPECT_EQ(box->Name->text, "守方");
    EXPECT_EQ(box->THp->text, "640/1000");
    EXPECT_EQ(box->HPSlider->value(), 640);
    EXPECT_EQ(box->HaveBuffDic.Count(), 2);
    EXPECT_FALSE(box->BianXingdong->activeSelf());
    EXPECT_FALSE(box->ZhaoshiIMG->shown());

    // a reserve on the same slot shows its own states only
    ZRen* reserve = Place(true, Ren("替补"));
    fight->StatusDic.Set(reserve->FightNum, fight->StatusDic.At(z->FightNum));
    box->TiInit(reserve->FightNum, fight, true);
    EXPECT_EQ(box->ZRenD.get(), reserve);
    EXPECT_TRUE(box->HaveBuffDic.Empty());
}

}  // namespace
