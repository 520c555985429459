#include "cars/car_factory.h"

#include "cars/car_identity.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"

namespace cb {

namespace {

GameObject* AddTyre(GameObject& wheel, const CarSpec& carSpec) {
  // The shared wheel is 1 across and 0.3 wide, turning about X.
  GameObject* tyre = Engine::Get().CreateObject("Tyre", &wheel);
  tyre->transform().localScale = Vec3(carSpec.wheelWidth / 0.3f, carSpec.wheelRadius * 2.f, carSpec.wheelRadius * 2.f);
  tyre->AddComponent<MeshRenderer>(MeshLibrary::Get("Wheel"));
  return tyre;
}

// A bright body in the car's colour with a pale cabin on top: low-poly and
// readable from the follow camera's distance.
void AddLooks(GameObject& root, const CarSpec& carSpec) {
  Engine& engine = Engine::Get();
  const float bodyHeight = carSpec.size.y * 0.55f;
  GameObject* body = engine.CreateObject("Body", &root);
  body->transform().localPosition = Vec3(0.f, carSpec.groundClearance + bodyHeight * 0.5f, 0.f);
  body->transform().localScale = Vec3(carSpec.size.x, bodyHeight, carSpec.size.z);
  body->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"), carSpec.colour);

  const float cabinHeight = carSpec.size.y - bodyHeight;
  GameObject* cabin = engine.CreateObject("Cabin", &root);
  cabin->transform().localPosition =
      Vec3(0.f, carSpec.groundClearance + bodyHeight + cabinHeight * 0.5f, -carSpec.size.z * 0.08f);
  cabin->transform().localScale = Vec3(carSpec.size.x * 0.86f, cabinHeight, carSpec.size.z * 0.5f);
  cabin->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"), Color(0.9f, 0.93f, 0.97f, 1.f));
}

}  // namespace

void CarFactory::Build(GameObject& root, const CarSpec& carSpec) {
  Engine& engine = Engine::Get();
  root.tag = "Player";

  auto* rb = root.AddComponent<Rigidbody>();
  rb->mass = carSpec.mass;
  rb->drag = 0.05f;
  rb->angularDrag = 0.5f;
  // Low in the body, as the engine and floor sit there: keeps the car on its wheels.
  rb->centerOfMass = Vec3(0.f, carSpec.groundClearance + carSpec.size.y * 0.3f, 0.f);

  GameObject* body = engine.CreateObject("colBody", &root);
  body->tag = "Player";
  body->transform().localPosition = Vec3(0.f, carSpec.groundClearance + carSpec.size.y * 0.5f, 0.f);
  auto* box = body->AddComponent<BoxCollider>();
  box->size = carSpec.size;
  box->material.friction = 0.5f;

  AddLooks(root, carSpec);

  auto* identity = root.AddComponent<CarIdentity>();
  identity->carMode = carSpec.mode;
  identity->carNumber = carSpec.number;
  auto* car = root.AddComponent<CarController>();
  car->colour = carSpec.colour;
  carSpec.ApplyTo(*car);

  struct Corner {
    const char* name;
    float side;   // -1 left, +1 right
    float along;  // +1 front, -1 rear
  };
  for (Corner c : {Corner{"WheelFL", -1, 1}, Corner{"WheelFR", 1, 1}, Corner{"WheelRL", -1, -1},
                   Corner{"WheelRR", 1, -1}}) {
    WheelSetup w;
    w.position = carSpec.WheelPosition(c.side, c.along);
    w.radius = carSpec.wheelRadius;
    w.steered = c.along > 0;
    w.powered = carSpec.drive == Drive::All || (carSpec.drive == Drive::Front) == (c.along > 0);
    w.handbrake = c.along < 0;
    GameObject* visual = engine.CreateObject(c.name, &root);
    visual->transform().localPosition = w.position;
    AddTyre(*visual, carSpec);
    w.visual = visual;
    car->wheels.push_back(w);
  }
}

void CarFactory::BuildDisplay(GameObject& root, const CarSpec& carSpec) {
  AddLooks(root, carSpec);
  for (float side : {-1.f, 1.f})
    for (float along : {-1.f, 1.f}) {
      GameObject* wheel = Engine::Get().CreateObject("Wheel", &root);
      wheel->transform().localPosition = carSpec.WheelPosition(side, along);
      AddTyre(*wheel, carSpec);
    }
}

GameObject* CarFactory::Create(const CarSpec& carSpec, GameObject* parent) {
  Engine& engine = Engine::Get();
  engine.BeginBuild();
  GameObject* root = engine.CreateObject(ResourceName(carSpec.mode, carSpec.number), parent);
  Build(*root, carSpec);
  engine.EndBuild();
  return root;
}

void CarFactory::RegisterResources(Engine& engine, const CarCatalog& catalog) {
  for (const CarSpec& carSpec : catalog.cars())
    engine.RegisterResource(ResourceName(carSpec.mode, carSpec.number),
                            [carSpec](GameObject& root) { Build(root, carSpec); });
}

std::string CarFactory::ResourceName(int carMode, int number) {
  return "Car_" + std::to_string(carMode) + "_" + std::to_string(number);
}

}  // namespace cb
