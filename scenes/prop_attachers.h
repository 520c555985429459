#pragma once
// The components each kind of course prop gets. The course builder makes every
// prop's geometry, colliders, triggers and tags itself and then hands the object
// to AttachProp with its kind's values, typed: the objects a prop talks to are
// passed as the objects themselves, made beside it in the same course.
//
// Kinds and what they carry:
//   BayVolumeProp      ParkingController   the message it sends, the collider it waits for
//   FinishProp         OnFinished          the effect objects it shows
//   SignProp           DirectionHandler    the direction's number
//   StarProp, CashProp CoinHandler, DollarHandler
//   SavePointProp      none: the car's PlayerCollision knows it by its tag "SavePoint"
//   TrafficProp        SimpleAI (its NavAgent comes with the geometry): where it drives to
//   TrafficTriggerProp TriggerMoveAI       the traffic it sets off
//   FloorButtonProp    ButtonController    the gate it messages
//   GateProp           Controller, on the gate's Animator
//   PathCameraProp     PathCamera
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"

namespace curbside {

struct BayVolumeProp {
  std::string message;       // "Front", "Middle" or "Back"
  std::string colliderName;  // the collider of the car that fills it
};
struct FinishProp {
  std::vector<cb::GameObject*> effect;
};
struct SignProp {
  int directionNo = 0;
};
struct StarProp {};
struct CashProp {};
struct SavePointProp {};
struct TrafficProp {
  cb::GameObject* destination = nullptr;
};
struct TrafficTriggerProp {
  std::vector<cb::GameObject*> objToMove;
};
struct FloorButtonProp {
  cb::GameObject* messageTo = nullptr;
};
struct GateProp {};
struct PathCameraProp {};

using Prop = std::variant<BayVolumeProp, FinishProp, SignProp, StarProp, CashProp, SavePointProp, TrafficProp,
                          TrafficTriggerProp, FloorButtonProp, GateProp, PathCameraProp>;

/// Gives `obj` the components of its kind; false, with nothing attached, for a geometry-only kind (a save point).
bool AttachProp(cb::GameObject& obj, const Prop& prop);

}  // namespace curbside
