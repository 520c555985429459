#pragma once
// The persistent advertising object as the start-up scene builds it, on a
// simulated network, with a stand-in menu that counts earned rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/ad_controller.h"
#include "ads/admob_manager.h"
#include "ads/ads_iap_bridge.h"
#include "ads/native_ad_handler.h"
#include "ads/video_reward_host.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace curbside {

/// Stands in for the menu controller: the facade hands it earned rewards through
/// the interface it connects as it takes its instance slot.
class Menu : public cb::Component, public VideoRewardHost {
  CB_COMPONENT(Menu)
 public:
  static cb::Ref<Menu> instance;
  static int videosWatched;
  void Awake() override {
    instance = this;
    VideoRewardHost::menuHost.Connect(*this);
  }
  void VideoRewarded(int) override { OnCallBackVideo(); }
  void OnCallBackVideo() { ++videosWatched; }
};

namespace ads_test {

class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(cb::ads::Behaviour behaviour = cb::ads::Behaviour::Fill)
      : net(engine, cb::ads::ConfigFor(behaviour)) {}

  void SetUp() override {
    cb::log::SetEcho(false);
    cb::log::Clear();
    Menu::videosWatched = 0;
    engine.RegisterScene("Menu", [this] { engine.CreateObject("Menu")->AddComponent<Menu>(); });
    cb::GameObject* ads = engine.CreateObject("AdController");
    controller = ads->AddComponent<AdController>();
    ads->AddComponent<AdsIAPBridge>();
    manager = ads->AddComponent<AdmobManager>();
    native = ads->AddComponent<NativeAdHandler>();
    manager->nativeAdHandler = native;
    cb::GameObject* loaded = engine.CreateObject("AdLoaded", ads);
    native->AdIconTexture = engine.CreateObject("AdIcon", loaded);
    native->AdHeadline = engine.CreateObject("AdHeadline", loaded);
    native->AdDescription = engine.CreateObject("AdDescription", loaded);
    loaded->SetActive(false);
    native->AdLoaded = loaded;
    native->AdLoading = engine.CreateObject("AdLoading", ads);
  }
  void TearDown() override { cb::log::SetEcho(true); }

  /// Runs the virtual clock until game time reaches `t` (time scale 1).
  void RunUntil(double t) { engine.RunFor(t - engine.time().time); }
  /// The application goes to the background and comes back.
  void Resume() {
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
  }
  static int Count(const std::string& line) {
    const auto& h = cb::log::History();
    return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const cb::log::Line& l) { return l.text == line; }));
  }
  const cb::ads::FullScreenOverlay* Overlay() const { return net.Overlay(); }
  bool Showing(cb::ads::AdFormat f) const { return Overlay() && Overlay()->format == f; }

  cb::Engine engine;
  cb::ads::SimulatedNetwork net;
  AdController* controller = nullptr;
  AdmobManager* manager = nullptr;
  NativeAdHandler* native = nullptr;
};

}  // namespace ads_test

}  // namespace curbside
