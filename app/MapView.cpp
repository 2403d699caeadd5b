#include "MapView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/LinS.h"
#include "engine/Camera.h"
#include "scenes/DaDitu.h"
#include "scenes/Fow.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace app {

namespace {

ImU32 LookColour(const std::string& look) {
    if (look == "water") return IM_COL32(86, 128, 150, 255);
    if (look == "tree") return IM_COL32(58, 96, 58, 255);
    if (look == "rock") return IM_COL32(150, 128, 92, 255);
    return IM_COL32(112, 96, 72, 255);  // hills
}

}  // namespace

bool DrawOverworld(ImDrawList* dl, const std::function<ImVec2(float, float)>& toScreen, float scale,
                   ImFont* font) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->DaDitu || LinS::DD().IsInFight) return false;
    DaDitu& map = *smf->DaDitu;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || !map.Description) return false;
    auto at = [&](float x, float z) {
        engine::Vec3 s = cam->WorldToScreenPoint({x, 0, z});
        return toScreen(s.x, s.y);
    };
    // world units to window pixels near a point (the view is nearly straight down)
    auto unit = [&](float x, float z) {
        ImVec2 a = at(x, z), b = at(x + 1, z);
        return std::fabs(b.x - a.x);
    };
    const auto& d = map.Description->base;
    engine::Vec2 lo = d.floor.Min(), hi = d.floor.Max();
    ImVec2 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
    dl->AddQuadFilled(corners[0], corners[1], corners[2], corners[3], IM_COL32(118, 132, 92, 255));
    dl->AddQuad(corners[0], corners[1], corners[2], corners[3], IM_COL32(60, 52, 40, 255), 3 * scale);
    for (const auto& o : d.obstacles) {
        ImVec2 c = at(o.shape.center.x, o.shape.center.y);
        float r = o.shape.radius * unit(o.shape.center.x, o.shape.center.y);
        dl->AddCircleFilled(c, r, LookColour(o.look), 32);
        if (font) {
            ImVec2 ts = font->CalcTextSizeA(20 * scale, FLT_MAX, 0, o.name.c_str());
            dl->AddText(font, 20 * scale, ImVec2(c.x - ts.x / 2, c.y - ts.y / 2),
                        IM_COL32(236, 226, 200, 230), o.name.c_str());
        }
    }
    for (const auto& v : d.portals) {
        ImVec2 c = at(v.shape.center.x, v.shape.center.y);
        float r = v.shape.radius * unit(v.shape.center.x, v.shape.center.y);
        dl->AddCircleFilled(c, r, IM_COL32(182, 150, 96, 200), 24);
        dl->AddCircle(c, r, IM_COL32(90, 56, 30, 255), 24, 2 * scale);
        dl->AddRectFilled(ImVec2(c.x - 6 * scale, c.y - 14 * scale), ImVec2(c.x + 6 * scale, c.y + 2 * scale),
                          IM_COL32(120, 44, 32, 255));
        if (font) {
            ImVec2 ts = font->CalcTextSizeA(22 * scale, FLT_MAX, 0, v.name.c_str());
            ImVec2 p(c.x - ts.x / 2, c.y + r + 2 * scale);
            dl->AddRectFilled(ImVec2(p.x - 4 * scale, p.y), ImVec2(p.x + ts.x + 4 * scale, p.y + ts.y),
                              IM_COL32(40, 32, 24, 190), 4 * scale);
            dl->AddText(font, 22 * scale, p, IM_COL32(240, 224, 180, 255), v.name.c_str());
        }
    }
    if (map.POB) {
        engine::Vec3 p = map.POB->position();
        ImVec2 s = at(p.x, p.z);
        float u = 8 * scale;
        dl->AddRectFilled(ImVec2(s.x - 1.6f * u, s.y - 4.5f * u), ImVec2(s.x + 1.6f * u, s.y),
                          IM_COL32(40, 56, 96, 255));
        dl->AddRectFilled(ImVec2(s.x - 2.2f * u, s.y - 9.0f * u), ImVec2(s.x + 2.2f * u, s.y - 4.5f * u),
                          IM_COL32(60, 90, 160, 255));
        dl->AddCircleFilled(ImVec2(s.x, s.y - 11.0f * u), 2.0f * u, IM_COL32(232, 200, 168, 255));
        dl->AddCircle(ImVec2(s.x, s.y - 5 * u), 7 * u, IM_COL32(80, 140, 255, 200), 24, 2 * scale);
    }
    // the fog: one dark cell per vertex, as transparent as the fog's rule says there
    if (engine::GameObject* plane = LinS::DD().LastFogOB.get(); plane && plane->activeSelf())
        if (auto* mesh = plane->GetComponent<FowPlane>()) {
            ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
            float half = mesh->spacing * plane->localScale.x / 2;
            ImDrawListFlags flags = dl->Flags;
            dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
            for (size_t i = 0; i < mesh->vertices.size() && i < mesh->colors.size(); ++i) {
                float a = std::clamp(mesh->colors[i].a, 0.0f, 1.0f);
                if (a <= 0.01f) continue;
                engine::Vec3 w = mesh->WorldVertex(i);
                if (w.x < lo.x - half || w.x > hi.x + half || w.z < lo.y - half || w.z > hi.y + half)
                    continue;
                ImVec2 p0 = at(w.x - half, w.z + half), p1 = at(w.x + half, w.z + half),
                       p2 = at(w.x + half, w.z - half), p3 = at(w.x - half, w.z - half);
                if (p2.x < clipMin.x || p0.x > clipMax.x || p2.y < clipMin.y || p0.y > clipMax.y) continue;
                // the corners are shared with the neighbouring cells, so they meet without a seam
                dl->AddQuadFilled(p0, p1, p2, p3, IM_COL32(12, 14, 20, static_cast<int>(a * 190)));
            }
            dl->Flags = flags;
        }
    return true;
}

}  // namespace app
