// The older plot driver: the JQZhu reader's columns and absent values, the plot texts shown one
// line at a time, the plot dialogue's costs and fight, and the replies of a time update.
#include "world/JuqingManager.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Log.h"
#include "support/WorldTest.h"
#include "ui/world/OnDuihua.h"
#include "world/ActionParam.h"
#include "world/FJuqing.h"

using testsupport::WorldTest;

namespace {

// Plot records are read from rows by id, and a driver component shows plot texts, walks through a
// dialogue and starts its fight. The record tests compare fields with the rows here. The driver
// tests use events from the shared cache instead: they set the current event and the condition
// flag, start the dialogue, then step it by choices or by next calls. Payment, fight load and
// sides are read from the shared game state.
constexpr const char* kRows = R"(
    INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (3, '金疮药', 'White');
    INSERT INTO JQZhu (Zid, Name, Miaoshu, Time, QianZid, WPYinliang, YQYouhaoRenI, JiaXuanzeIndex, ZDChufaXuanI,
                       ZhengYinliang, ZhengYouhaoDuRenI, ZhengYouhaoDu, FuMenpaiGuanxi, PYQList, XiaoguoS, Scene,
                       DuihuaS, XuanzeS, ZDChufaType, ZDIsOnlyP, ZDDiXuhaoS, ZhengYao, ZhengRenGai)
        VALUES (1, '初入江湖', '说明', 3, 7, 50, 1, 1, 0, 80, 1, 5, 12, 'Shengwang^1^10', '第一行|第二行',
                'DomeYequ', '1^你好|0^幸会', '打|走', 'Xuanxiang', 1, '5||7|', '3|3', '0^Shengwang^5');
    INSERT INTO JQZhu (Zid, Name) VALUES (2, '空');
    INSERT INTO JQZhu (Zid, Name, ZDDiXuhaoS) VALUES (3, '坏', '5|x');
    INSERT INTO JQZhu (Zid, Name, DuihuaS) VALUES (4, '坏', '无人说话');
)";

class PlotRecord : public WorldTest {};

TEST_F(PlotRecord, ColumnsIntoFields) {
    StartWorld(kRows);
    Sp<JQZhu> v = FJuqing::GO().SCZhu(1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Zid, 1);
    EXPECT_EQ(v->Name, "初入江湖");
    // No id list is given in the row, yet 0 is present.
    EXPECT_EQ(v->SRenList, (std::vector<int>{0}));
    EXPECT_EQ(v->Time, 3);
    EXPECT_EQ(v->QianZid, 7);
    EXPECT_EQ(v->WPYinliang, 50);
    EXPECT_EQ(v->YQYouhaoRenI, 1);
    EXPECT_EQ(v->YQYouhaoDu, -1);  // absent: the record's own -1
    EXPECT_EQ(v->ZhengYinliang, 80);
    EXPECT_EQ(v->ZhengYouhaoDu, 5);
    EXPECT_EQ(v->FuMenpaiGuanxi, 12);
    ASSERT_EQ(v->PYQList.size(), 1u);
    // 'Shengwang^1^10' splits into an attribute name, a flag read as true and the amount 10.
    EXPECT_EQ(v->PYQList[0]->First, ZERenSX::Shengwang);
    EXPECT_TRUE(v->PYQList[0]->Second);
    EXPECT_EQ(v->PYQList[0]->Third, 10);
    EXPECT_EQ(v->XiaoguoList, (std::vector<std::string>{"第一行", "第二行"}));
    EXPECT_EQ(v->Scene, "DomeYequ");
    ASSERT_EQ(v->DuihuaSList.size(), 2u);
    EXPECT_EQ(v->DuihuaSList[0]->First, 1);
    EXPECT_EQ(v->DuihuaSList[1]->Second, "幸会");
    EXPECT_EQ(v->XuanzeSList, (std::vector<std::string>{"打", "走"}));
    EXPECT_EQ(v->ZDChufaType, ZETaskZDChufaType::Xuanxiang);
    EXPECT_EQ(v->ZDChufaXuanI, 0);
    EXPECT_TRUE(v->IsDantiao);
    EXPECT_EQ(v->DZIList, (std::vector<int>{5, 7}));
    // '3|3' gives two entries for the same id, and each must be a separate object so that changing
    // one leaves the other alone.
    ASSERT_EQ(v->ZhengYaoList.size(), 2u);
    EXPECT_EQ(v->ZhengYaoList[0]->Zid, 3);
    EXPECT_NE(v->ZhengYaoList[0], v->ZhengYaoList[1]);  // records of their own
    ASSERT_EQ(v->ZhengRenGaiList.size(), 1u);
    EXPECT_EQ(v->ZhengRenGaiList[0]->Third, 5);
}

