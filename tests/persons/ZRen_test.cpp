#include "persons/ZRen.h"

#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Model.h"
#include "persons/RenArt.h"
#include "support/GameTest.h"

namespace {

class ZRenTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        RenArt::EnsureRegistered();
    }
    void TearDown() override {
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        GameTest::TearDown();
    }
    static Sp<DRen> Person(int zid, ZEWQType wq = ZEWQType::Jian, const std::string& model = "J16") {
        auto r = std::make_shared<DRen>();
        r->Zid = zid;
        r->Name = "路人";
        r->MoxingS = "M01020334";
        r->Wuqi->Type = wq;
        r->Wuqi->MoxingS = model;
        r->Qing = 100;
        return r;
    }
    ZRen* Player() {
        auto p = Person(0);
        p->IsPlayer = true;
        CunD::RenDic.Set(0, p);
        ZRen* z = ZRen::CreateTemplate(true);
        z->ZInit();
        return z;
    }
};

TEST_F(ZRenTest, StanceCodesSetFlagsUntilTheFirstAction) {
    ZRen* z = Player();
    auto* atr = z->_Atr.get();
    ASSERT_TRUE(atr && atr->HasController());
    z->DZDo(ZEDongzuo::Pao);
    EXPECT_TRUE(atr->GetBool("IsPao"));
    EXPECT_FALSE(atr->GetBool("IsInfight"));
    z->DZDo(ZEDongzuo::Beizhan);
    EXPECT_TRUE(atr->GetBool("IsInfight"));
    EXPECT_FALSE(atr->GetBool("IsPao"));
    z->DZDo(ZEDongzuo::None);
    EXPECT_FALSE(z->isDZing);
    z->DZDo(ZEDongzuo::Kan);
    EXPECT_TRUE(atr->IsTriggerSet("TKan"));
    EXPECT_TRUE(z->isDZing);
    z->DZDo(ZEDongzuo::Zhanli);  // ignored from the first action on
    EXPECT_TRUE(atr->GetBool("IsInfight"));
}

}  // namespace
