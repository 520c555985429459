/*
 * Builds the lucky-box panel by code and hands it to the level's controller. StartWithPanel stores
 * a callback in addToScene and then starts the level; the callback creates the row, the boxes with
 * their reveals and prizes, and the buttons and labels. MakeBox does the crates for both the panel
 * and BuildBox, which makes one box on its own. FramesUntil steps the engine for tests that wait
 * on a condition.
 */
#include "tests/results/lucky_fixture.h"

#include <memory>

#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "dialogs/dialog_classes.h"
#include "ui/game_ui_classes.h"
#include "results/results_classes.h"
#include "tests/register_classes.h"

namespace curbside::test {

namespace {

std::shared_ptr<cb::AnimatorController> Reveal() {
  auto ctl = std::make_shared<cb::AnimatorController>();
  // The event names its method by string, so the spelling must match the one on the reveal's
  // component exactly.
  ctl->AddState("Open", {.length = 0.5f, .events = {{0.2f, "RerwardOPen"}}});
  return ctl;
}

cb::GameObject* Make(const std::string& name, cb::GameObject* parent = nullptr, bool active = true) {
  cb::GameObject* g = cb::Engine::Get().CreateObject(name, parent);
  g->SetActive(active);
  return g;
}

}  // namespace

exploder* LuckyTest::MakeBox(const std::string& name, cb::GameObject* parent, cb::Vec3 at, int pieces) {
  cb::GameObject* crate = Make(name, parent);
  crate->transform().SetLocalPosition(at);
  for (int i = 0; i < pieces; ++i) {
    cb::GameObject* piece = Make(name + "Piece" + std::to_string(i + 1), crate);
    // Centres the row on the crate: two pieces sit at x = -0.15 and 0.15, three at -0.3, 0 and
    // 0.3. The 0.3 spacing equals the piece size, so neighbours touch.
    piece->transform().SetLocalPosition(
        {-0.15f * static_cast<float>(pieces - 1) + 0.3f * static_cast<float>(i), 0.f, 0.f});
    piece->transform().SetLocalScale(cb::Vec3(0.3f));
    piece->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"));
  }
  return crate->AddComponent<exploder>();
}

exploder* LuckyTest::BuildBox(const std::string& name, cb::Vec3 at, int pieces, void (*setup)(exploder&)) {
  engine.BeginBuild();
  exploder* e = MakeBox(name, nullptr, at, pieces);
  // Runs inside the batch, so what it sets is in place before the box wakes at EndBuild.
  if (setup) setup(*e);
  engine.EndBuild();
  return e;
}

void LuckyTest::StartWithPanel(int pieces) {
  // `pieces` is captured by value because the callback is stored and may run after this function's
  // arguments are gone.
  addToScene = [pieces] {
    // Dereferenced unchecked: the scene must already hold its GameManager when the callback runs.
    GameManager& gm = *cb::Engine::Get().FindObjectOfType<GameManager>();
    cb::GameObject* row = Make("LuckyRow");
    row->transform().SetLocalPosition({0.f, 0.f, 30.f});  // away from the cars
    const auto reveal = Reveal();
    // One empty entry at index 0 in each list makes index n mean box n, the same number the crate
    // carries in its rewardNo.
    gm.luckyBoxes.assign(1, {});
    gm.exploder.assign(1, {});
    gm.rewardNo.assign(1, {});
    for (int n = 1; n <= 3; ++n) {
      const std::string num = std::to_string(n);
      cb::GameObject* holder = Make("LuckyBox" + num, row);
      // Places the boxes at x = -3, 0 and 3 within the row.
      holder->transform().SetLocalPosition({-3.f + 3.f * static_cast<float>(n - 1), 1.f, 0.f});
      MakeBox("Crate" + num, holder, cb::Vec3(0.f), pieces)->rewardNo = n;
      cb::GameObject* open = Make("Reveal" + num, holder);
      auto* anim = open->AddComponent<cb::Animator>();
      anim->controller = reveal;
      // Kept off so that the reveal does not play by itself; the tests take enabled() as the sign
      // that it has started.
      anim->SetEnabled(false);
      auto* hook = open->AddComponent<AnimEvents>();
      cb::GameObject* picture = Make("Prize" + num, open, false);
      hook->reward = picture;
      if (n == 3) hook->rewardtext = Make("EmptyMessage", nullptr, false)->AddComponent<cb::Text>();
      gm.luckyBoxes.emplace_back(holder);
      gm.exploder.emplace_back(open);
      gm.rewardNo.emplace_back(picture);
    }
    gm.luckyBtns = {Make("ClaimButton", nullptr, false)};
    gm.unluckyBtns = {Make("TryAgainButton", nullptr, false), Make("ContinueButton", nullptr, false)};
    gm.textForBetterThenNExtTime = Make("LuckyResult")->AddComponent<cb::Text>();
    gm.titeLuckyPanel = Make("LuckyTitle");
    gm.titeLuckyPanel->transform().SetLocalPosition({0.f, 300.f, 0.f});
    gm.bottomTextLuckyPanel = Make("LuckyBottomText");
    gm.bottomTextLuckyPanel->transform().SetLocalPosition({0.f, -300.f, 0.f});
  };
  StartLevel();
}

// Runs a frame before it first checks, so a condition that already holds still costs one frame and
// returns 1, never 0.
int LuckyTest::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 1; i <= limit; ++i) {
    engine.RunFrames(1);
    if (done()) return i;
  }
  return -1;
}

}  // namespace curbside::test

CB_TEST_REGISTERS(curbside::RegisterDialogClasses(); curbside::RegisterGameUiClasses();
                  curbside::RegisterResultsClasses(););
