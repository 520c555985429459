#pragma once
// The world as one frame draws it: the mesh renderers the camera sees, grouped
// so every renderer of one mesh goes to the GPU in a single instanced call.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cb {

class MeshRenderer;

/// One renderer's share of a batch, laid out as the GPU reads it per instance.
struct InstanceData {
  Mat4 model{1.f};
  glm::mat3 normalMatrix{1.f};
  Color color{1.f};
};

/// A run of instances of one mesh.
struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  std::uint32_t first = 0;  // index into DrawList::instances()
  std::uint32_t count = 0;
};

class DrawList {
 public:
  /// Gathers the drawable mesh renderers inside the frustum of `viewProjection`, marks each
  /// renderer seen or not, and groups them: opaque ones by mesh, blended ones farthest from
  /// `eye` first (neighbours of one mesh merged).
  void Build(const Mat4& viewProjection, const Vec3& eye);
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

  std::vector<Entry> opaqueEntries_;
  std::vector<Entry> blendedEntries_;
  std::vector<InstanceData> instances_;
  std::vector<MeshBatch> opaque_;
  std::vector<MeshBatch> blended_;
  int culled_ = 0;
};

}  // namespace cb
