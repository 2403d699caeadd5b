/*
 * Turns the engine's UI trees, its immediate labels and the current scene into ImGui draw commands
 * for one window, then feeds the mouse back into the controls just drawn. Draw fits the logical
 * screen into the window, lets a registered scene view or the plan paint the background, and walks
 * the canvases from back to front. The walk carries inherited scale, alpha, clip and owning
 * control downwards and fills hits_ and selRects_, which handleMouse reads once the drawing is
 * finished. Hover and press colours therefore come from the mouse handling of the frame before.
 * NoteTexts has to run ahead of Draw, so that the atlas knows the characters the frame will use.
 */
#include "UiRenderer.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "MapView.h"
#include "PlanView.h"
#include "engine/Model.h"
#include "engine/SceneManager.h"
#include "engine/Utf8.h"
#include "persons/ZRen.h"
#include "ui/world/Xiaoxiang.h"

namespace app {

using engine::GameObject;

namespace {

// Shade multiplies the colour channels only and alpha only the opacity. The clamp lets a shade
// above 1 brighten without overflow: 0.9 at shade 1.25 gives 1.125 and ends as 1.
ImU32 col(engine::Color c, float alpha, float shade = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r * shade, 0.0f, 1.0f), std::clamp(c.g * shade, 0.0f, 1.0f),
               std::clamp(c.b * shade, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Rectangles held in an ImVec4 are x0, y0, x1, y1. Two that do not overlap give an inverted result
// (x0 not below x1, or y0 not below y1), so a caller has to test for that before using it as an
// area.
ImVec4 intersect(ImVec4 a, ImVec2 min, ImVec2 max) {
    return {std::max(a.x, min.x), std::max(a.y, min.y), std::min(a.z, max.x), std::min(a.w, max.y)};
}

// The right and bottom edges are excluded, so a point on the border between two touching
// rectangles belongs to one of them only.
bool inside(ImVec2 p, ImVec2 min, ImVec2 max) {
    return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
}

// Canvases in draw order: by sort order, then scene order.
std::vector<GameObject*> canvases() {
    std::vector<GameObject*> out;
    // Only scene roots are looked at; a canvas nested under another object is not listed, and walk
    // reaches it as an ordinary child.
    for (auto* s : engine::SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (!r->IsDestroyed() && r->GetComponent<engine::UiCanvas>()) out.push_back(r.get());
    // The sort has to be stable, as canvases with equal sortOrder keep the scene order in which
    // they were collected.
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<engine::UiCanvas>()->sortOrder <
               b->GetComponent<engine::UiCanvas>()->sortOrder;
    });
    return out;
}

// Whether a canvas lays an opaque picture over the whole logical screen (a loading screen):
// what is drawn before it cannot be seen, and is neither drawn nor counted as on the screen.
bool coversScreen(GameObject* canvas) {
    if (!canvas->activeInHierarchy()) return false;
    for (auto& ch : canvas->children()) {
        if (ch->IsDestroyed() || !ch->activeInHierarchy()) continue;
        // Only direct children of the canvas are tested. A picture that is even slightly
        // transparent, by its own colour or through its groups, does not count, because the scene
        // would show through it.
        auto* img = ch->GetComponent<engine::UiImage>();
        if (!img || !img->shown() || img->color.a < 1 || engine::UiEffectiveAlpha(ch.get()) < 1) continue;
        engine::UiArea a = engine::UiAreaOf(ch.get());
        if (a.x <= 0 && a.y <= 0 && a.right() >= engine::kUiScreenWidth && a.top() >= engine::kUiScreenHeight)
            return true;
    }
    return false;
}

struct SceneViewFns {
    SceneView::Note note;
    SceneView::Draw draw;
};
// The list is a static inside the function so that it is built on first use. SceneView objects are
// static objects of other source files, whose construction order is not fixed, and each can still
// register.
std::vector<SceneViewFns>& sceneViews() {
    static std::vector<SceneViewFns> views;
    return views;
}

const engine::Color kAccent = engine::Color::Rgb255(214, 170, 90);
const engine::Color kTrack = engine::Color::Rgb255(60, 54, 48);

}  // namespace

// The object keeps nothing itself: both functions move into the shared list and stay there for the
// whole run. Views are asked in the order in which they registered.
SceneView::SceneView(Note note, Draw draw) { sceneViews().push_back({std::move(note), std::move(draw)}); }

// Logical y grows upwards from the bottom and window y downwards from the top, hence the flip.
// With scale 0.5 and origin (0, 0), logical (100, 1000) lands at (50, 40) on the 1080 high screen.
ImVec2 UiRenderer::toScreen(float x, float y) const {
    return {origin_.x + x * scale_, origin_.y + (engine::kUiScreenHeight - y) * scale_};
}

// After the flip the window's top left corner comes from the area's left and top, and the bottom
// right from its right and y.
void UiRenderer::areaToScreen(const engine::UiArea& a, ImVec2& min, ImVec2& max) const {
    min = toScreen(a.x, a.top());
    max = toScreen(a.right(), a.y);
}

// The exact inverse of toScreen, using the scale and origin of the last Draw. It divides by
// scale_, so the scale must not be 0.
engine::Vec2 UiRenderer::ToLogical(ImVec2 p) const {
    return {(p.x - origin_.x) / scale_, engine::kUiScreenHeight - (p.y - origin_.y) / scale_};
}

void UiRenderer::NoteTexts() {
    // Inactive objects are visited too, so their characters are already noted when they are
    // switched on. A destroyed object ends the descent for everything under it.
    std::function<void(GameObject*)> rec = [&](GameObject* o) {
        if (o->IsDestroyed()) return;
        if (auto* t = o->GetComponent<engine::UiText>()) glyphs_.Note(t->text);
        if (auto* x = o->GetComponent<Xiaoxiang>(); x && x->Shown) glyphs_.Note(x->Shown->Name);
        if (auto* f = o->GetComponent<engine::UiInputField>()) {
            glyphs_.Note(f->text());
            glyphs_.Note(f->placeholder);
        }
        for (auto& ch : o->children()) rec(ch.get());
    };
    for (auto* c : canvases()) rec(c);
    PlanView::NoteTexts([this](const std::string& t) { glyphs_.Note(t); });
    for (auto& v : sceneViews()) v.note(glyphs_);
    for (auto& l : engine::UiLabels::Current()) glyphs_.Note(l.text);
}

ImVec4 UiRenderer::drawText(ImDrawList* dl, const std::string& text, ImVec2 min, ImVec2 max, float fontSize,
                            engine::TextAlign align, engine::Color c, float alpha, bool vertical) {
    float size = fontSize * scale_;
    // The empty rectangle returned here is the sign for "nothing drawn"; record relies on it to
    // leave the text out of the layout.
    if (text.empty() || !glyphs_.Font() || size < 1) return {};
    ImFont* font = glyphs_.Font();
    // The alignment is read as a row by row 3 x 3 grid, so the enum's order matters. Value 5 gives
    // h = 2 and v = 1: right, middle.
    int a = static_cast<int>(align);
    int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Finds the top left corner for a text block of size ts. A centred block larger than its
    // rectangle sticks out equally on both sides, and the floor keeps glyphs on whole pixels.
    auto place = [&](ImVec2 ts) {
        float x = h == 0 ? min.x : h == 1 ? (min.x + max.x - ts.x) / 2 : max.x - ts.x;
        float y = v == 0 ? min.y : v == 1 ? (min.y + max.y - ts.y) / 2 : max.y - ts.y;
        return ImVec2(std::floor(x), std::floor(y));
    };
    if (!vertical) {
        // A rectangle no wider than one character would break after every glyph, so wrapping is
        // then switched off with 0. AddText below must get the same wrap value, or the measured
        // size would not match what is drawn.
        float wrap = max.x - min.x > size ? max.x - min.x : 0;  // long lines wrap inside their rect
        ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
        ImVec2 at = place(ts);
        dl->AddText(font, size, at, col(c, alpha), text.c_str(), nullptr, wrap);
        return {at.x, at.y, at.x + ts.x, at.y + ts.y};
    }
    // Vertical: one column per line, left to right; characters top to bottom, each upright.
    std::vector<std::vector<std::string>> columns(1);
    // Next moves p past one whole character, so the bytes from start to p are that character
    // however many it takes. A newline only opens the next column.
    for (size_t p = 0; p < text.size();) {
        size_t start = p;
        char32_t ch = engine::utf8::Next(text, p);
        if (ch == '\n')
            columns.emplace_back();
        else
            columns.back().push_back(text.substr(start, p - start));
    }
    size_t longest = 0;
    for (auto& col : columns) longest = std::max(longest, col.size());
    // Every character gets a square cell of the font size. Lines of 2 and 3 characters at size 20
    // make a block 40 wide and 60 high, aligned as a whole; shorter columns start at its top.
    ImVec2 block(size * static_cast<float>(columns.size()), size * static_cast<float>(longest));
    ImVec2 at = place(block);
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = 0; j < columns[i].size(); ++j) {
            const std::string& g = columns[i][j];
            // The cell is as wide as the font size, so a narrower glyph is moved in by half the
            // difference to centre it in its column.
            float gw = font->CalcTextSizeA(size, FLT_MAX, 0, g.c_str()).x;
            ImVec2 pos(at.x + size * static_cast<float>(i) + (size - gw) / 2,
                       at.y + size * static_cast<float>(j));
            dl->AddText(font, size, pos, col(c, alpha), g.c_str());
        }
    return {at.x, at.y, at.x + block.x, at.y + block.y};
}

