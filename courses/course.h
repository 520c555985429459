#pragma once
// A course of the game as its file describes it: the ground and its roads, the
// start placement, the bay or the finish, the props along the way, and the
// driving line the autoplay driver follows. Every position is on the ground
// plane: x to the right, z ahead; headings are degrees of yaw (0 faces +z,
// 90 faces +x). Lengths in metres, speeds in km/h.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace curbside {

/// Where something stands on the ground and which way it faces.
struct Placement {
  cb::Vec2 position{0.f};  // x, z
  float heading = 0.f;     // degrees
};

/// A box on the ground: its placement and its footprint (width across, length along the heading).
struct Area {
  Placement at;
  cb::Vec2 size{1.f};  // width, length
};

/// A straight stretch of asphalt with kerbs along both sides.
struct Road {
  cb::Vec2 from{0.f};
  cb::Vec2 to{0.f};
  float width = 8.f;
};

/// The marked bay: three trigger volumes "Front", "Middle" and "Back" along its
/// length that wait for the vehicle collider named `waitFor`; painted lines on
/// the three sides a car does not enter by.
struct Bay {
  Area area;  // faces the way a parked car faces
  std::string waitFor = "colBody";
  bool reverse = false;  // entered backwards (the open side is the front)
};

enum class ObstacleKind { Cone, Barrier, Wall, ParkedCar, Block };

/// A solid thing tagged "Obstacle": touching it crashes the car.
struct Obstacle {
  ObstacleKind kind = ObstacleKind::Cone;
  Placement at;
  cb::Vec3 size{0.f};  // width, height, length; the kind's own size where the file gives none
};

enum class SceneryKind { Tree, Hedge, LampPost, Building, Fence, ParkedCar, Barrier };

/// The world round the course. Inside the walls it is solid and tagged "Obstacle" like an
/// obstacle; outside them it is only drawn. It stands wholly on one side of the walls.
struct Scenery {
  SceneryKind kind = SceneryKind::Tree;
  Placement at;
  cb::Vec3 size{0.f};   // width, height, length; the kind's own size where the file gives none
  bool inside = false;  // within the walls (set by the reader)
};

/// A hump to drive over: a slope up, a flat top, a slope down, along the heading.
struct Ramp {
  Placement at;
  cb::Vec3 size{4.f, 0.6f, 10.f};  // width, height, whole length
};

/// A direction trigger with its sign post; `direction` picks the sign's picture.
struct Sign {
  Area area;
  int direction = 0;
};

enum class PickupKind { Star, Cash };

struct Pickup {
  PickupKind kind = PickupKind::Star;
  cb::Vec2 position{0.f};
};

/// A car of the traffic: it waits at `start` until the player's car enters
/// `trigger`, then drives to `destination` at `speed`.
struct Traffic {
  Placement start;
  cb::Vec2 destination{0.f};
  float speed = 20.f;  // km/h
  Area trigger;
};

/// A gate that a floor button opens: a bar across the way that slides aside by `open`.
struct Gate {
  Placement at;
  cb::Vec3 size{6.f, 1.2f, 0.4f};
  cb::Vec2 open{6.f, 0.f};  // x, z offset of the open gate, in the gate's own frame
};

struct FloorButton {
  Area area;
  Gate gate;
};

enum class Gear { Forward, Reverse };

/// One point of the driving line: drive towards it at `speed` in `gear`; wait
/// there `wait` seconds (traffic, a gate) before going on.
struct LinePoint {
  cb::Vec2 at{0.f};
  float speed = 15.f;  // km/h
  Gear gear = Gear::Forward;
  float wait = 0.f;  // seconds
};

struct Course {
  std::string file;  // "level03.json"
  int level = 0;
  std::string name;
  cb::Vec2 groundSize{60.f, 100.f};  // width (x), length (z), centred on the origin
  cb::Color groundColour{0.42f, 0.66f, 0.32f, 1.f};
  std::vector<Road> roads;
  Placement start;
  std::optional<Bay> bay;
  std::optional<Area> finish;
  std::vector<Obstacle> obstacles;
  std::vector<Scenery> scenery;
  std::vector<Ramp> ramps;
  std::vector<Sign> signs;
  std::vector<Pickup> pickups;
  std::vector<Area> savePoints;
  std::vector<Traffic> traffic;
  std::vector<FloorButton> floorButtons;
  std::optional<Placement> pathCamera;  // the start hand-over object
  std::vector<LinePoint> line;
};

/// The size an obstacle of that kind has when its file gives none.
cb::Vec3 DefaultObstacleSize(ObstacleKind kind);
/// "cone", "barrier", "wall", "parkedCar", "block".
const char* ObstacleKindName(ObstacleKind kind);
/// The size scenery of that kind has when its file gives none.
cb::Vec3 DefaultScenerySize(SceneryKind kind);
/// "tree", "hedge", "lampPost", "building", "fence", "parkedCar", "barrier".
const char* SceneryKindName(SceneryKind kind);

/// The world point of `local` (x across, z along) in the frame of `at`.
cb::Vec2 ToWorld(const Placement& at, cb::Vec2 local);
/// The point in the frame of `at` of the world point `world`.
cb::Vec2 ToLocal(const Placement& at, cb::Vec2 world);
/// Whether the world point lies inside the area's footprint.
bool Contains(const Area& area, cb::Vec2 world);

}  // namespace curbside