TEST_F(PlotRecord, AbsentColumnsKeepTheirDefaultsOrMinusOne) {
    StartWorld(kRows);
    Sp<JQZhu> v = FJuqing::GO().SCZhu(2);
    ASSERT_TRUE(v);
    // Row 2 fills only Zid and Name, so what follows is purely the handling of absent columns.
    // Some fields take the -1 of the failed read, others keep the value the record was built with.
    EXPECT_EQ(v->ZhengYouhaoDu, -1);     // taken as read
    EXPECT_EQ(v->ZhengYouhaoDuRenI, 0);  // set only when present
    EXPECT_EQ(v->ZhengMenpaiGuanxi, -1);
    EXPECT_EQ(v->FuYouhaoDu, -1);
    EXPECT_EQ(v->FuMenpaiI, 0);
    EXPECT_EQ(v->JiaXuanzeIndex, -1);
    EXPECT_EQ(v->Time, -1);
    EXPECT_EQ(v->Miaoshu, "None");
    EXPECT_EQ(v->Scene, "");
    EXPECT_EQ(v->ZDChufaType, ZETaskZDChufaType::None);
    EXPECT_FALSE(v->IsDantiao);  // the flag column is absent
    EXPECT_TRUE(v->DuihuaSList.empty());
    EXPECT_TRUE(v->DZIList.empty());
}

TEST_F(PlotRecord, MissingRowsAndBadIdListsGiveNoRecordAndALogLine) {
    StartWorld(kRows);
    for (int zid : {3, 99}) {
        // The count is taken anew for each id, so each failure must log an error of its own: 3 for
        // the 'x' in its id list, 99 for having no row.
        int errors = engine::Log::ErrorCount();
        EXPECT_FALSE(FJuqing::GO().SCZhu(zid)) << zid;
        EXPECT_GT(engine::Log::ErrorCount(), errors) << zid;
    }
    // a dialogue item without its speaker is dropped by the list parser, the row still reads
    Sp<JQZhu> v = FJuqing::GO().SCZhu(4);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->DuihuaSList.empty());
}

// The driver is wired by hand to a hidden panel, a row container and a row template. The template
// sits beside the container, not in it, so clearing old rows leaves it alive.
class PlotDriver : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The first event fights on choice 0, costs 40 silver and one item 3, and is single
        // combat. The second fights when its dialogue ends, costs nothing and brings the party.
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (3, '金疮药', 'White');
            INSERT INTO Shijian (Zid, JQType, Name, DuihuaS, XuanzeS, JiaXuanzeIndex, ZDChufaType, ZDChufaXuanI,
                                 WPYinliang, WPYao, ZDIsOnlyP)
                VALUES (30001, 2, '比试', '1^请|0^好', '打|走', 1, 'Xuanxiang', 0, 40, 3, 1),
                       (30002, 2, '夜谈', '1^请|0^好', NULL, -1, 'JieshuDH', -1, 0, -1, 0);
        )");
        ob = engine::GameObject::Create("Juqing");
        jq = ob->AddComponent<JuqingManager>();
        panel = engine::GameObject::Create("Zhuxian");
        panel->SetActive(false);
        rows = engine::GameObject::Create("Rows", panel);
        engine::GameObject* tmpl = engine::GameObject::Create("Row", panel);
        jq->OneZhuxianText = tmpl->AddComponent<OneZhuxianText>();
        // The template is inactive, so a row made from it has to be switched on before it can be
        // seen.
        tmpl->SetActive(false);
        jq->ZhuxianOB = panel;
        jq->ZhuxianParent = rows;
    }
    // Children without the text component are passed over, so the plain "Old" object never shows
    // up here; only the child count reveals it.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& c : rows->children())
            if (auto* t = c->GetComponent<OneZhuxianText>()) out.push_back(t->Text);
        return out;
    }
    Sp<Shijian> Event(int zid) { return LinS::DD().PreShijianDic.At(zid); }
    engine::GameObject *ob = nullptr, *panel = nullptr, *rows = nullptr;
    JuqingManager* jq = nullptr;
};

TEST_F(PlotDriver, PlotTextsAppearOneLineAtATime) {
    EXPECT_EQ(jq->SMF, &smf());
    engine::GameObject::Create("Old", rows);
    // An empty list still opens the panel and clears it, but leaves no routine running.
    jq->ShowZhuxian({});
    EXPECT_TRUE(panel->activeSelf());
    // Old rows are counted only after a frame has passed.
    Frames(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(rows->childCount(), 0);  // the old rows are cleared
    EXPECT_EQ(jq->RunningRoutines(), 0);

    jq->ShowZhuxian({"甲", "乙", "丙"});
    // The checks bracket the delays: the first line comes between 0.4 and 0.6 s, the second
    // between 2.4 and 2.7 s, the third by 4.8 s. That fits half a second, then about two seconds a
    // line. Shorter steps or other delays would need new brackets.
    Seconds(0.4f);
    EXPECT_TRUE(Shown().empty());
    Seconds(0.2f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"甲"}));
    Seconds(1.8f);
    EXPECT_EQ(Shown().size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"甲", "乙"}));
    Seconds(2.1f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(jq->RunningRoutines(), 0);
    EXPECT_TRUE(rows->child(0)->activeSelf());
}

