// The fighters' status boxes as the battle screen builds them, and the screen's own widgets:
// bars and numbers, the three strongest momentum stores, the state labels, the frames, the
// momentum bars, the fading side texts and the phase markers.
#include <string>

#include "BattleTest.h"
#include "battle/FightScreen.h"
#include "battle/OnUI3MiaoClose.h"
#include "battle/OneQishiSlider.h"
#include "data/ZFun.h"
#include "engine/Tween.h"

namespace {

using battletest::BattleTest;
using engine::GameObject;

// Drives the widgets of a battle screen through fight and reads back their texts, values and
// active flags. SetUp builds the screen after the base fixture's own set-up. The box tests then
// keep one order: make a fighter with Place, fill his stores or states, and call Bind, because
// TiInit puts them on the box at that moment. Later changes reach the screen through the box's
// methods or fight's refresh calls, and Frames or Seconds let timed effects run.
class StatusBoxTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        fightscreen::Build(*fight);
    }
    /// The screen's box of place p of a side, bound to z as the set-up binds it.
    OneUIStatus* Bind(ZRen* z, bool isP, int p) {
        GameObject* ob = (isP ? fight->PStatusList : fight->DStatusList)[static_cast<size_t>(p)].get();
        ob->SetActive(true);
        auto* box = ob->GetComponent<OneUIStatus>();
        box->TiInit(z->FightNum, fight, isP);
        fight->StatusDic.Set(z->FightNum, engine::Ref<GameObject>(ob));
        return box;
    }
    // Collects in child order, so a row's style and number come out side by side, as in "柔",
    // "120". Destroyed rows may still be listed among the children and are skipped.
    static std::vector<std::string> Texts(GameObject* parent) {
        std::vector<std::string> out;
        for (auto& ch : parent->children()) {
            if (ch->IsDestroyed()) continue;
            for (auto* t : ch->GetComponentsInChildren<engine::UiText>(true)) out.push_back(t->text);
        }
        return out;
    }
    static int Labels(const OneUIStatus* box) {
        int n = 0;
        for (auto& ch : box->BuffParent->children()) n += ch->IsDestroyed() ? 0 : 1;
        return n;
    }
};

TEST_F(StatusBoxTest, ShowsNameBarsNumbersAndTheThreeStrongestStores) {
    auto r = Ren("林远");
    r->HP = 480;
    r->HPUP = 1200;
    r->Neili = 35;
    r->NeiliUP = 300;
    ZRen* z = Place(true, r);
    z->ZhaoshiDic[ZEZhaoshi::Kuai] = 40;
    z->ZhaoshiDic[ZEZhaoshi::Rou] = 120;
    z->ZhaoshiDic[ZEZhaoshi::Gang] = 40;  // equal to Kuai: keeps its place before it
    z->ZhaoshiDic[ZEZhaoshi::Sha] = 10;
    OneUIStatus* box = Bind(z, true, 0);
    EXPECT_EQ(box->Name->text, "林远");
    EXPECT_EQ(box->THp->text, "480/1200");
    EXPECT_EQ(box->TMp->text, "35/300");
    EXPECT_EQ(box->HPSlider->maxValue(), 1200);
    EXPECT_EQ(box->HPSlider->value(), 480);
    EXPECT_EQ(box->MPSlider->maxValue(), 300);
    EXPECT_EQ(box->MPSlider->value(), 35);
    // Four stores are filled but three show: 120 and the two 40s, while Sha with 10 drops out.
    // Gang precedes Kuai although the test wrote Kuai first, so the order of writing does not
    // settle a tie.
    EXPECT_EQ(Texts(box->BaguaParent.get()), (std::vector<std::string>{"柔", "120", "刚", "40", "快", "40"}));
    // the store itself is now in that order, which the rules walk afterwards
    auto it = z->ZhaoshiDic.begin();
    // The iterator advances inside the next two checks, so these three must stay in this order.
    EXPECT_EQ((*it).first, ZEZhaoshi::Rou);
    EXPECT_EQ((*++it).first, ZEZhaoshi::Gang);
    EXPECT_EQ((*++it).first, ZEZhaoshi::Kuai);
    // the fill of the bar follows the value on the next frame
    Frames(1);
    auto* fill = box->HPSlider->gameObject()->GetComponent<FightBarFill>();
    // 480 of 1200 is 0.4, so the fill takes two fifths of FullWidth.
    EXPECT_FLOAT_EQ(fill->Fill->sizeDelta.x, fill->FullWidth * 480.0f / 1200.0f);
    // the last style shows only once a skill set it
    EXPECT_FALSE(box->ZhaoshiIMG->shown());
    EXPECT_EQ(box->TZhaoshi->text, "");
    box->RefreshZhaoshi(true, ZEZhaoshi::Qi);
    EXPECT_TRUE(box->ZhaoshiIMG->shown());
    EXPECT_EQ(box->TZhaoshi->text, "奇");
    EXPECT_EQ(box->ZhaoshiIMG->color, ZFun::GO().GetZhaoshiColor(ZEZhaoshi::Qi));
    box->RefreshZhaoshi(false, ZEZhaoshi::Qi);
    EXPECT_FALSE(box->ZhaoshiIMG->shown());
}

