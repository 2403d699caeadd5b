// The battle seen from the side, drawn in place of the scene plan while the battle scene is
// the current one: the backdrop and the floor, every fighter as a figure at its place (the
// player's side at the left facing right, the enemies at the right facing left), stepping out
// to strike, dodging and returning as the battle moves their models, spinning off when they
// fall; over them their name plates with health bars, the marks of the acting fighter and of
// the player's selection, and the floating combat texts. Nothing here changes the battle.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Glyphs.h"
#include "UiRenderer.h"
#include "battle/FightHH.h"
#include "battle/FightScreen.h"
#include "engine/Animation.h"
#include "engine/Figure.h"
#include "engine/Model.h"
#include "engine/Time.h"
#include "persons/ZRen.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vec3;

FightHH* Battle() {
    GameObject* ob = GameObject::Find("FightHH");
    return ob ? ob->GetComponent<FightHH>() : nullptr;
}

GameObject* Field() { return GameObject::Find(fightscreen::kField); }

/// Logical screen point (y up) of a field point: side on, depth raising the ground line. The
/// places' two rows land between the status columns, under the cheering and side texts and over
/// the command panel, with a figure's height and its plate between them.
ImVec2 FieldToScreen(const UiRenderer& r, Vec3 p) {
    return r.ToScreen({1080 + p.x * 90, 465 + p.z * 60 + p.y * 90});
}

// A fighter's own space, in logical pixels at depth scale 1: its name plate over the head, its
// floating texts between the head and the feet; no wider than a file of places is from the next.
constexpr float kFigureTop = 150;   // the plate's lower edge above the feet
constexpr float kTextTop = 136;     // the texts' zone, from under the plate...
constexpr float kTextBottom = 6;    // ...down to the feet
constexpr float kTextWidth = 120;   // a text wider than this is set smaller
constexpr float kPlateWidth = 136;  // the same for a name
constexpr float kMinText = 20;      // never smaller than this

/// How much smaller a fighter is drawn further back.
float DepthScale(float z) { return 1.0f - z * 0.04f; }

ImU32 Col(engine::Color c, float alpha = 1, float shade = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r * shade, 0.0f, 1.0f), std::clamp(c.g * shade, 0.0f, 1.0f),
               std::clamp(c.b * shade, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// A steady colour for a part name, so a person's parts look the same every frame.
ImU32 PartColour(const std::string& name, float alpha) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    float r, g, b;
    ImGui::ColorConvertHSVtoRGB(static_cast<float>(h % 360u) / 360.0f, 0.5f, 0.8f, r, g, b);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, alpha));
}

std::vector<std::string> PartNames(const ZRen& z) {
    std::vector<std::string> names;
    if (auto* smr = z.gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) {
        const engine::Material* one = smr->materials.size() == 1 ? smr->materials[0].get() : nullptr;
        if (one && one->mainTexture && !one->mainTexture->packed.empty())
            names = one->mainTexture->packed;
        else
            for (auto& m : smr->materials) names.push_back(m && m->mainTexture ? m->mainTexture->name : "");
    }
    std::string seed = z.Ren ? std::string(z.Ren->Name) : z.gameObject()->name();
    while (names.size() < 3) names.push_back(seed + std::to_string(names.size()));
    return names;
}

/// Where a fighter's action stands: 1 striking forward, -1 struck back, 2 casting, 0 at rest;
/// with how far into it (0..1).
struct Pose {
    int kind = 0;
    float t = 0;
};

Pose PoseOf(const ZRen& z) {
    Pose p;
    const engine::Animator* a = z._Atr.get();
    if (!a || !a->HasController()) return p;
    const std::string& s = a->CurrentState();
    if (s.empty() || s[0] != 'T') return p;
    p.t = a->ClipLength() > 0 ? std::clamp(a->StateTime() / a->ClipLength(), 0.0f, 1.0f) : 0;
    p.kind = s == "TShouji" ? -1 : s == "TYiliao" ? 2 : 1;
    return p;
}

