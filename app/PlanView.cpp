/*
 * Draws any scene as a flat plan, with simple shapes for colliders and block figures for persons.
 * WorldObjects gathers the shown objects once per call, a Projector maps them to the window, and
 * Draw then goes over the same list in passes: floors, obstacles and volumes, click marks,
 * figures. Texts are queued during the passes and drawn afterwards, with the fog between ordinary
 * names and boat titles. NoteTexts walks the same objects and reports their texts without drawing,
 * so a text source added to Draw needs adding there too.
 */
#include "PlanView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MapView.h"
#include "engine/Camera.h"
#include "engine/Figure.h"
#include "engine/GameObject.h"
#include "engine/Model.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/ZRen.h"
#include "scenes/ZScene.h"

namespace app {

namespace {
using engine::GameObject;

ImU32 Rgb(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }
// Expects components from 0 to 1, with no clamping; alpha multiplies the colour's own
// transparency.
ImU32 FromColor(engine::Color c, float alpha = 1) {
    return IM_COL32(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255),
                    static_cast<int>(c.a * alpha * 255));
}

// The floor's muted tone by scene kind: towns warm, sect seats grey-green, wild places green,
// ferries blue-grey.
ImU32 FloorTone(ZESceneType t) {
    switch (t) {
        case ZESceneType::Cheng:
        case ZESceneType::Zhen:
            return Rgb(88, 80, 66);
        case ZESceneType::Menpai:
            return Rgb(70, 80, 68);
        case ZESceneType::Yequ:
        case ZESceneType::Migong:
            return Rgb(58, 72, 52);
        case ZESceneType::Dukou:
            return Rgb(62, 74, 84);
        default:
            return Rgb(66, 66, 66);
    }
}

// A look that is not listed gets the building tone, which also suits the default look that Draw
// falls back to.
ImU32 LookTone(const std::string& look) {
    if (look == "wall") return Rgb(54, 50, 46);
    if (look == "fence") return Rgb(96, 74, 48);
    if (look == "water") return Rgb(40, 66, 98);
    if (look == "tree") return Rgb(34, 58, 36);
    if (look == "rock") return Rgb(78, 76, 72);
    if (look == "hill") return Rgb(60, 70, 52);
    return Rgb(42, 36, 30);  // building
}

// A steady colour for a part name, so the same part looks the same on every figure.
ImU32 PartColour(const std::string& name) {
    // FNV-1a over the name's bytes, where the unsigned overflow is part of the hash. It picks only
    // the hue, so two names can share a colour, but saturation and brightness stay equal for all
    // parts.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 360.0f;
    float r, g, b;
    ImGui::ColorConvertHSVtoRGB(hue, 0.55f, 0.85f, r, g, b);
    return IM_COL32(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255), 240);
}

// The names of a figure's parts, head first.
std::vector<std::string> PartNames(const engine::SkinnedMeshRenderer& smr) {
    // Sources in order of preference: the packed list of a single material's texture, one texture
    // name for each of several materials, or the mesh name with a number for each submesh. The
    // list is filled up to three with the object's name, because DrawFigure reads entries 0 to 2
    // unchecked.
    std::vector<std::string> names;
    const engine::Material* one = smr.materials.size() == 1 ? smr.materials[0].get() : nullptr;
    if (one && one->mainTexture && !one->mainTexture->packed.empty()) {
        names = one->mainTexture->packed;
    } else if (smr.materials.size() > 1) {
        for (auto& m : smr.materials) names.push_back(m && m->mainTexture ? m->mainTexture->name : "");
    } else if (smr.sharedMesh) {
        for (size_t i = 0; i < smr.sharedMesh->subMeshes.size(); ++i)
            names.push_back(smr.sharedMesh->name + "#" + std::to_string(i));
    }
    while (names.size() < 3) names.push_back(smr.gameObject() ? smr.gameObject()->name() : "");
    return names;
}

// The shown objects of the current scene outside its UI trees; the current scene is the one
// loaded last beside the first scene.
void WorldObjects(std::vector<GameObject*>& out) {
    // A hidden or destroyed object cuts off its whole subtree. Parents are listed before their
    // children.
    std::function<void(GameObject*)> rec = [&](GameObject* o) {
        if (o->IsDestroyed() || !o->activeSelf()) return;
        out.push_back(o);
        for (auto& ch : o->children()) rec(ch.get());
    };
    auto scenes = engine::SceneManager::LoadedScenes();
    if (scenes.empty()) return;
    // Canvases are looked for on the root objects only, so a UI tree has to be a root of its own
    // to be left out.
    for (auto& r : scenes.back()->roots())
        if (!r->GetComponent<engine::UiCanvas>()) rec(r.get());
}

