/*
 * Checks how an actor behaves in battle: its set-up, health bar, weapon-dependent actions,
 * floating texts, boss auras and skill effects. The fixture creates a battle object and hooks its
 * two callbacks, so an action started through DZTypeDo comes back as a time in hits when the blow
 * lands and in ends when the action finishes. Tests build a person record, place an actor for it,
 * then read the actor, the recorded times or the texts held by the HUD root. The world is started
 * first, the battle object comes next and the actors last.
 */
#include <gtest/gtest.h>

#include "battle/FightHH.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Model.h"
#include "engine/Runtime.h"
#include "persons/RenArt.h"
#include "persons/ZRen.h"
#include "support/WorldTest.h"

namespace {

using engine::GameObject;

// The callbacks write into hits and ends of the running test, whichever actor is acting. A test
// that runs several actions has to empty both vectors between rounds.
class ZRenFightTest : public testsupport::WorldTest {
  protected:
    // Both registries are emptied before StartWorld, so that the world starts without resources or
    // animations left over from an earlier test. The battle object is created only once the world
    // is up.
    void SetUp() override {
        WorldTest::SetUp();
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        StartWorld();
        fight = GameObject::Create("FightHH")->AddComponent<FightHH>();
        // Storing the clock time instead of a bare count lets a test check how often a report came
        // and also how long after the action it came.
        fight->OnGJPutong = [this] { hits.push_back(Now()); };
        fight->OnDongzuoOver = [this] { ends.push_back(Now()); };
    }
    void TearDown() override {
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        WorldTest::TearDown();
    }
    static double Now() { return engine::Runtime::Get().clock().time; }
    // The defaults describe an enemy holding a Jian. Health is 250 of 1000, so a bar drawn from it
    // must show 0.25, which neither an empty nor a full bar can pass for.
    static Sp<DRen> Fighter(ZEWQType wq = ZEWQType::Jian, bool playerSide = false) {
        auto r = std::make_shared<DRen>();
        r->Zid = 30;
        r->Name = "敌手";
        r->MoxingS = "F05060711";
        r->Wuqi->Type = wq;
        r->Wuqi->MoxingS = "J16";
        r->IsPSide = playerSide;
        r->HPUP = 1000;
        r->HP = 250;
        return r;
    }
    // The number and the flag pick the fighter form of ZInit: num ends up in FightNum, and isJiasu
    // makes actions run three times as fast.
    ZRen* Place(const Sp<DRen>& r, bool isJiasu = false, int num = 1) {
        ZRen* z = ZRen::CreateTemplate(r->IsMan);
        z->ZInit(r, ZERenType::Fight, num, isJiasu);
        return z;
    }
    // At least one text must be live. The result is a reference into the list, so copy it if it
    // has to outlast the next text shown.
    engine::FloatingText& LastText() {
        return GameObject::Find("HUDRoot")->GetComponent<engine::FloatingTextRoot>()->texts.back();
    }

