#include "scenes/scenes.h"

#include "ads/ad_controller.h"
#include "ads/ads_iap_bridge.h"
#include "notify/notifynow.h"

namespace curbside {

namespace {

// The persistent advertising object: it loads the menu two seconds after start
// and hears the application's pause and resume. It also carries the reminders,
// so every start of the game (and only a start) replaces them with a fresh set.
void BuildStartup(cb::Engine& engine) {
  cb::GameObject* ads = engine.CreateObject("AdController");
  ads->AddComponent<AdController>();
  ads->AddComponent<AdsIAPBridge>();
  ads->AddComponent<Notifynow>()->Allnotificaiontexts = {
      "Your car is warmed up and the bay is waiting. Come and park it!",
      "Coins are piling up on the course. Time for a drive!",
      "A tight spot needs a steady hand. Can you park it perfectly?",
  };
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
