// Display lookups where a slip is likely: fallbacks, values outside the tables, colours.
#include <gtest/gtest.h>

#include <set>

#include "data/CunD.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

// Pins what ZFun shows for game values: names, colours, forms of address, Chinese numerals, random
// names, asset names and the checks on typed text. The calls go through the shared instance
// ZFun::GO(), and several answers depend on the global tables of CunD, so a test fills RenDic,
// MenpaiDic or PiMenpaiName before it asks. Where a lookup draws random numbers, the scripted rng
// supplies them in call order, which makes the order of draws part of what is checked.
class TextsTest : public testsupport::GameTest {};

TEST_F(TextsTest, LookupsOutsideTheirTablesGiveTheirFallbacks) {
    auto& z = ZFun::GO();
    // Has to run before the two CunD lines below: the same lookup gives 青竹帮 once the name and the
    // sect's entry are both set.
    EXPECT_EQ(z.GetMenpaiName(ZEMenpai::Player), "江湖");  // before the player founds a sect
    CunD::PiMenpaiName = "青竹帮";
    CunD::MenpaiDic.Set(ZEMenpai::Player, std::make_shared<DMenpai>());
    EXPECT_EQ(z.GetMenpaiName(ZEMenpai::Player), "青竹帮");
    EXPECT_EQ(z.GetMenpaiName(ZEMenpai::None), "江湖");
    EXPECT_EQ(z.GetMenpaiName(static_cast<ZEMenpai>(40)), "江湖");
    EXPECT_EQ(z.GetMenpaiSceneNameFromZE(ZEMenpai::Player), "CJCuiyushan");
    EXPECT_EQ(z.GetMenpaiSceneNameFromZE(ZEMenpai::None), "");
    EXPECT_EQ(z.GetSceneName(""), "");
    EXPECT_EQ(z.GetSceneName("CJNowhere"), "");
    EXPECT_EQ(z.GetSceneName("CJKaifengyl"), "襄阳野林");
    EXPECT_EQ(z.GetSFromPinzhi(ZEPinzhi::None), "未知");
    // A negative value must be caught too, not only one past the end of the table.
    EXPECT_EQ(z.GetSFromPinzhi(static_cast<ZEPinzhi>(-1)), "未知");
    EXPECT_EQ(z.GetGuanxiS(static_cast<ZEYouhao>(12)), "不认识");
    EXPECT_EQ(z.GetJueBuffName(static_cast<ZEJueBuff>(32)), "");
    EXPECT_EQ(z.GetShenfenNameOneZi(ZEShenfen::Meinv), "女");
    EXPECT_EQ(z.GetShenfenName(ZEShenfen::None), "");
    EXPECT_EQ(z.GetJNTypeName(ZEJNType::Qishi), "");
    EXPECT_EQ(z.GetZhiwuName(ZEZhiwu::None), "");
    EXPECT_EQ(z.GetRenSXChinese(ZERenSX::None), "");
    EXPECT_EQ(z.GetRenSXChinese(ZERenSX::Dazao), "炼器");
}

TEST_F(TextsTest, Colours) {
    auto& z = ZFun::GO();
    // The alpha is clamped at both ends: 1.5 gives the same colour as the plain three-channel Red,
    // and -0.2 gives alpha 0.
    auto red = z.GetColorFromPinzhi(ZEPinzhi::Red, 1.5f);
    EXPECT_EQ(red, engine::Color::Rgb255(217, 34, 34));
    EXPECT_FLOAT_EQ(z.GetColorFromPinzhi(ZEPinzhi::Red, -0.2f).a, 0.0f);
    EXPECT_EQ(z.GetColorFromPinzhi(ZEPinzhi::None, 1), engine::Color::Rgb255(198, 189, 178));
    EXPECT_EQ(z.GetColorFromPinzhi(static_cast<ZEPinzhi>(9), 1), engine::Color::Rgb255(198, 189, 178));
    // Levels are compared through the quality colours, so a change of palette does not break these
    // two lines, while a shift of the level bands towards 7 or 43 does.
    EXPECT_EQ(z.GetColorFromLevel(7), z.GetColorFromPinzhi(ZEPinzhi::White, 1));
    EXPECT_EQ(z.GetColorFromLevel(43), z.GetColorFromPinzhi(ZEPinzhi::Red, 1));
    // Xieyue is drawn opaque while Shaolin keeps 200 of 255, about 0.78.
    EXPECT_FLOAT_EQ(z.GetMPColorQY(ZEMenpai::Xieyue).a, 1.0f);
    EXPECT_FLOAT_EQ(z.GetMPColorQY(ZEMenpai::Shaolin).a, 200.0f / 255.0f);
    EXPECT_EQ(z.GetMPColorQY(ZEMenpai::None), engine::Color::White());
    EXPECT_EQ(z.GetZhaoshiColor(ZEZhaoshi::Sha), engine::Color::Rgb255(0xE4, 0x2A, 0x41));
    EXPECT_EQ(z.GetGuanxiColor(ZEYouhao::Choudi), engine::Color::Rgb255(128, 42, 42));
    EXPECT_EQ(z.GetGuanxiColor(static_cast<ZEYouhao>(30)), z.GetTYColor(ZEColor::Gray));
    EXPECT_EQ(z.GetTYColor(static_cast<ZEColor>(99)), engine::Color::White());
    EXPECT_EQ(z.GetJNTypeColor(ZEJNType::None), engine::Color::White());
    engine::Color c;
    // Six valid hex digits without the leading '#' are refused, and so is a correct '#' followed
    // by digits that are not hex.
    EXPECT_FALSE(ZFun::TryParseHtmlColor("E0E42A", c));
    EXPECT_FALSE(ZFun::TryParseHtmlColor("#E0E4ZZ", c));
}

