// Encounters with persons met in a scene: the talk a standing gives, and what the encounter
// pays (friendship, manuals, joining the party), on the starter database's skills.
#include <gtest/gtest.h>

#include <optional>

#include "data/Ids.h"
#include "data/ZFun.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// Two steps are tested apart. Talk runs SetNpcPutong, which rewrites a cached event for person 57,
// and the tests read the lines, conditions and rewards it set. Succeed skips the start, makes an
// event current with its condition passed and runs JieguoZheng, whose effects appear in CunD, the
// result panel and the logs. A success therefore does not depend on a Talk before it, unless a
// test calls both.
class Encounter : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        // The loop relies on the ids from Chat to AskSecretSkill being consecutive. Talk and
        // Succeed look events up in PreShijianDic, so these must be cached before either is used.
        for (int id = S::Chat; id <= S::AskSecretSkill; ++id) CacheEvent(id, ZEJQType::Npc);
        partner_ = &AddRen(57, "李四");
    }
    // The reference returned is to the cached event itself, not a copy. A second Talk with the
    // same id rewrites what an earlier reference shows, so values have to be compared before the
    // next call.
    Shijian& Talk(int zid) {
        Sp<Shijian> sj = LinS::DD().PreShijianDic.At(zid);
        clock().SetNpcPutong(CunD::RenDic.At(57), zid, nullptr);
        return *sj;
    }
    void Friendship(int v) { CunD::PYouhaoDic.Set(57, v); }
    /// Runs the encounter's success with the partner as participant 1.
    void Succeed(int zid) {
        // The participants are set here because no start has filled them in. Place 1 must be the
        // partner, as the success takes the other person of the encounter from there.
        Sp<Shijian> sj = LinS::DD().PreShijianDic.At(zid);
        sj->SRenList = {0, 57};
        clock().MeShijian = sj;
        clock().IsTiaojianOK = true;
        clock().JieguoZheng();
    }
    // The skill is registered under its id as well as returned. A test can put it in a person's
    // AllJinengList, and a manual naming the same id can still find it.
    Sp<DJineng> Skill(int zid, ZEPinzhi q) {
        auto j = std::make_shared<DJineng>();
        j->Zid = zid;
        j->Pinzhi = q;
        j->Name = "技" + std::to_string(zid);
        LinS::DD().PreJinengDic.Set(zid, j);
        return j;
    }
    DRen* partner_ = nullptr;
};

// The rows sit on both sides of each limit: -201 and -200, -1 and 0, 199 and 200. The text for
// -201 still has <0> in it, since Talk stores the line as written and names are filled in when a
// dialogue shows it.
TEST_F(Encounter, ChatLinesByFriendship) {
    struct Case {
        bool has;
        int f;
        std::string first;
    } cases[] = {{false, 0, "在下李四，早就听闻玩家大名，久仰久仰。"},
                 {true, -201, "<0>，你这狗贼，在下与你势不两立。"},
                 {true, -200, "见到你这无耻之徒，真是扫兴!"},
                 {true, -1, "阁下有何要紧事？"},
                 {true, 0, "玩家，在下有礼。"},
                 {true, 199, "哈哈哈，在此处遇到玩家，真是幸事。"},
                 {true, 200, "玩家，有何事需要帮忙，只管说！"}};
    for (const auto& c : cases) {
        // The first row needs no entry at all, which differs from a friendship of 0: a stranger
        // introduces himself, while 0 gives a short greeting.
        CunD::PYouhaoDic.Clear();
        if (c.has) Friendship(c.f);
        Shijian& sj = Talk(S::Chat);
        ASSERT_EQ(sj.DuihuaSList.size(), 2u);
        EXPECT_EQ(sj.DuihuaSList[0]->Second, c.first) << c.f;
        EXPECT_FALSE(sj.IsDelRenOB);
    }
}

