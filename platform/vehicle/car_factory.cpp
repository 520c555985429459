/*
 * Turns a car's data into a tree of objects. Build makes the drivable car: a rigidbody, a
 * collider, the looks, a controller filled from the data and four wheels tied to their visuals.
 * BuildDisplay shares the looks and wheel placing but adds no physics. Create builds one car under
 * a parent, while RegisterResources stores a recipe per catalogue car that runs Build on the root
 * it is handed. Heights are measured from the root's origin, which lies at ground level.
 */
#include "platform/vehicle/car_factory.h"

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"

namespace cb {

namespace {

GameObject* AddTyre(GameObject& wheel, const CarSpec& spec) {
  // The shared wheel is 1 across and 0.3 wide, turning about X.
  GameObject* tyre = Engine::Get().CreateObject("Tyre", &wheel);
  // The scale sits on this child, so the controller can move and turn the wheel object without
  // touching it: a width of 0.24 gives 0.8 across, a radius of 0.34 gives 0.68 tall.
  tyre->transform().localScale = Vec3(spec.wheelWidth / 0.3f, spec.wheelRadius * 2.f, spec.wheelRadius * 2.f);
  tyre->AddComponent<MeshRenderer>(MeshLibrary::Get("Wheel"));
  return tyre;
}

Vec3 WheelPosition(const CarSpec& spec, float side, float along) {
  return Vec3(side * spec.track * 0.5f, spec.wheelRadius, along * spec.wheelbase * 0.5f);
}

// A bright body in the car's colour with a pale cabin on top: low-poly and
// readable from the follow camera's distance.
void AddLooks(GameObject& root, const CarSpec& spec) {
  Engine& engine = Engine::Get();
  const float bodyHeight = spec.size.y * 0.55f;
  GameObject* body = engine.CreateObject("Body", &root);
  body->transform().localPosition = Vec3(0.f, spec.groundClearance + bodyHeight * 0.5f, 0.f);
  body->transform().localScale = Vec3(spec.size.x, bodyHeight, spec.size.z);
  body->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"), spec.colour);

  // The cabin takes the height the body leaves, so both together match the collision box: 1.4 high
  // with 0.2 clearance puts the body at 0.2 to 0.97 and the cabin at 0.97 to 1.6.
  const float cabinHeight = spec.size.y - bodyHeight;
  GameObject* cabin = engine.CreateObject("Cabin", &root);
  cabin->transform().localPosition =
      Vec3(0.f, spec.groundClearance + bodyHeight + cabinHeight * 0.5f, -spec.size.z * 0.08f);
  cabin->transform().localScale = Vec3(spec.size.x * 0.86f, cabinHeight, spec.size.z * 0.5f);
  cabin->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"), Color(0.9f, 0.93f, 0.97f, 1.f));
}

}  // namespace

void CarFactory::Build(GameObject& root, const CarSpec& spec) {
  Engine& engine = Engine::Get();
  root.tag = "Player";

  // Added before the controller, whose Awake would otherwise supply a body of 1200 kg.
  auto* rb = root.AddComponent<Rigidbody>();
  rb->mass = spec.mass;
  rb->drag = 0.05f;
  rb->angularDrag = 0.5f;
  // Low in the body, as the engine and floor sit there: keeps the car on its wheels.
  rb->centerOfMass = Vec3(0.f, spec.groundClearance + spec.size.y * 0.3f, 0.f);

  GameObject* body = engine.CreateObject("colBody", &root);
  body->tag = "Player";
  body->transform().localPosition = Vec3(0.f, spec.groundClearance + spec.size.y * 0.5f, 0.f);
  auto* box = body->AddComponent<BoxCollider>();
  box->size = spec.size;
  box->material.friction = 0.5f;

  AddLooks(root, spec);

  auto* car = root.AddComponent<CarController>();
  car->carMode = spec.mode;
  car->carNumber = spec.number;
  car->colour = spec.colour;
  car->bodySize = spec.size;
  car->engineForce = spec.engineForce;
  car->maxSpeed = spec.maxSpeed;
  car->reverseForce = spec.reverseForce;
  car->maxReverseSpeed = spec.maxReverseSpeed;
  car->brakeDeceleration = spec.brakeDeceleration;
  car->suspensionTravel = spec.suspensionTravel;
  // The rest length exceeds the travel by 0.1 m, so a fully compressed wheel still hangs that far
  // below its mounting point.
  car->suspensionRestLength = spec.suspensionTravel + 0.1f;
  car->suspensionStiffness = spec.suspensionStiffness;
  car->suspensionDamping = spec.suspensionDamping;
  car->grip = spec.grip;

  struct Corner {
    const char* name;
    float side;   // -1 left, +1 right
    float along;  // +1 front, -1 rear
  };
  for (Corner c : {Corner{"WheelFL", -1, 1}, Corner{"WheelFR", 1, 1}, Corner{"WheelRL", -1, -1},
                   Corner{"WheelRR", 1, -1}}) {
    WheelSetup w;
    w.position = WheelPosition(spec, c.side, c.along);
    w.radius = spec.wheelRadius;
    w.steered = c.along > 0;
    // For Front the comparison is true on the front axle; for Rear both sides are false on the
    // rear axle, which makes it true there.
    w.powered = spec.drive == Drive::All || (spec.drive == Drive::Front) == (c.along > 0);
    w.handbrake = c.along < 0;
    GameObject* visual = engine.CreateObject(c.name, &root);
    visual->transform().localPosition = w.position;
    AddTyre(*visual, spec);
    w.visual = visual;
    car->wheels.push_back(w);
  }
}

void CarFactory::BuildDisplay(GameObject& root, const CarSpec& spec) {
  AddLooks(root, spec);
  for (float side : {-1.f, 1.f})
    for (float along : {-1.f, 1.f}) {
      GameObject* wheel = Engine::Get().CreateObject("Wheel", &root);
      wheel->transform().localPosition = WheelPosition(spec, side, along);
      AddTyre(*wheel, spec);
    }
}

GameObject* CarFactory::Create(const CarSpec& spec, GameObject* parent) {
  Engine& engine = Engine::Get();
  engine.BeginBuild();
  GameObject* root = engine.CreateObject(ResourceName(spec.mode, spec.number), parent);
  Build(*root, spec);
  engine.EndBuild();
  return root;
}

void CarFactory::RegisterResources(Engine& engine, const CarCatalog& catalog) {
  for (const CarSpec& spec : catalog.cars())
    engine.RegisterResource(ResourceName(spec.mode, spec.number), [spec](GameObject& root) { Build(root, spec); });
}

// Create and RegisterResources must agree on this name. The second underscore keeps pairs apart: 1
// and 12 give Car_1_12, 11 and 2 give Car_11_2.
std::string CarFactory::ResourceName(int carMode, int number) {
  return "Car_" + std::to_string(carMode) + "_" + std::to_string(number);
}

}  // namespace cb
