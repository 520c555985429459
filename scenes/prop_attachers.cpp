#include "scenes/prop_attachers.h"

#include "level/direction_handler.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "results/coin_handler.h"
#include "results/dollar_handler.h"
#include "ui/controller.h"
#include "world/button_controller.h"
#include "world/path_camera.h"
#include "world/simple_ai.h"
#include "world/trigger_move_ai.h"

namespace curbside {

namespace {

using nlohmann::json;

cb::GameObject* Child(cb::GameObject& obj, const std::string& name) {
  cb::Transform* t = obj.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void AttachBayVolume(cb::GameObject& obj, const json& p) {
  auto* c = obj.AddComponent<ParkingController>();
  c->message = p.at("message").get<std::string>();
  c->colliderName = p.at("colliderName").get<std::string>();
}

void AttachFinish(cb::GameObject& obj, const json& p) {
  auto* c = obj.AddComponent<OnFinished>();
  for (const json& name : p.value("effect", json::array()))
    if (cb::GameObject* e = Child(obj, name.get<std::string>())) c->effect.emplace_back(e);
}

void AttachSign(cb::GameObject& obj, const json& p) { obj.AddComponent<DirectionHandler>()->directionNo = p.at("directionNo").get<int>(); }

// Props name the objects they talk to; those stand in the same course.
cb::GameObject* Sibling(cb::GameObject& obj, const json& name) {
  cb::Transform* parent = obj.transform().parent();
  cb::Transform* t = parent ? parent->Find(name.get<std::string>()) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void AttachTraffic(cb::GameObject& obj, const json& p) {
  obj.AddComponent<SimpleAI>()->destination = Sibling(obj, p.at("destination"));
}

void AttachTrafficTrigger(cb::GameObject& obj, const json& p) {
  auto* t = obj.AddComponent<TriggerMoveAI>();
  for (const json& name : p.at("objToMove"))
    if (cb::GameObject* g = Sibling(obj, name)) t->objToMove.emplace_back(g);
}

void AttachFloorButton(cb::GameObject& obj, const json& p) {
  obj.AddComponent<ButtonController>()->messageTo = Sibling(obj, p.at("messageTo"));
}

void AttachGate(cb::GameObject& obj, const json&) {
  auto* c = obj.AddComponent<Controller>();
  c->anim = obj.GetComponent<cb::Animator>();
}

}  // namespace

const std::map<std::string, PropAttacher, std::less<>>& PropAttachers() {
  // A save point needs no component of its own: the car's sensor knows it by its tag.
  static const std::map<std::string, PropAttacher, std::less<>> attachers = {
      {"bayVolume", AttachBayVolume},
      {"finish", AttachFinish},
      {"sign", AttachSign},
      {"star", [](cb::GameObject& obj, const json&) { obj.AddComponent<CoinHandler>(); }},
      {"cash", [](cb::GameObject& obj, const json&) { obj.AddComponent<DollarHandler>(); }},
      {"traffic", AttachTraffic},
      {"trafficTrigger", AttachTrafficTrigger},
      {"floorButton", AttachFloorButton},
      {"gate", AttachGate},
      {"pathCamera", [](cb::GameObject& obj, const json&) { obj.AddComponent<PathCamera>(); }},
  };
  return attachers;
}

const std::vector<std::string>& PropKinds() {
  static const std::vector<std::string> kinds = {"bayVolume", "finish",         "sign",        "star",
                                                 "cash",      "savePoint",      "traffic",     "trafficTrigger",
                                                 "floorButton", "gate",         "pathCamera"};
  return kinds;
}

bool HasAttacher(std::string_view kind) { return PropAttachers().count(kind) > 0; }

bool AttachProp(std::string_view kind, cb::GameObject& obj, const nlohmann::json& params) {
  auto it = PropAttachers().find(kind);
  if (it == PropAttachers().end()) return false;
  it->second(obj, params);
  return true;
}

}  // namespace curbside
