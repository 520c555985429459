#include "scenes/scenes.h"

#include "ads/ad_controller.h"
#include "ads/ads_iap_bridge.h"

namespace curbside {

namespace {

// The persistent advertising object: it loads the menu two seconds after start
// and hears the application's pause and resume.
void BuildStartup(cb::Engine& engine) {
  cb::GameObject* ads = engine.CreateObject("AdController");
  ads->AddComponent<AdController>();
  ads->AddComponent<AdsIAPBridge>();
}

void BuildMenu(cb::Engine&) {}

void BuildInGame(cb::Engine&) {}

}  // namespace

void RegisterScenes(cb::Engine& engine) {
  engine.RegisterScene(kStartupScene, [&engine] { BuildStartup(engine); });
  engine.RegisterScene(kMenuScene, [&engine] { BuildMenu(engine); });
  engine.RegisterScene(kInGameScene, [&engine] { BuildInGame(engine); });
}

}  // namespace curbside
