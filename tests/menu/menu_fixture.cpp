/*
 * Runs the menu scene over an in-memory store and lets tests press buttons, call operations by
 * name and move between pages. SetUp sets the store and registers the scenes; a test then stores
 * its progress, calls Load, and goes to a page with GoTo.
 */
#include "tests/menu/menu_fixture.h"

#include "platform/core/class_builder.h"
#include "platform/ui/button.h"
#include "scenes/scenes.h"
#include "app/game_host.h"
#include "tests/register_classes.h"

namespace curbside {

void MenuFixture::SetUp() {
  cb::log::SetEcho(false);
  cb::log::Clear();
  cb::store::SetCurrent(cb::Store::OpenInMemory());
  curbside::RegisterScenes(engine);
}

void MenuFixture::TearDown() {
  cb::store::SetCurrent(nullptr);
  cb::log::SetEcho(true);
}

void MenuFixture::Load() {
  engine.LoadSceneNow(curbside::kMenuScene);
  engine.RunFrames(1);
  ASSERT_TRUE(Menu::instance.get());
}

// A missing name fails the test, and the Menu object is handed back in its place so that the
// caller can go on. This relies on the menu scene being loaded.
cb::GameObject& MenuFixture::Obj(const std::string& name) const {
  cb::GameObject* g = engine.Find(name, true);
  if (!g) {
    ADD_FAILURE() << "no object " << name;
    g = engine.Find("Menu", true);
  }
  return *g;
}

// False when there is no button or when the button does not take the click.
bool MenuFixture::Click(const std::string& name) {
  auto* b = Obj(name).GetComponent<cb::Button>();
  EXPECT_TRUE(b) << name << " has no button";
  return b && b->Click();
}

void MenuFixture::Call(const std::string& op, const cb::ValueList& args) {
  EXPECT_TRUE(cb::names::Call(menu(), menu().GetClassInfo(), op, args)) << op;
}

// Starts from the menu's first page. The way to PlayerSelection leads through the level list and
// clicks level 1, so it also stores 1 as the chosen level. The one-second runs let the page
// changes finish.
void MenuFixture::GoTo(const std::string& page) {
  if (page == "Settings") Call("OnSettingOpen");
  if (page == "LevelSelection" || page == "PlayerSelection") Call("OnPlayAtMenu");
  if (page == "PlayerSelection") {
    engine.RunFor(1);
    EXPECT_TRUE(Click("LevelButton1"));
  }
  engine.RunFor(1);
  EXPECT_EQ(menu().currentPage, page);
}

// Compares exactly, so an element still sliding or growing into place does not count as shown.
bool MenuFixture::Shown(const std::string& element) const {
  const cb::GameObject& g = Obj(element);
  const cb::Transform& t = g.transform();
  return g.activeInHierarchy() && t.localPosition() == cb::Vec3(0.f) && t.localScale() == cb::Vec3(1.f);
}

bool MenuFixture::ErrorLogged() const {
  for (const auto& l : cb::log::History())
    if (l.level == cb::log::Level::Error) return true;
  return false;
}

CB_TEST_REGISTERS(curbside::GameHost::RegisterClasses(););

}  // namespace curbside