// ImGui 1.86 has no ellipse: a flat ring of 32 points
void Ellipse(ImDrawList* dl, ImVec2 c, ImVec2 radius, ImU32 col, float thickness, bool filled) {
    ImVec2 pts[32];
    for (int i = 0; i < 32; ++i) {
        float a = static_cast<float>(i) / 32 * 6.2831853f;
        pts[i] = ImVec2(c.x + std::cos(a) * radius.x, c.y + std::sin(a) * radius.y);
    }
    if (filled)
        dl->AddConvexPolyFilled(pts, 32, col);
    else
        dl->AddPolyline(pts, 32, col, ImDrawFlags_Closed, thickness);
}

struct Figure {
    ZRen* z = nullptr;
    Vec3 at;
    bool isP = true;
    bool atPlace = true;  ///< standing on its own place, not out striking or stepped aside
};

/// Whether a fighter model stands on its place: the places are the field's "PPlace"/"DPlace"
/// objects, and a fighter that strikes or steps aside is moved under another spot.
bool AtPlace(const GameObject& o) {
    const GameObject* p = o.parent();
    if (!p) return false;
    const std::string& n = p->name();
    bool place = n.rfind("PPlace", 0) == 0 || n.rfind("DPlace", 0) == 0;
    Vec3 l = o.localPosition;
    return place && l.x * l.x + l.y * l.y + l.z * l.z < 0.01f;
}

/// The font size (logical) that sets `text` no wider than `width`, from `want` down to the least.
float FitSize(ImFont* font, const std::string& text, float want, float width) {
    float w = font->CalcTextSizeA(want, FLT_MAX, 0, text.c_str()).x;
    return w > width ? std::max(kMinText, want * width / w) : want;
}