TEST_F(Encounter, ARewrittenTalkStartsAgainFromTheTable) {
    Sp<Shijian> sj = LinS::DD().PreShijianDic.At(S::Rob);
    // The seal fixes the event before any talk has changed it. SetNpcPutong adds to the reward
    // fields, so each talk must begin from this state or rewards would pile up.
    testsupport::Seal(sj);
    rng->Ints({10});  // gold
    Talk(S::Rob);
    EXPECT_EQ(sj->ZhengJinyuan, 2);
    rng->Ints({50});  // silver: the gold of the talk before is gone
    Talk(S::Rob);
    EXPECT_EQ(sj->ZhengJinyuan, 0);
    EXPECT_EQ(sj->ZhengYinliang, 3);
    // One entry, not two, shows that the sect rewards are cleared between talks along with the
    // gold.
    ASSERT_EQ(sj->ZhengMenpaiGaiList.size(), 1u);
    EXPECT_EQ(sj->ZhengMenpaiGaiList[0]->Second, ZEMenpaiSX::Shiwu);
}

// 199 is the last value below the limit. Winning and losing both carry a friendship change of 1
// there, and the fight is set to follow the end of the dialogue.
TEST_F(Encounter, SparringBelowFriendship200ChangesFriendshipEitherWay) {
    Friendship(199);
    Shijian& sj = Talk(S::Sparring);
    EXPECT_EQ(sj.ZhengYouhaoDu, 1);
    EXPECT_EQ(sj.FuYouhaoDu, 1);
    EXPECT_EQ(sj.ZDChufaType, ZETaskZDChufaType::JieshuDH);
    ASSERT_EQ(sj.DZhandouRenList.size(), 1u);
    EXPECT_EQ(sj.DZhandouRenList[0]->Zid, 57);
}

// The expected result is worked out from the two ratings, so the test holds for whatever power the
// fixture's persons have. Both limits belong to the window, and the divisions drop fractions: a
// partner power of 100 allows 75 to 133.
TEST_F(Encounter, PowerWindowOfEncounter20) {
    // power comes from the combat rating; the window is [3p/4, 4p/3] of the partner's power
    int q = ZFun::GO().JSRenZhanli(player());
    int p = ZFun::GO().JSRenZhanli(*partner_);
    bool inside = !(q > 4 * p / 3 || q < 3 * p / 4);
    EXPECT_EQ(Talk(S::DiscussMartial).csIsFu, inside);
}

// The refusals are tried before the success because nothing here closes the result panel in
// between. After the success it would be active, and the check for 269 could no longer tell the
// two apart.
TEST_F(Encounter, TheSecretSkillNeedsChapter3AndFriendship270) {
    Skill(300, ZEPinzhi::Orange);
    partner_->Michuan = 300;
    CunD::JHTime = 300;  // chapter 2
    EXPECT_EQ(Talk(S::AskSecretSkill).DuihuaSList.back()->Second, "现在似乎还不是时候。");
    EXPECT_TRUE(Told("秘传玩法 第三章 开启"));
    // The chapter is no longer an obstacle from here on, so 269 against 270 tests the friendship
    // limit alone.
    CunD::JHTime = 700;
    Friendship(269);
    Talk(S::AskSecretSkill);
    Succeed(S::AskSecretSkill);
    EXPECT_FALSE(smf().Jieguo->gameObject()->activeSelf());
    Friendship(270);
    Talk(S::AskSecretSkill);
    Succeed(S::AskSecretSkill);
    ASSERT_TRUE(smf().Jieguo->MeJieguo);
    ASSERT_EQ(smf().Jieguo->MeJieguo->MijiList.size(), 1u);
    EXPECT_EQ(smf().Jieguo->MeJieguo->MijiList[0]->JinengZid, 300);
}

