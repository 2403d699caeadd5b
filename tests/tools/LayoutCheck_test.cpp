// The screenshot checker: a sound screen passes, and each broken rule of the screen's look is
// found in the layout file and the picture's pixels.
#include "layoutcheck/LayoutCheck.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

using namespace layoutcheck;
using nlohmann::json;

namespace {

// The layout's image size, its screen rectangle and the default picture all use these two values,
// so the size rule stays quiet unless a case passes other dimensions to Picture.
constexpr int kW = 400, kH = 200;

// A panel with a title and a button inside, on a 400 x 200 screen; the picture has strokes in
// the texts' rectangles, as glyphs leave.
json SoundLayout() {
    // A rectangle is two corners, not a corner and a size: the title runs from x 20 to 200 and the
    // button from 220 to 380, which leaves 20 pixels between them. The tests address the controls
    // by position, 0 for the panel, 1 for the title and 2 for the button, so a control added here
    // belongs at the end.
    return json{{"image", {{"width", kW}, {"height", kH}}},
                {"screen", {0, 0, kW, kH}},
                {"controls",
                 {{{"path", "Demo/Panel"},
                   {"parent", "Demo"},
                   {"rect", {10, 10, 390, 190}},
                   {"visible", {10, 10, 390, 190}}},
                  {{"path", "Demo/Panel/Title"},
                   {"parent", "Demo/Panel"},
                   {"rect", {20, 20, 200, 60}},
                   {"visible", {20, 20, 200, 60}},
                   {"text", "标题"},
                   {"text_rect", {30, 30, 90, 50}}},
                  {{"path", "Demo/Panel/BtnOk"},
                   {"parent", "Demo/Panel"},
                   {"rect", {220, 20, 380, 60}},
                   {"visible", {220, 20, 380, 60}},
                   {"text", "确定"},
                   {"text_rect", {260, 30, 320, 50}}}}}};
}

// Builds an image in memory as rows of three bytes per pixel without padding. The constructor
// fills it with one dark colour, and Strokes returns the object itself, so several text areas can
// be drawn in one expression.
struct Picture {
    Image img;
    Picture(int w = kW, int h = kH) {
        img.width = w;
        img.height = h;
        // The cast comes before the first multiplication, so the whole product is computed in
        // size_t and not in int.
        img.rgb.assign(static_cast<size_t>(w) * h * 3, 30);  // the dark background
    }
    // Vertical strokes of light ink, a pixel wide every third pixel, like the stems of glyphs.
    Picture& Strokes(int x0, int y0, int x1, int y1) {
        // The right and bottom ends are exclusive: from 30 to 90 the stems stand at x 30, 33 and
        // so on up to 87, which makes 20. Nothing is clipped, so the rectangle must lie inside the
        // image or the write runs past the buffer.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; x += 3)
                for (int c = 0; c < 3; ++c) img.rgb[(static_cast<size_t>(y) * img.width + x) * 3 + c] = 230;
        return *this;
    }
};

// Strokes returns an lvalue reference to the temporary, so without std::move the result would be
// copied. The temporary lives until the return value has been built from it.
Picture SoundPicture() { return std::move(Picture().Strokes(30, 30, 90, 50).Strokes(260, 30, 320, 50)); }

// Dumps the layout to text and parses it again, so every case also goes through ParseLayout.
// EXPECT_TRUE does not leave the function, hence the fallback entry: a layout that fails to parse
// can't pass for a screen without problems.
std::vector<std::string> CheckOf(const json& layout, const Image& img, const Expectations& e = {}) {
    std::string error;
    auto l = ParseLayout(layout.dump(), error);
    EXPECT_TRUE(l) << error;
    return l ? Check(*l, img, e) : std::vector<std::string>{"unparsed"};
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST(LayoutCheck, ASoundScreenPassesWithItsExpectedTexts) {
    // The first inner list holds the texts that must be seen, the second the characters that must
    // be reported without a glyph.
    auto problems = CheckOf(SoundLayout(), SoundPicture().img, {{"标题", "确定"}, {}});
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(LayoutCheck, EachBrokenRuleIsFound) {
    struct Case {
        const char* name;
        std::function<void(json&, Picture&, Expectations&)> breakIt;
        const char* says;
    } cases[] = {
        {"siblings overlap",
         [](json& l, Picture&, Expectations&) {
             // The button's left edge moves from 220 to 180 while the title ends at 200, so they
             // share a strip 20 pixels wide. The visible rectangle still starts at 220, so the
             // finding has to come from rect.
             l["controls"][2]["rect"] = {180, 20, 380, 60};
         },
         "Demo/Panel/Title and Demo/Panel/BtnOk overlap"},
        {"text overflows its control",
         [](json& l, Picture&, Expectations&) {
             // The text's right edge, 230, passes the title's right edge at 200.
             l["controls"][1]["text_rect"] = {30, 30, 230, 50};
         },
         "Demo/Panel/Title: the text \"标题\" runs outside its control"},
        {"text taller than its control",
         [](json& l, Picture&, Expectations&) {
             // The text starts at y 12 and its control at y 20, so 8 pixels stick out vertically
             // while the width still fits.
             l["controls"][2]["text_rect"] = {260, 12, 320, 50};
         },
         "Demo/Panel/BtnOk: the text \"确定\" runs outside its control"},
        {"control off the screen",
         [](json& l, Picture&, Expectations&) {
             // Both rectangles reach x 420 on a screen 400 wide, so the part beyond the edge
             // counts as visible and not as clipped away.
             l["controls"][0]["rect"] = {10, 10, 420, 190};
             l["controls"][0]["visible"] = {10, 10, 420, 190};
         },
         "Demo/Panel: outside the screen"},
        {"blank picture", [](json&, Picture& p, Expectations&) { p = Picture(); },
         "Demo/Panel/Title: the text \"标题\" is not drawn"},
        {"missing glyph", [](json& l, Picture&, Expectations&) { l["controls"][1]["missing"] = {"U+0378"}; },
         "Demo/Panel/Title: no glyph for U+0378"},
        {"expected text absent", [](json&, Picture&, Expectations& e) { e.texts = {"取消"}; },
         "no control shows \"取消\""},
        {"expected text clipped away",
         [](json& l, Picture&, Expectations& e) {
             // The text, its rectangle and its ink all stay; only the null visible area keeps the
             // button from counting as a control that shows the text.
             l["controls"][2]["visible"] = nullptr;
             e.texts = {"确定"};
         },
         "no control shows \"确定\""},
        {"expected missing glyph not reported",
         [](json&, Picture&, Expectations& e) { e.missing = {"U+0378"}; },
         "U+0378 should be reported without a glyph"},
        {"picture of another size", [](json&, Picture& p, Expectations&) { p = Picture(200, 100); },
         "the picture is 200x100, the layout was written for 400x200"},
    };
    // Each case gets a fresh layout, picture and expectations, so one breakage can't leak into the
    // next.
    for (const Case& c : cases) {
        json layout = SoundLayout();
        Picture pic = SoundPicture();
        Expectations e;
        c.breakIt(layout, pic, e);
        auto problems = CheckOf(layout, pic.img, e);
        // A case without any problem ends the whole test here, and the cases after it do not run.
        ASSERT_FALSE(problems.empty()) << c.name;
        // The problems are searched as one text, so a breakage may cause further findings beside
        // the expected sentence.
        EXPECT_NE(Joined(problems).find(c.says), std::string::npos) << c.name << ":\n" << Joined(problems);
    }
}

TEST(LayoutCheck, WhatTheRulesAllow) {
    // a child over its parent, a pixel of rounding, a control scrolled out of a view beyond the
    // screen's edge, an expected missing glyph, a whitespace text that leaves no ink
    json l = SoundLayout();
    // The button now starts half a pixel before the title's right edge at 200, which must still
    // count as touching and not as overlapping.
    l["controls"][2]["rect"] = {199.5, 20, 380, 60};
    // The text starts at 19.5, half a pixel left of its control at 20.
    l["controls"][1]["text_rect"] = {19.5, 30, 90, 50.8};
    // The row's rectangle reaches y 260 on a screen 200 high and its text has no strokes in the
    // picture; the null visible area has to excuse both.
    l["controls"].push_back({{"path", "Demo/Panel/List/Row9"},
                             {"parent", "Demo/Panel/List"},
                             {"rect", {20, 180, 200, 260}},
                             {"visible", nullptr},
                             {"text", "林秋白"},
                             {"text_rect", {30, 200, 90, 220}}});
    // This control lies inside the panel and clear of the title and button, so the blank text
    // without ink is the one thing it puts to the test.
    l["controls"].push_back({{"path", "Demo/Panel/Gap"},
                             {"parent", "Demo/Panel"},
                             {"rect", {20, 100, 200, 140}},
                             {"visible", {20, 100, 200, 140}},
                             {"text", "  "},
                             {"text_rect", {20, 110, 30, 130}}});
    // The missing glyph is reported in the layout and also listed in the expectations below, so
    // the two must cancel out.
    l["controls"][1]["missing"] = {"U+0378"};
    auto problems = CheckOf(l, SoundPicture().img, {{"标题"}, {"U+0378"}});
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(LayoutCheck, ReadsPngPixelsAndRefusesWhatIsNoLayoutOrPicture) {
    Picture p = SoundPicture();
    std::string png;
    // The PNG is written into a string through the callback, so no file is needed. The last
    // argument is the length of a row in bytes, three for each pixel.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &png, p.img.width, p.img.height, 3, p.img.rgb.data(), p.img.width * 3);
    std::string error;
    auto back = DecodeImage(png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, kW);
    EXPECT_EQ(back->height, kH);
    // PNG is lossless, so the decoded bytes must equal the drawn ones exactly.
    EXPECT_TRUE(back->rgb == p.img.rgb);
    EXPECT_EQ(InkPixels(*back, {30, 30, 90, 50}), 20 * 20);  // 20 stems of 20 pixels
    // No stroke touches this area, so plain background must count as no ink.
    EXPECT_EQ(InkPixels(*back, {100, 100, 200, 150}), 0);

    // The length is given by hand: 8 signature bytes and the 7 of " broken" make 15. A correct
    // signature alone must not be enough.
    EXPECT_FALSE(DecodeImage(std::string("\x89PNG\r\n\x1a\n broken", 15), error));
    EXPECT_FALSE(error.empty());
    // In turn: no text at all, JSON that breaks off, an array instead of an object, a layout
    // without its other fields, and a screen of three numbers instead of four.
    for (const char* bad : {"", "{", "[]", R"({"image": {"width": 4}})",
                            R"({"image": {"width": 4, "height": 4}, "screen": [0, 0, 4], "controls": []})"}) {
        // Without the reset, a message left by the text before could satisfy the check below.
        error.clear();
        EXPECT_FALSE(ParseLayout(bad, error)) << bad;
        EXPECT_NE(error.find("not a layout file"), std::string::npos) << bad;
    }
}
