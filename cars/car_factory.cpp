/*
 * Assembles a car from its spec as a tree of objects under a root: a drivable one with rigidbody,
 * collider, controller and wheels, or a display one with the looks alone. Both get their body from
 * AddLooks and their tyres from AddTyre, so they look alike. Create builds a car at once, while
 * RegisterResources stores a builder for each car of the catalogue under the name that Create
 * gives its root. Heights are counted from the root, which stands at ground level under the middle
 * of the car.
 */
#include "cars/car_factory.h"

#include "cars/car_body_mesh.h"
#include "cars/car_effects.h"
#include "cars/car_identity.h"
#include "cars/car_lights.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"

namespace curbside {

namespace {

cb::GameObject* AddTyre(cb::GameObject& wheel, const CarSpec& carSpec) {
  // The shared wheel is 1 across and 1 wide, turning about X.
  cb::GameObject* tyre = cb::Engine::Get().CreateObject("Tyre", &wheel);
  // The scale sits on this child, so the wheel object above it keeps its own. A radius of 0.35
  // gives a tyre 0.7 across.
  tyre->transform().SetLocalScale(cb::Vec3(carSpec.wheelWidth, carSpec.wheelRadius * 2.f, carSpec.wheelRadius * 2.f));
  auto* r = tyre->AddComponent<cb::MeshRenderer>(CarBodyMesh::Wheel());
  r->material.specular = 0.3f;
  return tyre;
}

cb::GameObject* AddLamp(cb::GameObject& root, const char* name, const cb::Vec3& at, const cb::Vec3& size) {
  cb::GameObject* lamp = cb::Engine::Get().CreateObject(name, &root);
  lamp->transform().SetLocalPosition(at);
  lamp->transform().SetLocalScale(size);
  auto* r = lamp->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), cb::Color(0.55f, 0.06f, 0.06f, 1.f));
  r->material.specular = 0.6f;
  return lamp;
}

// The painted body with its glass, trim and lamps, drawn inside the collision box; the lamps
// are objects of their own so CarLights can light them. Returns the brake and reverse lamps.
std::pair<std::vector<cb::GameObject*>, std::vector<cb::GameObject*>> AddLooks(cb::GameObject& root,
                                                                               const CarSpec& carSpec) {
  cb::Engine& engine = cb::Engine::Get();
  const CarBodyMeshes meshes =
      CarBodyMesh::Get(carSpec.body, carSpec.size, carSpec.groundClearance, carSpec.wheelRadius);
  cb::GameObject* body = engine.CreateObject("Body", &root);
  auto* paint = body->AddComponent<cb::MeshRenderer>(meshes.paint, carSpec.colour);
  paint->material.specular = 0.7f;
  cb::GameObject* details = engine.CreateObject("Cabin", &root);
  details->AddComponent<cb::MeshRenderer>(meshes.details)->material.specular = 0.8f;

  const CarLampPlaces places = CarBodyMesh::Lamps(carSpec.body, carSpec.size, carSpec.groundClearance);
  std::vector<cb::GameObject*> brake, reverse;
  brake.push_back(AddLamp(root, "BrakeLightLeft", places.brake[0], places.brakeSize));
  brake.push_back(AddLamp(root, "BrakeLightRight", places.brake[1], places.brakeSize));
  reverse.push_back(AddLamp(root, "ReverseLightLeft", places.reverse[0], places.reverseSize));
  reverse.push_back(AddLamp(root, "ReverseLightRight", places.reverse[1], places.reverseSize));
  // AddLamp makes its lamps dark red, so the reverse lamps are repainted here.
  for (cb::GameObject* g : reverse)
    g->GetComponent<cb::MeshRenderer>()->material.color = cb::Color(0.85f, 0.85f, 0.85f, 1.f);
  return {brake, reverse};
}

}  // namespace