TEST_F(Encounter, AFellowDiscipleTeachesFromFriendship50) {
    AddMenpai(ZEMenpai::Wudang, {0, 57});
    // One of the three can be taught. The Purple skill is too high, and the Yellow one drops out
    // because the partner's main style is Gang and the player's is Rou.
    partner_->AllJinengList = {Skill(301, ZEPinzhi::Green), Skill(302, ZEPinzhi::Yellow),
                               Skill(303, ZEPinzhi::Purple)};
    partner_->MainZhaoshi = ZEZhaoshi::Gang;
    player().MainZhaoshi = ZEZhaoshi::Rou;
    Friendship(49);
    Succeed(S::AskInstruction);
    EXPECT_FALSE(smf().Jieguo->gameObject()->activeSelf());
    Friendship(50);
    rng->Ints({5});  // past the end of the candidates: clamped to the last, the Green one
    Succeed(S::AskInstruction);
    ASSERT_TRUE(smf().Jieguo->MeJieguo);
    ASSERT_EQ(smf().Jieguo->MeJieguo->MijiList.size(), 1u);
    EXPECT_EQ(smf().Jieguo->MeJieguo->MijiList[0]->JinengZid, 301);  // Yellow only with matching styles
}

TEST_F(Encounter, InvitingIntoTheParty) {
    // The three companions are given the player's sect so that they do not count as outsiders.
    // Person 57 is then the first outsider, and his invitation is decided by friendship and room.
    for (int id : {60, 61, 62}) AddRen(id).Menpai = ZEMenpai::Player;
    CunD::PDuiyouZidList = {60, 61, 62};
    Friendship(200);
    Succeed(S::Invite);
    EXPECT_EQ(CunD::PDuiyouZidList.size(), 4u);  // three members still leave room
    EXPECT_TRUE(Told("李四加入队伍"));
    AddRen(63, "王五");
    CunD::PYouhaoDic.Set(63, 300);
    auto sj = LinS::DD().PreShijianDic.At(S::Invite);
    // Succeed always puts person 57 in place 1, so the second invitation is set up by hand for
    // person 63.
    sj->SRenList = {0, 63};
    clock().MeShijian = sj;
    clock().JieguoZheng();
    EXPECT_EQ(CunD::PDuiyouZidList.size(), 4u);  // four is full
    EXPECT_EQ(Talk(S::Invite).DuihuaSList[0]->Second, "队伍已满，无法再邀请同伴了。");
}

TEST_F(Encounter, OnlyOneOutsiderMayTravelAlong) {
    // Person 60 is given no sect here. The friendship of 250 is above the 200 that was enough in
    // the test before, and the party has room, so neither can be the reason the invitation fails.
    AddRen(60);  // an outsider already in the party
    CunD::PDuiyouZidList = {60};
    Friendship(250);
    Succeed(S::Invite);
    EXPECT_EQ(CunD::PDuiyouZidList.size(), 1u);
}

TEST_F(Encounter, AChatBetweenEqualStylesRaisesFriendship) {
    // The style needs its value in ZhaoshiDic as well as the main style, on both sides, for the
    // two to count as equal.
    partner_->ZhaoshiDic.Set(ZEZhaoshi::Kuai, 50);
    partner_->MainZhaoshi = ZEZhaoshi::Kuai;
    player().ZhaoshiDic.Set(ZEZhaoshi::Kuai, 50);
    player().MainZhaoshi = ZEZhaoshi::Kuai;
    LinS::DD().JLRenYouhao = 2;
    Succeed(S::Chat);
    // The friendship is not credited at once, so the check has to wait. There was no entry for 57
    // before, and JLRenYouhao is 2, which makes the expected total 2.
    Seconds(2);
    EXPECT_EQ(CunD::PYouhaoDic.At(57), 2);
}

TEST_F(Encounter, InstructingADiscipleNeeds200InsightPoints) {
    AddMenpai(ZEMenpai::Player, {0, 57});
    // 199 and 200 are the two sides of the limit. The condition and the notice belong to the talk;
    // the 600 experience comes from the success, so Exp is read just before it.
    CunD::PiXiuliandian = 199;
    EXPECT_FALSE(Talk(S::InstructDisciple).csIsFu);
    EXPECT_TRUE(Told("你自己的修炼点都不足，如何指点别人？（200）"));
    CunD::PiXiuliandian = 200;
    EXPECT_TRUE(Talk(S::InstructDisciple).csIsFu);
    int e = partner_->Exp;
    Succeed(S::InstructDisciple);
    EXPECT_EQ(partner_->Exp, e + 600);
}

