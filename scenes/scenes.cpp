#include "scenes/scenes.h"

#include "scenes/startup_loader.h"

namespace curbside {

namespace {

void BuildStartup(cb::Engine& engine) { engine.CreateObject("StartupLoader")->AddComponent<StartupLoader>(); }

void BuildMenu(cb::Engine&) {}

void BuildInGame(cb::Engine&) {}

}  // namespace

void RegisterScenes(cb::Engine& engine) {
  engine.RegisterScene(kStartupScene, [&engine] { BuildStartup(engine); });
  engine.RegisterScene(kMenuScene, [&engine] { BuildMenu(engine); });
  engine.RegisterScene(kInGameScene, [&engine] { BuildInGame(engine); });
}

}  // namespace curbside
