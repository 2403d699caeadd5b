/*
 * Merges meshes, packs texture atlases and makes game objects by resource path. CombineMeshes and
 * PackTextures build their output from their arguments alone and share no state, so they can run
 * in any order. Resources is one process-wide table: builders are registered first, then
 * Instantiate looks the path up through find and calls the builder it gets.
 */
#include "engine/Model.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void SkinnedMeshRenderer::OnCloned(const CloneMap& map) {
    for (auto& b : bones) map.Remap(b);
}

void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
    // The parts are gathered aside first because target may itself be among the source meshes;
    // writing into it directly would change what is still to be read.
    std::vector<SubMesh> out;
    for (const auto& p : parts) {
        if (!p.mesh || p.subMeshIndex < 0 || p.subMeshIndex >= static_cast<int>(p.mesh->subMeshes.size())) {
            Log::Warn("CombineMeshes: entry without sub-mesh {} skipped", p.subMeshIndex);
            continue;
        }
        const SubMesh& s = p.mesh->subMeshes[static_cast<size_t>(p.subMeshIndex)];
        if (mergeSubMeshes) {
            // The single sub-mesh comes into being with the first valid part, so a list without
            // one leaves target with no sub-meshes.
            if (out.empty()) out.emplace_back();
            out[0].uv.insert(out[0].uv.end(), s.uv.begin(), s.uv.end());
        } else {
            out.push_back(s);
        }
    }
    target.subMeshes = std::move(out);
}

namespace {
/// Shelf packing in the given order; false when a texture does not fit.
bool TryPack(const std::vector<std::shared_ptr<const Texture>>& t, int w, int h, std::vector<Rect>& px) {
    px.assign(t.size(), Rect{});
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i]) continue;
        int tw = t[i]->width, th = t[i]->height;
        if (tw > w) return false;
        // Opens a new shelf below the tallest texture of this one: in a 64 x 64 atlas, three 32 x
        // 32 textures land at (0,0), (32,0) and (0,32).
        if (x + tw > w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + th > h) return false;
        px[i] = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(tw),
                     static_cast<float>(th)};
        x += tw;
        shelf = std::max(shelf, th);
    }
    return true;
}
}  // namespace

PackedTextures PackTextures(const std::vector<std::shared_ptr<const Texture>>& textures, int startSize,
                            bool mipmaps) {
    int w = std::max(1, startSize), h = std::max(1, startSize);
    std::vector<Rect> px;
    for (int grow = 0; !TryPack(textures, w, h, px); ++grow) {
        if (w >= (1 << 15) && h >= (1 << 15)) {
            Log::Error("PackTextures: {} textures do not fit even {} x {}", textures.size(), w, h);
            break;
        }
        // Width goes first: 64 x 64 becomes 128 x 64, then 128 x 128. Each step packs again from
        // nothing.
        if (grow % 2 == 0)
            w *= 2;
        else
            h *= 2;
    }
    PackedTextures out;
    out.atlas = std::make_shared<Texture>(Texture{"Atlas", w, h, mipmaps, {}});
    for (auto& t : textures) out.atlas->packed.push_back(t ? t->name : "");
    for (const Rect& r : px)
        out.rects.push_back(Rect{r.x / static_cast<float>(w), r.y / static_cast<float>(h),
                                 r.width / static_cast<float>(w), r.height / static_cast<float>(h)});
    return out;
}

Resources& Resources::GO() {
    static Resources r;
    return r;
}

void Resources::Register(const std::string& path, Builder b) { exact_[path] = std::move(b); }

void Resources::RegisterPrefix(const std::string& prefix, Builder b) {
    for (auto& [p, old] : prefixes_)
        if (p == prefix) {
            old = std::move(b);
            return;
        }
    prefixes_.emplace_back(prefix, std::move(b));
}

// The result points into the tables, so it must not be held across a RegisterPrefix or a Clear.
const Resources::Builder* Resources::find(const std::string& path) const {
    if (auto it = exact_.find(path); it != exact_.end()) return &it->second;
    // Testing for no best yet lets an empty prefix match, since its length 0 would not beat the
    // starting bestLen.
    const Builder* best = nullptr;
    size_t bestLen = 0;
    for (auto& [p, b] : prefixes_)
        if (path.size() >= p.size() && path.compare(0, p.size(), p) == 0 && (!best || p.size() > bestLen)) {
            best = &b;
            bestLen = p.size();
        }
    return best;
}

bool Resources::Exists(const std::string& path) const { return find(path) != nullptr; }

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    const Builder* b = find(path);
    GameObject* ob = b ? (*b)(path, parent) : nullptr;
    if (!ob) Log::Warn("Resources: nothing to make from '{}'", path);
    return ob;
}

void Resources::Clear() {
    exact_.clear();
    prefixes_.clear();
}

}  // namespace engine
