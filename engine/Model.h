#pragma once
// Models without real meshes: what the figures' assembly needs to be checked headless.
//
// - A Mesh is a list of sub-meshes, each with its vertices' texture coordinates; a Material names
//   its shader and main texture; a Texture is a name and a size.
// - A SkinnedMeshRenderer draws one mesh with its materials (one per sub-mesh), deformed by a
//   list of bone objects.
// - CombineMeshes copies sub-meshes of several meshes into one; PackTextures lays textures side
//   by side into one atlas and says where each went.
// - Resources makes objects by resource path ("Ren/MT5", "Wuqi/J16"): a builder per exact path
//   or per path prefix, registered by whoever provides the art.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

struct Texture {
    std::string name;
    int width = 0, height = 0;
    bool mipmaps = false;
    /// For an atlas: the names of the textures packed into it, in packing order.
    std::vector<std::string> packed;
};

/// A rectangle in texture space, 0..1 on both axes.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct Material {
    std::string shader;
    std::shared_ptr<const Texture> mainTexture;  ///< "_MainTex"
};

struct SubMesh {
    std::vector<Vec2> uv;
};

struct Mesh {
    std::string name;
    std::vector<SubMesh> subMeshes;
};

class SkinnedMeshRenderer : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Ref<GameObject>> bones;

    void OnCloned(const CloneMap& map) override;
};

/// One sub-mesh of a mesh to be merged.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
};

/// Replaces target's sub-meshes with copies of the given ones; with mergeSubMeshes they become
/// a single sub-mesh. Entries naming a sub-mesh their mesh lacks are skipped.
void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& parts, bool mergeSubMeshes);

struct PackedTextures {
    std::shared_ptr<Texture> atlas;
    std::vector<Rect> rects;  ///< one per input texture, in order (all 0 for a missing texture)
};

/// Packs textures without gaps into one atlas of startSize x startSize, enlarged (width and
/// height doubled in turn) until they fit.
PackedTextures PackTextures(const std::vector<std::shared_ptr<const Texture>>& textures, int startSize,
                            bool mipmaps);

class Resources {
  public:
    using Builder = std::function<GameObject*(const std::string& path, GameObject* parent)>;
    static Resources& GO();

    void Register(const std::string& path, Builder b);
    /// A builder for every path that begins with prefix and has no exact builder; the longest
    /// matching prefix wins.
    void RegisterPrefix(const std::string& prefix, Builder b);
    bool Exists(const std::string& path) const;
    /// A new object made from the resource under parent; null (logged) for an unknown path or
    /// when the builder makes nothing.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    /// Forgets every builder (tests).
    void Clear();

  private:
    const Builder* find(const std::string& path) const;
    std::unordered_map<std::string, Builder> exact_;
    std::vector<std::pair<std::string, Builder>> prefixes_;
};

}  // namespace engine
