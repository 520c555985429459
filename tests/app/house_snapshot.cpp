// house_snapshot: prints what scripts and saved data rely on, so a change to how the
// game is put together can be compared before and after.
//   house_snapshot registry   every class, operation (argument kinds) and field (kind)
//   house_snapshot scenes     each scene's objects in creation order: path, tag, components
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/game_host.h"
#include "app/launch_options.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/store/store.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/scenes.h"

namespace {

// The class a component is known by: its registered name, else its C++ name without namespaces.
std::string ClassNameOf(const cb::Component& c) {
  const cb::ClassInfo& info = c.GetClassInfo();
  if (&info != &cb::Component::StaticClass()) return info.name;
  int status = 0;
  char* raw = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 ? raw : typeid(c).name();
  std::free(raw);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::string PathOf(const cb::GameObject& g) {
  std::string path = g.name;
  for (const cb::Transform* p = g.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

void PrintScene(cb::Engine& e, const std::string& title) {
  std::printf("scene %s\n", title.c_str());
  for (cb::GameObject* g : e.Objects()) {
    std::string line = "  " + PathOf(*g);
    if (g->tag != "Untagged") line += " [" + g->tag + "]";
    if (!g->activeSelf()) line += " (inactive)";
    std::string comps;
    for (const auto& c : g->components()) comps += (comps.empty() ? "" : ", ") + ClassNameOf(*c);
    if (!comps.empty()) line += ": " + comps;
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  std::string error;
  if (!curbside::LoadGameCars(error) || !curbside::LoadGameCourses(error)) {
    std::fprintf(stderr, "house_snapshot: %s\n", error.c_str());
    return 2;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("house-snapshot-" + std::to_string(getpid()));
  curbside::LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dir.string();
  int code = 0;
  {
    curbside::GameHost host(options);
    if (what == "registry") {
      std::fputs(cb::names::Listing().c_str(), stdout);
    } else if (what == "scenes") {
      cb::Engine& e = host.engine();
      for (const char* scene : {curbside::kStartupScene, curbside::kMenuScene, curbside::kLuckyBoxesScene}) {
        e.LoadSceneNow(scene);
        PrintScene(e, scene);
      }
      for (int level = 1; level <= curbside::GameCourses().count(); ++level) {
        cb::store::Current().SetInt("Level", level);
        e.LoadSceneNow(curbside::kInGameScene);
        PrintScene(e, std::string(curbside::kInGameScene) + " level " + std::to_string(level));
      }
    } else {
      std::fputs("usage: house_snapshot registry|scenes\n", stderr);
      code = 2;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return code;
}
