#pragma once
// The meshes a car is drawn with, built from its body description and size:
// a bevelled body, a glass band under the roof, bumpers, grille, head and
// tail lights, mirrors. Everything stays inside the car's collision box
// (width x height x length, from `groundClearance` up), except the wheels
// and, on a monster truck, the frame under the raised body.
//
// The paint is its own mesh in white (the renderer's material gives it the
// car's colour), the rest another with colours of its own; both are shared by
// every car of the same style and size, so a course full of parked cars costs
// a few draw calls, not one per car.
#include <memory>

#include "cars/car_body.h"
#include "platform/render/mesh.h"

namespace curbside {

struct CarBodyMeshes {
  std::shared_ptr<const cb::Mesh> paint;
  std::shared_ptr<const cb::Mesh> details;
};

/// Where a car's lamps sit, in the car's space (their centres and sizes).
struct CarLampPlaces {
  cb::Vec3 brake[2];
  cb::Vec3 brakeSize;
  cb::Vec3 reverse[2];
  cb::Vec3 reverseSize;
};

class CarBodyMesh {
 public:
  /// The meshes of a body of that style and size; the same objects for the same arguments.
  static CarBodyMeshes Get(const CarBody& body, const cb::Vec3& size, float groundClearance, float wheelRadius);
  /// Where its brake and reverse lamps go.
  static CarLampPlaces Lamps(const CarBody& body, const cb::Vec3& size, float groundClearance);
  /// A wheel 1 across and 1 wide turning about X: tyre, rim with spokes, hub. Shared.
  static std::shared_ptr<const cb::Mesh> Wheel();
};

}  // namespace curbside