TEST_F(Encounter, RolledTalksSetTheirConditionAndRewards) {
    const auto none = ZEMenpaiSX::None;
    // Encounters differ in how a roll passes. In 21, Zheng passes at 99, Sha and Xian fail at 0,
    // and others pass up to 30. In 22, 21 against 10 is more than double and passes at 99, equals
    // pass below 30, and 9 against 10 fails at 0. In 24 the limit is 40. In 26 it is 30 for Gang
    // and 50 for Kuai.
    struct Case {
        int zid;
        std::optional<ZEZhaoshi> style;  // the partner's main style; none: no style at all
        int qing, partnerQing, friendship;
        std::initializer_list<int> rolls;
        bool cond;
        int gold, silver;
        ZEMenpaiSX sect;  // the one sect change of success; None: none
        int sectAmount;
        ZEZhaoshi qishi;
        int qishiZhi;
    } cases[] = {
        {16, {}, 0, 0, 0, {29}, true, 2, 0, ZEMenpaiSX::Mucai, 1, ZEZhaoshi::Zheng, 0},
        {16, {}, 0, 0, 0, {33}, true, 0, 3, ZEMenpaiSX::Shiwu, 1, ZEZhaoshi::Zheng, 0},
        {16, {}, 0, 0, 0, {66}, true, 0, 3, ZEMenpaiSX::Tiekuang, 1, ZEZhaoshi::Zheng, 0},
        {17, {}, 0, 0, 200, {29}, true, 1, 0, none, 0, ZEZhaoshi::Kuai, 2},
        {17, {}, 0, 0, 200, {30}, true, 0, 2, none, 0, ZEZhaoshi::Kuai, 2},
        {21, ZEZhaoshi::Zheng, 0, 0, 0, {99}, true, 0, 0, ZEMenpaiSX::Tiekuang, 1, ZEZhaoshi::Zheng, 0},
        {21, ZEZhaoshi::Sha, 0, 0, 0, {0}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {21, ZEZhaoshi::Xian, 0, 0, 0, {0}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {21, ZEZhaoshi::Gang, 0, 0, 0, {30}, true, 0, 0, ZEMenpaiSX::Mucai, 1, ZEZhaoshi::Zheng, 0},
        {21, ZEZhaoshi::Gang, 0, 0, 0, {31}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {21, {}, 0, 0, 0, {30}, true, 0, 0, ZEMenpaiSX::Mucai, 1, ZEZhaoshi::Zheng, 0},
        {22, {}, 21, 10, 0, {99}, true, 0, 2, none, 0, ZEZhaoshi::Zheng, 0},  // more than twice as light
        {22, {}, 21, 10, 0, {19}, true, 2, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {22, {}, 10, 10, 0, {29}, true, 0, 2, none, 0, ZEZhaoshi::Zheng, 0},
        {22, {}, 10, 10, 0, {30}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {22, {}, 9, 10, 0, {0}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {24, {}, 0, 0, 0, {32}, true, 0, 0, ZEMenpaiSX::Mucai, 2, ZEZhaoshi::Qi, 2},
        {24, {}, 0, 0, 0, {39}, true, 0, 0, ZEMenpaiSX::Shiwu, 2, ZEZhaoshi::Qi, 2},
        {24, {}, 0, 0, 0, {40}, false, 0, 0, none, 0, ZEZhaoshi::Zheng, 0},
        {26, ZEZhaoshi::Gang, 0, 0, 0, {29}, true, 0, 0, none, 0, ZEZhaoshi::Rou, 2},
        {26, ZEZhaoshi::Gang, 0, 0, 0, {30}, false, 0, 0, none, 0, ZEZhaoshi::Rou, 2},
        {26, ZEZhaoshi::Kuai, 0, 0, 0, {49}, true, 0, 0, none, 0, ZEZhaoshi::Rou, 2},
        {26, ZEZhaoshi::Kuai, 0, 0, 0, {50}, false, 0, 0, none, 0, ZEZhaoshi::Rou, 2},
    };
    // These events are talked through several times with different rolls. Without the seal, a row
    // that expects no gold or an empty sect list would find what an earlier row had put there.
    for (int id : {16, 17, 21, 22, 24, 26}) testsupport::Seal(LinS::DD().PreShijianDic.At(id));
    for (const Case& c : cases) {
        partner_->ZhaoshiDic.Clear();
        if (c.style) partner_->ZhaoshiDic.Set(*c.style, 50);
        player().Qing = c.qing;
        partner_->Qing = c.partnerQing;
        Friendship(c.friendship);
        rng->Ints(c.rolls);
        Shijian& sj = Talk(c.zid);
        std::string at = std::to_string(c.zid) + " roll " + std::to_string(*c.rolls.begin());
        EXPECT_EQ(sj.csIsFu, c.cond) << at;
        EXPECT_EQ(sj.ZhengJinyuan, c.gold) << at;
        EXPECT_EQ(sj.ZhengYinliang, c.silver) << at;
        if (c.sect == none) {
            EXPECT_TRUE(sj.ZhengMenpaiGaiList.empty()) << at;
        } else {
            ASSERT_EQ(sj.ZhengMenpaiGaiList.size(), 1u) << at;
            EXPECT_EQ(sj.ZhengMenpaiGaiList[0]->First, I(ZEMenpai::Player)) << at;
            EXPECT_EQ(sj.ZhengMenpaiGaiList[0]->Second, c.sect) << at;
            EXPECT_EQ(sj.ZhengMenpaiGaiList[0]->Third, c.sectAmount) << at;
        }
        EXPECT_EQ(sj.QishiZhi, c.qishiZhi) << at;
        // The style has a meaning only with an amount above 0. Rows with 0 carry Zheng just to
        // fill the column, so comparing it there would test nothing.
        if (c.qishiZhi > 0) {
            EXPECT_EQ(sj.QishiType, c.qishi) << at;
        }
    }
    // what a failed roll costs
    rng->Ints({30});
    // The last row left both Qing values at 0. They are equal, so the roll of 30 fails in the same
    // way as in the row with 10 against 10.
    Shijian& s22 = Talk(S::Pickpocket);
    ASSERT_EQ(s22.FuRenGaiList.size(), 2u);
    EXPECT_EQ(s22.FuRenGaiList[0]->Third, -1);
    EXPECT_EQ(s22.FuRenGaiList[1]->Second, ZERenSX::Shengwang);
    rng->Ints({40});
    Shijian& s24 = Talk(S::Persuade);
    // The change of -2 is tied to participant 1, the partner, so both fields have to be right for
    // the loss to reach the correct person.
    EXPECT_EQ(s24.FuYouhaoDuRenI, 1);
    EXPECT_EQ(s24.FuYouhaoDu, -2);
}

TEST_F(Encounter, AnAttackTakesOneManualByTheRollAndFleesOnSuccess) {
    partner_->AllJinengList = {Skill(311, ZEPinzhi::Orange), Skill(312, ZEPinzhi::Purple),
                               Skill(313, ZEPinzhi::Red), Skill(314, ZEPinzhi::Cyan)};
    testsupport::Seal(LinS::DD().PreShijianDic.At(S::Attack));
    struct Case {
        int m, manual;
    } cases[] = {{9, 311}, {10, 312}, {29, 312}, {30, 314}};
    for (const Case& c : cases) {
        // The first roll chooses the quality and the second the skill within it. The limits lie at
        // 10 and 30: 9 gives the Orange skill, 10 and 29 the Purple one, and 30 the Cyan one.
        rng->Ints({c.m, 0});
        Shijian& sj = Talk(S::Attack);
        ASSERT_EQ(sj.ZhengMijiList.size(), 1u) << c.m;
        EXPECT_EQ(sj.ZhengMijiList[0]->JinengZid, c.manual) << c.m;
        EXPECT_TRUE(sj.FuIsDie);
        EXPECT_EQ(sj.ZhengYouhaoDu, -9);
        EXPECT_EQ(sj.QishiType, ZEZhaoshi::Sha);
    }
    EXPECT_TRUE(LinS::DD().IsFightHard);
    // the partner of equal power is worth two gold
    partner_->HPUP = player().HPUP;
    partner_->NeiliUP = player().NeiliUP;
    // Copying HPUP and NeiliUP does not have to make the ratings equal, since other values may
    // count as well. The reward of two gold is checked just when they are.
    if (ZFun::GO().JSRenZhanli(*partner_) == ZFun::GO().JSRenZhanli(player())) {
        EXPECT_EQ(Talk(S::Attack).ZhengJinyuan, 2);
    }
    Succeed(S::Attack);
    EXPECT_TRUE(Told("危急时刻，李四奋尽全力，终得逃脱。"));
}

TEST_F(Encounter, InstructionFromOutsidersAndPractiseTogether) {
    // The Purple skill is there to be left out. The Yellow one can be taught although no matching
    // styles are set, which is where this differs from the lesson of a fellow disciple.
    partner_->AllJinengList = {Skill(321, ZEPinzhi::Yellow), Skill(322, ZEPinzhi::Purple)};
    struct Case {
        ZEMenpai sect;
        int friendship;
        bool taught;
    } cases[] = {{ZEMenpai::Emei, 149, false},
                 {ZEMenpai::Emei, 150, true},
                 {ZEMenpai::None, 150, true},
                 {ZEMenpai::None, 149, false}};
    player().Menpai = ZEMenpai::Wudang;
    for (const Case& c : cases) {
        partner_->Menpai = c.sect;
        Friendship(c.friendship);
        // MeJieguo keeps the last result, so without the reset a row that teaches nothing would
        // find the manual of the row before and look like a success.
        smf().Jieguo->MeJieguo.reset();
        rng->Ints({1});  // past the one candidate below Purple: the Yellow one
        Succeed(S::AskInstruction);
        const Sp<Jieguo>& j = smf().Jieguo->MeJieguo;
        EXPECT_EQ(j != nullptr, c.taught) << I(c.sect) << " " << c.friendship;
        if (j) {
            ASSERT_EQ(j->MijiList.size(), 1u);
            EXPECT_EQ(j->MijiList[0]->JinengZid, 321);  // any skill below Purple, Yellow included
        }
    }
    Friendship(99);
    Succeed(S::PractiseTogether);
    // The empty log at friendship 99 also shows that the lessons above wrote nothing to it. The
    // single entry expected at 100 therefore comes from practising together.
    EXPECT_TRUE(smf().YanshiLog.empty());
    Friendship(100);
    CunD::JHTime = 10;  // the overlay keeps quiet on days 3 and 4
    Succeed(S::PractiseTogether);
    ASSERT_EQ(smf().YanshiLog.size(), 1u);
    EXPECT_EQ(smf().YanshiLog[0].title, "同修");
    EXPECT_NE(smf().YanshiLog[0].text.find("与李四共同修炼。两人醉迷于武学，对于修炼心得都有感悟。"),
              std::string::npos);
}

TEST_F(Encounter, MembersOfThePlayersOwnSectJoinWhateverTheFriendship) {
    AddMenpai(ZEMenpai::Player, {0, 57});
    partner_->IsZhangmen = false;
    partner_->Pinzhi = ZEPinzhi::Red;  // too grand for an outsider, not for a disciple
    // With no entry at all, the partner would be a stranger to an ordinary invitation, which needs
    // friendship. Membership in the player's sect must be enough both for the reply and for
    // joining.
    CunD::PYouhaoDic.Clear();
    EXPECT_EQ(Talk(S::Invite).DuihuaSList[0]->Second, "今日随掌门一起到江湖历练一番吧。");
    Succeed(S::Invite);
    EXPECT_EQ(CunD::PDuiyouZidList, (std::vector<int>{57}));
    EXPECT_TRUE(Told("李四加入队伍"));
}

}  // namespace
