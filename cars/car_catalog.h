#pragma once
// CarCatalog: the cars of the game, read from assets/cars.json. Two families of
// regular cars (car modes 1 and 2, numbers 1 to 17) and the monster cars (car
// mode 3, numbers 1 to 5). Each family gives defaults that its cars override.
#include <string>
#include <vector>

#include "cars/car_body.h"
#include "platform/core/math.h"
#include "platform/vehicle/car_tuning.h"

namespace curbside {

/// One car as the data describes it: its place in the garage, how it drives, and its looks.
struct CarSpec : cb::CarTuning {
  int mode = 1;
  int number = 1;
  std::string family;
  std::string name;
  cb::Color colour{1.f};
  CarBody body;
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

}  // namespace curbside
