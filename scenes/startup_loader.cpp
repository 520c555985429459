/*
 * Start() sets a timer of `delay` seconds for the operation "LoadMenu", which loads the menu
 * scene; the string must match the name registered in Describe().
 */
#include "scenes/startup_loader.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "scenes/scenes.h"

namespace curbside {

CB_DEFINE_CLASS(StartupLoader, cb::Component)
void StartupLoader::Describe(cb::ClassBuilder<StartupLoader>& c) {
  c.op("LoadMenu", &StartupLoader::LoadMenu).field("delay", &StartupLoader::delay);
}

void StartupLoader::Start() { Invoke("LoadMenu", delay); }

void StartupLoader::LoadMenu() { cb::Engine::Get().LoadScene(kMenuScene); }

}  // namespace curbside