void DrawFigure(ImDrawList* dl, UiRenderer& r, GlyphAtlas& glyphs, const Figure& f, bool acting,
                bool selected) {
    const ZRen& z = *f.z;
    float k = r.Scale() * DepthScale(f.at.z);  // further back, a little smaller
    float face = f.isP ? 1.0f : -1.0f;
    ImVec2 foot = FieldToScreen(r, f.at);
    Pose pose = PoseOf(z);
    float lean = 0;
    if (pose.kind == 1) lean = std::sin(pose.t * 3.14159f) * 0.45f;
    if (pose.kind == -1) lean = -std::sin(pose.t * 3.14159f) * 0.3f;
    // a falling fighter spins as it flies
    float spin = z.isDieXuan ? engine::Time::time() * 12.0f : 0;
    float ca = std::cos(spin + lean * face), sa = std::sin(spin + lean * face);
    ImVec2 hip(foot.x, foot.y - 48 * k);
    auto at = [&](float x, float y) {  // figure space: x forward, y up, pivot at the hip
        float fx = x * face, fy = y - 48;
        return ImVec2(hip.x + (fx * ca + fy * sa) * k, hip.y - (-fx * sa + fy * ca) * k);
    };
    auto names = PartNames(z);
    float alpha = 1;
    ImU32 outline = Col(z.OutlineOf() ? z.OutlineOf()->color : ZRen::kNeutral, 0.9f);

    // ground marks: the acting fighter's gold ring, the selected fighter's red one
    if (!z.isDieXuan) {
        Ellipse(dl, foot, ImVec2(30 * k, 7 * k), IM_COL32(0, 0, 0, 90), 0, true);
        if (acting) Ellipse(dl, foot, ImVec2(46 * k, 12 * k), IM_COL32(230, 190, 90, 230), 4 * k, false);
        if (selected) Ellipse(dl, foot, ImVec2(38 * k, 9 * k), IM_COL32(230, 60, 50, 230), 3 * k, false);
    }
    // legs, body, arms, head
    auto quad = [&](ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d, ImU32 col) {
        dl->AddQuadFilled(a, b, c, d, col);
        dl->AddQuad(a, b, c, d, outline, 1.5f * k);
    };
    quad(at(-12, 48), at(-2, 48), at(-4, 0), at(-14, 0), PartColour(names[2], alpha));
    quad(at(2, 48), at(12, 48), at(16, 0), at(6, 0), PartColour(names[2], alpha));
    quad(at(-18, 100), at(18, 100), at(14, 44), at(-14, 44), PartColour(names[1], alpha));
    ImVec2 shoulder = at(10, 94);
    float reach = pose.kind == 1 ? 34 + 20 * std::sin(pose.t * 3.14159f) : 24;
    ImVec2 hand = pose.kind == 2 ? at(22, 128) : at(reach, 66);
    dl->AddLine(shoulder, hand, PartColour(names[1], alpha), 7 * k);
    ImVec2 head = at(0, 116);
    dl->AddCircleFilled(head, 15 * k, PartColour(names[0], alpha));
    dl->AddCircle(head, 15 * k, outline, 0, 1.5f * k);
    // the weapon by kind
    ImU32 steel = IM_COL32(205, 210, 220, 255);
    switch (z.WuqiType) {
        case ZEWQType::Jian:
            dl->AddLine(hand, at(reach + 58, 74), steel, 3 * k);
            break;
        case ZEWQType::Dao:
            dl->AddLine(hand, at(reach + 44, 80), steel, 6 * k);
            break;
        case ZEWQType::Qi:
            dl->AddLine(at(reach - 30, 50), at(reach + 50, 84), IM_COL32(150, 110, 70, 255), 4 * k);
            break;
        default:
            dl->AddCircleFilled(hand, 6 * k, PartColour(names[0], alpha));
            break;
    }
    if (pose.kind == 2) dl->AddCircle(hand, (10 + 14 * pose.t) * k, IM_COL32(120, 230, 140, 200), 0, 3 * k);

    // name plate and health bar over the head, at the fighter's place: out striking it stands
    // close before its target, and its plate would cover a neighbour's
    if (z.isDieXuan || !f.atPlace || !glyphs.Font()) return;
    std::string id = std::string(fightscreen::kCanvas) + "/(fighter " + std::to_string(z.FightNum) + ")";
    // the figure's room at its place, whatever its pose (a blow reaches forward, into the gap)
    float s = r.Scale() * DepthScale(f.at.z);
    ImVec2 bodyMin(foot.x + std::min(-20 * face, 86 * face) * s, foot.y - 132 * s);
    ImVec2 bodyMax(foot.x + std::max(-20 * face, 86 * face) * s, foot.y + 8 * s);
    r.RecordShown(id + "/figure", fightscreen::kCanvas, bodyMin, bodyMax);
    const engine::HealthBar* bar = z.HealthBar.get();
    std::string name = z.Ren ? std::string(z.Ren->Name) : std::string();
    float fs = FitSize(glyphs.Font(), name, 22, kPlateWidth) * r.Scale();
    ImVec2 ts = glyphs.Font()->CalcTextSizeA(fs, FLT_MAX, 0, name.c_str());
    ImVec2 top(foot.x, foot.y - kFigureTop * s);
    ImVec2 np(std::floor(top.x - ts.x / 2), std::floor(top.y - ts.y - 9 * r.Scale()));
    dl->AddText(glyphs.Font(), fs, ImVec2(np.x + 1, np.y + 1), IM_COL32(0, 0, 0, 200), name.c_str());
    dl->AddText(glyphs.Font(), fs, np, f.isP ? IM_COL32(170, 210, 255, 255) : IM_COL32(255, 190, 170, 255),
                name.c_str());
    float w = 70 * r.Scale(), h = 7 * r.Scale();
    float fill = bar ? bar->Fill() : 0;
    dl->AddRectFilled(ImVec2(top.x - w / 2, top.y - h), ImVec2(top.x + w / 2, top.y),
                      IM_COL32(40, 36, 32, 230));
    dl->AddRectFilled(ImVec2(top.x - w / 2, top.y - h), ImVec2(top.x - w / 2 + w * fill, top.y),
                      IM_COL32(200, 64, 52, 255));
    float half = std::max(w, ts.x + 2) / 2;
    r.RecordShown(id + "/plate", fightscreen::kCanvas, ImVec2(top.x - half, np.y),
                  ImVec2(top.x + half, top.y), &name, ImVec4(np.x, np.y, np.x + ts.x, np.y + ts.y));
}