// Expects a bare root; a second call on the same one would add a second set of children.
void CarFactory::Build(cb::GameObject& root, const CarSpec& carSpec) {
  cb::Engine& engine = cb::Engine::Get();
  root.tag = "Player";

  auto* rb = root.AddComponent<cb::Rigidbody>();
  rb->mass = carSpec.mass;
  rb->drag = 0.05f;
  rb->angularDrag = 0.5f;
  // Low in the body, as the engine and floor sit there: keeps the car on its wheels.
  rb->centerOfMass = cb::Vec3(0.f, carSpec.groundClearance + carSpec.size.y * 0.3f, 0.f);

  cb::GameObject* body = engine.CreateObject("colBody", &root);
  body->tag = "Player";
  // Raised by half the height so that the underside of the box is at the ground clearance: a
  // clearance of 0.2 and a height of 1.4 put the centre at 0.9 and the box from 0.2 to 1.6.
  body->transform().SetLocalPosition(cb::Vec3(0.f, carSpec.groundClearance + carSpec.size.y * 0.5f, 0.f));
  auto* box = body->AddComponent<cb::BoxCollider>();
  box->size = carSpec.size;
  box->material.friction = 0.5f;

  const auto [brakeLamps, reverseLamps] = AddLooks(root, carSpec);

  auto* identity = root.AddComponent<CarIdentity>();
  identity->carMode = carSpec.mode;
  identity->carNumber = carSpec.number;
  auto* car = root.AddComponent<cb::CarController>();
  car->colour = carSpec.colour;
  carSpec.ApplyTo(*car);

  struct Corner {
    const char* name;
    float side;   // -1 left, +1 right
    float along;  // +1 front, -1 rear
  };
  for (Corner c :
       {Corner{"WheelFL", -1, 1}, Corner{"WheelFR", 1, 1}, Corner{"WheelRL", -1, -1}, Corner{"WheelRR", 1, -1}}) {
    cb::WheelSetup w;
    w.position = carSpec.WheelPosition(c.side, c.along);
    w.radius = carSpec.wheelRadius;
    // CarEffects takes the unsteered wheels for the rear ones, so this flag also decides where the
    // skid marks are laid.
    w.steered = c.along > 0;
    // With rear drive, a front wheel compares false with true and isn't powered, while a rear one
    // compares false with false and is. Drive on all wheels is settled before the comparison.
    w.powered = carSpec.drive == cb::Drive::All || (carSpec.drive == cb::Drive::Front) == (c.along > 0);
    w.handbrake = c.along < 0;
    cb::GameObject* visual = engine.CreateObject(c.name, &root);
    visual->transform().SetLocalPosition(w.position);
    AddTyre(*visual, carSpec);
    w.visual = visual;
    car->wheels.push_back(w);
  }
  root.AddComponent<CarEffects>();
  auto* lights = root.AddComponent<CarLights>();
  // The lamps were made in AddLooks, before the CarLights component was there, so they are handed
  // over here.
  for (cb::GameObject* g : brakeLamps) lights->brakeLamps.emplace_back(g);
  for (cb::GameObject* g : reverseLamps) lights->reverseLamps.emplace_back(g);
}

// Adds no rigidbody, collider or controller. The lamps that AddLooks returns are not used, so they
// keep the colours they were made with.
void CarFactory::BuildDisplay(cb::GameObject& root, const CarSpec& carSpec) {
  AddLooks(root, carSpec);
  for (float side : {-1.f, 1.f})
    for (float along : {-1.f, 1.f}) {
      cb::GameObject* wheel = cb::Engine::Get().CreateObject("Wheel", &root);
      wheel->transform().SetLocalPosition(carSpec.WheelPosition(side, along));
      AddTyre(*wheel, carSpec);
    }
}

cb::GameObject* CarFactory::Create(const CarSpec& carSpec, cb::GameObject* parent) {
  cb::Engine& engine = cb::Engine::Get();
  // Whatever adds parts to the car belongs between BeginBuild and EndBuild, as the root and Build
  // do here.
  engine.BeginBuild();
  cb::GameObject* root = engine.CreateObject(ResourceName(carSpec.mode, carSpec.number), parent);
  Build(*root, carSpec);
  engine.EndBuild();
  return root;
}

void CarFactory::RegisterResources(cb::Engine& engine, const CarCatalog& catalog) {
  // Each builder holds its own copy of the spec, so it doesn't need the catalogue to live on; cars
  // loaded later have to be registered again to take effect.
  for (const CarSpec& carSpec : catalog.cars())
    engine.RegisterResource(ResourceName(carSpec.mode, carSpec.number),
                            [carSpec](cb::GameObject& root) { Build(root, carSpec); });
}

// Mode 3, number 5 gives "Car_3_5".
std::string CarFactory::ResourceName(int carMode, int number) {
  return "Car_" + std::to_string(carMode) + "_" + std::to_string(number);
}

}  // namespace curbside