TEST_F(PlotDriver, TheTriggerChoicePaysTheCostsAndStartsTheSingleCombat) {
    Sp<Shijian> sj = Event(30001);
    jq->MeShijian = sj;
    // Without this flag the dialogue runs but no fight starts, as the party test shows.
    jq->IsTiaojianOK = true;
    CunD::PYinliang = 100;
    // Two of the same item are carried so that the check can tell removing one from removing all
    // that match.
    CunD::BaoguoYaoList = {ZFun::GO().SCYao(3), ZFun::GO().SCYao(3)};
    auto rival = std::make_shared<DRen>();
    rival->Zid = 7;
    // This event is the cached object itself, so the sides set here are visible to whoever else
    // holds it.
    sj->DZhandouRenList = {rival};
    jq->StartDuihua(sj->DuihuaSList, sj->JiaXuanzeIndex, sj->XuanzeSList);
    EXPECT_EQ(jq->NowDuihuaI, 0);
    // Choice 1 is the event's JiaXuanzeIndex, but the fight hangs on ZDChufaXuanI, which is 0.
    // Neither silver nor fights may change.
    jq->JieshouDuihuaXuan(1);  // the other choice: nothing
    EXPECT_EQ(CunD::PYinliang, 100);
    EXPECT_EQ(smf().FightLoadCount, 0);
    jq->JieshouDuihuaXuan(0);
    // 100 - 40 = 60; the payment and the fight load both come from this one choice.
    EXPECT_EQ(CunD::PYinliang, 60);
    EXPECT_EQ(CunD::BaoguoYaoList.size(), 1u);
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::Shijian);
    EXPECT_FALSE(Told("扣除银两40"));           // this driver pays without notices
    ASSERT_EQ(LinS::DD().PRenList.size(), 1u);  // single combat: the player alone
    EXPECT_EQ(LinS::DD().PRenList[0]->Zid, 0);
    ASSERT_EQ(LinS::DD().DRenList.size(), 1u);
    EXPECT_EQ(LinS::DD().DRenList[0]->Zid, 7);
    // unlike the event runner's fight, the event keeps its sides
    EXPECT_EQ(sj->PZhandouRenList.size(), 1u);
    EXPECT_EQ(sj->DZhandouRenList.size(), 1u);
}

TEST_F(PlotDriver, TheDialoguesEndStartsTheFightOfTheParty) {
    Sp<Shijian> sj = Event(30002);
    jq->MeShijian = sj;
    auto mate = std::make_shared<DRen>();
    mate->Zid = 5;
    // The party is the player and one mate, so a fight that wrongly took the player alone would
    // give 1, not 2.
    LinS::DD().PDuiwuList = {CunD::RenDic.At(0), mate};
    jq->StartDuihua(sj->DuihuaSList, sj->JiaXuanzeIndex, sj->XuanzeSList);
    jq->JieshouDuihuaNext();
    EXPECT_EQ(smf().FightLoadCount, 0);
    jq->JieshouDuihuaNext();  // past the last line, but the conditions did not hold
    EXPECT_EQ(smf().FightLoadCount, 0);

    jq->IsTiaojianOK = true;
    // Starting again returns to the first line, so two calls are needed once more. The flag is set
    // beforehand because the end of the dialogue depends on it.
    jq->StartDuihua(sj->DuihuaSList, sj->JiaXuanzeIndex, sj->XuanzeSList);
    jq->JieshouDuihuaNext();
    jq->JieshouDuihuaNext();
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_EQ(LinS::DD().PRenList.size(), 2u);
}

TEST_F(PlotDriver, TimeUpdateReplies) {
    struct Case {
        int reply;
        const char* notice;
    } cases[] = {
        {2, "数据错误。"}, {3, "游戏更新维护，停服中。"}, {4, "游戏更新维护，停服中。"}, {6, "资源不足。"}};
    for (const Case& c : cases) {
        ActionResult r;
        // The driver picks its notice by the number under this key; 3 and 4 share one text.
        r.Put("SFanhui", c.reply);
        jq->OnTimeGengxinCB(&r);
        EXPECT_TRUE(Told(c.notice)) << c.reply;
    }
    // The log's size is taken after the noisy replies, so the quiet codes and a null result must
    // leave it unchanged.
    size_t told = smf().TishiLog.size();
    for (int quiet : {1, 5, 7}) {
        ActionResult r;
        r.Put("SFanhui", quiet);
        jq->OnTimeGengxinCB(&r);
    }
    jq->OnTimeGengxinCB(nullptr);
    EXPECT_EQ(smf().TishiLog.size(), told);
}

}  // namespace
