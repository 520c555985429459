#pragma once
// The world as one frame draws it: the mesh renderers the camera sees, grouped
// so every renderer of one mesh and texture goes to the GPU in a single
// instanced call. The sun's shadow pass builds a list of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cb {

class MeshRenderer;

/// One renderer's share of a batch, laid out as the GPU reads it per instance.
struct InstanceData {
  Mat4 model{1.f};
  glm::mat3 normalMatrix{1.f};
  Color color{1.f};
  Vec4 emission{0.f};                  // rgb: light of its own; a: specular strength
  Vec4 texturing{1.f, 1.f, 0.f, 0.f};  // xy: tiling; z: 1 for world mapping
};

/// A run of instances of one mesh and texture.
struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Texture> texture;  // may be null (plain colour)
  std::uint32_t first = 0;                 // index into DrawList::instances()
  std::uint32_t count = 0;
};

class DrawList {
 public:
  /// Gathers the drawable mesh renderers inside the frustum of `viewProjection`, marks each
  /// renderer seen or not, and groups them: opaque ones by mesh, blended ones farthest from
  /// `eye` first (neighbours of one mesh merged).
  void Build(const Mat4& viewProjection, const Vec3& eye);
  /// Gathers the shadow casters inside the frustum of the sun's `viewProjection` (opaque ones
  /// whose material casts a shadow), grouped like the opaque ones above; marks nothing seen.
  void BuildCasters(const Mat4& viewProjection);
  /// Empties the list and marks every renderer unseen.
  void Clear();

  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<MeshBatch>& opaque() const { return opaque_; }
  const std::vector<MeshBatch>& blended() const { return blended_; }
  /// Drawable renderers left out because the camera could not see them.
  int culled() const { return culled_; }

 private:
  struct Entry {
    MeshRenderer* renderer;
    Mat4 model;
    float depth;  // squared distance from the eye (blended ones only)
  };
  void Emit(const std::vector<Entry>& entries, std::vector<MeshBatch>& out);
  static bool ByMeshAndTexture(const Entry& a, const Entry& b);

  std::vector<Entry> opaqueEntries_;
  std::vector<Entry> blendedEntries_;
  std::vector<InstanceData> instances_;
  std::vector<MeshBatch> opaque_;
  std::vector<MeshBatch> blended_;
  int culled_ = 0;
};

}  // namespace cb
