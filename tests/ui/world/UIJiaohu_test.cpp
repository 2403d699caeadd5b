// The interaction prompt: its hold after an approach, the refusal window of its button, the
// fixed spot before the person, and one event per list of event buttons.
#include "ui/world/UIJiaohu.h"

#include <gtest/gtest.h>

#include "data/LinS.h"
#include "persons/ZRen.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {

// Puts one actor into a started world. Approaches go through the HUD, presses through the prompt,
// and the tests see the outcome in the person sheet or in the clock's current event.
class Prompt : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        AddRen(57, "沈青禾");
        ZRen::EnsureRegistered();
        ZRen* z = ZRen::CreateTemplate(true);
        z->ZInit(CunD::RenDic.At(57), ZERenType::Npc, ZEDongzuo::Zhanli, false);
        person = z;
        Frames(1);
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    UIJiaohu& prompt() { return *Concrete<UIJiaohu>(smf().UIJiaohu); }
    EUIRen& sheet() { return *Concrete<EUIRen>(smf().EUIRen); }
    // The sheet must be open and hold this very actor; comparing pointers rules out another actor
    // laid out for the same person.
    bool SheetOf(ZRen* z) { return sheet().gameObject()->activeSelf() && sheet().NowZRen.get() == z; }
    /// Walking: the actor asks the HUD to let the prompt go every frame.
    void Walk(float seconds) {
        // Counts time in steps of a thirtieth of a second, so Walk(1.1f) asks the HUD about 33
        // times, each time before the frame runs.
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            hud().ClearJiaohu();
            Frames(1);
        }
    }
    ZRen* person = nullptr;
};

TEST_F(Prompt, IsHeldForOneAndAHalfSecondsOfWalkingAfterAnApproach) {
    hud().JieshouJiaohuRen(person->gameObject());
    Frames(1);
    EXPECT_TRUE(prompt().IsPromptShown());
    Walk(1.1f);
    EXPECT_TRUE(prompt().IsPromptShown()) << "the hold of 1.2 s runs";
    // This brings the walk to 1.3 s, past the hold of 1.2 s that still stood at 1.1 s.
    Walk(0.2f);
    EXPECT_FALSE(prompt().IsPromptShown());
    EXPECT_FALSE(hud().JiaohuOB) << "the person is forgotten, even in reach";
    // standing still keeps it
    hud().JieshouJiaohuRen(person->gameObject());
    // Seconds passes time without calling ClearJiaohu, so the end of the hold alone must not take
    // the prompt away.
    Seconds(5);
    EXPECT_TRUE(prompt().IsPromptShown());
}

TEST_F(Prompt, ItsButtonIsRefusedWithinTwoSecondsAndTheSpaceKeyNever) {
    hud().JieshouJiaohuRen(person->gameObject());
    Frames(1);
    prompt().BtnJiaohu();
    EXPECT_TRUE(SheetOf(person));
    // Closed by hand, so that a sheet found open later can only come from the call just made.
    sheet().gameObject()->SetActive(false);
    // No frame has run since the first press, so this one falls well inside the two seconds.
    prompt().BtnJiaohu();
    EXPECT_TRUE(Told("大侠请慢点"));
    EXPECT_FALSE(sheet().gameObject()->activeSelf());
    // The key has its own entry, which must ignore the wait that has just refused the button.
    prompt().KJJiaohu();
    EXPECT_TRUE(SheetOf(person)) << "Space opens at once";
    sheet().gameObject()->SetActive(false);
    // A little more than the two seconds, after which the button works again.
    Seconds(2.1f);
    prompt().BtnJiaohu();
    EXPECT_TRUE(SheetOf(person));
}

TEST_F(Prompt, TheButtonOpensTheFixedSpotFirstAndAClickThePerson) {
    auto spot = CacheEvent(80401, ZEJQType::Guding, "以武会友");
    spot->Miaoshu = "擂台之上，以武会友。";
    hud().JieshouJiaohuRen(person->gameObject());
    // The spot is switched on before its event is handed over. Person and spot are then both in
    // reach, which forces the button to choose.
    hud().KGGDJiaohu(true);
    hud().JieshouGuding(spot);
    Frames(1);
    prompt().BtnJiaohu();
    EXPECT_TRUE(prompt().GudingTS->activeSelf());
    EXPECT_EQ(prompt().TGudingName->text, "以武会友");
    EXPECT_EQ(prompt().TGudingMiaoshu->text, "擂台之上，以武会友。");
    // Opening the spot must not also open the person behind it.
    EXPECT_FALSE(sheet().gameObject()->activeSelf() && sheet().NowZRen);
    prompt().BtnGudingNo();
    EXPECT_FALSE(prompt().GudingTS->activeSelf());
    // A click names its target, so it goes past the spot. No frame has run since the button was
    // pressed, so the button's wait must not hold it back either.
    prompt().MouseJH(person->gameObject());
    EXPECT_TRUE(SheetOf(person));
}