std::pair<std::string, ImVec4> UiRenderer::drawField(engine::UiInputField* f, ImVec2 min, ImVec2 max,
                                                     float alpha, ImDrawList* dl) {
    float pad = 10 * scale_;
    // A field without the keyboard is plain text. An empty one shows its placeholder in grey, even
    // for a password; otherwise a password becomes one star per character, not per byte. The
    // returned text is the one shown, so the recorded layout holds the stars.
    if (focused_.get() != f) {
        bool empty = f->text().empty();
        std::string dots;
        if (f->isPassword && !empty)
            for (size_t i = 0, n = engine::utf8::Length(f->text()); i < n; ++i) dots += "*";
        const std::string& shown = empty ? f->placeholder : f->isPassword ? dots : f->text();
        ImVec4 at = drawText(dl, shown, ImVec2(min.x + pad, min.y), ImVec2(max.x - pad, max.y),
                             static_cast<float>(f->fontSize), engine::TextAlign::MiddleLeft,
                             empty ? engine::Color{0.6f, 0.6f, 0.6f, 1} : f->textColor, alpha);
        return {shown, at};
    }
    // The field being edited: an ImGui text box over it. The limit is applied inside the edit so
    // the box never holds more characters than the field takes.
    ImGui::PushFont(glyphs_.Font());
    // ImGui scales from the baked size, so the wanted pixel size is divided by it: font size 30 at
    // scale 0.5 over a bake size of 60 gives 0.25. The scale belongs to the shared window and is
    // set back to 1 below.
    ImGui::SetWindowFontScale(static_cast<float>(f->fontSize) * scale_ / glyphs_.BakeSize());
    float lineH = ImGui::GetTextLineHeight();
    ImGui::SetCursorScreenPos(ImVec2(min.x + pad, (min.y + max.y - lineH) / 2 - 3));
    ImGui::PushItemWidth(max.x - min.x - 2 * pad);
    // SetKeyboardFocusHere acts on the next widget, so it must stand before InputText. The flag is
    // spent at once, since asking again each frame would keep taking the focus back.
    if (focusRequested_) {
        ImGui::SetKeyboardFocusHere();
        focusRequested_ = false;
    }
    std::string buf = f->text();
    // The lambda captures nothing because ImGui takes a plain function pointer; the field arrives
    // through UserData. The limit counts characters while ImGui counts bytes: with limit 2 and
    // three 3-byte characters, keep is 6 bytes and DeleteChars(6, 3) removes the last. A limit of
    // 0 or less means no limit.
    auto limit = [](ImGuiInputTextCallbackData* d) -> int {
        auto* field = static_cast<engine::UiInputField*>(d->UserData);
        if (field->characterLimit() <= 0) return 0;
        std::string keep = engine::utf8::Truncate(std::string_view(d->Buf, d->BufTextLen),
                                                  static_cast<size_t>(field->characterLimit()));
        if (static_cast<int>(keep.size()) < d->BufTextLen)
            d->DeleteChars(static_cast<int>(keep.size()), d->BufTextLen - static_cast<int>(keep.size()));
        return 0;
    };
    // The field's address makes the box's ID its own, so the edit state of one field does not
    // carry over when another takes the focus.
    ImGui::PushID(f);
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackEdit;
    if (f->isPassword) flags |= ImGuiInputTextFlags_Password;
    if (ImGui::InputText("##edit", &buf, flags, limit, f)) f->setText(buf);
    // This asks about the last submitted item, so it has to follow InputText directly; the answer
    // is acted on after the ImGui stacks are restored.
    bool done = ImGui::IsItemDeactivated();
    ImGui::PopID();
    ImGui::PopItemWidth();
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    if (done) {
        // The focus is dropped before EndEdit, so Typing() already answers false while the field's
        // handlers run.
        focused_ = nullptr;
        f->EndEdit();
    }
    return {};  // ImGui draws the text being edited
}

