#pragma once
// CarCatalog: the cars of the game, read from assets/cars.json. Two families of
// regular cars (car modes 1 and 2, numbers 1 to 17) and the monster cars (car
// mode 3, numbers 1 to 5). Each family gives defaults that its cars override.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cb {

enum class Drive { Front, Rear, All };

/// One car as the data describes it. Lengths in metres, mass in kg, forces in N,
/// speeds in km/h, decelerations in m/s².
struct CarSpec {
  int mode = 1;
  int number = 1;
  std::string family;
  std::string name;
  Vec3 size{1.8f, 1.4f, 4.2f};  // width, height, length of the body
  float groundClearance = 0.2f;  // from the ground to the underside of the body
  float mass = 1200.f;
  Color colour{1.f};
  // engine
  float engineForce = 4000.f;
  float maxSpeed = 110.f;
  float reverseForce = 2500.f;
  float maxReverseSpeed = 20.f;
  float brakeDeceleration = 9.f;
  Drive drive = Drive::Rear;
  // wheels
  float wheelRadius = 0.34f;
  float wheelWidth = 0.24f;
  float track = 1.55f;      // between the wheel centres, side to side
  float wheelbase = 2.6f;   // between the axles
  float suspensionTravel = 0.2f;
  float suspensionStiffness = 30.f;
  float suspensionDamping = 0.5f;
  float grip = 2.5f;
};

class CarCatalog {
 public:
  /// Regular cars in each of car modes 1 and 2; monster cars in car mode 3.
  static constexpr int kRegularCount = 17;
  static constexpr int kMonsterCount = 5;

  /// Reads and checks a cars file. On failure: false, the catalogue unchanged, and
  /// `error` one line naming the file and the field ("cars.json: families[0].cars[3].mass: ...").
  bool Load(const std::string& path, std::string& error);
  /// The same for text already read; `fileName` names it in errors.
  bool Parse(const std::string& text, const std::string& fileName, std::string& error);

  /// The car of that mode and number, or nullptr.
  const CarSpec* Find(int carMode, int number) const;
  /// How many cars the mode has (0 for an unknown mode).
  int Count(int carMode) const;
  const std::vector<CarSpec>& cars() const { return cars_; }

 private:
  std::vector<CarSpec> cars_;
};

}  // namespace cb