TEST_F(StatusBoxTest, StatesShowAsBuffOrDebuffLabelsSixAtMost) {
    ZRen* z = Place(false);
    for (ZEJueBuff b : {ZEJueBuff::Yuhe, ZEJueBuff::Zhongdu, ZEJueBuff::Lianji, ZEJueBuff::Hunmi,
                        ZEJueBuff::Nayuan, ZEJueBuff::Poling, ZEJueBuff::Baoji})
        Give(z, b);
    // Seven states are waiting when the box is bound; Baoji, given last, is the one left out.
    OneUIStatus* box = Bind(z, false, 2);
    EXPECT_EQ(Labels(box), 6);
    EXPECT_EQ(box->HaveBuffDic.Count(), 6);
    EXPECT_FALSE(box->HaveBuffDic.ContainsKey(ZEJueBuff::Baoji)) << "the seventh is not shown";
    GameObject* yuhe = box->HaveBuffDic.Find(ZEJueBuff::Yuhe)->get();
    GameObject* du = box->HaveBuffDic.Find(ZEJueBuff::Zhongdu)->get();
    EXPECT_EQ(yuhe->child(0)->GetComponent<engine::UiText>()->text, "愈合");
    EXPECT_EQ(du->child(0)->GetComponent<engine::UiText>()->text, "中毒");
    EXPECT_EQ(yuhe->GetComponent<engine::UiImage>()->color,
              box->OneBuffYang->GetComponent<engine::UiImage>()->color);
    EXPECT_EQ(du->GetComponent<engine::UiImage>()->color,
              box->OneBuffYin->GetComponent<engine::UiImage>()->color);
    box->DelStatusBuff(ZEJueBuff::Zhongdu);
    Frames(1);
    EXPECT_EQ(Labels(box), 5);
    // The removal left five labels, so Baoji now fits and makes six. The second call adds nothing:
    // the state is already shown and the box is full again.
    box->AddStatusBuff(ZEJueBuff::Baoji);
    box->AddStatusBuff(ZEJueBuff::Baoji);
    EXPECT_EQ(Labels(box), 6);

    // a reserve taking the place starts with its own states only
    ZRen* reserve = Place(false);
    Give(reserve, ZEJueBuff::Yuhe);
    OneUIStatus* again = Bind(reserve, false, 2);
    ASSERT_EQ(again, box);
    Frames(1);
    EXPECT_EQ(Labels(box), 1);
    // HaveBuffDic starts over together with the labels: six entries before, one now.
    EXPECT_EQ(box->HaveBuffDic.Count(), 1);
    EXPECT_TRUE(box->HaveBuffDic.ContainsKey(ZEJueBuff::Yuhe));
}

TEST_F(StatusBoxTest, FramesMarkTheActingFighterAndTheSelection) {
    ZRen* a = Place(true);
    ZRen* b = Place(false);
    OneUIStatus* ba = Bind(a, true, 0);
    OneUIStatus* bb = Bind(b, false, 0);
    EXPECT_FALSE(ba->BianXingdong->activeSelf());
    EXPECT_FALSE(ba->BianRed->activeSelf());
    ba->ShowXingdong(true);
    EXPECT_TRUE(ba->BianXingdong->activeSelf());
    // PDiZrenI takes a fight number, not a place. It is set before RefreshPXuanBian, which puts
    // the red frame on that fighter's box.
    fight->PDiZrenI = b->FightNum;
    fight->RefreshPXuanBian();
    EXPECT_FALSE(ba->BianRed->activeSelf());
    EXPECT_TRUE(bb->BianRed->activeSelf());
    // a box rebound for a newcomer starts without frames
    bb->TiInit(b->FightNum, fight, false);
    // PDiZrenI still names this very fighter, yet the frame is off: TiInit clears it and does not
    // work it out again from the selection.
    EXPECT_FALSE(bb->BianRed->activeSelf());
}

TEST_F(StatusBoxTest, MomentumBarsHoldTheirValueWithin0To200) {
    ASSERT_EQ(fight->BaguaSliderList.size(), 9u);
    OneQishiSlider* bar = fight->BaguaSliderList[I(ZEZhaoshi::Kuai)].get();
    EXPECT_EQ(bar->TZhi->text, "0");
    EXPECT_EQ(bar->MeSlider->maxValue(), 200);
    // Both ends and a value between them: 250 is held at 200, -5 at 0, and 137 passes unchanged.
    // The number, its text and the slider must agree.
    for (auto [set, shown] : {std::pair{250, 200}, {-5, 0}, {137, 137}}) {
        bar->SetZhi(set);
        EXPECT_EQ(bar->Zhi, shown);
        EXPECT_EQ(bar->TZhi->text, std::to_string(shown));
        EXPECT_EQ(bar->MeSlider->value(), static_cast<float>(shown));
    }
    // the player's store reaches the bars of its styles
    auto p = Ren();
    p->IsPlayer = true;
    ZRen* z = Place(true, p);
    z->ZhaoshiDic[ZEZhaoshi::Zheng] = 66;
    // The 66 lies in the fighter's store until RefreshPBagua carries it to the bar.
    fight->RefreshPBagua();
    EXPECT_EQ(fight->BaguaSliderList[I(ZEZhaoshi::Zheng)]->Zhi, 66);
}