void UiRenderer::record(std::string path, std::string parent, ImVec2 min, ImVec2 max, ImVec4 visible,
                        const std::string* text, ImVec4 textRect) {
    Drawn d{std::move(path), std::move(parent), min, max, visible, {}, false, {}, {}};
    // Text counts only when it was really drawn: an empty textRect leaves hasText false even if
    // the string has content.
    if (text && !text->empty() && textRect.z > textRect.x) {
        d.text = *text;
        d.hasText = true;
        d.textRect = textRect;
        ImFont* font = glyphs_.Font();
        for (size_t p = 0; p < text->size();) {
            char32_t ch = engine::utf8::Next(*text, p);
            if (ch < 0x80) continue;  // ASCII is always in the atlas
            // Characters above 0xFFFF count as missing without a look-up, because the cast to a
            // 16-bit ImWchar would ask for a different character. The search below lists each
            // missing character once.
            if (ch > 0xFFFF || !font || !font->FindGlyphNoFallback(static_cast<ImWchar>(ch)))
                if (std::find(d.missing.begin(), d.missing.end(), ch) == d.missing.end())
                    d.missing.push_back(ch);
        }
    }
    recorded_.push_back(std::move(d));
}

ImVec4 UiRenderer::ScreenRect() const {
    ImVec2 a = toScreen(0, engine::kUiScreenHeight), b = toScreen(engine::kUiScreenWidth, 0);
    return {a.x, a.y, b.x, b.y};
}

