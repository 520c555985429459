// One physics step of a course: a car driving round, 100 static obstacles,
// 3 bay triggers it drives through, and 5 navigation agents going to and fro.
// Run a Release build; the figure to read is the median.
#include <benchmark/benchmark.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_controller.h"
#include "cars/car_factory.h"

namespace cb {
namespace {

// Counts the reports a bay gets, as the game's bay volumes would read them.
class BayCounter : public Component {
  CB_COMPONENT(BayCounter)
 public:
  int reports = 0;
  void OnTriggerEnter(Collider&) override { ++reports; }
  void OnTriggerStay(Collider&) override { ++reports; }
  void OnTriggerExit(Collider&) override { ++reports; }
};
CB_DEFINE_CLASS(BayCounter, cb::Component)
void BayCounter::Describe(ClassBuilder<BayCounter>&) {}

GameObject* Box(Engine& engine, const char* name, const Vec3& at, const Vec3& size, bool trigger = false) {
  GameObject* g = engine.CreateObject(name);
  g->transform().SetLocalPosition(at);
  auto* box = g->AddComponent<BoxCollider>();
  box->size = size;
  box->SetTrigger(trigger);
  return g;
}

curbside::CarSpec Rally() {
  curbside::CarSpec s;
  s.mass = 1150;
  s.size = Vec3(1.8f, 1.4f, 4.1f);
  s.groundClearance = 0.22f;
  s.engineForce = 4200;
  s.drive = Drive::All;
  s.wheelRadius = 0.33f;
  s.track = 1.56f;
  s.wheelbase = 2.5f;
  return s;
}

struct Course {
  Engine engine;
  PhysicsWorld physics;
  CarController* car = nullptr;
  std::vector<NavAgent*> agents;
  std::vector<BayCounter*> bays;

  Course(int obstacles, int agentCount, int bayCount) {
    log::SetEcho(false);
    Box(engine, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(400.f, 1.f, 400.f));
    // The car drives a circle of about 20 m radius through the origin (centre near
    // (20, 0, -2)), heading +z there. Obstacles stand on a grid well outside it.
    for (int i = 0; i < obstacles; ++i) {
      const float x = 60.f + static_cast<float>(i % 10) * 6.f;
      const float z = -30.f + static_cast<float>(i / 10) * 6.f;
      Box(engine, "Cone", Vec3(x, 0.5f, z), Vec3(1.f))->tag = "Obstacle";
    }
    // A bay of three parts across the circle's path at the origin: the car passes through
    // them once a lap.
    for (int i = 0; i < bayCount; ++i) {
      GameObject* bay =
          Box(engine, "Bay", Vec3(0.f, 1.f, -6.f + 4.f * static_cast<float>(i)), Vec3(3.f, 2.f, 4.f), true);
      bays.push_back(bay->AddComponent<BayCounter>());
    }
    for (int i = 0; i < agentCount; ++i) {
      const Vec3 at(-40.f, 0.7f, -20.f + 8.f * static_cast<float>(i));
      GameObject* g = Box(engine, "Traffic", at, Vec3(1.8f, 1.4f, 4.f));
      auto* agent = g->AddComponent<NavAgent>();
      agent->speed = 6.f;
      agents.push_back(agent);
    }
    car = curbside::CarFactory::Create(Rally())->GetComponent<CarController>();
    car->steerInput = 0.25f;
    for (int i = 0; i < 3 * 60; ++i) {
      KeepGoing();
      engine.RunFrames(1);
    }
  }

  // Cruises round at about 25 km/h and keeps the agents going to and fro.
  void KeepGoing() {
    car->throttleInput = car->speed() < 25.f ? 0.5f : 0.f;
    for (NavAgent* a : agents)
      if (!a->hasPath() || a->reached()) {
        const Vec3 p = a->transform().position();
        a->SetDestination(Vec3(p.x < -50.f ? -30.f : -70.f, 0.f, p.z));
      }
  }
};

void BM_CourseStep(benchmark::State& state) {
  Course course(100, 5, 3);
  for (auto _ : state) {
    course.physics.FixedStep(static_cast<float>(kFixedStep));
    course.KeepGoing();
  }
  int reports = 0;
  for (BayCounter* b : course.bays) reports += b->reports;
  state.counters["bay_reports"] = reports;
  state.counters["car_kmh"] = course.car->speed();
}
BENCHMARK(BM_CourseStep)->Repetitions(9)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// For comparison with a bare Bullet trial: one car and 50 static boxes.
void BM_CarAnd50Boxes(benchmark::State& state) {
  Course course(50, 0, 0);
  for (auto _ : state) {
    course.physics.FixedStep(static_cast<float>(kFixedStep));
    course.KeepGoing();
  }
}
BENCHMARK(BM_CarAnd50Boxes)->Repetitions(9)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
