/*
 * Keeps one catalog in a function-local static, which LoadGameCars fills and GameCars hands out
 * read-only.
 */
#include "scenes/game_cars.h"

#include "scenes/asset_dir.h"

namespace curbside {

namespace {
CarCatalog& Catalog() {
  static CarCatalog catalog;
  return catalog;
}
}  // namespace

bool LoadGameCars(std::string& error) { return Catalog().Load(AssetDir() + "/cars.json", error); }

const CarCatalog& GameCars() { return Catalog(); }

}  // namespace curbside