std::string TextOf(const engine::Ref<GameObject>& ob) {
    if (!ob) return "";
    auto* t = ob->GetComponent<engine::UiText>();
    return t ? t->text : "";
}

/// What a volume shows: the portal's destination, a boat's or spot's title.
std::string VolumeLabel(const std::string& group, const engine::SceneVolume* v, const std::string& name) {
    if (!v) return name;
    // A portal named "A" that leads to "B" reads "A · B"; the target "Damap" is shown by its
    // Chinese title instead.
    if (group == "Portals") return v->name + " · " + (v->to == "Damap" ? std::string("大地图") : v->to);
    return v->title.empty() ? v->name : v->title;
}

// Turns world points into window points, through the camera when there is one and otherwise by a
// plain scale about (cx, cz). It borrows the PlanContext, which must outlive it.
struct Projector {
    engine::Camera* cam = nullptr;
    float k = 1, cx = 0, cz = 0;  // the whole-scene fit without a camera
    const PlanContext* pc = nullptr;
    ImVec2 operator()(engine::Vec3 p) const {
        if (cam) {
            engine::Vec3 s = cam->WorldToScreenPoint(p);
            return pc->toScreen(s.x, s.y);
        }
        // The middle of the scene lands on logical (1080, 500). With k = 20, a point 10 units
        // further along x lands on 1280.
        return pc->toScreen(1080 + (p.x - cx) * k, 500 + (p.z - cz) * k);
    }
    /// Window pixels per world unit about a point.
    float Unit(engine::Vec3 p) const {
        ImVec2 a = (*this)(p), b = (*this)(p + engine::Vec3{1, 0, 0});
        // The length of the projected step, not just its x part, so a turned camera gives the
        // right size too. The lower limit of 1 keeps distant shapes from shrinking to nothing.
        return std::max(1.0f, std::hypot(b.x - a.x, b.y - a.y));
    }
};

void Label(const PlanContext& cx, ImVec2 centre, const std::string& text, float size, ImU32 colour,
           bool plate = false) {
    if (!cx.font || text.empty()) return;
    float px = size * cx.scale;
    ImVec2 ts = cx.font->CalcTextSizeA(px, FLT_MAX, 0, text.c_str());
    // Rounded down to whole pixels so that the glyphs stay sharp.
    ImVec2 at(std::floor(centre.x - ts.x / 2), std::floor(centre.y - ts.y / 2));
    if (plate)
        cx.dl->AddRectFilled(ImVec2(at.x - 4 * cx.scale, at.y - 1),
                             ImVec2(at.x + ts.x + 4 * cx.scale, at.y + ts.y + 1), Rgb(16, 14, 12, 170),
                             3 * cx.scale);
    cx.dl->AddText(cx.font, px, at, colour, text.c_str());
}

void Shape(const PlanContext& cx, const Projector& proj, const engine::Collider& c, ImU32 fill, ImU32 edge,
           float thickness) {
    engine::Vec3 o = c.WorldCenter();
    if (c.shape == engine::Collider::Shape::Box) {
        // The corners run around the box, as the convex fill and the closed outline both need. The
        // second half size lies along world z.
        ImVec2 q[4] = {proj(o + engine::Vec3{-c.halfSize.x, 0, -c.halfSize.y}),
                       proj(o + engine::Vec3{c.halfSize.x, 0, -c.halfSize.y}),
                       proj(o + engine::Vec3{c.halfSize.x, 0, c.halfSize.y}),
                       proj(o + engine::Vec3{-c.halfSize.x, 0, c.halfSize.y})};
        // A colour of 0 means leaving out the fill or the edge.
        if (fill) cx.dl->AddConvexPolyFilled(q, 4, fill);
        if (edge) cx.dl->AddPolyline(q, 4, edge, ImDrawFlags_Closed, thickness);
    } else {
        ImVec2 m = proj(o);
        float r = c.radius * proj.Unit(o);
        if (fill) cx.dl->AddCircleFilled(m, r, fill, 32);
        if (edge) cx.dl->AddCircle(m, r, edge, 32, thickness);
    }
}

}  // namespace

