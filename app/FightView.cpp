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

/// Logical screen point (y up) of a field point: side on, depth raising the ground line.
ImVec2 FieldToScreen(const UiRenderer& r, Vec3 p) {
    return r.ToScreen({1080 + p.x * 90, 520 + p.z * 60 + p.y * 90});
}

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
};

void DrawFigure(ImDrawList* dl, const UiRenderer& r, GlyphAtlas& glyphs, const Figure& f, bool acting,
                bool selected) {
    const ZRen& z = *f.z;
    float k = r.Scale() * (1.0f - f.at.z * 0.04f);  // further back, a little smaller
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

    // name plate and health bar over the head
    if (z.isDieXuan || !glyphs.Font()) return;
    const engine::HealthBar* bar = z.HealthBar.get();
    std::string name = z.Ren ? std::string(z.Ren->Name) : std::string();
    float fs = 22 * r.Scale();
    ImVec2 ts = glyphs.Font()->CalcTextSizeA(fs, FLT_MAX, 0, name.c_str());
    ImVec2 top(foot.x, foot.y - 150 * k);
    dl->AddText(glyphs.Font(), fs, ImVec2(top.x - ts.x / 2 + 1, top.y - ts.y - 9 * r.Scale() + 1),
                IM_COL32(0, 0, 0, 200), name.c_str());
    dl->AddText(glyphs.Font(), fs, ImVec2(top.x - ts.x / 2, top.y - ts.y - 9 * r.Scale()),
                f.isP ? IM_COL32(170, 210, 255, 255) : IM_COL32(255, 190, 170, 255), name.c_str());
    float w = 70 * r.Scale(), h = 7 * r.Scale();
    float fill = bar ? bar->Fill() : 0;
    dl->AddRectFilled(ImVec2(top.x - w / 2, top.y - h), ImVec2(top.x + w / 2, top.y),
                      IM_COL32(40, 36, 32, 230));
    dl->AddRectFilled(ImVec2(top.x - w / 2, top.y - h), ImVec2(top.x - w / 2 + w * fill, top.y),
                      IM_COL32(200, 64, 52, 255));
}

void DrawTexts(ImDrawList* dl, const UiRenderer& r, GlyphAtlas& glyphs) {
    GameObject* root = GameObject::Find("HUDRoot");
    auto* texts = root ? root->GetComponent<engine::FloatingTextRoot>() : nullptr;
    if (!texts || !glyphs.Font()) return;
    for (const engine::FloatingText& t : texts->texts) {
        if (t.text.empty() || t.alpha <= 0) continue;
        // the texts' sizes are world sizes: the smallest (a plain damage number) still reads
        float px = std::max(24.0f, static_cast<float>(t.size) * 1.3f) * r.Scale();
        ImVec2 p = FieldToScreen(r, {t.position.x, t.position.y, t.position.z});
        ImVec2 ts = glyphs.Font()->CalcTextSizeA(px, FLT_MAX, 0, t.text.c_str());
        ImVec2 at(p.x - ts.x / 2, p.y - ts.y / 2);
        dl->AddText(glyphs.Font(), px, ImVec2(at.x + 2, at.y + 2),
                    Col(engine::Color::Black(), t.alpha * 0.8f), t.text.c_str());
        dl->AddText(glyphs.Font(), px, at, Col(t.color, t.alpha), t.text.c_str());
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

bool DrawFight(ImDrawList* dl, const UiRenderer& r, GlyphAtlas& glyphs, int& figures) {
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
            list.push_back({z, o->position(), z->Ren->IsPSide || z->Ren->IsPlayer});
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