// Draws one object and then its children. The Walk is passed by value, so what an object changes
// reaches its descendants but not its siblings. Parents enter hits_ before children and earlier
// siblings before later ones, the same order as the drawing, which topHit depends on.
void UiRenderer::walk(GameObject* o, Walk w, ImDrawList* dl) {
    if (o->IsDestroyed() || !o->activeSelf()) return;
    // Group alphas multiply: 0.5 under 0.5 gives 0.25, or 0.5 if the inner group ignores its
    // parents. A group at alpha 0 that still blocks raycasts is walked on, because it goes on
    // taking clicks.
    if (auto* g = o->GetComponent<engine::UiGroup>(); g && g->enabled()) {
        w.alpha = (g->ignoreParentGroups ? 1 : w.alpha) * g->alpha;
        w.raycast = (g->ignoreParentGroups || w.raycast) && g->blocksRaycasts;
    }
    // a group faded out that lets the clicks through shows and takes nothing: it is not there
    if (w.alpha <= 0 && !w.raycast) return;
    // The object's own scale (a pop-in grows from 0) scales it and everything under it about
    // its pivot; layout is not affected.
    engine::UiArea a = engine::UiAreaOf(o);
    // A canvas's own scale is left out; the window scale stands for it. An object without a UiRect
    // scales about its centre.
    if ((o->localScale.x != 1 || o->localScale.y != 1) && !o->GetComponent<engine::UiCanvas>()) {
        auto* r = o->GetComponent<engine::UiRect>();
        engine::Vec2 pv = r ? r->pivot : engine::Vec2{0.5f, 0.5f};
        float px = a.x + pv.x * a.w, py = a.y + pv.y * a.h;
        // A point maps to x * kx + tx. The shift must be added while kx is still the parent's, so
        // it comes before the multiplication below. With pivot 100 and scale 0.5 from the
        // identity, tx is 50 and kx 0.5: 100 stays at 100 and 200 moves to 150.
        w.tx += px * (1 - o->localScale.x) * w.kx;
        w.ty += py * (1 - o->localScale.y) * w.ky;
        w.kx *= o->localScale.x;
        w.ky *= o->localScale.y;
    }
    ImVec2 min, max;
    areaToScreen({a.x * w.kx + w.tx, a.y * w.ky + w.ty, a.w * w.kx, a.h * w.ky}, min, max);
    if (max.x < min.x) std::swap(min.x, max.x);  // a negative scale mirrors
    if (max.y < min.y) std::swap(min.y, max.y);
    // The nearest enabled control is handed down, so a click on a picture inside a button counts
    // for the button. The scroll view is passed on likewise for the wheel.
    if (auto* s = o->GetComponent<engine::UiSelectable>(); s && s->enabled()) w.sel = s;
    auto* sv = o->GetComponent<engine::UiScrollView>();
    if (sv && sv->enabled()) w.scroll = sv;
    // False means the rectangle replaces the current clip instead of being intersected with it;
    // w.clip already holds the intersection of everything above.
    dl->PushClipRect(ImVec2(w.clip.x, w.clip.y), ImVec2(w.clip.z, w.clip.w), false);

    bool raycastTarget = false;
    float shade = 1;
    // Only the object that carries the control is shaded, not its children. It takes clicks even
    // without a picture, and its rectangle is kept unclipped so that a slider drag measures the
    // full track.
    if (auto* s = w.sel; s && s->gameObject() == o) {
        raycastTarget = true;
        selRects_[s] = {min, max};
        if (!s->IsInteractable())
            shade = 0.55f;
        else if (hovered_.get() == s)
            shade = pressed_.get() == s ? 0.8f : 1.25f;
    }
    if (auto* img = o->GetComponent<engine::UiImage>(); img && img->enabled()) {
        dl->AddRectFilled(min, max, col(img->color, w.alpha, shade));
        // A picture takes the mouse with or without a control above it. With none, its hit has a
        // null sel and simply blocks what lies behind.
        raycastTarget = true;
    }
    if (auto* t = o->GetComponent<engine::UiToggle>(); t && t->enabled()) {
        float side = std::min(max.y - min.y, 36 * scale_);
        ImVec2 bmin(min.x + 4 * scale_, (min.y + max.y - side) / 2), bmax(bmin.x + side, bmin.y + side);
        dl->AddRectFilled(bmin, bmax, col(kTrack, w.alpha, shade));
        dl->AddRect(bmin, bmax, col(kAccent, w.alpha, shade), 0, 0, std::max(1.0f, 2 * scale_));
        if (t->isOn()) {
            // The mark is inset by a quarter on each side: a box of 36 holds a mark of 18.
            float in = side * 0.25f;
            dl->AddRectFilled(ImVec2(bmin.x + in, bmin.y + in), ImVec2(bmax.x - in, bmax.y - in),
                              col(kAccent, w.alpha, shade));
        }
    }
    if (auto* s = o->GetComponent<engine::UiSlider>(); s && s->enabled()) {
        float midY = (min.y + max.y) / 2, half = 6 * scale_;
        float fx = min.x + (max.x - min.x) * s->normalizedValue();
        dl->AddRectFilled(ImVec2(min.x, midY - half), ImVec2(max.x, midY + half),
                          col(kTrack, w.alpha, shade));
        dl->AddRectFilled(ImVec2(min.x, midY - half), ImVec2(fx, midY + half), col(kAccent, w.alpha, shade));
        dl->AddCircleFilled(ImVec2(fx, midY), 14 * scale_, col(engine::Color::White(), w.alpha, shade));
    }
    const std::string* shownText = nullptr;
    ImVec4 textRect{};
    if (auto* t = o->GetComponent<engine::UiText>(); t && t->enabled()) {
        // The absolute value keeps the size positive under a mirroring scale. A shade below 1
        // means disabled or pressed, and both fade the text.
        textRect = drawText(dl, t->text, min, max, static_cast<float>(t->fontSize) * std::abs(w.ky),
                            t->alignment, t->color, w.alpha * (shade < 1 ? 0.6f : 1), t->vertical);
        shownText = &t->text;
    }
    // Declared outside the branch because shownText points at it until record has copied the text.
    std::string fieldText;
    if (auto* f = o->GetComponent<engine::UiInputField>(); f && f->enabled()) {
        std::tie(fieldText, textRect) = drawField(f, min, max, w.alpha, dl);
        shownText = &fieldText;
    }
    dl->PopClipRect();
    // The canvases are layers over each other, not controls: their children are the top level.
    if (record_ && o->GetComponent<engine::UiRect>() && !o->GetComponent<engine::UiCanvas>())
        record(o->Path(), o->parent() ? o->parent()->Path() : std::string(), min, max,
               intersect(w.scrollClip, min, max), shownText, textRect);

    if (auto* x = o->GetComponent<Xiaoxiang>(); x && x->enabled()) drawPortrait(*x, min, max, w, dl);

    if (raycastTarget && w.raycast) {
        // An object scrolled or clipped fully out of view gives an inverted or empty rectangle and
        // gets no hit, so it cannot be clicked.
        ImVec4 c = intersect(w.clip, min, max);
        if (c.x < c.z && c.y < c.w)
            hits_.push_back({ImVec2(c.x, c.y), ImVec2(c.z, c.w), engine::Ref<engine::UiSelectable>(w.sel),
                             engine::Ref<engine::UiScrollView>(w.scroll)});
    }
    // The clip narrows only now, after the view itself was drawn and made its hit under the outer
    // clip; the children get the smaller one.
    if (sv && sv->enabled()) {  // the view clips its content
        w.clip = intersect(w.clip, min, max);
        // Kept apart from w.clip, which also holds the screen's edges, so a recorded control that
        // runs off the screen still reports its full visible part.
        w.scrollClip = intersect(w.scrollClip, min, max);
    }
    auto children = o->children();  // a handler may reorder them later
    for (auto& ch : children) walk(ch.get(), w, dl);
}

