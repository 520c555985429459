/*
 * Checks the shipped car catalog against expected counts and values, and the parser against
 * documents with a fault put in. For the second part ValidData builds a document that must parse,
 * a table of cases edits it, and the error must equal the expected message to the letter. Its cars
 * hold just a number and a name, so the rest of each car comes from the family defaults unless a
 * case overrides it.
 */
#include "cars/car_catalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/platform/vehicle/vehicle_scene.h"

namespace curbside {
namespace {

using nlohmann::json;

TEST(CarCatalogTest, ShippedDataHasTwoFamiliesOfSeventeenAndFiveMonsterCars) {
  const CarCatalog& cars = cb::test::ShippedCars();
  EXPECT_EQ(cars.Count(1), 17);
  EXPECT_EQ(cars.Count(2), 17);
  EXPECT_EQ(cars.Count(3), 5);
  // A mode with no family counts 0 cars. Car numbers start at 1, so 0 and the number after the
  // last car both give nullptr.
  EXPECT_EQ(cars.Count(4), 0);
  EXPECT_EQ(cars.Find(1, 0), nullptr);
  EXPECT_EQ(cars.Find(3, 6), nullptr);
  for (int mode = 1; mode <= 3; ++mode)
    for (int n = 1; n <= cars.Count(mode); ++n) {
      const CarSpec* s = cars.Find(mode, n);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->mode, mode);
      EXPECT_EQ(s->number, n);
      EXPECT_FALSE(s->name.empty());
    }
  EXPECT_EQ(cars.Find(1, 1)->family, "rally");
  EXPECT_EQ(cars.Find(2, 1)->family, "retro");
  EXPECT_EQ(cars.Find(3, 1)->family, "monster");

  // Monster cars: bigger wheels and a higher body than any regular car.
  float regularWheel = 0, regularClearance = 0;
  for (const CarSpec& s : cars.cars())
    if (s.mode != 3) {
      // The largest value over modes 1 and 2 is the bar for the monster cars. As one regular wheel
      // is 0.33, a monster wheel has to exceed at least 0.33 * 1.5 = 0.495.
      regularWheel = std::max(regularWheel, s.wheelRadius);
      regularClearance = std::max(regularClearance, s.groundClearance);
    }
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(cars.Find(3, n)->body.style, BodyStyle::Monster);
    EXPECT_GT(cars.Find(3, n)->wheelRadius, regularWheel * 1.5f);
    EXPECT_GT(cars.Find(3, n)->groundClearance, regularClearance * 2.f);
  }

  // A car states what differs from its family; the rest comes from the defaults.
  const CarSpec& pip = *cars.Find(1, 1);
  EXPECT_EQ(pip.name, "Pip");
  EXPECT_FLOAT_EQ(pip.mass, 1000.f);
  EXPECT_EQ(pip.body.style, BodyStyle::Hatchback);
  EXPECT_EQ(cars.Find(2, 8)->body.style, BodyStyle::Pickup);
  EXPECT_EQ(cars.Find(2, 6)->body.style, BodyStyle::Van);
  EXPECT_FLOAT_EQ(pip.wheelbase, 2.4f);
  EXPECT_FLOAT_EQ(pip.wheelRadius, 0.33f);    // family default
  EXPECT_FLOAT_EQ(pip.reverseForce, 2600.f);  // family default
  EXPECT_EQ(pip.drive, cb::Drive::All);
  EXPECT_EQ(cars.Find(2, 4)->drive, cb::Drive::Rear);
  // Channels are bytes divided by 255 with no gamma curve: 0xf2 is 242, giving about 0.949. The
  // #rrggbb form has no alpha, so that is filled in as 1.
  EXPECT_NEAR(pip.colour.r, 0xf2 / 255.f, 1e-6f);
  EXPECT_NEAR(pip.colour.g, 0xc2 / 255.f, 1e-6f);
  EXPECT_NEAR(pip.colour.b, 0x30 / 255.f, 1e-6f);
  EXPECT_EQ(pip.colour.a, 1.f);
}

