/*
 * Turns a typed prop description into a live component: std::visit picks the Attacher overload for
 * the kind held, which adds the component and copies the prop's values into it. Values are
 * assigned after AddComponent returns, so code running inside that call still sees the defaults.
 * The bool result reports whether a component was added.
 */
#include "scenes/prop_attachers.h"

#include "level/direction_handler.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "platform/anim/animator.h"
#include "results/coin_handler.h"
#include "results/dollar_handler.h"
#include "ui/controller.h"
#include "world/button_controller.h"
#include "world/path_camera.h"
#include "world/simple_ai.h"
#include "world/trigger_move_ai.h"

namespace curbside {

namespace {

struct Attacher {
  cb::GameObject& obj;

  bool operator()(const BayVolumeProp& p) const {
    auto* c = obj.AddComponent<ParkingController>();
    c->message = p.message;
    c->colliderName = p.colliderName;
    return true;
  }
  bool operator()(const FinishProp& p) const {
    auto* c = obj.AddComponent<OnFinished>();
    // Null entries are dropped, so {a, null, b} leaves two effects in their original order.
    for (cb::GameObject* e : p.effect)
      if (e) c->effect.emplace_back(e);
    return true;
  }
  bool operator()(const SignProp& p) const {
    obj.AddComponent<DirectionHandler>()->directionNo = p.directionNo;
    return true;
  }
  bool operator()(const StarProp&) const { return obj.AddComponent<CoinHandler>() != nullptr; }
  bool operator()(const CashProp&) const { return obj.AddComponent<DollarHandler>() != nullptr; }
  // A save point needs no component of its own: the car's sensor knows it by its tag.
  bool operator()(const SavePointProp&) const { return false; }
  bool operator()(const TrafficProp& p) const {
    // Unlike the lists, a single pointer is passed on unchecked, so a null destination stays null.
    obj.AddComponent<SimpleAI>()->destination = p.destination;
    return true;
  }
  bool operator()(const TrafficTriggerProp& p) const {
    auto* t = obj.AddComponent<TriggerMoveAI>();
    for (cb::GameObject* g : p.objToMove)
      if (g) t->objToMove.emplace_back(g);
    return true;
  }
  bool operator()(const FloorButtonProp& p) const {
    obj.AddComponent<ButtonController>()->messageTo = p.messageTo;
    return true;
  }
  bool operator()(const GateProp&) const {
    auto* c = obj.AddComponent<Controller>();
    // The lookup is on the same object, so the gate's Animator must be attached before AttachProp
    // runs.
    c->anim = obj.GetComponent<cb::Animator>();
    return true;
  }
  bool operator()(const PathCameraProp&) const { return obj.AddComponent<PathCamera>() != nullptr; }
};

}  // namespace

// A kind added to Prop without a matching overload fails to compile here.
bool AttachProp(cb::GameObject& obj, const Prop& prop) { return std::visit(Attacher{obj}, prop); }

}  // namespace curbside