// The portrait: a framed card with the speaker's name on a plate at its top and the figure
// standing below it, drawn as the place draws persons, only larger. The figure is the actor the
// portrait built; a portrait of no person (or whose model did not load) shows nothing at all.
void UiRenderer::drawPortrait(const Xiaoxiang& x, ImVec2 min, ImVec2 max, const Walk& w, ImDrawList* dl) {
    ZRen* z = x.Figure.get();
    if (!z || !x.Shown || z->gameObject()->IsDestroyed() || !z->gameObject()->activeInHierarchy()) return;
    float s = scale_;
    // Leaving here, before the push, keeps the clip stack balanced.
    ImVec4 clip = intersect(w.clip, min, max);
    if (clip.x >= clip.z || clip.y >= clip.w) return;
    dl->PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), false);
    const engine::Color card = engine::Color::Rgb255(34, 30, 26, 240);
    dl->AddRectFilled(min, max, col(card, w.alpha), 8 * s);
    dl->AddRect(ImVec2(min.x + s, min.y + s), ImVec2(max.x - s, max.y - s), col(kAccent, w.alpha), 8 * s, 0,
                std::max(1.0f, 3 * s));
    // the name plate across the top (a role still being made has no name yet, and no plate)
    const std::string& name = x.Shown->Name;
    float pad = 12 * s, plateH = name.empty() ? 0 : 52 * s;
    ImVec2 pmin(min.x + pad, min.y + pad), pmax(max.x - pad, min.y + pad + plateH);
    ImVec4 at{};
    if (!name.empty()) {
        dl->AddRectFilled(pmin, pmax, col(engine::Color::Rgb255(20, 18, 16, 230), w.alpha), 4 * s);
        at = drawText(dl, name, pmin, pmax, 30, engine::TextAlign::MiddleCenter, kAccent, w.alpha);
    }
    // a floor under the feet, then the figure as tall as the room below the plate allows
    float top = pmax.y + 24 * s, feetY = max.y - 30 * s;
    // One figure unit is the smaller of the height over 13.5 and the width over 9, and at least 1
    // pixel. A named 400 x 600 portrait at scale 1 has top 88 and feetY 570: 482 / 13.5 is 35.7
    // and 376 / 9 is 41.8, so the height decides.
    float u = std::max(1.0f, std::min((feetY - top) / 13.5f, (max.x - min.x - 2 * pad) / 9.0f));
    ImVec2 feet((min.x + max.x) / 2, feetY);
    dl->AddRectFilled(ImVec2(min.x + pad, feetY - 2 * s), ImVec2(max.x - pad, max.y - pad),
                      col(engine::Color::Rgb255(52, 46, 38, 255), w.alpha), 4 * s);
    PlanView::DrawFigure(dl, z->gameObject(), feet, u, std::max(1.0f, 0.12f * u));
    dl->PopClipRect();
    // The plate is not an object of its own, so it is recorded under a made-up child path of the
    // portrait.
    if (record_ && !name.empty()) {
        std::string path = x.gameObject()->Path();
        record(path + "/(name)", path, pmin, pmax, intersect(w.scrollClip, pmin, pmax), &name, at);
    }
}

