#include "world/path_camera.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(PathCamera, cb::Component)
void PathCamera::Describe(cb::ClassBuilder<PathCamera>& c) { c.op("StartGame", &PathCamera::StartGame); }

void PathCamera::Start() { StartGame(); }

void PathCamera::StartGame() {
  cb::Engine& engine = cb::Engine::Get();
  if (GameManager* gm = engine.FindObjectOfType<GameManager>()) {
    // On the first level ever the controller has just put up the car-controls
    // tutorial, which holds the countdown until its OK; starting play here
    // would run the clock (and show the controls) behind that page.
    cb::GameObject* tutorial = gm->carControlstutorialpage.get();
    if (!tutorial || !tutorial->activeSelf()) gm->StartGame();
  }
  engine.Destroy(&gameObject());
}

}  // namespace curbside
