/*
 * Turns simple shapes into one growing list of vertices and indices. Shapes are split into
 * triangles in their own space, through AddFace or AddQuad for four-sided parts, and end in the
 * AddTriangle with texture coordinates, where transform, colour, winding and normal are applied.
 * SetTransform, Place and SetColor therefore act only on what is added after them. Build copies
 * the lists, so adding can go on afterwards.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
constexpr float kTau = 6.28318530718f;

// A point on a circle around Y: angle 0 lies on +X, a quarter turn on +Z.
Vec3 Ring(float radius, float angle, float y) { return Vec3{radius * std::cos(angle), y, radius * std::sin(angle)}; }
}  // namespace

MeshBuilder& MeshBuilder::SetColor(const Color& c) {
  color_ = Vec3{c};
  return *this;
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& m) {
  transform_ = m;
  // A mirroring transform turns the winding over; triangles are flipped back as they are added.
  mirrored_ = glm::determinant(glm::mat3(m)) < 0.f;
  return *this;
}

MeshBuilder& MeshBuilder::Place(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  return SetTransform(glm::translate(Mat4{1.f}, position) * glm::mat4_cast(rotation) * glm::scale(Mat4{1.f}, scale));
}

MeshBuilder& MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  return AddTriangle(a, b, c, Vec2{0.f}, Vec2{0.f}, Vec2{0.f});
}

MeshBuilder& MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 ta, Vec2 tb, Vec2 tc) {
  Vec3 p[3] = {Vec3(transform_ * Vec4(a, 1.f)), Vec3(transform_ * Vec4(b, 1.f)), Vec3(transform_ * Vec4(c, 1.f))};
  Vec2 t[3] = {ta, tb, tc};
  if (mirrored_) {
    std::swap(p[1], p[2]);
    std::swap(t[1], t[2]);
  }
  // The normal comes from the corners after the transform and the flip, so uneven scales and
  // mirroring need no separate normal matrix. Its length is twice the triangle's area; a triangle
  // with next to none takes kUp instead of dividing by zero.
  const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
  const float len = glm::length(n);
  const Vec3 normal = len > 1e-12f ? n / len : kUp;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // Corners are not shared between triangles, as each vertex carries its face's normal: a box
  // takes 36 vertices, not 8.
  for (int k = 0; k < 3; ++k) vertices_.push_back(Vertex{p[k], normal, color_, t[k]});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  AddTriangle(a, b, c);
  return AddTriangle(a, c, d);
}

void MeshBuilder::AddFace(const Vec3& c, const Vec3& u, const Vec3& v) {
  const Vec2 t0{0.f, 0.f}, t1{1.f, 0.f}, t2{1.f, 1.f}, t3{0.f, 1.f};
  AddTriangle(c - u - v, c + u - v, c + u + v, t0, t1, t2);
  AddTriangle(c - u - v, c + u + v, c - u + v, t0, t2, t3);
}

MeshBuilder& MeshBuilder::AddBox(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  const Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  // Each u, v pair is ordered so that cross(u, v) points away from the centre: y, z gives +X here
  // and z, y gives -X next. Swapping a pair would turn that face inwards.
  AddFace(x, y, z);
  AddFace(-x, z, y);
  AddFace(y, z, x);
  AddFace(-y, x, z);
  AddFace(z, x, y);
  AddFace(-z, y, x);
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  const Vec3 top{0, h, 0}, bottom{0, -h, 0};
  for (int i = 0; i < segments; ++i) {
    // Both angles are worked out from i instead of summed up, so one side's a1 is exactly the next
    // side's a0 and neighbours meet without a gap.
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    AddQuad(Ring(radius, a0, -h), Ring(radius, a0, h), Ring(radius, a1, h), Ring(radius, a1, -h));
    AddTriangle(top, Ring(radius, a1, h), Ring(radius, a0, h));
    AddTriangle(bottom, Ring(radius, a0, -h), Ring(radius, a1, -h));
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddCone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  const Vec3 apex{0, h, 0}, bottom{0, -h, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    AddTriangle(Ring(radius, a0, -h), apex, Ring(radius, a1, -h));
    AddTriangle(bottom, Ring(radius, a0, -h), Ring(radius, a1, -h));
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddRamp(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  AddFace(Vec3{0, -h.y, 0}, Vec3{h.x, 0, 0}, Vec3{0, 0, h.z});                                        // bottom
  AddFace(Vec3{0, 0, h.z}, Vec3{h.x, 0, 0}, Vec3{0, h.y, 0});                                         // back wall
  AddQuad(Vec3{-h.x, -h.y, -h.z}, Vec3{-h.x, h.y, h.z}, Vec3{h.x, h.y, h.z}, Vec3{h.x, -h.y, -h.z});  // slope
  AddTriangle(Vec3{h.x, -h.y, -h.z}, Vec3{h.x, h.y, h.z}, Vec3{h.x, -h.y, h.z});
  AddTriangle(Vec3{-h.x, -h.y, -h.z}, Vec3{-h.x, -h.y, h.z}, Vec3{-h.x, h.y, h.z});
  return *this;
}

MeshBuilder& MeshBuilder::AddPlane(float sizeX, float sizeZ) {
  // Z comes before X because cross(z, x) is +Y; the other order would face down.
  AddFace(Vec3{0.f}, Vec3{0, 0, sizeZ * 0.5f}, Vec3{sizeX * 0.5f, 0, 0});
  return *this;
}

MeshBuilder& MeshBuilder::AddWheel(float radius, float width, int segments, const Color& tyre, const Color& hub) {
  const Mat4 outer = transform_;
  const Vec3 outerColor = color_;
  // The cylinder's axis Y turned onto X.
  const Mat4 turn = outer * glm::rotate(Mat4{1.f}, -kTau / 4.f, Vec3{0, 0, 1});
  // Set through SetTransform, here and when restoring, so that mirrored_ is worked out again for
  // the new matrix.
  SetTransform(turn);
  color_ = outerColor * Vec3{tyre};
  AddCylinder(radius, width, segments);
  color_ = outerColor * Vec3{hub};
  // The hub is a little wider than the tyre, or their end discs would lie in the same plane.
  // Radius 0.5, width 0.3 and 16 segments give a hub of radius 0.275, width 0.318 and 8 sides,
  // standing out 0.009 on each side.
  AddCylinder(radius * 0.55f, width * 1.06f, std::max(6, segments / 2));
  SetTransform(outer);
  color_ = outerColor;
  return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  const Vec3 saved = color_;
  // Only whole triangles are taken: 7 indices give two, and the last index is left out.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    // The first corner's colour paints the whole triangle, and AddTriangle makes new normals, so
    // the source's own normals are not used.
    color_ = saved * v[idx[i]].color;
    AddTriangle(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position, v[idx[i]].uv, v[idx[i + 1]].uv,
                v[idx[i + 2]].uv);
  }
  color_ = saved;
  return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() const { return std::make_shared<const Mesh>(vertices_, indices_); }

}  // namespace cb