void UiRenderer::drawScenePlan(ImDrawList* dl) {
    // The overworld is tried first; when it draws, the figure count is set to 1 and the plan is
    // skipped.
    if (DrawOverworld(
            dl, [this](float x, float y) { return toScreen(x, y); }, scale_, glyphs_.Font())) {
        figuresDrawn_ = 1;
        return;
    }
    PlanContext cx;
    cx.dl = dl;
    cx.font = glyphs_.Font();
    cx.scale = scale_;
    cx.toScreen = [this](float x, float y) { return toScreen(x, y); };
    figuresDrawn_ = PlanView::Draw(cx);
}

// Searches from the back because the last hit added was drawn on top. The pointer goes into hits_
// and holds only until Draw clears the list.
const UiRenderer::Hit* UiRenderer::topHit(ImVec2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (inside(p, it->min, it->max)) return &*it;
    return nullptr;
}

void UiRenderer::handleMouse() {
    ImGuiIO& io = ImGui::GetIO();
    // Without a valid mouse position only the hover is dropped; pressed_, dragging_ and the focus
    // stay as they were.
    if (!ImGui::IsMousePosValid()) {
        hovered_ = nullptr;
        return;
    }
    const Hit* hit = topHit(io.MousePos);
    engine::UiSelectable* under = hit ? hit->sel.get() : nullptr;
    hovered_ = engine::Ref<engine::UiSelectable>(under);

    if (io.MouseClicked[0]) {
        auto* field = dynamic_cast<engine::UiInputField*>(under);
        // Ends an edit when the press lands elsewhere. While an ImGui item is active this is left
        // to drawField, which ends the edit when its text box reports that it was deactivated.
        if (focused_ && focused_.get() != field && !ImGui::IsAnyItemActive()) {
            engine::UiInputField* was = focused_.get();
            focused_ = nullptr;
            was->EndEdit();
        }
        pressed_ = engine::Ref<engine::UiSelectable>(under);
        if (auto* sl = dynamic_cast<engine::UiSlider*>(under); sl && sl->IsUsable() && selRects_.count(sl)) {
            dragging_ = engine::Ref<engine::UiSlider>(sl);
            dragMin_ = selRects_[sl].first;  // the slider's own rect, wherever on it the press landed
            dragMax_ = selRects_[sl].second;
        }
        if (field && field->IsUsable() && focused_.get() != field) {
            focused_ = engine::Ref<engine::UiInputField>(field);
            // The fields of this frame are already drawn, so the request waits for drawField in
            // the next one.
            focusRequested_ = true;
        }
    }
    // Runs in the frame of the press too, so the knob jumps to the mouse at once. On a track from
    // 100 to 300 a mouse at 250 gives t = 0.75, which is 7.5 for a range of 0 to 10. Past either
    // end the value stays at the limit, and a track without width gives 0.
    if (auto* sl = dragging_.get()) {
        if (!io.MouseDown[0]) {
            dragging_ = nullptr;
        } else {
            float t = dragMax_.x > dragMin_.x ? (io.MousePos.x - dragMin_.x) / (dragMax_.x - dragMin_.x) : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            sl->Drag(sl->minValue() + (sl->maxValue() - sl->minValue()) * t);
        }
    }
    if (io.MouseReleased[0]) {
        engine::UiSelectable* was = pressed_.get();
        pressed_ = nullptr;
        // A click needs press and release on the same control; sliding off before letting go
        // cancels it. Fields and sliders already reacted to the press.
        if (was && was == under) {
            if (auto* b = dynamic_cast<engine::UiButton*>(was))
                b->Click();
            else if (auto* t = dynamic_cast<engine::UiToggle*>(was))
                t->Click();
        }
    }
    if (io.MouseWheel != 0 && hit)
        if (auto* sv = hit->scroll.get(); sv && sv->IsUsable()) {
            // The overflow is the content height beyond the view. With content 1000 and view 600,
            // one wheel step moves the position by 80 / 400 = 0.2, which is always 80 logical
            // units of content. Content that fits does not scroll, which also avoids dividing by
            // 0.
            float overflow = sv->ContentSize().y - engine::UiAreaOf(sv->gameObject()).h;
            if (overflow > 0)
                sv->setVerticalNormalizedPosition(sv->verticalNormalizedPosition() +
                                                  io.MouseWheel * 80 / overflow);
        }
}