// Draws one figure standing at s, with u as its unit of size and t as the line thickness, and
// returns the outline colour so that Draw can give the name the same one. It works without a ZRen
// or a mesh: the outline is then neutral and the parts share the colour of an empty name.
ImU32 PlanView::DrawFigure(ImDrawList* dl, GameObject* o, ImVec2 s, float u, float t) {
    ZRen* z = o->GetComponent<ZRen>();
    auto* smr = o->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    std::vector<std::string> parts = smr ? PartNames(*smr) : std::vector<std::string>{"", "", ""};
    auto* ol = o->GetComponent<engine::Outline>();
    ImU32 outline = FromColor(ol ? ol->color : ZRen::kNeutral);
    dl->AddCircleFilled(ImVec2(s.x, s.y + 0.3f * u), 2.6f * u, Rgb(0, 0, 0, 70), 20);  // shadow
    // Window y grows downwards, so heights are subtracted from the feet: legs to 4.5 u, body to 9
    // u, head up to 13 u.
    ImVec2 legs0(s.x - 1.6f * u, s.y - 4.5f * u), legs1(s.x + 1.6f * u, s.y);
    ImVec2 body0(s.x - 2.2f * u, s.y - 9.0f * u), body1(s.x + 2.2f * u, s.y - 4.5f * u);
    dl->AddRectFilled(legs0, legs1, PartColour(parts[2]));
    dl->AddRectFilled(body0, body1, PartColour(parts[1]));
    dl->AddCircleFilled(ImVec2(s.x, s.y - 11.0f * u), 2.0f * u, PartColour(parts[0]), 20);
    dl->AddRect(ImVec2(body0.x - t, body0.y - t), ImVec2(legs1.x + t, legs1.y + t), outline, 0, 0, 2 * t);
    dl->AddCircle(ImVec2(s.x, s.y - 11.0f * u), 2.0f * u + t, outline, 20, 2 * t);
    // the weapon by kind: a blade line at the right hand, a fist mark for the bare-handed
    ImVec2 hand(s.x + 2.6f * u, s.y - 6.5f * u);
    // An object without a ZRen counts as unarmed, and kinds not listed draw no weapon.
    switch (z ? z->WuqiType : ZEWQType::None) {
        case ZEWQType::Jian:
        case ZEWQType::Dao:
            dl->AddLine(hand, ImVec2(hand.x + 1.5f * u, hand.y - 4.5f * u), Rgb(210, 214, 220), 2 * t);
            break;
        case ZEWQType::Qi:
            dl->AddLine(hand, ImVec2(hand.x + 0.5f * u, hand.y - 5.5f * u), Rgb(170, 130, 80), 3 * t);
            break;
        default:
            break;
    }
    return outline;
}