    FightHH* fight = nullptr;
    std::vector<double> hits, ends;
};

TEST_F(ZRenFightTest, FighterSetUpFillsTheBattleState) {
    auto r = Fighter();
    r->AIType = ZEAIType::Fang;
    ZRen* z = Place(r, false, 7);
    EXPECT_TRUE(z->isInFight);
    EXPECT_EQ(z->FightNum, 7);
    EXPECT_EQ(z->MeRenType, ZERenType::Fight);
    EXPECT_EQ(z->WuqiType, ZEWQType::Jian);
    EXPECT_FALSE(z->NPCTitleTS->activeSelf());
    ASSERT_EQ(z->ZhaoshiDic.Count(), 9);
    EXPECT_EQ(z->ZhaoshiDic.First().first, ZEZhaoshi::Zheng);
    for (auto& [k, v] : z->ZhaoshiDic) EXPECT_EQ(v, 0);
    EXPECT_EQ(z->LastZhaoshi, ZEZhaoshi::Gang);
    // The enemy of type Fang starts with 300, while the ally below, whose AIType is left as built,
    // starts with 0.
    EXPECT_EQ(r->FightChouhenI, 300);
    EXPECT_EQ(z->OutlineOf()->color, (engine::Color{0.4117647f, 0.05882353f, 0.05882353f, 1}));
    EXPECT_EQ(z->_Atr->controller()->name, "AtrControll/Jian");

    auto ally = Fighter(ZEWQType::Dao, true);
    ZRen* a = Place(ally);
    EXPECT_EQ(ally->FightChouhenI, 0);
    EXPECT_EQ(a->OutlineOf()->color, ZFun::GO().GetTYColor(ZEColor::Blue));
}

// The bar holds a snapshot: changing HP on the record leaves it at 250 / 1000 = 0.25, and HPBar()
// reads the record again for 900 / 1000 = 0.9. HPBar with an argument shows that number instead.
// The value keeps the raw -20, but the fill stops at 0 and does not go to -0.02.
TEST_F(ZRenFightTest, TheHealthBarShowsTheCurrentHealth) {
    auto r = Fighter();
    ZRen* z = Place(r);
    auto* bar = z->HealthBar.get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->name, "敌手");
    EXPECT_EQ(bar->nameFontSize, 9);
    EXPECT_FALSE(bar->showValue);
    EXPECT_TRUE(bar->faceCamera);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.25f);
    r->HP = 900;
    EXPECT_FLOAT_EQ(bar->Fill(), 0.25f);  // until the battle asks for a redraw
    z->HPBar();
    EXPECT_FLOAT_EQ(bar->Fill(), 0.9f);
    z->HPBar(-20);
    EXPECT_EQ(bar->value, -20);
    EXPECT_FLOAT_EQ(bar->Fill(), 0);
}

// Putong and Texing choose their trigger by weapon kind, and with None they start nothing. Shouji,
// Shifa and Fanji play even without a weapon. isDZing must rise exactly when a trigger is
// expected.
TEST_F(ZRenFightTest, ActionsByWeaponKind) {
    struct Case {
        ZEWQType wq;
        ZEDZType dz;
        const char* trigger;  // nullptr: nothing plays
    };
    const Case cases[] = {
        {ZEWQType::Quan, ZEDZType::Putong, "TBeng"},   {ZEWQType::Jian, ZEDZType::Putong, "TCi"},
        {ZEWQType::Dao, ZEDZType::Putong, "TKan"},     {ZEWQType::Qi, ZEDZType::Putong, "TPi"},
        {ZEWQType::None, ZEDZType::Putong, nullptr},   {ZEWQType::Quan, ZEDZType::Texing, "TT5"},
        {ZEWQType::Jian, ZEDZType::Texing, "TT2"},     {ZEWQType::Dao, ZEDZType::Texing, "TT8"},
        {ZEWQType::Qi, ZEDZType::Texing, "TT7"},       {ZEWQType::None, ZEDZType::Texing, nullptr},
        {ZEWQType::None, ZEDZType::Shouji, "TShouji"}, {ZEWQType::None, ZEDZType::Shifa, "TYiliao"},
        {ZEWQType::None, ZEDZType::Fanji, "TFanji"},   {ZEWQType::Dao, ZEDZType::Shifa, "TYiliao"},
    };
    // Every case gets an actor of its own, because isDZing or a trigger left set by one case could
    // make the next one pass.
    for (const Case& c : cases) {
        ZRen* z = Place(Fighter(c.wq));
        z->DZTypeDo(c.dz);
        EXPECT_EQ(z->isDZing, c.trigger != nullptr) << I(c.wq) << " " << I(c.dz);
        if (c.trigger) {
            EXPECT_TRUE(z->_Atr->IsTriggerSet(c.trigger)) << c.trigger;
        }
    }
    ZRen* z = Place(Fighter());
    // Running is a stance and not an action: it sets a lasting flag and must leave isDZing down.
    z->DZTypeDo(ZEDZType::Pao);
    EXPECT_TRUE(z->_Atr->GetBool("IsPao"));
    EXPECT_FALSE(z->isDZing);
}

