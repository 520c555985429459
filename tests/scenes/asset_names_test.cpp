// Every picture, mesh and clip a scene or course names must exist: a missing
// name draws a grey square or plays nothing, which no other test notices.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "menu/bonus_badge_image.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/store/store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/texture_library.h"
#include "progress/game_data.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/resources.h"
#include "scenes/scenes.h"
#include "ui/music_on_off.h"
#include "ui/sound_on_off.h"

namespace curbside {
namespace {

// Being listed is not enough: the clip is also synthesised at 22050 samples a second and must come
// out with sound data in it.
bool ClipExists(const std::string& name) {
  const auto& names = cb::ClipSynth::Names();
  return std::find(names.begin(), names.end(), name) != names.end() && !cb::ClipSynth::Make(name, 22050).empty();
}

// Loads scenes one after another and gathers the names that lead nowhere, so that a single run
// reports them together instead of stopping at the first.
class AssetNamesTest : public ::testing::Test {
 protected:
  // Cars and courses are loaded before the scenes are registered, and the store is kept in memory
  // so that the level numbers set by the test touch no saved progress.
  AssetNamesTest() {
    cb::log::SetEcho(false);
    cb::log::Clear();
    cb::store::SetCurrent(cb::Store::OpenInMemory());
    std::string error;
    EXPECT_TRUE(LoadGameCars(error)) << error;
    EXPECT_TRUE(LoadGameCourses(error)) << error;
    RegisterScenes(engine);
  }
  ~AssetNamesTest() override {
    cb::store::SetCurrent(nullptr);
    cb::log::SetEcho(true);
  }

  // Every name the live objects ask for that has no picture or clip, as "scene: kind name".
  void Collect(const std::string& scene) {
    // An empty name means that nothing was asked for, so it is not counted as missing.
    auto picture = [&](const std::string& name, const char* what) {
      if (!name.empty() && !cb::TextureLibrary::Has(name))
        missing.insert(scene + ": no texture " + name + " (" + what + ")");
    };
    auto clip = [&](const std::string& name, const char* what) {
      if (!name.empty() && !ClipExists(name)) missing.insert(scene + ": no clip " + name + " (" + what + ")");
    };
    // Components are read from the live objects, after their start-up code has run, so names
    // assigned at run time are checked as well as those given by the scene builder.
    for (cb::GameObject* obj : engine.Objects()) {
      if (auto* i = obj->GetComponent<cb::Image>()) picture(i->sprite, obj->name.c_str());
      if (auto* r = obj->GetComponent<cb::RawImage>()) picture(r->texture, obj->name.c_str());
      if (auto* a = obj->GetComponent<cb::AudioSource>()) clip(a->clip, obj->name.c_str());
      if (auto* s = obj->GetComponent<SoundOnOff>()) {
        picture(s->onTexture, "SoundOnOff");
        picture(s->OffTexture, "SoundOnOff");
      }
      if (auto* m = obj->GetComponent<MusicOnOff>()) {
        picture(m->onTexture, "MusicOnOff");
        picture(m->OffTexture, "MusicOnOff");
      }
      if (auto* b = obj->GetComponent<BonusBadgeImage>()) picture(b->badgePicture, "BonusBadgeImage");
      if (auto* gm = obj->GetComponent<GameManager>())
        for (const std::string& d : gm->dImage) picture(d, "GameManager.dImage");
    }
    for (const cb::log::Line& line : cb::log::History())
      if (line.text.find("no mesh") != std::string::npos || line.text.find("no texture") != std::string::npos ||
          line.text.find("no clip") != std::string::npos)
        missing.insert(scene + ": " + line.text);
    // Cleared once read, so that a complaint logged by one scene is not reported again under the
    // label of the next.
    cb::log::Clear();
  }

  // The label differs from the scene name because every course is played in the same scene, and a
  // report must tell which level it came from.
  void Load(const std::string& scene, const std::string& label) {
    engine.LoadSceneNow(scene);
    engine.RunFrames(3);
    Collect(label);
  }

  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  cb::PhysicsWorld physics;
  // A set, so a name used by many objects of the same name in a scene is reported once, and the
  // report comes out sorted.
  std::set<std::string> missing;
};

TEST_F(AssetNamesTest, EverySceneAndCourseFindsEveryPictureMeshAndClipItNames) {
  Load(kStartupScene, "Startup");
  Load(kMenuScene, "Menu");
  Load(kLuckyBoxesScene, "LuckyBoxes");
  const int courses = static_cast<int>(GameCourses().courses().size());
  // Without this floor an empty course list would skip the loop below and the test would pass
  // having looked at no level.
  ASSERT_GE(courses, 20);
  GameData::SetIscarControlstutorialShow("true");
  for (int level = 1; level <= courses; ++level) {
    GameData::SetLevel(level);
    Load(kInGameScene, "InGame level " + std::to_string(level));
  }
  // The sounds made by name (clicks, beeps, the crash's bang) and their clips.
  for (const std::string& name : SoundResourceNames()) {
    // Two separate demands: the engine must know the resource by name, and a clip of the same name
    // must exist to be played.
    EXPECT_TRUE(engine.HasResource(name)) << name;
    if (!ClipExists(name)) missing.insert("resource: no clip " + name);
  }
  std::string all;
  for (const std::string& m : missing) all += m + "\n";
  EXPECT_TRUE(missing.empty()) << all;
}

}  // namespace
}  // namespace curbside
