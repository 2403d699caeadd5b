/*
 * Merges several skinned part meshes into one renderer on a skeleton object. Bones are rebound by
 * name to the skeleton's own objects, and with combine set the part textures are packed into one
 * atlas. Materials, merge entries and bones are gathered in one pass over the parts, then the
 * texture coordinates are moved, and last the old renderer is replaced. Coordinates change only on
 * copies, so the part meshes can be used again.
 */
#include "persons/HechengRen.h"

#include "data/Singleton.h"
#include "engine/Log.h"

HechengRen& HechengRen::GO() { return Singleton<HechengRen>::Get(); }

namespace {
// Walks depth first with a parent ahead of its children. The name search in CombineObject stops at
// its first match, so this order decides which object wins if two share a name.
void CollectTransforms(engine::GameObject* ob, std::vector<engine::GameObject*>& out) {
    out.push_back(ob);
    for (auto& c : ob->children()) CollectTransforms(c.get(), out);
}
}  // namespace

void HechengRen::CombineObject(engine::GameObject* skeleton,
                               const std::vector<engine::SkinnedMeshRenderer*>& meshes, bool combine) {
    if (!skeleton) return;
    // 1. every transform of the skeleton, inactive ones included
    std::vector<engine::GameObject*> transforms;
    CollectTransforms(skeleton, transforms);
    // 2. materials, merge entries and bones, part by part
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Entry i is drawn with material i. This pairing holds only while a part lists one material
    // per sub-mesh, in sub-mesh order, because both lists are filled side by side.
    std::vector<engine::CombineInstance> entries;
    std::vector<engine::Ref<engine::GameObject>> bones;
    for (auto* smr : meshes) {
        if (!smr || !smr->sharedMesh) continue;
        materials.insert(materials.end(), smr->materials.begin(), smr->materials.end());
        for (int i = 0; i < static_cast<int>(smr->sharedMesh->subMeshes.size()); ++i)
            entries.push_back({smr->sharedMesh, i});
        for (auto& b : smr->bones) {
            if (!b) continue;
            for (auto* t : transforms)
                if (t->name() == b->name()) {
                    bones.emplace_back(t);
                    break;
                }
        }
    }
    // 3. the atlas; the merged copy takes the moved coordinates, the parts keep theirs
    std::vector<engine::CombineInstance> merged = entries;
    std::shared_ptr<engine::Material> atlasMaterial;
    if (combine) {
        atlasMaterial = std::make_shared<engine::Material>();
        atlasMaterial->shader = "Mobile/Diffuse";
        std::vector<std::shared_ptr<const engine::Texture>> textures;
        for (auto& m : materials) textures.push_back(m ? m->mainTexture : nullptr);
        engine::PackedTextures packed = engine::PackTextures(textures, 256, true);
        atlasMaterial->mainTexture = packed.atlas;
        if (packed.rects.size() != entries.size())
            engine::Log::Warn("HechengRen: {} sub-meshes but {} materials on {}", entries.size(),
                              packed.rects.size(), skeleton->name());
        // Rects follow the order of materials, so index i picks the atlas area for entry i. When
        // there are fewer rects than entries, the remaining entries keep their original
        // coordinates.
        for (size_t i = 0; i < merged.size(); ++i) {
            if (i >= packed.rects.size()) break;
            const engine::Rect& r = packed.rects[i];
            // The mesh is copied per entry, and only that entry's sub-mesh is remapped in its
            // copy. With a rect of x 0.5 and width 0.5, u = 0 becomes 0.5 and u = 1 becomes 1.0.
            auto moved = std::make_shared<engine::Mesh>(*merged[i].mesh);
            for (auto& uv : moved->subMeshes[static_cast<size_t>(merged[i].subMeshIndex)].uv)
                uv = {uv.x * r.width + r.x, uv.y * r.height + r.y};
            merged[i].mesh = moved;
        }
    }
    // 4. a fresh renderer on the skeleton
    if (auto* old = skeleton->GetComponent<engine::SkinnedMeshRenderer>()) skeleton->RemoveComponent(old);
    auto* smr = skeleton->AddComponent<engine::SkinnedMeshRenderer>();
    smr->sharedMesh = std::make_shared<engine::Mesh>();
    smr->sharedMesh->name = skeleton->name() + " merged";
    // 5-6.
    engine::CombineMeshes(*smr->sharedMesh, merged, combine);
    smr->bones = std::move(bones);
    if (combine)
        smr->materials = {atlasMaterial};
    else
        smr->materials = std::move(materials);
}