// A small valid file: every family's defaults hold every field, cars only their names.
json ValidData() {
  // A braced list made up of pairs that start with a string becomes a JSON object, and other lists
  // become arrays, so size is an array and engine an object.
  json defaults = {{"size", {1.8, 1.4, 4.2}},
                   {"groundClearance", 0.2},
                   {"mass", 1200},
                   {"colour", "#336699"},
                   {"engine",
                    {{"force", 4000},
                     {"maxSpeed", 110},
                     {"reverseForce", 2500},
                     {"maxReverseSpeed", 20},
                     {"brake", 9},
                     {"drive", "rear"}}},
                   {"wheels",
                    {{"radius", 0.34},
                     {"width", 0.24},
                     {"track", 1.55},
                     {"wheelbase", 2.6},
                     {"suspensionTravel", 0.2},
                     {"stiffness", 30},
                     {"damping", 0.5},
                     {"grip", 2.5}}}};
  json families = json::array();
  for (int mode = 1; mode <= 3; ++mode) {
    json cars = json::array();
    // The family sizes are part of what makes the document valid: with one car of mode 3 removed,
    // the parser answers "expected 5 cars, found 4".
    for (int n = 1; n <= (mode == 3 ? 5 : 17); ++n)
      cars.push_back({{"number", n}, {"name", "Car " + std::to_string(n)}});
    families.push_back({{"_comment", "a family"},
                        {"mode", mode},
                        {"name", "f" + std::to_string(mode)},
                        {"defaults", defaults},
                        {"cars", cars}});
  }
  return {{"_comment", "test cars"}, {"families", families}};
}