TEST_F(Prompt, AListOfEventButtonsStartsOneEventUntilItIsBuiltAgain) {
    auto a = CacheEvent(90001, ZEJQType::Npc, "甲事");
    auto b = CacheEvent(90002, ZEJQType::Npc, "乙事");
    person->OnlyGiveShijian(a);
    person->OnlyGiveShijian(b);
    hud().JieshouJiaohuRen(person->gameObject());
    Frames(1);
    // Builds one button for each event of the person, in the order they were given, so child 1 is
    // the second event.
    prompt().BtnDuihua();
    ASSERT_EQ(prompt().JiaohuPanelParent->childCount(), 2);
    EXPECT_EQ(prompt().JiaohuPanelParent->child(1)->FindChild("Text")->GetComponent<engine::UiText>()->text,
              "乙事");
    // The first tap sets IsInJiaohu, and that flag is what turns the second tap away.
    prompt().BtnMe(a);
    EXPECT_TRUE(prompt().IsInJiaohu);
    EXPECT_EQ(clock().MeShijian, a);
    prompt().BtnMe(b);
    EXPECT_EQ(clock().MeShijian, a) << "a second tap starts nothing";
    // a person without events leaves the list as it was
    AddRen(58, "顾长风");
    ZRen* other = ZRen::CreateTemplate(true);
    other->ZInit(CunD::RenDic.At(58), ZERenType::Npc, ZEDongzuo::Zhanli, false);
    hud().JieshouJiaohuRen(other->gameObject());
    prompt().BtnDuihua();
    // The list was not built again for the person without events, so the two old entries stay and
    // the flag still blocks a further start.
    EXPECT_EQ(prompt().JiaohuShijianList.size(), 2u);
    EXPECT_TRUE(prompt().IsInJiaohu);
}

TEST_F(Prompt, TheTipPopupShowsAtMostFiveLinesOfItsId) {
    smf().BtnXiaoer(5);
    EXPECT_TRUE(smf().XiaoerOB->activeSelf());
    // Must hold before child 4, the last of the five, is read.
    ASSERT_EQ(smf().XiaoerP->childCount(), 5);
    EXPECT_EQ(smf().XiaoerP->child(4)->GetComponent<engine::UiText>()->text,
              "繁荣度通过每次门派的授业会随机获取");
    // Six lines go in and five may show. The frame that follows lets the rows of the earlier tip
    // go, or they would be counted too.
    smf().XiaoerShow({"一", "二", "三", "四", "五", "六"});
    Frames(1);
    EXPECT_EQ(smf().XiaoerP->childCount(), 5);
    // Id 0 has no lines, yet the popup still opens, empty and with the old rows cleared.
    smf().BtnXiaoer(0);
    Frames(1);
    EXPECT_TRUE(smf().XiaoerOB->activeSelf());
    EXPECT_EQ(smf().XiaoerP->childCount(), 0);
    smf().BtnCloseXiaoer();
    EXPECT_FALSE(smf().XiaoerOB->activeSelf());
}

TEST_F(Prompt, TheSectSkillUpgradeRunsOncePerSave) {
    // Makes a skill of the given sect and enters it in PreJinengDic, where the upgrade looks for
    // skills.
    auto skill = [](int zid, ZEMenpai mp) {
        auto j = std::make_shared<DJineng>();
        j->Zid = zid;
        j->Menpai = mp;
        LinS::DD().PreJinengDic.Set(zid, j);
        return j;
    };
    LinS::DD().PreJinengDic.Clear();
    // One skill the sect lacks, one that belongs to no sect and one the sect already has.
    auto s1 = skill(1, ZEMenpai::Wudang), s2 = skill(2, ZEMenpai::None), s3 = skill(3, ZEMenpai::Wudang);
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang);
    wd.JinengList = {s3};
    CunD::VerisionHaveList.clear();
    smf().VersionSQLGengxin();
    // The missing s1 is added ahead of s3, s3 is not doubled and s2 goes nowhere.
    EXPECT_EQ(wd.JinengList, (std::vector<Sp<DJineng>>{s1, s3}));
    ASSERT_EQ(CunD::VerisionHaveList.size(), 1u);
    EXPECT_EQ(CunD::VerisionHaveList[0], "1.03");
    // Emptied on purpose: a second run of the upgrade would fill the list again, so an empty list
    // proves it was skipped.
    wd.JinengList.clear();
    smf().VersionSQLGengxin();
    EXPECT_TRUE(wd.JinengList.empty()) << "a save that lists 1.03 is left alone";
}

}  // namespace