TEST_F(StatusBoxTest, SideTextsFadeOverThreeSecondsAndTakeTheNextIdleLine) {
    ASSERT_EQ(fight->TSPZhengL.size(), 2u);
    auto* first = fight->TSPZhengL[0]->GetComponent<OnUI3MiaoClose>();
    auto* second = fight->TSPZhengL[1]->GetComponent<OnUI3MiaoClose>();
    EXPECT_EQ(first->CG->alpha, 0);
    fight->ShowText("一", true, true);
    EXPECT_TRUE(first->IsPlaying);
    EXPECT_EQ(first->TShow->text, "一");
    EXPECT_EQ(first->CG->alpha, 1);
    first->ZInit("二");  // busy: ignored
    EXPECT_EQ(first->TShow->text, "一");
    // The first line is still fading, so the text goes to the second one of the same list.
    fight->ShowText("二", true, true);
    EXPECT_EQ(second->TShow->text, "二");
    fight->ShowText("三", true, true);  // every line fading: dropped
    EXPECT_EQ(first->TShow->text, "一");
    EXPECT_EQ(second->TShow->text, "二");
    EXPECT_EQ(fight->TSDFuL[0]->GetComponent<OnUI3MiaoClose>()->TShow->text, "");
    Seconds(3.1f);
    EXPECT_FALSE(first->IsPlaying);
    EXPECT_FLOAT_EQ(first->CG->alpha, 0);
    // After the three seconds the first line is idle again, so it is chosen before the second, as
    // at the start.
    fight->ShowText("四", true, true);
    EXPECT_EQ(first->TShow->text, "四");
}

TEST_F(StatusBoxTest, PhaseMarkersAndThePanelFollowTheTurn) {
    fight->SetIsQishiIng(true);
    EXPECT_TRUE(fight->IsQishiOB->activeSelf());
    EXPECT_FALSE(fight->IsGongOB->activeSelf());
    fight->SetIsQishiIng(false);
    EXPECT_FALSE(fight->IsQishiOB->activeSelf());
    EXPECT_TRUE(fight->IsGongOB->activeSelf());
    // Switched on by hand, so that closing the panel below has a hint to hide.
    fight->FirstJiaoxueL[0]->SetActive(true);
    fight->OpenPlayerUI(true);
    EXPECT_TRUE(fight->PlayerUIOB->activeSelf());
    EXPECT_FALSE(fight->PlayerAIOB->activeSelf());
    // IsPXingdong runs opposite to the panel: false while it is open, true once it closes.
    EXPECT_FALSE(fight->IsPXingdong);
    fight->OpenPlayerUI(false);
    EXPECT_FALSE(fight->PlayerUIOB->activeSelf());
    EXPECT_TRUE(fight->PlayerAIOB->activeSelf());
    EXPECT_TRUE(fight->IsPXingdong);
    EXPECT_FALSE(fight->FirstJiaoxueL[0]->activeSelf()) << "closing the panel hides the hints";
}

TEST_F(StatusBoxTest, TheCameraRestsAndClosesUp) {
    fight->CamToOrigin();
    auto* cam = fight->VCM->GetComponent<engine::CameraFollow>();
    EXPECT_EQ(fight->VcmTrans.get(), cam);
    EXPECT_EQ(cam->target.get(), fight->OCamMB.get());
    EXPECT_EQ(cam->offset.y, 4);
    EXPECT_EQ(cam->offset.z, -6);
    GameObject* ts = fight->PJueseParentList[0].get();
    // Following changes both the target and the distance: the depth offset goes from -6 to -3.5,
    // which brings the camera nearer.
    fight->CamFollow(ts);
    EXPECT_EQ(cam->target.get(), ts);
    EXPECT_FLOAT_EQ(cam->offset.z, -3.5f);
}

TEST_F(StatusBoxTest, AShownPictureShrinksOnlyTheFirstTime) {
    GameObject* o = GameObject::Create("Daxiao");
    // Inactive before the component is added, so that the first activation happens at a known
    // point, with the scale at 1.5.
    o->SetActive(false);
    o->AddComponent<UIFTXDaxiao>();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(o->localScale.x, 1.5f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(o->localScale.x, 1.0f);
    o->SetActive(false);
    o->SetActive(true);
    // Two frames are far less than the second the shrinking takes, so a repeated run would still
    // show a scale well above 1.
    Frames(2);
    EXPECT_FLOAT_EQ(o->localScale.x, 1.0f);
}

}  // namespace
