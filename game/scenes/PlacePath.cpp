/*
 * Finds a route by A* search. It marks the cells where the walker's circle would touch an
 * obstacle, moves a blocked goal to a free cell, searches by steps taken plus straight distance
 * left, then follows the back links from goal to start. The grid is made afresh in each call, so
 * obstacles count as they stand at that moment. Costs are measured in cells; only the waypoints
 * are in world units.
 */
#include "scenes/PlacePath.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace placepath {

namespace {
constexpr float kCell = 0.5f;
}

std::vector<engine::Vec3> Find(engine::Vec3 from, engine::Vec3 to, const engine::Collider* floor,
                               const std::vector<const engine::Collider*>& obstacles, float radius) {
    // A lone `to` means walk straight there, unlike an empty result, which means there is no way.
    if (!floor || floor->shape != engine::Collider::Shape::Box) return {to};
    engine::Vec3 c = floor->WorldCenter();
    float x0 = c.x - floor->halfSize.x, z0 = c.z - floor->halfSize.y;
    // A width of 20 gives 40 cells. Part cells are dropped, so 10.3 gives 20, and cellOf clamps a
    // point in the leftover strip to the last cell. At least one cell is kept so that the clamp's
    // bounds stay in order.
    int w = std::max(1, static_cast<int>(2 * floor->halfSize.x / kCell));
    int h = std::max(1, static_cast<int>(2 * floor->halfSize.y / kCell));
    if (static_cast<long>(w) * h > 400000) return {to};  // a floor this large walks straight
    auto centre = [&](int i, int j) {
        return engine::Vec3{x0 + (i + 0.5f) * kCell, 0, z0 + (j + 0.5f) * kCell};
    };
    std::vector<char> blocked(static_cast<size_t>(w) * h, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            engine::Vec3 p = centre(i, j);
            for (const engine::Collider* o : obstacles)
                if (o && o->OverlapsCircle(p, radius)) {
                    blocked[static_cast<size_t>(j) * w + i] = 1;
                    break;
                }
        }
    auto cellOf = [&](engine::Vec3 p, int& i, int& j) {
        i = std::clamp(static_cast<int>((p.x - x0) / kCell), 0, w - 1);
        j = std::clamp(static_cast<int>((p.z - z0) / kCell), 0, h - 1);
    };
    auto free = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < w && j < h && !blocked[static_cast<size_t>(j) * w + i];
    };
    int si, sj, gi, gj;
    cellOf(from, si, sj);
    cellOf(to, gi, gj);
    // a goal inside an obstacle: the nearest free cell to it
    if (!free(gi, gj)) {
        // Nearest is by straight distance, not by route, so the cell chosen may still be cut off,
        // and the search then ends empty. `to` moves along, as it becomes the last waypoint.
        float best = 1e30f;
        int bi = -1, bj = -1;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (free(i, j)) {
                    float d = static_cast<float>((i - gi) * (i - gi) + (j - gj) * (j - gj));
                    if (d < best) best = d, bi = i, bj = j;
                }
        if (bi < 0) return {};
        gi = bi, gj = bj;
        to = centre(gi, gj);
    }
    std::vector<float> cost(blocked.size(), 1e30f);
    std::vector<int> prev(blocked.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto idx = [&](int i, int j) { return j * w + i; };
    // Never more than the true cost of steps of 1 and 1.414, so the goal's cost is the least
    // possible once it is taken from the queue.
    auto heur = [&](int i, int j) {
        return std::hypot(static_cast<float>(i - gi), static_cast<float>(j - gj));
    };
    // The start cell is not tested for being free, so a walker pressed against an obstacle can
    // still step away.
    cost[static_cast<size_t>(idx(si, sj))] = 0;
    open.push({heur(si, sj), idx(si, sj)});
    bool found = false;
    while (!open.empty()) {
        auto [f, k] = open.top();
        open.pop();
        int i = k % w, j = k / w;
        if (i == gi && j == gj) {
            found = true;
            break;
        }
        float g = cost[static_cast<size_t>(k)];
        // The queue cannot lower an entry, so a cheaper way pushes the cell again and the older
        // entry is skipped here. The small margin absorbs float rounding.
        if (f - heur(i, j) > g + 1e-3f) continue;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                if (!di && !dj) continue;
                int ni = i + di, nj = j + dj;
                if (!free(ni, nj)) continue;
                if (di && dj && (!free(i + di, j) || !free(i, j + dj))) continue;  // no corner cut
                float ng = g + (di && dj ? 1.41421356f : 1.0f);
                size_t nk = static_cast<size_t>(idx(ni, nj));
                if (ng < cost[nk]) {
                    cost[nk] = ng;
                    prev[nk] = k;
                    open.push({ng + heur(ni, nj), static_cast<int>(nk)});
                }
            }
    }
    if (!found) return {};
    std::vector<int> cells;
    for (int k = idx(gi, gj); k != -1; k = prev[static_cast<size_t>(k)]) cells.push_back(k);
    std::reverse(cells.begin(), cells.end());
    // thin to the turns: keep a cell where the direction changes
    std::vector<engine::Vec3> out;
    // The start cell is left out, and the goal cell gives way to the exact `to`. Equal index
    // differences mean the same direction: with w = 40, cells 0, 1, 2, 42 differ by 1, 1, 40, so
    // only cell 2 is kept.
    for (size_t n = 1; n + 1 < cells.size(); ++n) {
        int a = cells[n - 1], b = cells[n], d = cells[n + 1];
        if (b - a != d - b) out.push_back(centre(b % w, b / w));
    }
    out.push_back(to);
    return out;
}

}  // namespace placepath
