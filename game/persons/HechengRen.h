#pragma once
// The mesh merger: puts a person's head, body and legs parts onto one skeleton by bone name,
// their textures packed into one atlas.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Model.h"

class HechengRen {
  public:
    static HechengRen& GO();

    /// Merges the part meshes onto the skeleton object. Each part sub-mesh carries exactly one
    /// material, in the same order; with combine the materials' main textures are packed into
    /// one atlas of a new "Mobile/Diffuse" material and the merged texture coordinates point
    /// into it, while the parts keep their own coordinates for the next person.
    void CombineObject(engine::GameObject* skeleton, const std::vector<engine::SkinnedMeshRenderer*>& meshes,
                       bool combine);
};