// Runs the same attack at normal and at accelerated speed. The times from RenArt are divided by
// the speed, and each report must come exactly once, not before its moment and at most one frame
// after it.
TEST_F(ZRenFightTest, HitFrameAndEndOfActionArriveOnTheFrameClock) {
    for (bool jiasu : {false, true}) {
        hits.clear();
        ends.clear();
        ZRen* z = Place(Fighter(), jiasu);
        Frames(3);  // the ready stance of the first frames
        EXPECT_TRUE(z->_Atr->GetBool("IsInfight"));
        // Taken after the three stance frames, so the delays are measured from the action and not
        // from the placing.
        double start = Now();
        z->DZTypeDo(ZEDZType::Putong);
        Seconds(3);
        float speed = jiasu ? 3.0f : 1.0f;
        ASSERT_EQ(hits.size(), 1u) << jiasu;
        ASSERT_EQ(ends.size(), 1u) << jiasu;
        // One frame is about 0.0333 s and the 1e-4 absorbs rounding, so a report due at 1 s may be
        // stamped as late as about 1.0334 s.
        const double frame = 1.0 / 30 + 1e-4;
        EXPECT_GE(hits[0] - start, RenArt::kHitFrame / speed - 1e-4) << jiasu;
        EXPECT_LE(hits[0] - start, RenArt::kHitFrame / speed + frame) << jiasu;
        EXPECT_GE(ends[0] - start, RenArt::kActionLength / speed - 1e-4) << jiasu;
        EXPECT_LE(ends[0] - start, RenArt::kActionLength / speed + frame) << jiasu;
        // back in the ready stance by itself, with the stance flags left alone
        EXPECT_EQ(z->_Atr->CurrentState(), "Beizhan");
        // The first actor is removed before the second pass, so the reports of that pass can only
        // come from the second actor.
        GameObject::DestroyImmediate(z->gameObject());
    }
    // The vectors were emptied in each pass but the battle's own counters were not, so these hold
    // one report from each of the two passes.
    EXPECT_EQ(fight->GJPutongCount, 2);
    EXPECT_EQ(fight->DongzuoOverCount, 2);
}

