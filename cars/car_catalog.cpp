/*
 * Turns the text of a cars file into a checked list of car specs and looks cars up in it. Load
 * reads the bytes and hands them to Parse, which has the JSON walked family by family and car by
 * car: unknown keys are refused first, then values are read with the family's defaults behind
 * them. The first fault throws a DataError with the dotted path of the field, which Parse turns
 * into the error text. The stored list is replaced once the whole file has passed.
 */
#include "cars/car_catalog.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/data_error.h"
#include "platform/core/data_json.h"

namespace curbside {

namespace {

using nlohmann::json;

// Refuses a key that is neither a note nor in `allowed`, so a misspelt field is reported instead
// of silently falling back to a default. With path "families[0]" and key "nmae" the error names
// "families[0].nmae"; at the top level the path is empty and the key stands alone.
void CheckKeys(const json& obj, const std::string& path, const std::set<std::string>& allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!cb::IsNote(it.key()) && !allowed.count(it.key()))
      throw cb::DataError{path.empty() ? it.key() : path + "." + it.key(), "unknown field"};
}

const json& ObjectAt(const json& parent, const std::string& key, const std::string& path) {
  auto it = parent.find(key);
  if (it == parent.end()) throw cb::DataError{path + "." + key, "missing"};
  if (!it->is_object()) throw cb::DataError{path + "." + key, "expected an object"};
  return *it;
}

// A car's value: its own if it states one, else its family's default.
class CarFields {
 public:
  // Keeps references into the parsed JSON, not copies of it, so it must not outlive it. `defaults`
  // is null when the family has none.
  CarFields(const json& car, const std::string& carPath, const json* defaults, const std::string& defaultsPath)
      : car_(car), carPath_(carPath), defaults_(defaults), defaultsPath_(defaultsPath) {}

  // Finds `key` (in `group` when not empty); sets `path` to where it was found.
  const json* Find(const std::string& group, const std::string& key, std::string& path) const {
    // The car comes first, then the defaults, and the fallback works per field: a car whose
    // "engine" states only "force" still gets "brake" from the "engine" of the defaults.
    for (int pass = 0; pass < 2; ++pass) {
      const json* src = pass == 0 ? &car_ : defaults_;
      const std::string& base = pass == 0 ? carPath_ : defaultsPath_;
      if (!src) continue;
      const json* obj = src;
      std::string p = base;
      if (!group.empty()) {
        auto g = src->find(group);
        if (g == src->end() || !g->is_object()) continue;
        obj = &*g;
        p += "." + group;
      }
      auto it = obj->find(key);
      if (it != obj->end()) {
        path = p + "." + key;
        return &*it;
      }
    }
    path = carPath_ + (group.empty() ? "" : "." + group) + "." + key;
    return nullptr;
  }

  // `path` comes from Find, so a bad value taken from the defaults is reported there and not in
  // the car. A default is range-checked when some car reads it; one that every car overrides is
  // not looked at.
  float Number(const std::string& group, const std::string& key, float lo, float hi) const {
    std::string path;
    const json* v = Find(group, key, path);
    if (!v) throw cb::DataError{path, "missing"};
    if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi)
      throw cb::DataError{path, "expected a number from " + cb::FormatNumber(lo) + " to " + cb::FormatNumber(hi)};
    return v->get<float>();
  }

  // `path` is handed back so that the caller can run checks of its own on the text, such as the
  // names of the drives, and still report the right place.
  std::string Text(const std::string& group, const std::string& key, std::string& path) const {
    const json* v = Find(group, key, path);
    if (!v) throw cb::DataError{path, "missing"};
    if (!v->is_string() || v->get<std::string>().empty()) throw cb::DataError{path, "expected a text"};
    return v->get<std::string>();
  }

 private:
  const json& car_;
  std::string carPath_;
  const json* defaults_;
  std::string defaultsPath_;
};