TEST(CarCatalogTest, BrokenDataFailsWithOneLineNamingTheFileAndTheField) {
  {
    CarCatalog ok;
    // Starts non-empty so that the check below proves a successful Parse clears the string.
    std::string error = "stale";
    ASSERT_TRUE(ok.Parse(ValidData().dump(), "cars.json", error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ok.Count(2), 17);
  }
  struct Case {
    std::function<void(json&)> breakIt;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](json& d) { d["families"][0]["cars"][3]["mass"] = -5; },
       "cars.json: families[0].cars[3].mass: expected a number from 300 to 8000"},
      {[](json& d) { d["families"][1]["defaults"]["engine"].erase("force"); },
       "cars.json: families[1].cars[0].engine.force: missing"},
      {[](json& d) { d["families"][2]["cars"].erase(4); }, "cars.json: families[2].cars: expected 5 cars, found 4"},
      {[](json& d) { d["families"][0]["cars"][2]["colur"] = "#ffffff"; },
       "cars.json: families[0].cars[2].colur: unknown field"},
      {[](json& d) { d["families"][0]["cars"][2]["colour"] = "red"; },
       "cars.json: families[0].cars[2].colour: expected a colour \"#rrggbb\""},
      {[](json& d) {
         // The car's engine holds drive alone. Its other engine fields still come from the
         // defaults, so drive is the one fault.
         d["families"][1]["cars"][9]["engine"] = {{"drive", "four"}};
       },
       "cars.json: families[1].cars[9].engine.drive: expected \"front\", \"rear\" or \"all\""},
      {[](json& d) { d["families"][0]["cars"][5]["number"] = 7; },
       "cars.json: families[0].cars[5].number: expected 6 (cars are numbered in order)"},
      {[](json& d) {
         // A rule across two fields: the default body is 4.2 long, and the limit of 4 that follows
         // for the wheelbase is given in the message.
         d["families"][2]["cars"][1]["wheels"] = {{"wheelbase", 4.5}};
       },
       "cars.json: families[2].cars[1].wheels.wheelbase: longer than the body allows (4)"},
      {[](json& d) {
         d["families"][0]["defaults"]["size"] = {1.8, 1.4};
       },
       "cars.json: families[0].defaults.size: expected [width, height, length]"},
      {[](json& d) {
         d["families"][0]["cars"][0]["size"] = {1.8, 9.0, 4.0};
       },
       "cars.json: families[0].cars[0].size[1]: expected a number from 0.8 to 4"},
      {[](json& d) { d["families"][1]["mode"] = 1; }, "cars.json: families[1].mode: car mode 1 twice"},
      {[](json& d) {
         d["families"][0]["cars"][4]["body"] = {{"style", "limo"}};
       },
       "cars.json: families[0].cars[4].body.style: expected a body style: hatchback, saloon, estate, suv, pickup, van, "
       "bus, sports or monster"},
      {[](json& d) {
         // The fault lies in the defaults yet is reported at cars[0], because the cabin is checked
         // on a car after the defaults are merged in. A malformed value, such as the two-number
         // size above, is reported at the defaults themselves.
         d["families"][0]["defaults"]["body"] = {{"cabinLength", 0.9}, {"cabinOffset", 0.2}};
       },
       "cars.json: families[0].cars[0].body.cabinLength: the cabin reaches past the end of the body"},
      {[](json& d) {
         d["families"][1]["cars"][2]["body"] = {{"trim", "#12"}};
       },
       "cars.json: families[1].cars[2].body.trim: expected a colour \"#rrggbb\""},
      {[](json& d) {
         d["families"][1]["cars"][2]["body"] = {{"roof", "open"}};
       },
       "cars.json: families[1].cars[2].body.roof: unknown field"},
      {[](json& d) { d["families"].erase(2); }, "cars.json: families: no family of car mode 3"},
      {[](json& d) {
         d["families"][0]["cars"][0]["notes"] = "a note is fine";
         d["cars"] = 1;
       },
       "cars.json: cars: unknown field"},
  };
  for (const Case& c : cases) {
    json data = ValidData();
    c.breakIt(data);
    CarCatalog catalog;
    std::string error;
    // Loading good data first gives the count check at the end of the loop something that a failed
    // Parse could have wiped.
    ASSERT_TRUE(catalog.Parse(ValidData().dump(), "cars.json", error));
    EXPECT_FALSE(catalog.Parse(data.dump(), "cars.json", error)) << c.message;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(catalog.Count(1), 17) << "a failed read keeps what was there";
  }

  // Text no JSON value produces: a mass past a double's range, a key that would print raw.
  const struct {
    std::string from, to, message;
  } texts[] = {
      {"\"mass\":1200", "\"mass\":1e400",
       "cars.json: families[0].defaults.mass: expected a number, got one too large to read ('1e400')"},
      {"\"mass\":1200", "\"ma\\nss\":1", "cars.json: families[0].defaults.ma\\nss: unknown field"},
  };
  for (const auto& t : texts) {
    std::string text = ValidData().dump();
    // dump() writes no spaces and sorts keys, so the first match lies in families[0].defaults. The
    // pattern must occur, as replace throws when find has no match. 1e400 is out of reach for a
    // double, whose largest value is about 1.8e308.
    text.replace(text.find(t.from), t.from.size(), t.to);
    CarCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.Parse(text, "cars.json", error));
    EXPECT_EQ(error, t.message);
  }

  CarCatalog catalog;
  std::string error;
  EXPECT_FALSE(catalog.Parse("{\"families\": [", "cars.json", error));
  // rfind with position 0 tests for a prefix. The byte offset is left open, so the test does not
  // depend on where the JSON library places the error.
  EXPECT_EQ(error.rfind("cars.json: not JSON (byte ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // Load puts the path it was given where Parse puts its name argument.
  EXPECT_FALSE(catalog.Load("/nonexistent/cars.json", error));
  EXPECT_EQ(error, "/nonexistent/cars.json: cannot be read");
}

}  // namespace
}  // namespace curbside
