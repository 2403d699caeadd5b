/*
 * Paints the overworld into an ImGui draw list from back to front: floor, obstacles, portals,
 * click effects, player, and the fog over all of them. Each world point goes through the main
 * camera to the logical screen and then through the caller's function to the window, so
 * DrawOverworld needs both a camera and a map description. DrawFog takes that mapping as a
 * parameter, which lets another view reuse it with a projection of its own. Nothing is kept
 * between frames; the state is read afresh from the scene objects.
 */
#include "MapView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "data/LinS.h"
#include "engine/Camera.h"
#include "engine/Time.h"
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

void Ellipse(ImDrawList* dl, ImVec2 c, float rx, float ry, ImU32 colour) {
    ImVec2 pts[24];
    for (int i = 0; i < 24; ++i) {
        // 24 steps of 0.2617994 rad (15 degrees) make one full turn, so the step and the number of
        // points must change together.
        float a = static_cast<float>(i) * 0.2617994f;
        pts[i] = ImVec2(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
    }
    dl->AddConvexPolyFilled(pts, 24, colour);
}

}  // namespace

void DrawFog(ImDrawList* dl, const std::function<ImVec2(float, float)>& at, engine::Vec2 lo,
             engine::Vec2 hi) {
    engine::GameObject* plane = LinS::DD().LastFogOB.get();
    if (!plane || !plane->activeInHierarchy()) return;
    auto* mesh = plane->GetComponent<FowPlane>();
    if (!mesh || mesh->columns < 2 || mesh->rows < 2) return;
    const size_t n = std::min(mesh->vertices.size(), mesh->colors.size());
    // The cells below index vertices by row and column, so a list shorter than columns times rows
    // would be read past its end.
    if (n < static_cast<size_t>(mesh->columns) * static_cast<size_t>(mesh->rows)) return;
    ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
    // One vertex spacing in world units. A cell needs all four of its corners, so vertices this
    // far outside the floor are kept and the cells across its edge are still drawn.
    const float margin = mesh->spacing * plane->localScale.x;
    // Each cell between four vertices is drawn with their four transparencies, which the
    // renderer blends across it: the fog's edge is a soft gradient, not a staircase.
    std::vector<ImVec2> p(n);
    std::vector<ImU32> col(n);
    std::vector<char> in(n);
    for (size_t i = 0; i < n; ++i) {
        engine::Vec3 w = mesh->WorldVertex(i);
        in[i] = w.x >= lo.x - margin && w.x <= hi.x + margin && w.z >= lo.y - margin && w.z <= hi.y + margin;
        // A vertex left out keeps unset values in p and col; the test of all four corners below
        // keeps them from being used.
        if (!in[i]) continue;
        p[i] = at(w.x, w.z);
        float a = std::clamp(mesh->colors[i].a, 0.0f, 1.0f);
        // The fog tops out at 190 of 255, so the land stays faintly visible under the thickest
        // part; a transparency value of 0.5 gives 95.
        col[i] = IM_COL32(12, 14, 20, static_cast<int>(a * 190));
    }
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    for (int r = 0; r + 1 < mesh->rows; ++r)
        for (int c = 0; c + 1 < mesh->columns; ++c) {
            size_t i00 = static_cast<size_t>(r * mesh->columns + c), i10 = i00 + 1,
                   i01 = i00 + static_cast<size_t>(mesh->columns), i11 = i01 + 1;
            if (!in[i00] || !in[i10] || !in[i01] || !in[i11]) continue;
            // The shift drops the colour bits and leaves the four alphas combined, which are zero
            // only if every corner is fully clear.
            if (((col[i00] | col[i10] | col[i01] | col[i11]) >> IM_COL32_A_SHIFT) == 0) continue;
            float x0 = std::min({p[i00].x, p[i10].x, p[i01].x, p[i11].x});
            float x1 = std::max({p[i00].x, p[i10].x, p[i01].x, p[i11].x});
            float y0 = std::min({p[i00].y, p[i10].y, p[i01].y, p[i11].y});
            float y1 = std::max({p[i00].y, p[i10].y, p[i01].y, p[i11].y});
            // Cells wholly outside the clip rectangle are dropped here, which saves their
            // vertices.
            if (x1 < clipMin.x || x0 > clipMax.x || y1 < clipMin.y || y0 > clipMax.y) continue;
            // The reserve must match what is written: four vertices and six indices. The base is
            // read after it, because reserving may start a new vertex offset, and before the
            // writes, because each vertex written moves the current index on.
            dl->PrimReserve(6, 4);
            ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
            dl->PrimWriteVtx(p[i00], uv, col[i00]);
            dl->PrimWriteVtx(p[i10], uv, col[i10]);
            dl->PrimWriteVtx(p[i11], uv, col[i11]);
            dl->PrimWriteVtx(p[i01], uv, col[i01]);
            // The vertices were written around the cell's edge, so 0-1-2 and 0-2-3 are its two
            // halves on either side of one diagonal.
            for (int k : {0, 1, 2, 0, 2, 3}) dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
        }
}

