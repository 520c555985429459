// Every scene, once built, has set each reference its components' names mark as required:
// a page the level shows, the object a floor button messages, the animator a gate plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/value.h"
#include "platform/store/store.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/scenes.h"

namespace curbside {
namespace {

// The required references left empty, one line each: "SCENE: OBJECT: Class.field".
std::vector<std::string> UnsetReferences(cb::Engine& e, const std::string& scene, int& checked) {
  std::vector<std::string> out;
  for (cb::GameObject* g : e.Objects())
    for (const auto& c : g->components())
      for (const cb::ClassInfo* cls = &c->GetClassInfo(); cls; cls = cls->base)
        for (const auto& [name, field] : cls->fields) {
          if (!field.required) continue;
          ++checked;
          const cb::Value v = field.get(c.get());
          const cb::ObjectValue* o = v.As<cb::ObjectValue>();
          if (!o || !o->object.get()) out.push_back(scene + ": " + g->name + ": " + cls->name + "." + name);
        }
  return out;
}

TEST(WiringTest, EveryRequiredReferenceIsSetOnceEachSceneIsBuilt) {
  std::string error;
  ASSERT_TRUE(LoadGameCars(error) && LoadGameCourses(error)) << error;
  const auto dir = std::filesystem::temp_directory_path() / "curbside-wiring-test";
  std::filesystem::remove_all(dir);
  {
    LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.string();
    GameHost host(options);
    cb::Engine& e = host.engine();
    std::vector<std::string> unset;
    int checked = 0;
    // "LuckyBoxes" is a stage of its own with a level controller holding only the lucky boxes: not checked.
    for (const char* scene : {kStartupScene, kMenuScene}) {
      e.LoadSceneNow(scene);
      for (auto& line : UnsetReferences(e, scene, checked)) unset.push_back(line);
    }
    for (int level = 1; level <= GameCourses().count(); ++level) {
      cb::store::Current().SetInt("Level", level);
      e.LoadSceneNow(kInGameScene);
      for (auto& line : UnsetReferences(e, "InGame level " + std::to_string(level), checked)) unset.push_back(line);
    }
    EXPECT_GT(checked, 20 * 6) << "every level's controller has its pages marked";
    for (const std::string& line : unset) ADD_FAILURE() << "not set: " << line;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace curbside