// Registers the person in CunD::RenDic under the same number it carries as Zid, so that a
// reference by id, such as Zhangmen = 5, can be resolved. Number 0 takes the player's place. A
// repeated number would replace the earlier person.
Sp<DRen> Person(int zid, ZEMenpai mp, int level, bool man, ZEShenfen sf = ZEShenfen::None) {
    auto r = std::make_shared<DRen>();
    r->Zid = zid;
    r->Menpai = mp;
    r->Level = level;
    r->IsMan = man;
    r->Shenfen = sf;
    CunD::RenDic.Set(zid, r);
    return r;
}

TEST_F(TextsTest, FormsOfAddress) {
    auto& z = ZFun::GO();
    // The player's level 10 is the yardstick for the fellow members below: level 9 is addressed as
    // junior, and level 10 as senior, so a tie counts as senior. The head has level 3 and would
    // come out as junior if levels were compared first.
    auto player = Person(0, ZEMenpai::Wudang, 10, true);
    auto head = Person(5, ZEMenpai::Wudang, 3, true);
    auto sect = std::make_shared<DMenpai>();
    sect->Zhangmen = 5;
    CunD::MenpaiDic.Set(ZEMenpai::Wudang, sect);
    EXPECT_EQ(z.DuiCheng(*head), "掌门");  // before the level comparison
    EXPECT_EQ(z.DuiCheng(*Person(6, ZEMenpai::Wudang, 9, false)), "师妹");
    EXPECT_EQ(z.DuiCheng(*Person(7, ZEMenpai::Wudang, 10, true)), "师兄");
    EXPECT_EQ(z.DuiCheng(*Person(8, ZEMenpai::Emei, 1, false, ZEShenfen::Fodao)), "静士");
    // Changes the person already registered as number 0, so the next calls see the new sect. Level
    // 30 is far above the player's 10 and still gives 徒儿: in the player's own sect the level does
    // not decide.
    player->Menpai = ZEMenpai::Player;
    EXPECT_EQ(z.DuiCheng(*Person(9, ZEMenpai::Player, 30, true)), "徒儿");
    player->Menpai = ZEMenpai::None;
    EXPECT_EQ(z.DuiCheng(*Person(10, ZEMenpai::None, 1, true, ZEShenfen::Qigai)), "叫花子");
    EXPECT_EQ(z.DuiCheng(*Person(11, ZEMenpai::None, 1, true)), "");
}

TEST_F(TextsTest, ChineseNumerals) {
    auto& z = ZFun::GO();
    struct {
        int n;
        const char* text;
    } cases[] = {{0, "零"},         {7, "七"},          {10, "一十"},          {12, "一十二"},
                 {17, "一十七"},    {20, "二十"},       {100, "一百"},         {101, "一百零一"},
                 {110, "一百一十"}, {1005, "一千零五"}, {10010, "一万零一十"}, {12345, "一万二千三百四十五"}};
    // The leading 一 of ten is kept (12 is 一十二), and a run of empty places gives a single 零: 1005
    // has two zeros but reads 一千零五. Trailing zeros are silent, as in 110.
    for (auto& c : cases) EXPECT_EQ(z.NumberToChinese(c.n), c.text) << c.n;
    // Months count from 1, so 12 still belongs to year one and 13 opens year two. Zero is the
    // month before the first: month twelve of year zero.
    EXPECT_EQ(z.GetShijianTimeIS(1), "一年一月");
    EXPECT_EQ(z.GetShijianTimeIS(12), "一年一十二月");
    EXPECT_EQ(z.GetShijianTimeIS(13), "二年一月");
    EXPECT_EQ(z.GetShijianTimeIS(0), "零年一十二月");
}

