#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_library.h"

namespace cb {
namespace {

// Every face of a closed convex-ish shape must face away from its centre; a
// wrong winding shows up as a face pointing inwards (culled from outside).
void ExpectFacesOutward(const Mesh& mesh, const std::string& what) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  ASSERT_FALSE(idx.empty()) << what;
  ASSERT_EQ(idx.size() % 3, 0u) << what;
  // A point inside: the mean of the vertices (the bounds' centre lies on a ramp's slope).
  Vec3 inside{0.f};
  for (const Vertex& x : v) inside += x.position / static_cast<float>(v.size());
  int inward = 0;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const Vec3 n = v[idx[i]].normal;
    EXPECT_NEAR(glm::length(n), 1.f, 1e-4f) << what;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.f) << what << ": normal disagrees with the winding";
    if (glm::dot(n, (a + b + c) / 3.f - inside) <= 0.f) ++inward;
  }
  EXPECT_EQ(inward, 0) << what;
}

TEST(MeshBuilderTest, LibraryShapesAreUnitSizedCentredAndFaceOutwards) {
  struct Case {
    const char* name;
    Vec3 extents;
  };
  const Case cases[] = {{"Box", {0.5f, 0.5f, 0.5f}},
                        {"Cylinder", {0.5f, 0.5f, 0.5f}},
                        {"Cone", {0.5f, 0.5f, 0.5f}},
                        {"Ramp", {0.5f, 0.5f, 0.5f}},
                        {"Wheel", {0.159f, 0.5f, 0.5f}}};
  for (const Case& c : cases) {
    auto mesh = MeshLibrary::Get(c.name);
    ASSERT_TRUE(mesh) << c.name;
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.f, 1e-5f) << c.name;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(mesh->bounds().extents[k], c.extents[k], 1e-3f) << c.name << " axis " << k;
    ExpectFacesOutward(*mesh, c.name);
  }
  auto plane = MeshLibrary::Get("Plane");
  ASSERT_TRUE(plane);
  for (const Vertex& v : plane->vertices()) EXPECT_EQ(v.normal, kUp);
}

TEST(MeshBuilderTest, RampSlopeRisesTowardsPlusZ) {
  auto ramp = MeshBuilder().AddRamp(Vec3{2.f, 1.f, 4.f}).Build();
  bool sawSlope = false;
  for (const Vertex& v : ramp->vertices())
    if (v.normal.y > 0.1f) {
      sawSlope = true;
      EXPECT_LT(v.normal.z, 0.f);  // faces the car driving up it along +Z
    }
  EXPECT_TRUE(sawSlope);
}

TEST(MeshBuilderTest, PlacedMirroredAndCombinedShapesKeepOutwardFaces) {
  MeshBuilder b;
  b.SetColor(Color{1.f, 0.f, 0.f, 1.f})
      .Place(Vec3{0.f, 0.5f, 0.f}, QuatFromEuler(Vec3{0.f, 30.f, 0.f}), Vec3{-1.f, 1.f, 1.f});
  b.AddBox(Vec3{2.f, 1.f, 4.f});
  auto body = b.Build();
  EXPECT_NEAR(body->bounds().center.y, 0.5f, 1e-5f);
  ExpectFacesOutward(*body, "mirrored box");

  // A car-like combination: the copied body keeps its colour, tinted by the builder's.
  MeshBuilder car;
  car.SetColor(Color{0.5f, 1.f, 1.f, 1.f}).AddMesh(*body);
  car.SetColor(Color{1.f}).Place(Vec3{2.f, 0.f, 1.5f}).AddWheel(0.4f, 0.3f);
  auto mesh = car.Build();
  EXPECT_EQ(mesh->vertices().front().color, (Vec3{0.5f, 0.f, 0.f}));
  EXPECT_EQ(mesh->vertices().size(), body->vertices().size() + MeshBuilder().AddWheel(0.4f, 0.3f).vertexCount());
  EXPECT_GT(mesh->bounds().extents.x, body->bounds().extents.x);
}

}  // namespace
}  // namespace cb
