#pragma once
// The components each kind of course prop gets, by kind. The course builder
// makes every prop's geometry, colliders, triggers and tags itself and then
// hands the object to its kind's attacher with the values the components
// need (their fields by name: "message", "directionNo", "objToMove"...;
// objects by their names in the same course). A kind without an entry stays
// geometry only.
//
// Kinds and their params:
//   bayVolume      ParkingController   {"message", "colliderName"}
//   finish         OnFinished          {"effect": [child names]}
//   sign           DirectionHandler    {"directionNo"}
//   star, cash     CoinHandler, DollarHandler       {}
//   savePoint      none: the car's PlayerCollision knows it by its tag "SavePoint"
//   traffic        SimpleAI (its NavAgent comes with the geometry)
//                                      {"destination": object name, "speed": m/s}
//   trafficTrigger TriggerMoveAI       {"objToMove": [object names]}
//   floorButton    ButtonController    {"messageTo": object name}
//   gate           Controller, on the gate's Animator  {}
//   pathCamera     PathCamera          {}
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace curbside {

using PropAttacher = std::function<void(cb::GameObject& obj, const nlohmann::json& params)>;

/// The attachers of the kinds whose components exist, by kind.
const std::map<std::string, PropAttacher, std::less<>>& PropAttachers();
/// Every kind the course builder hands out, attached or not.
const std::vector<std::string>& PropKinds();
/// Whether the kind has an attacher (false: geometry only).
bool HasAttacher(std::string_view kind);
/// Gives `obj` the components of its kind; false, with nothing attached, for a geometry-only kind.
bool AttachProp(std::string_view kind, cb::GameObject& obj, const nlohmann::json& params = nlohmann::json::object());

}  // namespace curbside