// The floating texts of the battle rise far in the field's units; on the side view each fighter's
// texts stay in its own space between its head and its feet, so that they cover neither its name
// plate nor a neighbour. A fighter's texts stack, the newest at the bottom; when more come than
// the space holds, the oldest give way.
void DrawTexts(ImDrawList* dl, UiRenderer& r, GlyphAtlas& glyphs) {
    GameObject* root = GameObject::Find("HUDRoot");
    auto* texts = root ? root->GetComponent<engine::FloatingTextRoot>() : nullptr;
    ImFont* font = glyphs.Font();
    if (!texts || !font) return;
    struct Placed {
        const engine::FloatingText* t;
        float px;           // font size in window pixels
        ImVec2 size, foot;  // the text's size; the feet of the fighter it rose from
        float k, y;         // that fighter's depth scale; the text's wanted centre
    };
    std::vector<Placed> list;
    for (const engine::FloatingText& t : texts->texts) {
        if (t.text.empty() || t.alpha <= 0) continue;
        // the texts' sizes are world sizes: the smallest (a plain damage number) still reads
        float want = std::clamp(static_cast<float>(t.size) * 1.3f, 24.0f, 36.0f);
        float px = FitSize(font, t.text, want, kTextWidth) * r.Scale();
        Vec3 from = t.origin;
        from.y = 0;
        Placed p{&t,
                 px,
                 font->CalcTextSizeA(px, FLT_MAX, 0, t.text.c_str()),
                 FieldToScreen(r, from),
                 DepthScale(from.z) * r.Scale(),
                 0};
        // from the chest up towards the head, slowing as it goes
        float rise = std::max(0.0f, t.position.y - t.origin.y);
        p.y = p.foot.y - (70 + 58 * (1 - std::exp(-rise / 1.5f))) * p.k;
        list.push_back(p);
    }
    // by fighter, the newest first (the root keeps them oldest first)
    std::stable_sort(list.begin(), list.end(), [](const Placed& a, const Placed& b) {
        if (a.foot.x != b.foot.x) return a.foot.x < b.foot.x;
        if (a.foot.y != b.foot.y) return a.foot.y < b.foot.y;
        return a.t->age < b.t->age;
    });
    int n = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Placed& p = list[i];
        float top = p.foot.y - kTextTop * p.k, bottom = p.foot.y - kTextBottom * p.k;
        float y0 = std::clamp(p.y - p.size.y / 2, top, bottom - p.size.y);
        bool sameFighter = i > 0 && list[i - 1].foot.x == p.foot.x && list[i - 1].foot.y == p.foot.y;
        if (sameFighter) y0 = std::min(y0, list[i - 1].y - p.size.y - 2 * r.Scale());
        p.y = y0;
        if (y0 < top - 1) {  // no room left over this fighter: the older ones give way
            p.y = top - 1;
            continue;
        }
        float drift =
            std::clamp((p.t->position.x - p.t->origin.x) * 30 * r.Scale(),
                       -(kTextWidth * r.Scale() - p.size.x) / 2, (kTextWidth * r.Scale() - p.size.x) / 2);
        ImVec2 at(std::floor(p.foot.x + drift - p.size.x / 2), std::floor(y0));
        dl->AddText(font, p.px, ImVec2(at.x + 2, at.y + 2), Col(engine::Color::Black(), p.t->alpha * 0.8f),
                    p.t->text.c_str());
        dl->AddText(font, p.px, at, Col(p.t->color, p.t->alpha), p.t->text.c_str());
        // a text fading out is no longer one to read
        if (p.t->alpha >= 0.6f)
            r.RecordShown("(fight texts)/" + std::to_string(n++), "(fight texts)", at,
                          ImVec2(at.x + p.size.x, at.y + p.size.y), &p.t->text,
                          ImVec4(at.x, at.y, at.x + p.size.x, at.y + p.size.y));
    }
}