TEST_F(TextsTest, RandomNamesDrawSurnameAndOneOrTwoCharacters) {
    auto& z = ZFun::GO();
    // Draws are surname, first character, then a number that decides on a second character: 35
    // stops after one, while 36 below goes on to a fourth draw.
    rng->Ints({0, 0, 35});
    EXPECT_EQ(z.GetRenName(true), "赵刚");
    rng->Ints({500, 123, 36, 123});
    EXPECT_EQ(z.GetRenName(false), "南宫育育");  // a given-name character may repeat
    rng->Ints({442, 115, 99, 0});
    EXPECT_EQ(z.GetRenName(true), "万俟斌刚");
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
    // Range 1 is the first character of the male name. The first name used three draws, 0 to 2, so
    // range 4 is the first character of the female name, whose list is longer: indices 0 to 123
    // against 0 to 115.
    EXPECT_EQ(rng->IntRanges()[1], (std::pair<int, int>{0, 115}));
    EXPECT_EQ(rng->IntRanges()[4], (std::pair<int, int>{0, 123}));
}

TEST_F(TextsTest, AssetNamesAndTypedTexts) {
    auto& z = ZFun::GO();
    EXPECT_EQ(z.GetZhuangbeiIconLujing(ZEWQType::Jian, ZEPinzhi::Yellow), "J4");
    EXPECT_EQ(z.GetZhuangbeiIconLujing(ZEWQType::Qi, ZEPinzhi::Red), "G7");
    EXPECT_EQ(z.GetZhuangbeiIconLujing(ZEWQType::None, ZEPinzhi::White), "1");
    EXPECT_EQ(z.GetPinzhiIconLujing(ZEPinzhi::None), "");
    EXPECT_TRUE(z.IsStringChinese("林秋白"));
    EXPECT_FALSE(z.IsStringChinese("张三a"));
    EXPECT_FALSE(z.IsStringChinese("张 三"));
    EXPECT_FALSE(z.IsStringChinese("张3"));
    EXPECT_FALSE(z.IsStringChinese("张三，"));
    EXPECT_FALSE(z.IsStringChinese(""));
    EXPECT_TRUE(z.IsStringZhengshu("0123"));
    EXPECT_FALSE(z.IsStringZhengshu("-5"));
    EXPECT_FALSE(z.IsStringZhengshu("1.5"));
    EXPECT_FALSE(z.IsStringZhengshu(""));
    EXPECT_EQ(z.GetBaifenFromF(1.0f), 100);
    // Percentages are cut off, not rounded: 99.9 becomes 99, and half a percent becomes 0%.
    EXPECT_EQ(z.GetBaifenFromF(0.999f), 99);
    EXPECT_EQ(z.ShutoBiS(0.005f), "0%");
    EXPECT_EQ(z.ShutoBiS(0.15f), "15%");
    EXPECT_EQ(z.JmI("JM12"), 12);
    EXPECT_EQ(z.JmI("J"), 0);
    EXPECT_EQ(z.JmI("JMx"), 0);
    EXPECT_EQ(z.JmI("经验12"), 12);  // two characters skipped, not two bytes
    EXPECT_EQ(z.JmI("经"), 0);
    EXPECT_EQ(z.JMAdd("JM5", 3), "JM8");
    // The distance is measured back from the second point: 4 before x = 10 is 6. Two equal points
    // leave no direction to move in, so the point itself is expected.
    auto v = z.GetVInTwoV({0, 0, 0}, {10, 0, 0}, 4);
    EXPECT_FLOAT_EQ(v.x, 6);
    EXPECT_EQ(z.GetVInTwoV({1, 1, 1}, {1, 1, 1}, 4), (engine::Vec3{1, 1, 1}));
}

TEST_F(TextsTest, ClearingARowParentRemovesEveryRow) {
    auto* parent = engine::GameObject::Create("List");
    // With three rows, a loop that skipped a sibling while removing would leave one behind.
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Row", parent);
    ZFun::GO().ClearZiOB(parent);
    // The rows need to be gone only after a frame has passed, not straight after the call.
    Frames(1);
    EXPECT_EQ(parent->childCount(), 0);
}

}  // namespace