cb::Color ParseColour(const std::string& text, const std::string& path) {
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  if (text.size() != 7 || text[0] != '#') throw cb::DataError{path, "expected a colour \"#rrggbb\""};
  float c[3];
  for (int i = 0; i < 3; ++i) {
    // The digit pairs start after the '#': for i = 1 these are characters 3 and 4. "#ff8000" gives
    // 255, 128 and 0, so 1, about 0.502 and 0 after the division.
    const int hi = hex(text[1 + 2 * i]), lo = hex(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) throw cb::DataError{path, "expected a colour \"#rrggbb\""};
    c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return cb::Color(c[0], c[1], c[2], 1.f);
}

// A new field needs its key in these sets as well as a line in ReadCar; without the key, a file
// that uses it is refused.
const std::set<std::string> kCarKeys = {"number", "name",   "size", "groundClearance", "mass", "colour",
                                        "engine", "wheels", "body"};
const std::set<std::string> kBodyKeys = {"style", "cabinOffset", "cabinLength", "trim"};
const std::set<std::string> kEngineKeys = {"force", "maxSpeed", "reverseForce", "maxReverseSpeed", "brake", "drive"};
const std::set<std::string> kWheelKeys = {"radius",           "width",     "track",   "wheelbase",
                                          "suspensionTravel", "stiffness", "damping", "grip"};

void CheckCarObject(const json& obj, const std::string& path, bool isDefaults) {
  std::set<std::string> keys = kCarKeys;
  // Number and name belong to one car, so defaults may not state them; a car without a name is
  // therefore an error, not a fallback.
  if (isDefaults) {
    keys.erase("number");
    keys.erase("name");
  }
  CheckKeys(obj, path, keys);
  if (auto e = obj.find("engine"); e != obj.end()) {
    if (!e->is_object()) throw cb::DataError{path + ".engine", "expected an object"};
    CheckKeys(*e, path + ".engine", kEngineKeys);
  }
  if (auto w = obj.find("wheels"); w != obj.end()) {
    if (!w->is_object()) throw cb::DataError{path + ".wheels", "expected an object"};
    CheckKeys(*w, path + ".wheels", kWheelKeys);
  }
  if (auto b = obj.find("body"); b != obj.end()) {
    if (!b->is_object()) throw cb::DataError{path + ".body", "expected an object"};
    CheckKeys(*b, path + ".body", kBodyKeys);
  }
}

// Fills everything but `number`, which ReadCatalog sets. Values are checked one by one as they are
// read, then those that depend on each other; these last errors name the car even where the values
// came from the defaults.
CarSpec ReadCar(const CarFields& f, const std::string& carPath, int mode, const std::string& family) {
  CarSpec s;
  s.mode = mode;
  s.family = family;
  std::string path;
  s.name = f.Text("", "name", path);

  // The size is taken whole, from the car or from the defaults; a car can't override the width
  // alone.
  const json* size = f.Find("", "size", path);
  if (!size) throw cb::DataError{path, "missing"};
  if (!size->is_array() || size->size() != 3) throw cb::DataError{path, "expected [width, height, length]"};
  const float lo[3] = {1.f, 0.8f, 2.f}, hi[3] = {4.f, 4.f, 8.f};
  for (std::size_t i = 0; i < 3; ++i) {
    const json& v = (*size)[i];
    if (!v.is_number() || v.get<double>() < lo[i] || v.get<double>() > hi[i])
      throw cb::DataError{path + "[" + std::to_string(i) + "]",
                          "expected a number from " + cb::FormatNumber(lo[i]) + " to " + cb::FormatNumber(hi[i])};
    s.size[static_cast<int>(i)] = v.get<float>();
  }
  s.groundClearance = f.Number("", "groundClearance", 0.05f, 1.5f);
  s.mass = f.Number("", "mass", 300.f, 8000.f);
  // ParseColour takes `path` by reference, so it sees what Text stored there whichever argument is
  // evaluated first. By value it could get the path of the field before.
  s.colour = ParseColour(f.Text("", "colour", path), path);

  s.engineForce = f.Number("engine", "force", 500.f, 60000.f);
  s.maxSpeed = f.Number("engine", "maxSpeed", 20.f, 300.f);
  s.reverseForce = f.Number("engine", "reverseForce", 200.f, 40000.f);
  s.maxReverseSpeed = f.Number("engine", "maxReverseSpeed", 5.f, 60.f);
  s.brakeDeceleration = f.Number("engine", "brake", 2.f, 20.f);
  // `path` must still hold the place of "drive" when the last branch below throws, so read nothing
  // else into it in between.
  const std::string drive = f.Text("engine", "drive", path);
  if (drive == "front")
    s.drive = cb::Drive::Front;
  else if (drive == "rear")
    s.drive = cb::Drive::Rear;
  else if (drive == "all")
    s.drive = cb::Drive::All;
  else
    throw cb::DataError{path, "expected \"front\", \"rear\" or \"all\""};

  s.wheelRadius = f.Number("wheels", "radius", 0.15f, 1.2f);
  s.wheelWidth = f.Number("wheels", "width", 0.1f, 1.f);
  s.track = f.Number("wheels", "track", 0.8f, 4.f);
  s.wheelbase = f.Number("wheels", "wheelbase", 1.5f, 6.f);
  s.suspensionTravel = f.Number("wheels", "suspensionTravel", 0.05f, 1.f);
  s.suspensionStiffness = f.Number("wheels", "stiffness", 5.f, 200.f);
  s.suspensionDamping = f.Number("wheels", "damping", 0.05f, 1.5f);
  s.grip = f.Number("wheels", "grip", 0.5f, 10.f);

  // The looks: each part optional (a car without them looks like its family's default body).
  if (mode == 3) s.body = CarBody{BodyStyle::Monster, 0.1f, 0.36f, cb::Color(0.13f, 0.13f, 0.14f, 1.f)};
  // Find is asked first because Text and Number throw on a missing field, and the looks are
  // optional. What isn't stated keeps the value already in `s.body`.
  if (f.Find("body", "style", path)) {
    const std::string style = f.Text("body", "style", path);
    const std::optional<BodyStyle> bodyStyle = BodyStyleNamed(style);
    if (!bodyStyle)
      throw cb::DataError{path,
                          "expected a body style: hatchback, saloon, estate, suv, pickup, van, bus, sports or monster"};
    s.body.style = *bodyStyle;
  }
  if (f.Find("body", "cabinOffset", path)) s.body.cabinOffset = f.Number("body", "cabinOffset", -0.3f, 0.3f);
  if (f.Find("body", "cabinLength", path)) s.body.cabinLength = f.Number("body", "cabinLength", 0.2f, 0.95f);
  if (f.Find("body", "trim", path)) s.body.trim = ParseColour(f.Text("body", "trim", path), path);
  // The ends of the body lie 0.5 either way from its middle. Offset 0.1 with length 0.36 reaches
  // 0.28 and passes; 0.3 with 0.6 reaches 0.6 and fails, though each value is within its own
  // range.
  if (std::abs(s.body.cabinOffset) + s.body.cabinLength * 0.5f > 0.5f)
    throw cb::DataError{carPath + ".body.cabinLength", "the cabin reaches past the end of the body"};

  // The wheels must fit the car.
  if (s.wheelbase > s.size.z - 0.2f)
    throw cb::DataError{carPath + ".wheels.wheelbase",
                        "longer than the body allows (" + cb::FormatNumber(s.size.z - 0.2f) + ")"};
  // The wheels may stand out past the body by up to 1 in all: a car 2 wide can have a track of up
  // to 3.
  if (s.track > s.size.x + 1.f)
    throw cb::DataError{carPath + ".wheels.track",
                        "wider than the body allows (" + cb::FormatNumber(s.size.x + 1.f) + ")"};
  return s;
}

// The families may come in any order, but modes 1, 2 and 3 must each appear exactly once. The
// result keeps the order of the file.
std::vector<CarSpec> ReadCatalog(const json& root) {
  if (!root.is_object()) throw cb::DataError{"top level", "expected an object"};
  CheckKeys(root, "", {"families"});
  auto fam = root.find("families");
  if (fam == root.end()) throw cb::DataError{"families", "missing"};
  if (!fam->is_array()) throw cb::DataError{"families", "expected an array"};

  std::vector<CarSpec> out;
  std::set<int> modes;
  for (std::size_t fi = 0; fi < fam->size(); ++fi) {
    const json& family = (*fam)[fi];
    const std::string fpath = "families[" + std::to_string(fi) + "]";
    if (!family.is_object()) throw cb::DataError{fpath, "expected an object"};
    CheckKeys(family, fpath, {"mode", "name", "defaults", "cars"});
    auto m = family.find("mode");
    if (m == family.end()) throw cb::DataError{fpath + ".mode", "missing"};
    if (!m->is_number_integer() || m->get<int>() < 1 || m->get<int>() > 3)
      throw cb::DataError{fpath + ".mode", "expected a car mode 1, 2 or 3"};
    const int mode = m->get<int>();
    if (!modes.insert(mode).second) throw cb::DataError{fpath + ".mode", "car mode " + std::to_string(mode) + " twice"};
    auto n = family.find("name");
    if (n == family.end() || !n->is_string() || n->get<std::string>().empty())
      throw cb::DataError{fpath + ".name", n == family.end() ? "missing" : "expected a text"};
    // Stays null when the family has no "defaults"; each of its cars must then state the required
    // fields itself.
    const json* defaults = nullptr;
    if (family.contains("defaults")) {
      defaults = &ObjectAt(family, "defaults", fpath);
      CheckCarObject(*defaults, fpath + ".defaults", true);
    }
    auto cars = family.find("cars");
    if (cars == family.end()) throw cb::DataError{fpath + ".cars", "missing"};
    if (!cars->is_array()) throw cb::DataError{fpath + ".cars", "expected an array"};
    const std::size_t want = mode == 3 ? CarCatalog::kMonsterCount : CarCatalog::kRegularCount;
    if (cars->size() != want)
      throw cb::DataError{fpath + ".cars",
                          "expected " + std::to_string(want) + " cars, found " + std::to_string(cars->size())};
    for (std::size_t ci = 0; ci < cars->size(); ++ci) {
      const json& car = (*cars)[ci];
      const std::string cpath = fpath + ".cars[" + std::to_string(ci) + "]";
      if (!car.is_object()) throw cb::DataError{cpath, "expected an object"};
      CheckCarObject(car, cpath, false);
      auto num = car.find("number");
      if (num == car.end()) throw cb::DataError{cpath + ".number", "missing"};
      // Ties the number to the position: the car at index 3 must say 4, so gaps, repeats and
      // swapped entries are all caught.
      if (!num->is_number_integer() || num->get<int>() != static_cast<int>(ci) + 1)
        throw cb::DataError{cpath + ".number", "expected " + std::to_string(ci + 1) + " (cars are numbered in order)"};
      CarSpec carSpec =
          ReadCar(CarFields(car, cpath, defaults, fpath + ".defaults"), cpath, mode, n->get<std::string>());
      carSpec.number = static_cast<int>(ci) + 1;
      out.push_back(std::move(carSpec));
    }
  }
  for (int mode = 1; mode <= 3; ++mode)
    if (!modes.count(mode)) throw cb::DataError{"families", "no family of car mode " + std::to_string(mode)};
  return out;
}

}  // namespace

bool CarCatalog::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

bool CarCatalog::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  try {
    cars_ = ReadCatalog(cb::ParseDataJson(text));
  } catch (const cb::DataError& e) {
    error = e.Describe(fileName);
    return false;
  } catch (const json::exception& e) {
    // Errors thrown by the JSON library itself are put into the same form as the ones from the
    // checks above.
    error = cb::DataErrorOf(e).Describe(fileName);
    return false;
  }
  error.clear();
  return true;
}

// The pointer leads into `cars_`, so a later successful Load or Parse makes it invalid; copy the
// spec to keep it.
const CarSpec* CarCatalog::Find(int carMode, int number) const {
  for (const CarSpec& s : cars_)
    if (s.mode == carMode && s.number == number) return &s;
  return nullptr;
}

int CarCatalog::Count(int carMode) const {
  int n = 0;
  for (const CarSpec& s : cars_) n += s.mode == carMode;
  return n;
}

}  // namespace curbside