void UiRenderer::Draw(ImVec2 display) {
    // The smaller ratio makes the whole logical screen fit. A 1920 x 1080 window gives 0.889, a
    // picture 960 high and bars of 60 above and below.
    scale_ = std::min(display.x / engine::kUiScreenWidth, display.y / engine::kUiScreenHeight);
    origin_ = ImVec2((display.x - engine::kUiScreenWidth * scale_) / 2,
                     (display.y - engine::kUiScreenHeight * scale_) / 2);

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(display);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImVec2 smin = toScreen(0, engine::kUiScreenHeight), smax = toScreen(engine::kUiScreenWidth, 0);
    dl->AddRectFilled(smin, smax, IM_COL32(22, 26, 30, 255));  // the logical screen; outside it stays black
    std::vector<GameObject*> screens = canvases();
    size_t first = 0;  // the canvas in front that covers the whole screen, if one does
    bool covered = false;
    // The loop runs to the end, so the frontmost covering canvas wins.
    for (size_t i = 0; i < screens.size(); ++i)
        if (coversScreen(screens[i])) {
            first = i;
            covered = true;
        }
    // A covering canvas counts as a drawn scene, so neither the views nor the plan run and
    // figuresDrawn_ stays 0.
    bool viewed = covered;
    figuresDrawn_ = 0;
    recorded_.clear();  // a scene view records what it draws too
    // the scene is seen through the logical screen only: in a window of another shape (the full
    // screen) the letterbox stays black
    dl->PushClipRect(smin, smax, true);
    for (auto& v : sceneViews()) {
        if (viewed) break;
        if (v.draw(dl, *this, glyphs_, figuresDrawn_)) viewed = true;
    }
    if (!viewed) drawScenePlan(dl);
    dl->PopClipRect();

    // Both lists describe this frame only; selRects_ is keyed by raw pointers that are not to be
    // used beyond it.
    hits_.clear();
    selRects_.clear();
    // Canvases behind the covering one are skipped, so they get no hits either and cannot be
    // clicked through it.
    for (size_t i = first; i < screens.size(); ++i) {
        GameObject* c = screens[i];
        Walk w;
        w.clip = ImVec4(smin.x, smin.y, smax.x, smax.y);
        walk(c, w, dl);
    }
    int label = 0;
    // Labels add nothing to hits_, so the mouse reaches the controls beneath them.
    for (auto& l : engine::UiLabels::Current()) {  // immediate labels: on top, y down from the top
        ImVec2 lmin(origin_.x + l.rect.x * scale_, origin_.y + l.rect.y * scale_);
        ImVec2 lmax(lmin.x + l.rect.w * scale_, lmin.y + l.rect.h * scale_);
        dl->PushClipRect(smin, smax, true);
        ImVec4 at = drawText(dl, l.text, lmin, lmax, static_cast<float>(l.fontSize), l.alignment, l.color, 1);
        dl->PopClipRect();
        if (record_)
            record("(labels)/" + std::to_string(label++), "(labels)", lmin, lmax,
                   ImVec4(lmin.x, lmin.y, lmax.x, lmax.y), &l.text, at);
    }
    // Handlers may change the UI trees, so they run after the walks; it must also stay in the
    // frame whose hits_ were just filled.
    handleMouse();
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace app
