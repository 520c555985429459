#pragma once
// Meshes shared by name. Renderers that share a mesh are drawn together in one
// call, so scenes take their shapes from here and size them with the transform.
// Built in: "Box" (1 x 1 x 1), "Cylinder" and "Cone" (radius 0.5, height 1),
// "Ramp" (1 x 1 x 1), "Plane" (1 x 1, facing up), "Wheel" (radius 0.5, width 0.3).
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace cb {

class MeshLibrary {
 public:
  /// The mesh of that name; an unknown name writes an error line and returns nullptr.
  static std::shared_ptr<const Mesh> Get(std::string_view name);
  static bool Has(std::string_view name);
  /// Adds (or replaces) a shared mesh, e.g. a car body built once from several shapes.
  static void Add(std::string name, std::shared_ptr<const Mesh> mesh);
};

}  // namespace cb