void DrawBackdrop(ImDrawList* dl, const UiRenderer& r, const FightHH& f) {
    // which backdrop the battle shows: 0 a city or a sect, 1 the wild, none a plain ground
    int shown = -1;
    for (size_t i = 0; i < f.HuanjingList.size(); ++i)
        if (f.HuanjingList[i] && f.HuanjingList[i]->activeSelf()) shown = static_cast<int>(i);
    ImU32 sky = shown == 1   ? IM_COL32(40, 58, 62, 255)
                : shown == 0 ? IM_COL32(52, 46, 44, 255)
                             : IM_COL32(34, 36, 42, 255);
    ImU32 ground = shown == 1   ? IM_COL32(58, 82, 52, 255)
                   : shown == 0 ? IM_COL32(92, 80, 66, 255)
                                : IM_COL32(60, 58, 56, 255);
    ImVec2 a = r.ToScreen({0, 1080}), b = r.ToScreen({2160, 0});
    ImVec2 horizon = r.ToScreen({0, 760});
    dl->AddRectFilledMultiColor(a, ImVec2(b.x, horizon.y), sky, sky, IM_COL32(20, 22, 26, 255),
                                IM_COL32(20, 22, 26, 255));
    dl->AddRectFilled(ImVec2(a.x, horizon.y), b, ground);
    // flagstones or grass tufts, steady so the ground does not flicker
    for (int i = 0; i < 14; ++i) {
        float z = 3.4f - i * 0.5f;
        ImVec2 l = FieldToScreen(r, {-9, 0, z}), rr = FieldToScreen(r, {9, 0, z});
        dl->AddLine(l, rr, shown == 1 ? IM_COL32(70, 96, 62, 255) : IM_COL32(104, 92, 78, 255),
                    1.5f * r.Scale());
    }
}

bool DrawFight(ImDrawList* dl, UiRenderer& r, GlyphAtlas& glyphs, int& figures) {
    FightHH* f = Battle();
    GameObject* field = Field();
    if (!f || !field || f->IsDestroyed()) return false;
    DrawBackdrop(dl, r, *f);
    // every fighter model under the field, the fallen still flying included; back ones first
    std::vector<Figure> list;
    std::vector<GameObject*> stack{field};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed() || !o->activeSelf()) continue;
        if (auto* z = o->GetComponent<ZRen>(); z && z->Ren) {
            list.push_back({z, o->position(), z->Ren->IsPSide || z->Ren->IsPlayer, AtPlace(*o)});
            continue;  // a figure's own bones are no fighters
        }
        for (auto& ch : o->children()) stack.push_back(ch.get());
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Figure& a, const Figure& b) { return a.at.z > b.at.z; });
    for (const Figure& fig : list) {
        int id = fig.z->FightNum;
        bool acting = f->AiZRen.get() == fig.z;
        bool selected = id == f->PDiZrenI && f->DRenDic.ContainsKey(id);
        DrawFigure(dl, r, glyphs, fig, acting, selected);
        ++figures;
    }
    DrawTexts(dl, r, glyphs);
    return true;
}

void NoteFight(GlyphAtlas& glyphs) {
    if (!Battle()) return;
    if (GameObject* root = GameObject::Find("HUDRoot"))
        if (auto* texts = root->GetComponent<engine::FloatingTextRoot>())
            for (auto& t : texts->texts) glyphs.Note(t.text);
    if (GameObject* field = Field())
        for (ZRen* z : field->GetComponentsInChildren<ZRen>(true))
            if (z->Ren) glyphs.Note(z->Ren->Name);
}

const SceneView kFightView(NoteFight, DrawFight);

}  // namespace
}  // namespace app
