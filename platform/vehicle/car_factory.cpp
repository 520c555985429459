#include "platform/vehicle/car_factory.h"

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace cb {

void CarFactory::Build(GameObject& root, const CarSpec& spec) {
  Engine& engine = Engine::Get();
  root.tag = "Player";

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
    w.position = Vec3(c.side * spec.track * 0.5f, spec.wheelRadius, c.along * spec.wheelbase * 0.5f);
    w.radius = spec.wheelRadius;
    w.steered = c.along > 0;
    w.powered = spec.drive == Drive::All || (spec.drive == Drive::Front) == (c.along > 0);
    w.handbrake = c.along < 0;
    GameObject* visual = engine.CreateObject(c.name, &root);
    visual->transform().localPosition = w.position;
    w.visual = visual;
    car->wheels.push_back(w);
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

std::string CarFactory::ResourceName(int carMode, int number) {
  return "Car_" + std::to_string(carMode) + "_" + std::to_string(number);
}

}  // namespace cb
