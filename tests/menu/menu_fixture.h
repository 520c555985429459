#pragma once
// The scene "Menu" as the game builds it, on the virtual clock, with scripted
// input and a fresh in-memory store.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/names.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/store/store.h"
#include "platform/tween/tween_system.h"

namespace curbside {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds "Menu" and runs its first frame (every component started).
  void Load();
  Menu& menu() const { return *Menu::instance.get(); }
  /// The object of that name, active or not; fails the test when there is none.
  cb::GameObject& Obj(const std::string& name) const;
  /// Presses the button on that object; false when it did not run (inactive, not interactable).
  bool Click(const std::string& name);
  /// Calls a menu operation by name, as buttons and timed calls do.
  void Call(const std::string& op, const cb::ValueList& args = {});
  /// Opens a page from the main menu the way the player does, and lets it settle.
  void GoTo(const std::string& page);
  /// Whether the element object rests where a shown page puts it.
  bool Shown(const std::string& element) const;
  cb::Store& store() const { return cb::store::Current(); }
  bool ErrorLogged() const;

  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  cb::ScriptedInputBackend input;
  cb::InputSystem inputSystem{engine, input};
};

}  // namespace curbside