// Returns the number of figures drawn, 0 when the scene has no objects to show.
int PlanView::Draw(const PlanContext& cx) {
    std::vector<GameObject*> world;
    WorldObjects(world);
    if (world.empty()) return 0;
    Projector proj;
    proj.pc = &cx;
    proj.cam = engine::Camera::Main();
    if (!proj.cam) {
        // Starting from -1 to 1 keeps both spans at 2 or more, so the divisions below are never by
        // zero, even for a single object.
        float minX = -1, maxX = 1, minZ = -1, maxZ = 1;
        for (auto* o : world) {
            engine::Vec3 p = o->position();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        // The tighter direction decides, with 120 as the upper limit. A scene 20 wide and 10 deep
        // about the origin gives min(90, 84, 120) = 84 pixels per unit.
        proj.k = std::min({1800 / (maxX - minX), 840 / (maxZ - minZ), 120.0f});
        proj.cx = (minX + maxX) / 2, proj.cz = (minZ + maxZ) / 2;
    }
    // the place's controller knows its kind and its description's looks and titles
    const ZScene* place = nullptr;
    // The assignment inside the condition is meant: the loop stops at the first controller, and
    // place stays null when there is none.
    for (auto* o : world)
        if ((place = o->GetComponent<ZScene>())) break;
    auto lookOf = [&](GameObject* o) -> std::string {
        if (!place || !place->Description) return "building";
        const auto& obs = place->Objects.obstacles;
        // Scene objects and descriptions are matched by position in two lists, so both must keep
        // the same order. The shorter list bounds the search.
        for (size_t i = 0; i < obs.size() && i < place->Description->base.obstacles.size(); ++i)
            if (obs[i] == o) return place->Description->base.obstacles[i].look;
        return "building";
    };
    // The result points into the place's description and is not a copy. Null means no match, and
    // the label then falls back on the object's name.
    auto volumeOf = [&](GameObject* o, const std::string& group) -> const engine::SceneVolume* {
        if (!place || !place->Description) return nullptr;
        const auto& d = place->Description->base;
        const std::vector<GameObject*>* obs = group == "Portals"    ? &place->Objects.portals
                                              : group == "Boarding" ? &place->Objects.boarding
                                                                    : &place->Objects.spots;
        const std::vector<engine::SceneVolume>* vs = group == "Portals"    ? &d.portals
                                                     : group == "Boarding" ? &d.boarding
                                                                           : &d.spots;
        for (size_t i = 0; i < obs->size() && i < vs->size(); ++i)
            if ((*obs)[i] == o) return &(*vs)[i];
        return nullptr;
    };
    // Base line thickness; the outlines below are multiples of it, so they grow with the window.
    float t = 1.5f * cx.scale;

    // the floor, then obstacles, then volumes
    for (auto* o : world)
        if (auto* c = o->GetComponent<engine::Collider>(); c && c->role == engine::Collider::Role::Floor)
            Shape(cx, proj, *c, FloorTone(place ? place->SceneType : ZESceneType::None), Rgb(24, 22, 20),
                  3 * t);
    struct Name {
        ImVec2 at;
        std::string text;
        float size;
        ImU32 colour;
    };
    // Texts wait here so that no shape or figure drawn later covers them. Titles have a list of
    // their own because they go above the fog.
    std::vector<Name> names, titles;
    for (auto* o : world) {
        auto* c = o->GetComponent<engine::Collider>();
        if (!c || !c->enabled()) continue;
        // The parent's name tells what a collider is for, so renaming these group objects in a
        // scene would make their contents vanish from the plan.
        std::string group = o->parent() ? o->parent()->name() : "";
        if (c->role == engine::Collider::Role::Solid && group == "Obstacles") {
            std::string look = lookOf(o);
            Shape(cx, proj, *c, LookTone(look), Rgb(20, 18, 16), t);
            // Only buildings are named. An obstacle without a description also counts as one and
            // shows its name.
            if (look == "building")
                names.push_back({proj(c->WorldCenter()), o->name(), 22, Rgb(220, 206, 180)});
        } else if (c->role == engine::Collider::Role::Trigger &&
                   (group == "Portals" || group == "Boarding" || group == "Spots")) {
            const engine::SceneVolume* v = volumeOf(o, group);
            ImU32 edge = group == "Portals"    ? Rgb(214, 170, 90)
                         : group == "Boarding" ? Rgb(120, 180, 220)
                                               : Rgb(230, 200, 110);
            ImU32 fill = group == "Portals" ? Rgb(214, 170, 90, 60) : Rgb(230, 200, 110, 40);
            Shape(cx, proj, *c, fill, edge, 2 * t);
            // A boarding point with a title gets the floating title instead of a name, never both.
            if (group == "Boarding" && v && !v->title.empty())
                // the title floats above the volume: `size` carries its reach on the screen
                titles.push_back({proj(c->WorldCenter()), v->title,
                                  (c->shape == engine::Collider::Shape::Box ? c->halfSize.y : c->radius) *
                                      proj.Unit(c->WorldCenter()),
                                  edge});
            else
                names.push_back({proj(c->WorldCenter()), VolumeLabel(group, v, o->name()), 22, edge});
        }
    }
    // click marks
    for (auto* o : world)
        if (o->name() == "FloorQuan1" && o->parent() && o->parent()->GetComponent<ZScene>()) {
            // The list holds only active objects, so a mark disappears from the plan as soon as it
            // is switched off.
            ImVec2 m = proj(o->position());
            cx.dl->AddCircle(m, 0.4f * proj.Unit(o->position()), Rgb(240, 220, 150, 200), 24, 2 * t);
        }
    // persons (and figures without an actor), the far ones first
    std::vector<GameObject*> figuresOf;
    for (auto* o : world) {
        auto* z = o->GetComponent<ZRen>();
        // Fighters are neither drawn nor counted here. Their child meshes do not slip in either,
        // since the search up the parents below finds the ZRen.
        if (z && z->MeRenType == ZERenType::Fight) continue;
        bool root = z != nullptr;
        if (!root && o->GetComponent<engine::SkinnedMeshRenderer>()) {
            root = true;  // a figure is drawn whole: its bones and mounts are not figures of their own
            for (GameObject* p = o->parent(); p && root; p = p->parent())
                root = !p->GetComponent<ZRen>() && !p->GetComponent<engine::SkinnedMeshRenderer>();
        }
        if (root) figuresOf.push_back(o);
    }
    // Larger z is drawn first, so a figure lower on the plan covers the one behind it. Figures at
    // equal z come in no fixed order.
    std::sort(figuresOf.begin(), figuresOf.end(),
              [](GameObject* a, GameObject* b) { return a->position().z > b->position().z; });
    int figures = 0;
    for (GameObject* o : figuresOf) {
        ZRen* z = o->GetComponent<ZRen>();
        engine::Vec3 p = o->position();
        ImVec2 s = proj(p);
        // A figure 13 u high is about 1.8 world units tall. At 50 pixels per unit u is 7; at 10 it
        // would be 1.4 and is raised to 3 to stay readable.
        float u = std::max(3.0f, 0.14f * proj.Unit(p));
        ++figures;
        ImU32 outline = DrawFigure(cx.dl, o, s, u, t);
        if (z && z->MeRenType == ZERenType::Npc) {
            std::string top = TextOf(z->NpcTShenfen);
            std::string sect = TextOf(z->NpcTMenpai);
            // The blank goes in only between two texts, so a person with a sect alone has no
            // leading gap.
            if (!sect.empty()) top += (top.empty() ? "" : " ") + sect;
            std::string name = TextOf(z->NpcTName);
            // The name on the label object wins; the person's record is used only when that is
            // empty.
            if (name.empty() && z->Ren) name = z->Ren->Name;
            // At 17 u the name clears the head, which ends at 13 u; the second line sits a further
            // 24 scaled pixels up.
            names.push_back({ImVec2(s.x, s.y - 17.0f * u), name, 22, outline});
            if (!top.empty())
                names.push_back({ImVec2(s.x, s.y - 17.0f * u - 24 * cx.scale), top, 20, Rgb(200, 196, 186)});
        }
    }
    for (const auto& n : names) Label(cx, n.at, n.text, n.size, n.colour, true);
    // the scene's fog over all of it, clearing around the player
    if (place && place->Description) {
        const auto& floor = place->Description->base.floor;
        DrawFog(
            cx.dl,
            [&](float x, float z) {
                return proj(engine::Vec3{x, 0, z});
            },
            floor.Min(), floor.Max());
    }
    // a boat's title floats over its boarding point, bobbing gently, above the fog
    for (const auto& n : titles) {
        // The title swings 4 scaled pixels either way, about once every 2.9 s, and all titles move
        // together as they share the clock.
        float bob = std::sin(engine::Time::time() * 2.2f) * 4 * cx.scale;
        // Here size is the volume's reach in pixels: with a reach of 30 at scale 1, the text is
        // centred 70 pixels above the volume's middle, before the swing.
        ImVec2 at(n.at.x, n.at.y - n.size - 40 * cx.scale + bob);
        // Two points above and one below make an arrow pointing down from the title to the boat.
        cx.dl->AddTriangleFilled(ImVec2(at.x - 7 * cx.scale, at.y + 14 * cx.scale),
                                 ImVec2(at.x + 7 * cx.scale, at.y + 14 * cx.scale),
                                 ImVec2(at.x, at.y + 24 * cx.scale), Rgb(120, 180, 220, 220));
        Label(cx, at, n.text, 26, Rgb(236, 244, 250), true);
    }
    return figures;
}

// Lets the caller collect the characters needed before drawing. It may report more than Draw
// shows, such as the names of unlabelled objects, and the same text more than once.
void PlanView::NoteTexts(const std::function<void(const std::string&)>& note) {
    std::vector<GameObject*> world;
    WorldObjects(world);
    for (auto* o : world) {
        note(o->name());
        if (auto* z = o->GetComponent<ZRen>()) {
            note(TextOf(z->NpcTShenfen));
            note(TextOf(z->NpcTMenpai));
            note(TextOf(z->NpcTName));
            if (z->Ren) note(z->Ren->Name);
        }
        if (auto* p = o->GetComponent<ZScene>(); p && p->Description) {
            // The label is passed as composed, so the separator and the title that replaces
            // "Damap" are reported as well.
            for (const auto& v : p->Description->base.portals) note(VolumeLabel("Portals", &v, v.name));
            for (const auto& v : p->Description->base.boarding) note(VolumeLabel("Boarding", &v, v.name));
            for (const auto& v : p->Description->base.spots) note(VolumeLabel("Spots", &v, v.name));
        }
    }
}

}  // namespace app
