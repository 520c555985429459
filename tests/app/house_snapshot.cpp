// house_snapshot: prints what scripts and saved data rely on, so a change to how the
// game is put together can be compared before and after.
//   house_snapshot registry   every class, operation (argument kinds) and field (kind)
//   house_snapshot scenes     each scene's objects in creation order: path, tag, components,
//                             and the named calls each widget event makes (its wiring)
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/game_host.h"
#include "app/launch_options.h"
#include "level/pedal_events.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/names.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/scenes.h"
#include "ui/portrait_guard.h"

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

std::string ValueText(const cb::Value& v) {
  if (const auto* o = v.As<cb::ObjectValue>()) return o->object.get() ? PathOf(*o->object.get()) : "none";
  return v.ToString();
}

// One line per named call of an event: "    onClick -> TARGET.Class.Op(ARGS)".
template <class... A>
void PrintCalls(const char* event, const cb::UiEvent<A...>& e) {
  e.ForEachPersistentCall([event](const cb::Component* target, const std::string& op, const cb::ValueList& args) {
    std::string line = std::string("    ") + event + " -> ";
    line += target ? PathOf(target->gameObject()) + "." + ClassNameOf(*target) : "none";
    line += "." + op + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + ValueText(args[i]);
    std::printf("%s)\n", line.c_str());
  });
}

void PrintWiring(const cb::Component& c) {
  if (const auto* b = dynamic_cast<const cb::Button*>(&c)) PrintCalls("onClick", b->onClick);
  if (const auto* s = dynamic_cast<const cb::Slider*>(&c)) PrintCalls("onValueChanged", s->onValueChanged);
  if (const auto* p = dynamic_cast<const curbside::PedalEvents*>(&c)) {
    PrintCalls("onPress", p->onPress);
    PrintCalls("onRelease", p->onRelease);
  }
  if (const auto* g = dynamic_cast<const curbside::PortraitGuard*>(&c)) PrintCalls("onUpright", g->onUpright);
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
    for (const auto& c : g->components()) PrintWiring(*c);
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
      cb::log::SetQuiet(true);  // the listing is the output; what the scenes say on the way is not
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