// With weapon kind None no trigger fires, so no animation can deliver the hit frame or the end.
// Both reports must still come once each, timed by kFallbackHit and kFallbackEnd.
TEST_F(ZRenFightTest, AnAttackWithoutAClipReportsItsHitAndEndAtTheStandInTimes) {
    for (auto [wq, dz] :
         {std::pair{ZEWQType::None, ZEDZType::Putong}, std::pair{ZEWQType::None, ZEDZType::Texing}}) {
        hits.clear();
        ends.clear();
        ZRen* z = Place(Fighter(wq));
        EXPECT_EQ(z->FightClipLength(dz), 0.0f);
        double start = Now();
        z->DZTypeDo(dz);
        Seconds(2);
        ASSERT_EQ(hits.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(hits[0] - start, ZRen::kFallbackHit, 1.0 / 30 + 1e-4);
        EXPECT_NEAR(ends[0] - start, ZRen::kFallbackEnd, 1.0 / 30 + 1e-4);
        GameObject::DestroyImmediate(z->gameObject());
    }
    ZRen* z = Place(Fighter(ZEWQType::Jian));
    EXPECT_FLOAT_EQ(z->FightClipLength(ZEDZType::Putong), RenArt::kActionLength);
    // Zero does not mean that nothing plays, for Shouji does fire a trigger. The length alone
    // therefore cannot tell whether an animation runs.
    EXPECT_EQ(z->FightClipLength(ZEDZType::Shouji), 0.0f) << "a hit reaction reports nothing";
}

TEST_F(ZRenFightTest, AHitReactionReportsNothing) {
    ZRen* z = Place(Fighter());
    z->DZTypeDo(ZEDZType::Shouji);
    Seconds(2);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(ends.empty());
}

// The type of the third argument picks the form of XFShow: a bool marks a critical text, a Color
// gives the colour and a ZEPinzhi gives a quality.
TEST_F(ZRenFightTest, FloatingCombatTexts) {
    ZRen* z = Place(Fighter());
    z->XFShow(ZEXFTType::ShuShanghai, "123", true);
    auto t = LastText();
    EXPECT_EQ(t.text, "- 123");
    EXPECT_EQ(t.size, 30);
    EXPECT_EQ(t.templateNum, 3);
    EXPECT_EQ(fight->HudTNum, 3);
    EXPECT_EQ(t.color, (engine::Color{1, 0.19607843f, 0.19607843f, 1}));
    EXPECT_FLOAT_EQ(t.offset, -0.4f);
    // Spread and side are not fixed for damage, so the whole range from 1.2 to 3.0 and either
    // lower side are accepted.
    EXPECT_GE(t.spread, 1.2f);
    EXPECT_LE(t.spread, 3.0f);
    EXPECT_TRUE(t.side == engine::FloatingText::Side::LeftDown ||
                t.side == engine::FloatingText::Side::RightDown);
    z->XFShow(ZEXFTType::ShuShanghai, "123", false);
    EXPECT_EQ(LastText().size, 10);  // a third of a critical one
    z->XFShow(ZEXFTType::ShuShanghai, "5", engine::Color{0, 0, 1, 1});
    EXPECT_EQ(LastText().size, 10);
    EXPECT_FLOAT_EQ(LastText().delay, 2);

    // The red quality has no effect on the colour: additions stay green.
    z->XFShow(ZEXFTType::ShuAdd, "40", ZEPinzhi::Red);
    EXPECT_EQ(LastText().text, "+ 40");
    EXPECT_EQ(LastText().color, (engine::Color{0, 1, 0, 1}));

    z->XFShow(ZEXFTType::TQishi, "刚", ZEPinzhi::Purple);
    EXPECT_EQ(LastText().templateNum, 1);
    EXPECT_EQ(LastText().color, ZFun::GO().GetColorFromPinzhi(ZEPinzhi::Purple, 1));
    EXPECT_EQ(LastText().size, 20);

    z->XFShow(ZEXFTType::TSkill, "独孤九剑", ZEPinzhi::Red);
    EXPECT_EQ(LastText().templateNum, 1);  // no template change for skill names
    EXPECT_EQ(LastText().size, 40);
    EXPECT_EQ(LastText().look, fight->JinengNameLook);

    z->XFShow(ZEXFTType::TTexiao, "破甲", engine::Color{1, 0, 1, 1});
    EXPECT_EQ(LastText().size, 30);
    EXPECT_EQ(LastText().side, engine::FloatingText::Side::Right);
    EXPECT_FLOAT_EQ(LastText().offset, 0.6f);

    // XFShow with TSkill keeps the template in use, whereas ShowTJineng switches to template 2.
    z->ShowTJineng("名", ZEPinzhi::Orange);
    EXPECT_EQ(LastText().templateNum, 2);

    auto* root = GameObject::Find("HUDRoot")->GetComponent<engine::FloatingTextRoot>();
    // Noted before the four calls that must show nothing, so one unchanged total covers them
    // together.
    int shown = root->shownCount;
    z->XFShow(ZEXFTType::TQishiJN, "x", true);  // these kinds have no form with a critical flag
    z->XFShow(ZEXFTType::TTexiao, "x", ZEPinzhi::Red);
    z->XFShow(ZEXFTType::None, "x", engine::Color{});
    z->ShowT(ZETFangshi::None, 1, 0, 0, 0);
    EXPECT_EQ(root->shownCount, shown);
}

// Damage and healing stay red and green in all three forms. The other kinds take the given colour
// or that of the quality, and the flag form has a fixed colour for each. The form can also change
// the delay: with a colour, damage goes from 0 to 2 and TShang from 2 to 1.
TEST_F(ZRenFightTest, TheThreeFormsDifferInNumberSizeWordColourAndWaits) {
    // the critical-flag form (not critical), the colour form and the quality form
    enum Form { Flag, Colour, Quality };
    // The blue of own equals none of the fixed colours beside it, so a match with it proves that
    // the argument was used.
    const engine::Color own{0, 0, 1, 1}, cyan{0, 1, 1, 1}, yellow{1, 0.92156863f, 0.015686275f, 1},
        white{1, 1, 1, 1}, red{1, 0.19607843f, 0.19607843f, 1}, green{0, 1, 0, 1};
    const engine::Color purple = ZFun::GO().GetColorFromPinzhi(ZEPinzhi::Purple, 1);
    struct Case {
        Form form;
        ZEXFTType kind;
        engine::Color color;
        int size;
        float delay;
    } cases[] = {
        {Flag, ZEXFTType::ShuShanghai, red, 10, 0},     {Colour, ZEXFTType::ShuShanghai, red, 10, 2},
        {Quality, ZEXFTType::ShuShanghai, red, 10, 0},  {Flag, ZEXFTType::ShuAdd, green, 10, 0},
        {Colour, ZEXFTType::ShuAdd, green, 10, 2},      {Quality, ZEXFTType::ShuAdd, green, 10, 0},
        {Flag, ZEXFTType::TQishi, cyan, 20, 0.5f},      {Colour, ZEXFTType::TQishi, own, 20, 0.5f},
        {Quality, ZEXFTType::TQishi, purple, 20, 0.5f}, {Flag, ZEXFTType::TShang, yellow, 20, 2},
        {Colour, ZEXFTType::TShang, own, 20, 1},        {Quality, ZEXFTType::TShang, purple, 20, 2},
        {Flag, ZEXFTType::TBuff, yellow, 20, 0.5f},     {Colour, ZEXFTType::TBuff, own, 20, 0.5f},
        {Quality, ZEXFTType::TBuff, purple, 20, 0.5f},  {Flag, ZEXFTType::TSkill, white, 40, 3},
        {Colour, ZEXFTType::TSkill, own, 40, 3},        {Quality, ZEXFTType::TSkill, purple, 40, 3},
        {Colour, ZEXFTType::TQishiJN, own, 30, 2},      {Colour, ZEXFTType::TTexiao, own, 30, 2},
    };
    ZRen* z = Place(Fighter());
    for (const Case& c : cases) {
        if (c.form == Flag) z->XFShow(c.kind, "字", false);
        if (c.form == Colour) z->XFShow(c.kind, "字", own);
        if (c.form == Quality) z->XFShow(c.kind, "字", ZEPinzhi::Purple);
        const auto& t = LastText();
        EXPECT_EQ(t.color, c.color) << c.form << " " << static_cast<int>(c.kind);
        EXPECT_EQ(t.size, c.size) << c.form << " " << static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(t.delay, c.delay) << c.form << " " << static_cast<int>(c.kind);
    }
}

// The three numbers after the amount are printed as R, N and T, and a zero is left out: 5, 0, 7
// gives "R 5 T 7" and 0, 9, 0 gives "N 9". The critical kinds carry an extra word and have size
// 50, against 40 for plain damage.
TEST_F(ZRenFightTest, DamageNumbersOfShowT) {
    ZRen* z = Place(Fighter());
    z->ShowT(ZETFangshi::Shang, 120, 5, 0, 7);
    EXPECT_EQ(LastText().text, " - 120 R 5 T 7");
    EXPECT_EQ(LastText().size, 40);
    z->ShowT(ZETFangshi::Shangbao, 300, 0, 9, 0);
    EXPECT_EQ(LastText().text, " 暴击 - 300 N 9");
    EXPECT_EQ(LastText().size, 50);
    z->ShowT(ZETFangshi::Add, 15, 0, 0, 0);
    EXPECT_EQ(LastText().text, "+15");
    z->ShowT(ZETFangshi::AddBao, 15, 0, 0, 0);
    EXPECT_EQ(LastText().text, "暴击 +15");
    EXPECT_EQ(LastText().size, 50);
}

TEST_F(ZRenFightTest, TextsRiseAndFadeAway) {
    ZRen* z = Place(Fighter());
    z->XFShow(ZEXFTType::TShang, "重伤", true);
    auto* root = GameObject::Find("HUDRoot")->GetComponent<engine::FloatingTextRoot>();
    ASSERT_EQ(root->texts.size(), 1u);
    // Kept by value, since the text itself moves during the ten frames, a third of a second.
    float y0 = root->texts[0].position.y;
    Frames(10);
    EXPECT_GT(root->texts[0].position.y, y0);
    // By now the text has outlived its display time, and the root must have dropped it from the
    // list by itself.
    Seconds(5);
    EXPECT_TRUE(root->texts.empty());
}

// The boss flag is raised before the first Place, because the auras are counted straight after
// placing. BossFT goes to Fang and BossFN to Yi. An enemy of type Fang gets none, and neither does
// an ally whose AIType is left as built.
TEST_F(ZRenFightTest, BossAurasOnlyForDefendersAndHealersOfThePlayersSide) {
    LinS::DD().IsBossFight = true;
    // An effect child carries its full resource path as its name. Each match is also checked for
    // half size and height 1, so a wrongly scaled aura fails even when the count is right.
    auto count = [](ZRen* z, const std::string& path) {
        int n = 0;
        for (auto& c : z->gameObject()->children())
            if (c->name() == path) {
                ++n;
                EXPECT_FLOAT_EQ(c->localScale.x, 0.5f);
                EXPECT_FLOAT_EQ(c->localPosition.y, 1);  // the effect's own offset
            }
        return n;
    };
    auto enemy = Fighter();
    enemy->AIType = ZEAIType::Fang;
    ZRen* e = Place(enemy);
    EXPECT_EQ(count(e, "FTX/Gongneng/BossFT"), 0);
    auto fang = Fighter(ZEWQType::Jian, true);
    fang->AIType = ZEAIType::Fang;
    EXPECT_EQ(count(Place(fang), "FTX/Gongneng/BossFT"), 1);
    auto yi = Fighter(ZEWQType::Jian, true);
    yi->AIType = ZEAIType::Yi;
    EXPECT_EQ(count(Place(yi), "FTX/Gongneng/BossFN"), 1);
    auto gong = Fighter(ZEWQType::Jian, true);
    ZRen* g = Place(gong);
    EXPECT_EQ(count(g, "FTX/Gongneng/BossFT") + count(g, "FTX/Gongneng/BossFN"), 0);
    g->AddFTX("Heal1");
    // The new effect is expected as the last child, and its short name has been completed to a
    // path under FTX/Zhandou.
    GameObject* heal = g->gameObject()->children().back().get();
    EXPECT_EQ(heal->name(), "FTX/Zhandou/Heal1");
    EXPECT_FLOAT_EQ(heal->localPosition.y, 1);
}

// The equipped skill stands in both lists, yet its effects may be sorted in once only: Heng gives
// {1} and not {1, 1}. Effect 3 belongs to a skill that is not equipped, which shows that
// AllJinengList is what counts.
TEST_F(ZRenFightTest, EffectsOfEveryKnownSkillAreSortedByType) {
    auto r = Fighter();
    auto skill = [](ZEPinzhi pz, int level, std::vector<std::pair<int, ZETexiaoType>> effects) {
        auto jn = std::make_shared<DJineng>();
        jn->Pinzhi = pz;
        jn->Level = level;
        for (auto [zid, type] : effects) {
            auto tx = std::make_shared<DTexiao>();
            tx->Zid = zid;
            tx->Type = type;
            jn->TexiaoL.push_back(tx);
        }
        return jn;
    };
    auto equipped = skill(ZEPinzhi::Red, 10, {{1, ZETexiaoType::Heng}, {2, ZETexiaoType::Buff}});
    auto unequipped = skill(ZEPinzhi::White, 1, {{3, ZETexiaoType::Debuff}, {4, ZETexiaoType::Qishi}});
    r->AllJinengList = {equipped, unequipped};
    r->ZBWaigongList = {equipped};
    ZRen* z = Place(r);
    EXPECT_EQ(z->F_Heng_TexiaoZidL, std::vector<int>{1});
    EXPECT_EQ(z->F_Buff_TexiaoZidL, std::vector<int>{2});
    EXPECT_EQ(z->F_DeBuff_TexiaoZidL, std::vector<int>{3});
    ASSERT_EQ(z->F_DeBuff_TexiaoL.size(), 1u);
    EXPECT_EQ(z->F_DeBuff_TexiaoL[0], unequipped->TexiaoL[0]);  // the skill's own instance
    // The weight is written into the effect object that the skill holds, so other holders of that
    // object see it too. The Red skill of level 10 gives 10, the White one of level 1 gives 1.
    EXPECT_EQ(equipped->TexiaoL[0]->QuanzI, 10);                // re-weighted in place
    EXPECT_EQ(unequipped->TexiaoL[0]->QuanzI, 1);
}

}  // namespace
