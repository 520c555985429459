#pragma once
// The game's cars, read once from assets/cars.json.
#include <string>

#include "cars/car_catalog.h"

namespace curbside {

/// Reads assets/cars.json (see AssetDir()); false with a one-line message naming the file and field.
bool LoadGameCars(std::string& error);
/// The cars read by LoadGameCars (empty before).
const CarCatalog& GameCars();

}  // namespace curbside
