/*
 * Starts a routine that waits and then loads the menu scene by name; the wait does not block the
 * frames in between.
 */
#include "menu/loade_scene.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(LoadeScene, cb::Component)
void LoadeScene::Describe(cb::ClassBuilder<LoadeScene>& c) { c.op("LoadMenu", &LoadeScene::LoadMenu); }

void LoadeScene::Start() { StartRoutine(LoadMenu()); }

cb::Routine LoadeScene::LoadMenu() {
  co_await cb::Wait(2.f);
  cb::Engine::Get().LoadScene("Menu");
}

}  // namespace curbside