bool DrawOverworld(ImDrawList* dl, const std::function<ImVec2(float, float)>& toScreen, float scale,
                   ImFont* font) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->DaDitu || LinS::DD().IsInFight) return false;
    DaDitu& map = *smf->DaDitu;
    engine::Camera* cam = engine::Camera::Main();
    // All the ways out with false come before the first draw call, so the caller can draw
    // something else instead.
    if (!cam || !map.Description) return false;
    auto at = [&](float x, float z) {
        engine::Vec3 s = cam->WorldToScreenPoint({x, 0, z});
        return toScreen(s.x, s.y);
    };
    // world units to window pixels near a point (the view is nearly straight down)
    auto unit = [&](float x, float z) {
        // Measured anew at each point, since perspective changes the size: if x + 1 lands 12
        // pixels to the right, an obstacle of radius 3 is drawn 36 pixels wide from its centre.
        ImVec2 a = at(x, z), b = at(x + 1, z);
        return std::fabs(b.x - a.x);
    };
    const auto& d = map.Description->base;
    // The floor is a flat rectangle whose y stands for world z.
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
    // the click effects: a ring that widens and a few sparks flying out, fading as they go
    const float now = engine::Time::time();
    // The two lists are read in step, the mark and its start time at the same index, and the
    // shorter one ends the loop.
    for (size_t i = 0; i < map.FloorQuanL.size() && i < map.FloorQuanT.size(); ++i) {
        engine::GameObject* q = map.FloorQuanL[i].get();
        if (!q || !q->activeSelf()) continue;
        // Age as a share of the effect's life, held within 0 to 1. Halfway, the ring has a radius
        // of 0.55 world units and an alpha of 110.
        float k = std::clamp((now - map.FloorQuanT[i]) / DaDitu::kFloorQuanLife, 0.0f, 1.0f);
        engine::Vec3 w = q->position();
        ImVec2 c = at(w.x, w.z);
        float u = unit(w.x, w.z);
        int alpha = static_cast<int>(220 * (1 - k));
        dl->AddCircle(c, (0.25f + 0.6f * k) * u, IM_COL32(250, 232, 160, alpha), 24, 2.5f * scale);
        for (int j = 0; j < 6; ++j) {
            // Six sparks 60 degrees apart make a full turn; the added 0.4 rad tilts the pattern.
            float a = static_cast<float>(j) * 1.0471976f + 0.4f;
            float r = (0.3f + 0.9f * k) * u;
            dl->AddCircleFilled(ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r), (1 - k) * 3 * scale + 1,
                                IM_COL32(255, 240, 190, alpha), 8);
        }
    }
    if (map.POB) {
        engine::Vec3 p = map.POB->position();
        ImVec2 s = at(p.x, p.z);
        // The player's size follows the window scale and not the camera. Window y grows downwards,
        // so the figure is built by subtracting from the feet: at scale 1 the head's top is 13 * 8
        // = 104 pixels above them.
        float u = 8 * scale;
        // the shadow at the feet
        if (map.Yingzi && map.Yingzi->activeInHierarchy())
            Ellipse(dl, ImVec2(s.x, s.y), 2.8f * u, 1.1f * u, IM_COL32(0, 0, 0, 90));
        dl->AddRectFilled(ImVec2(s.x - 1.6f * u, s.y - 4.5f * u), ImVec2(s.x + 1.6f * u, s.y),
                          IM_COL32(40, 56, 96, 255));
        dl->AddRectFilled(ImVec2(s.x - 2.2f * u, s.y - 9.0f * u), ImVec2(s.x + 2.2f * u, s.y - 4.5f * u),
                          IM_COL32(60, 90, 160, 255));
        dl->AddCircleFilled(ImVec2(s.x, s.y - 11.0f * u), 2.0f * u, IM_COL32(232, 200, 168, 255));
        dl->AddCircle(ImVec2(s.x, s.y - 5 * u), 7 * u, IM_COL32(80, 140, 255, 200), 24, 2 * scale);
    }
    DrawFog(dl, at, lo, hi);
    return true;
}

}  // namespace app
