#pragma once
// Builds flat-shaded meshes from simple shapes. Every shape is centred on the
// origin of its own box (a cone's base and a ramp's foot are at -height/2), then
// placed by the current transform and painted with the current colour.
// A triangle's front is the side its normal cross(b - a, c - a) points to.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cb {

class MeshBuilder {
 public:
  /// Colour of the faces added next (the renderer's material multiplies it). White at first.
  MeshBuilder& SetColor(const Color& c);
  /// Transform of the shapes added next (identity at first).
  MeshBuilder& SetTransform(const Mat4& m);
  /// Shorthand for SetTransform from a position, rotation and scale.
  MeshBuilder& Place(const Vec3& position, const Quat& rotation = Quat{1.f, 0.f, 0.f, 0.f},
                     const Vec3& scale = Vec3{1.f});

  MeshBuilder& AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  /// The same with texture coordinates at the three corners.
  MeshBuilder& AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 ta, Vec2 tb, Vec2 tc);
  /// A flat quad a-b-c-d in order around its edge.
  MeshBuilder& AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  MeshBuilder& AddBox(const Vec3& size);
  /// Upright (axis Y), `segments` flat sides.
  MeshBuilder& AddCylinder(float radius, float height, int segments = 16);
  /// Upright (axis Y), apex up.
  MeshBuilder& AddCone(float radius, float height, int segments = 16);
  /// A wedge: flat bottom, slope rising from its -Z edge to the top of its +Z face.
  MeshBuilder& AddRamp(const Vec3& size);
  /// A flat rectangle in the XZ plane facing up (painted ground markings).
  MeshBuilder& AddPlane(float sizeX, float sizeZ);
  /// A wheel turning about X: a tyre with a hub disc standing out on both sides.
  MeshBuilder& AddWheel(float radius, float width, int segments = 16,
                        const Color& tyre = Color{0.13f, 0.13f, 0.15f, 1.f},
                        const Color& hub = Color{0.78f, 0.8f, 0.84f, 1.f});
  /// Another mesh, placed and tinted by the current transform and colour.
  MeshBuilder& AddMesh(const Mesh& mesh);

  std::size_t vertexCount() const { return vertices_.size(); }
  /// The mesh of everything added so far (the builder keeps its contents).
  std::shared_ptr<const Mesh> Build() const;

 private:
  // A quad centred at `c` spanning ±u and ±v; its normal is cross(u, v).
  void AddFace(const Vec3& c, const Vec3& u, const Vec3& v);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Vec3 color_{1.f};
  Mat4 transform_{1.f};
  bool mirrored_ = false;
};

}  // namespace cb
