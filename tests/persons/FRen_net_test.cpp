/*
 * Sends fighters through a one-line text form and back, and checks the copies made for a shadow,
 * an ambush and a plain duplicate. SCNetS first recomputes the record it is handed, then writes 46
 * fields joined by '$'; SCNetRen rebuilds a fighter from them, or returns null and logs a warning.
 * The tests cut a written text with Fields, change entries by index and put it together again with
 * Join. The expected values therefore depend on the field positions, and comparisons with the
 * source record have to come after SCNetS has updated it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "persons/FRen.h"
#include "support/GameTest.h"
#include "support/PersonsWorld.h"

using testsupport::FixtureDb;

namespace {

// Preloads the fixture database before each test, since Fighter draws its skills and weapon from
// the game's tables. The database object stays a member, so it lives as long as the test does.
class FRenNetTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        db = std::make_unique<FixtureDb>(testsupport::kPersonsWorldSql);
        Preload(*db);
    }
    /// A trained fighter: styles, equipped skills of every slot, a graded weapon, a talent.
    Sp<DRen> Fighter() {
        auto& zf = ZFun::GO();
        auto r = std::make_shared<DRen>();
        r->Zid = 203;  // this person covers its allies: Yuanhu 0.25
        r->Name = "张三";
        r->MoxingS = "M05013821";
        r->Pinzhi = ZEPinzhi::Purple;
        // The level is not set here but follows from this in the recomputation: sqrt(4900 / 100) =
        // 7.
        r->Exp = 4900;
        r->Fuyuan = 50;
        r->BaseHPUP = 400;
        r->BaseGong = r->BaseFang = r->BaseQing = 60;
        r->BaseGongUP = r->BaseFangUP = r->BaseQingUP = 200;
        r->BaseXiQuan = 70;
        r->BaseXiQuanUP = 200;
        // The weights do not travel in the text. The reader gives 50 to the first style and 20 to
        // the second, so these two numbers are the ones that come back equal.
        r->ZhaoshiDic.Set(ZEZhaoshi::Gang, 50);
        r->ZhaoshiDic.Set(ZEZhaoshi::Rou, 20);
        for (int id : {202, 218, 216, 151, 163}) r->AllJinengList.push_back(zf.SCJieng(id, 1));
        // The slots share their records with the list of known skills, in the order of the ids
        // above: 202, 218, 216, then 151 and 163 as outer skills.
        r->ZBNeigong = r->AllJinengList[0];
        r->ZBQinggong = r->AllJinengList[1];
        r->ZBZhaojiao = r->AllJinengList[2];
        r->ZBWaigongList = {r->AllJinengList[3], r->AllJinengList[4]};
        r->Wuqi = zf.SCZhuangbei(16, ZEPinzhi::Yellow);
        auto t = std::make_shared<DTianfu>();
        // A third has no exact decimal form, so it shows how many digits the writer keeps.
        t->Baoji = 1.0f / 3.0f;
        r->TianfuList.push_back(t);
        return r;
    }
    static std::vector<std::string> Fields(const std::string& s) { return SplitListText(s, '$', false); }
    // Undoes Fields: the separator goes before every entry except the first, so 46 fields give 45
    // of them and no empty field appears at either end.
    static std::string Join(const std::vector<std::string>& f) {
        std::string out;
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "$" : "") + f[i];
        return out;
    }
    std::unique_ptr<FixtureDb> db;
};

// Values the sender has already worked out are sent instead of what they were worked out from. The
// reader thus gets totals such as HPUP and Gong, and the experience, quality, talents and known
// skills behind them stay at their defaults.
TEST_F(FRenNetTest, TheTextCarriesFreshValuesAndReadsBackAsTheSameFighter) {
    auto r = Fighter();
    r->HP = 1;  // stale: the writer recomputes the record itself first
    std::string s = FRen::GO().SCNetS(*r);
    EXPECT_EQ(r->Level, 7);
    EXPECT_EQ(r->HP, r->HPUP);
    auto f = Fields(s);
    ASSERT_EQ(f.size(), 46u);
    EXPECT_EQ(f[0], "张三");
    EXPECT_EQ(f[1], "1");
    EXPECT_EQ(f[3], "2");  // Gang
    EXPECT_EQ(f[4], "1");  // Rou
    EXPECT_EQ(f[5], std::to_string(r->HPUP));
    EXPECT_EQ(f[21], "0.25");
    EXPECT_EQ(f[32], "0.3333333");
    EXPECT_EQ(f[18], "0");
    // The last ten fields are the equipment: 36 to 38 hold the inner, Qinggong and Zhaojiao
    // skills, 39 to 43 the outer skills with -1 for an unused place, 44 the weapon's id and 45 its
    // quality as a number, here Yellow as 3.
    EXPECT_EQ(std::vector<std::string>(f.begin() + 36, f.end()),
              (std::vector<std::string>{"202", "218", "216", "151", "163", "-1", "-1", "-1", "16", "3"}));

    auto n = FRen::GO().SCNetRen(s);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->IsNetRen);
    // The sender's own id, 203, is not passed on.
    EXPECT_EQ(n->Zid, 0);
    EXPECT_EQ(n->Name, "张三");
    EXPECT_EQ(n->MoxingS, r->MoxingS);
    EXPECT_EQ(n->ZhaoshiDic.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Gang, ZEZhaoshi::Rou}));
    EXPECT_EQ(n->ZhaoshiDic.Values(), (std::vector<int>{50, 20}));
    EXPECT_EQ(n->HP, r->HPUP);
    EXPECT_EQ(n->HPUP, r->HPUP);
    EXPECT_EQ(n->Level, r->Level);
    EXPECT_EQ(n->Gong, r->Gong);
    EXPECT_EQ(n->GongUP, r->Gong);  // each value is its own cap
    EXPECT_EQ(n->XiQuanUP, r->XiQuan);
    EXPECT_EQ(n->Jiqi, r->Jiqi);
    EXPECT_FLOAT_EQ(n->Yuanhu, 0.25f);
    EXPECT_FLOAT_EQ(n->Baoji, r->Baoji);  // seven digits: close, not always the same single
    EXPECT_FLOAT_EQ(n->Mingzhong, r->Mingzhong);
    EXPECT_EQ(n->ZBNeigong->Zid, 202);
    // Skill levels are not in the text either. The reader builds each of these skills at level 10,
    // whatever level the sender had reached.
    EXPECT_EQ(n->ZBNeigong->Level, 10);
    ASSERT_EQ(n->ZBWaigongList.size(), 2u);
    EXPECT_EQ(n->ZBWaigongList[1]->Zid, 163);
    EXPECT_EQ(n->ZBWaigongList[1]->Level, 10);
    EXPECT_EQ(n->Wuqi->Zid, 16);
    EXPECT_EQ(n->Wuqi->Pinzhi, ZEPinzhi::Yellow);
    EXPECT_TRUE(n->AllJinengList.empty());
    EXPECT_EQ(n->Exp, 0);
    EXPECT_EQ(n->Pinzhi, ZEPinzhi::White);
    EXPECT_TRUE(n->TianfuList.empty());
}

// A person with nothing equipped still gives a text the reader accepts, because the writer fills
// the gaps: styles 0 and 1 (Zheng and Rou), skills 202, 218 and 216, one outer skill 239, and
// weapon 16 in Green.
TEST_F(FRenNetTest, MissingStylesSkillsAndWeaponWriteTheirStandIns) {
    DRen bare;
    bare.Name = "空";
    bare.MoxingS = "F01010111";
    bare.IsMan = false;
    auto f = Fields(FRen::GO().SCNetS(bare));
    EXPECT_EQ(f[1], "0");
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[4], "1");
    EXPECT_EQ(std::vector<std::string>(f.begin() + 36, f.end()),
              (std::vector<std::string>{"202", "218", "216", "239", "-1", "-1", "-1", "-1", "16", "1"}));
    auto n = FRen::GO().SCNetRen(Join(f));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ZhaoshiDic.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Zheng, ZEZhaoshi::Rou}));
    ASSERT_EQ(n->ZBWaigongList.size(), 1u);
    EXPECT_EQ(n->ZBWaigongList[0]->Zid, 239);
    EXPECT_EQ(n->ZBWaigongList[0]->Level, 10);
    EXPECT_EQ(n->Wuqi->Zid, 16);
    EXPECT_EQ(n->Wuqi->Pinzhi, ZEPinzhi::Green);

    bare.ZhaoshiDic.Set(ZEZhaoshi::Kuai, 60);
    f = Fields(FRen::GO().SCNetS(bare));
    EXPECT_EQ(f[3], "7");
    EXPECT_EQ(f[4], "-1");
    n = FRen::GO().SCNetRen(Join(f));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ZhaoshiDic.At(ZEZhaoshi::Kuai), 50);
    EXPECT_EQ(n->ZhaoshiDic.At(static_cast<ZEZhaoshi>(-1)), 20);  // the -1 stands as it came
}

TEST_F(FRenNetTest, EveryPersonTheWriterWritesReadsBack) {
    // These two strings are static so that the case lambdas can use them without a capture; a
    // lambda with a capture would not convert to the plain function pointer in Case.
    static const std::string eight = "一二三四五六七八";  // the longest name a player can give
    // Seventy characters of three bytes each, more than a name may hold. In the case that uses
    // them the name is cut at 64 characters: five come from the front part after its replacements,
    // so 59 of these remain, which is 59 * 3 = 177 bytes.
    static const std::string many = [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += "侠";
        return s;
    }();
    // level 50, two styles, every slot filled, a red weapon, rates at the most a text carries
    auto fullest = [](DRen& r) {
        auto& zf = ZFun::GO();
        r.Name = eight;
        r.MoxingS = "M99999999";
        r.Pinzhi = ZEPinzhi::Red;
        // Gives level 50, as sqrt(250000 / 100) = 50, the highest level in these tests.
        r.Exp = 250000;
        r.Fuyuan = 100;
        r.BaseHPUP = r.BaseNeiliUP = 5000;
        r.BaseGong = r.BaseFang = r.BaseQing = r.BaseGongUP = r.BaseFangUP = r.BaseQingUP = 400;
        r.BaseXiQuan = r.BaseXiJian = r.BaseXiDao = r.BaseXiQi = 400;
        r.BaseXiQuanUP = r.BaseXiJianUP = r.BaseXiDaoUP = r.BaseXiQiUP = 400;
        r.BaseAnqi = r.BaseYiliao = r.BaseDushu = 400;
        r.ZhaoshiDic.Set(ZEZhaoshi::Sha, 50);
        r.ZhaoshiDic.Set(ZEZhaoshi::Kuai, 20);
        r.ZBNeigong = zf.SCJieng(202, 10);
        r.ZBQinggong = zf.SCJieng(218, 10);
        r.ZBZhaojiao = zf.SCJieng(216, 10);
        // Five outer skills take up fields 39 to 43, leaving no -1 among them.
        for (int id : {151, 163, 175, 187, 239}) r.ZBWaigongList.push_back(zf.SCJieng(id, 10));
        r.Wuqi = zf.SCZhuangbei(16, ZEPinzhi::Red);
        auto t = std::make_shared<DTianfu>();
        t->Fanzhen = t->Baoji = 100.0f;
        r.TianfuList.push_back(t);
    };
    // The expected name and code are kept apart from what make sets, because the writer may clean
    // a name or drop a code it cannot use, and the text must still be readable.
    struct Case {
        const char* what;
        void (*make)(DRen&);
        std::string name;  ///< as it reads back
        std::string code;
    } cases[] = {
        {"a fresh person", [](DRen&) {}, "", ""},
        {"no appearance code", [](DRen& r) { r.Name = "张三"; }, "张三", ""},
        {"no name", [](DRen& r) { r.MoxingS = "F01010111"; }, "", "F01010111"},
        {"an unreadable appearance code", [](DRen& r) { r.MoxingS = "M0501"; }, "", ""},
        {"every field at its fullest", fullest, eight, "M99999999"},
        {"a shadow's name", [](DRen& r) { r.Name = "影·" + eight; }, "影·" + eight, ""},
        // "$" separates the fields, a line break would forge log lines, 0xFF starts no character
        {"a name the text cannot carry as it is",
         [](DRen& r) { r.Name = "甲$乙\n丙\x7f" + std::string("\xff") + many; },
         "甲＄乙丙\uFFFD" + many.substr(0, 59 * 3), ""},
        {"numbers beyond what a text carries",
         [](DRen& r) {
             // Twice the 10000000 a whole number may reach in the text, while the negative attack
             // below tests the lower end, 0. The recoil of 250 is likewise written as 100.
             r.BaseHPUP = 20000000;
             r.BaseGong = -50;
             auto t = std::make_shared<DTianfu>();
             t->Fanzhen = 250.0f;
             r.TianfuList.push_back(t);
         },
         "", ""},
    };
    for (auto& c : cases) {
        DRen r;
        c.make(r);
        // Taken before both calls, so a warning from the writer or the reader would show up in the
        // comparison below.
        int warns = engine::Log::WarnCount();
        std::string text = FRen::GO().SCNetS(r);
        auto back = FRen::GO().SCNetRen(text);
        ASSERT_TRUE(back) << c.what << ": " << text;
        EXPECT_EQ(engine::Log::WarnCount(), warns) << c.what;
        EXPECT_EQ(back->Name, c.name) << c.what;
        EXPECT_EQ(back->MoxingS, c.code) << c.what;
        EXPECT_EQ(back->IsMan, r.IsMan) << c.what;
        EXPECT_EQ(back->Level, r.Level) << c.what;
        // The limits apply to the text and not to the record, so the expected value is the
        // recomputed one clamped in the same way.
        EXPECT_EQ(back->HPUP, std::clamp(r.HPUP, 0, 10000000)) << c.what;
        EXPECT_EQ(back->Gong, std::clamp(r.Gong, 0, 10000000)) << c.what;
        EXPECT_EQ(back->XiQi, r.XiQi) << c.what;
        EXPECT_EQ(back->Jiqi, r.Jiqi) << c.what;
        EXPECT_FLOAT_EQ(back->Fanzhen, std::min(r.Fanzhen, 100.0f)) << c.what;
        EXPECT_EQ(back->ZBWaigongList.size(), std::max<size_t>(r.ZBWaigongList.size(), 1)) << c.what;
    }
    // The loop compares the result with the source record, so a mistake shared by both would pass
    // there. This part pins fixed numbers for the fullest fighter.
    DRen full;
    fullest(full);
    auto back = FRen::GO().SCNetRen(FRen::GO().SCNetS(full));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Level, 50);
    EXPECT_EQ(back->HPUP, full.HPUP);
    EXPECT_EQ(back->ZhaoshiDic.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Sha, ZEZhaoshi::Kuai}));
    ASSERT_EQ(back->ZBWaigongList.size(), 5u);
    EXPECT_EQ(back->ZBWaigongList[4]->Zid, 239);
    EXPECT_EQ(back->Wuqi->Pinzhi, ZEPinzhi::Red);
    EXPECT_FLOAT_EQ(back->Baoji, 100.0f);
}

TEST_F(FRenNetTest, BadTextsAreRefusedAndLogged) {
    const auto good = Fields(FRen::GO().SCNetS(*Fighter()));
    // Proves that the unchanged text is accepted, so each refusal below comes from the one field
    // that was replaced.
    ASSERT_TRUE(FRen::GO().SCNetRen(Join(good)));
    // Each row breaks one rule. Field 0 gets control characters or a character cut after two of
    // its three bytes; field 2 a code of the wrong length or with a letter among the digits. Style
    // 2 in field 4 repeats the Gang already in field 3. Field 7 accepts neither 0 nor 51. Whole
    // numbers may not be empty, negative, in exponent form or too large, and rates must be finite
    // and not negative. Unlike an outer slot, fields 36 and 44 cannot be -1.
    struct Case {
        int field;
        const char* value;
    } cases[] = {
        {0, "a\nb"},      {0, "\xe5\xbc"},    {0, "\x7f"},   {1, "2"},      {2, "M0501382"},
        {2, "M05013A21"}, {3, "9"},           {3, "x"},      {4, "-2"},     {4, "2"},
        {5, ""},          {5, "12a"},         {5, "-5"},     {6, "1e3"},    {7, "0"},
        {7, "51"},        {8, "99999999999"}, {18, "nan"},   {18, "inf"},   {18, "-0.5"},
        {21, "0.2.5"},    {29, " 5"},         {35, ""},      {36, "99999"}, {36, "-1"},
        {37, "abc"},      {39, "-2"},         {40, "12345"}, {43, "0"},     {44, "3"},
        {44, "-1"},       {45, "8"},          {45, "-1"},
    };
    for (auto& c : cases) {
        auto f = good;
        f[static_cast<size_t>(c.field)] = c.value;
        int warns = engine::Log::WarnCount();
        EXPECT_FALSE(FRen::GO().SCNetRen(Join(f))) << c.field << " = '" << c.value << "'";
        EXPECT_GT(engine::Log::WarnCount(), warns) << c.field;
    }
    // The count must be exactly 46: 45 and 47 fields are refused although every value in them is
    // good. The same goes for an empty text and for one of 100000 separators.
    auto shorter = good;
    shorter.pop_back();
    EXPECT_FALSE(FRen::GO().SCNetRen(Join(shorter)));
    auto longer = good;
    longer.push_back("1");
    EXPECT_FALSE(FRen::GO().SCNetRen(Join(longer)));
    EXPECT_FALSE(FRen::GO().SCNetRen(""));
    EXPECT_FALSE(FRen::GO().SCNetRen(std::string(100000, '$')));
}

TEST_F(FRenNetTest, RatesAreWrittenInTheGeneralFormOfASingle) {
    // Up to seven significant digits, with trailing zeros dropped. The plain form holds down to
    // 0.0001; below that comes a capital E with a two-digit exponent, so 0.00001 becomes 1E-05.
    struct Case {
        float rate;
        const char* text;
    } cases[] = {
        {0.0f, "0"},         {0.25f, "0.25"},     {1.0f / 3.0f, "0.3333333"}, {0.1f, "0.1"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {2.5e-7f, "2.5E-07"},       {1.5f, "1.5"},
    };
    for (auto& c : cases) {
        auto r = Fighter();
        auto t = std::make_shared<DTianfu>();
        t->Fanzhen = c.rate;  // the only source of recoil: the written rate is this value
        r->TianfuList = {t};
        auto f = Fields(FRen::GO().SCNetS(*r));
        EXPECT_EQ(f[35], c.text) << c.rate;
        auto n = FRen::GO().SCNetRen(Join(f));
        ASSERT_TRUE(n) << c.text;
        // The reader takes the exponent form for a rate, though it refuses 1e3 in a whole-number
        // field.
        EXPECT_FLOAT_EQ(n->Fanzhen, c.rate);
    }
}

TEST_F(FRenNetTest, EveryOuterSkillFieldOfMinusOneIsAnEmptySlot) {
    auto f = Fields(FRen::GO().SCNetS(*Fighter()));
    struct Case {
        std::vector<std::string> outer;
        std::vector<int> ids;
    } cases[] = {
        {{"-1", "-1", "-1", "-1", "-1"}, {}},
        {{"-1", "163", "-1", "-1", "-1"}, {163}},
        {{"151", "-1", "163", "-1", "239"}, {151, 163, 239}},
    };
    for (auto& c : cases) {
        // Overwrites all five outer fields, so nothing is left over from the previous case.
        std::copy(c.outer.begin(), c.outer.end(), f.begin() + 39);
        auto n = FRen::GO().SCNetRen(Join(f));
        ASSERT_TRUE(n) << c.outer[0];
        std::vector<int> ids;
        for (auto& j : n->ZBWaigongList) ids.push_back(j->Zid);
        EXPECT_EQ(ids, c.ids) << c.outer[0] << c.outer[1];
    }
}

TEST_F(FRenNetTest, TheShadowIsAWeakerWhiteCopyAtLevelOneSkills) {
    auto p = Fighter();
    p->Zid = 0;
    p->IsPlayer = p->IsPSide = p->IsDuiyou = true;
    p->Name = "李四";
    p->Exp = 10001;
    p->BaseGong = 55;
    p->BaseHPUP = 999;
    p->ZBNeigong->Level = 6;
    FRen::GO().ReErji(*p, false);
    auto s = FRen::GO().CopyRen(*p, 0.9f);
    EXPECT_EQ(s->Zid, 9999);
    EXPECT_EQ(s->Name, "影·李四");
    EXPECT_FALSE(s->IsPlayer || s->IsPSide || s->IsDuiyou);
    EXPECT_EQ(s->Exp, 9000);  // 9000.9 truncated
    // Products are cut and not rounded: 55 * 0.9 = 49.5 gives 49, and 999 * 0.9 = 899.1 gives 899.
    EXPECT_EQ(s->BaseGong, 49);
    EXPECT_EQ(s->BaseHPUP, 899);
    EXPECT_EQ(s->BaseFangUP, 180);
    EXPECT_EQ(s->Pinzhi, ZEPinzhi::White);
    // The talent record is shared with the original, whereas the equipped skills are new records.
    EXPECT_EQ(s->TianfuList[0], p->TianfuList[0]);
    ASSERT_EQ(s->ZBWaigongList.size(), 2u);
    EXPECT_NE(s->ZBWaigongList[0], s->AllJinengList[3]);  // separate records for the slots
    EXPECT_EQ(s->ZBWaigongList[0]->Level, 1);
    EXPECT_EQ(s->ZBNeigong->Level, 1);
    // The copy's 9000 experience makes it level 9, since sqrt(90) is about 9.49. Its equipped
    // skills take their level from the factor instead: 0.9 and 0.5 give 1, and 2.0 gives 2.
    EXPECT_EQ(s->AllJinengList[3]->Level, 9);  // known skills follow the copy's level
    EXPECT_EQ(s->HP, s->HPUP);
    EXPECT_EQ(s->Wuqi->Zid, 16);
    EXPECT_EQ(s->Wuqi->Pinzhi, ZEPinzhi::Yellow);
    EXPECT_FALSE(CunD::RenDic.ContainsKey(9999));

    auto strong = FRen::GO().CopyRen(*p, 2.0f);
    EXPECT_EQ(strong->ZBWaigongList[1]->Level, 2);
    EXPECT_EQ(strong->ZBZhaojiao->Level, 2);
    auto weak = FRen::GO().CopyRen(*p, 0.5f);
    EXPECT_EQ(weak->ZBWaigongList[1]->Level, 1);
    // A person with no name, skills or weapon can be copied too; just the prefix is left as the
    // name.
    DRen noSkills;
    EXPECT_EQ(FRen::GO().CopyRen(noSkills, 3.0f)->Name, "影·");
}

TEST_F(FRenNetTest, AmbushCopiesComeFromTheWorldOrNotAtAll) {
    auto f = Fighter();
    f->Zid = 42;
    CunD::RenDic.Set(42, f);
    // CopyGuai looks the person up by id in CunD::RenDic and scales it like a shadow: 60 * 1.5 =
    // 90. The copy is not added to the dictionary, and an unknown id such as 43 gives null.
    auto g = FRen::GO().CopyGuai(42, 1.5f);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Name, "张三");  // the ambush puts its own prefix
    EXPECT_EQ(g->Zid, 9999);
    EXPECT_EQ(g->BaseGong, 90);
    EXPECT_EQ(CunD::RenDic.Count(), 1);
    EXPECT_FALSE(FRen::GO().CopyGuai(43, 1.5f));
}

TEST_F(FRenNetTest, DeepCopyKeepsTheStoredValuesAndDropsTheRest) {
    auto f = Fighter();
    // The first three values must be gone from the copy, while the stored list of skill ids must
    // survive. The quality falls back from Purple to White as well.
    f->IsZhangmen = true;
    f->Zhongdu = 5;
    f->Gonglao = 9;
    f->SQLJinengZidList = {10, 11};
    auto c = FRen::GO().ShenCopyRen(*f);
    EXPECT_EQ(c->Zid, 9999);
    EXPECT_EQ(c->Name, f->Name);
    EXPECT_EQ(c->Exp, f->Exp);
    EXPECT_EQ(c->BaseQingUP, f->BaseQingUP);
    EXPECT_EQ(c->SQLJinengZidList, f->SQLJinengZidList);
    EXPECT_EQ(c->ZhaoshiDic.Keys(), f->ZhaoshiDic.Keys());
    EXPECT_FALSE(c->IsZhangmen);
    EXPECT_EQ(c->Pinzhi, ZEPinzhi::White);
    EXPECT_EQ(c->Zhongdu, 0);
    EXPECT_EQ(c->Gonglao, 0);
    EXPECT_EQ(c->HP, 0);  // nothing is recomputed
    EXPECT_EQ(c->AllJinengList.size(), 5u);
    for (auto& j : c->AllJinengList) EXPECT_EQ(j->Level, 1);
    EXPECT_NE(c->Wuqi, f->Wuqi);
}

}  // namespace
