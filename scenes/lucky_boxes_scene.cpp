/*
 * Puts together a pick-a-box scene from plain shapes, posed animation clips and a UI canvas,
 * around a GameManager that stays disabled and serves as the holder of the game's state. The panel
 * builder makes the message for the empty box, the box builder ties it to box 3 and fills the
 * manager's arrays, and the shuffle at the end works on those arrays, so panel, boxes and shuffle
 * must run in that order. The packs are a separate game: their clicks and animation events go to a
 * LuckyReward component, not to the manager.
 */
#include "scenes/lucky_boxes_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "level/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "results/anim_events.h"
#include "results/exploder.h"
#include "results/lucky_reward.h"
#include "scenes/game_icons.h"
#include "scenes/level_pages.h"
#include "scenes/resources.h"
#include "scenes/screen_pin.h"
#include "scenes/shape.h"
#include "scenes/ui_kit.h"

namespace curbside {

namespace {

using cb::Color;
using cb::GameObject;
using cb::Vec3;

const Color kWrap{0.42f, 0.3f, 0.86f, 1.f};  // the boxes' paper
const Color kWrapDark{0.33f, 0.22f, 0.72f, 1.f};
const Color kRibbon{0.98f, 0.78f, 0.18f, 1.f};
const Color kGold{1.f, 0.8f, 0.2f, 1.f};
const Color kCash{0.3f, 0.72f, 0.36f, 1.f};

// ---------------------------------------------------------------- the stage

void BuildStage(cb::Engine& engine) {
  GameObject* cam = engine.CreateObject("LuckyCamera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition(Vec3{0.f, 2.5f, -6.3f});
  cam->transform().SetLocalEulerAngles(Vec3{12.f, 0.f, 0.f});  // a little down onto the boxes
  cam->AddComponent<cb::Camera>();

  // Shapes are placed by their centre and given full sizes: centred at -0.25 and 0.5 high, the
  // floor has its top at height 0, which is also where the stage's underside rests.
  GameObject* floor = MakeShape(engine, "LuckyFloor", nullptr, "Box", Vec3{0.f, -0.25f, 6.f}, Vec3{60.f, 0.5f, 40.f},
                                Color{0.5f, 0.56f, 0.6f, 1.f});
  floor->AddComponent<cb::BoxCollider>();
  // The stage the boxes stand on: its top is at 0.4.
  GameObject* stage = MakeShape(engine, "LuckyStage", nullptr, "Box", Vec3{0.f, 0.2f, 0.f}, Vec3{9.f, 0.4f, 3.2f},
                                Color{0.78f, 0.2f, 0.24f, 1.f});
  stage->AddComponent<cb::BoxCollider>();
  // The stage's front face is at z -1.6. The trim spans z -1.66 to -1.58 and y 0.38 to 0.44, so it
  // wraps the front top edge, and being 9.05 wide it pokes out slightly at both ends instead of
  // sharing a face with the stage.
  MakeShape(engine, "LuckyStageTrim", nullptr, "Box", Vec3{0.f, 0.41f, -1.62f}, Vec3{9.05f, 0.06f, 0.08f}, kRibbon);
  MakeShape(engine, "LuckyBackdrop", nullptr, "Box", Vec3{0.f, 2.4f, 3.2f}, Vec3{11.f, 4.8f, 0.3f},
            Color{0.2f, 0.24f, 0.42f, 1.f});
}

// A gift box of paper walls tied with a ribbon: every piece a child, so each
// becomes a piece of debris when the box bursts.
void BuildCrate(cb::Engine& engine, GameObject& crate) {
  struct Piece {
    const char* name;
    Vec3 at, size;
    Color color;
  };
  // The pieces fit together as a unit cube centred on the crate. Front and back are 1 wide, left
  // and right only 0.8 deep so they slot between them, and all four are 0.8 high to stand between
  // bottom and lid. The lid ends at 0.5 and the ribbons on it start there (0.52 less half of
  // 0.04). RibbonDown likewise starts at the front face, z -0.5. Keep these sums when resizing a
  // piece, or faces will overlap.
  const Piece pieces[] = {
      {"Bottom", {0.f, -0.45f, 0.f}, {1.f, 0.1f, 1.f}, kWrapDark},
      {"Lid", {0.f, 0.45f, 0.f}, {1.f, 0.1f, 1.f}, kWrap},
      {"Front", {0.f, 0.f, -0.45f}, {1.f, 0.8f, 0.1f}, kWrap},
      {"Back", {0.f, 0.f, 0.45f}, {1.f, 0.8f, 0.1f}, kWrapDark},
      {"Left", {-0.45f, 0.f, 0.f}, {0.1f, 0.8f, 0.8f}, kWrapDark},
      {"Right", {0.45f, 0.f, 0.f}, {0.1f, 0.8f, 0.8f}, kWrap},
      {"RibbonAcross", {0.f, 0.52f, 0.f}, {1.02f, 0.04f, 0.16f}, kRibbon},
      {"RibbonFront", {0.f, 0.52f, -0.3f}, {0.16f, 0.04f, 0.42f}, kRibbon},
      {"RibbonBack", {0.f, 0.52f, 0.3f}, {0.16f, 0.04f, 0.42f}, kRibbon},
      {"RibbonDown", {0.f, 0.f, -0.515f}, {0.16f, 0.86f, 0.03f}, kRibbon},
      {"Bow", {0.f, 0.65f, 0.f}, {0.24f, 0.22f, 0.24f}, kRibbon},
  };
  // The crate's name goes in front of the piece's, giving Crate1Lid or Crate3Bow, so the pieces of
  // the three boxes have different names.
  for (const Piece& p : pieces) MakeShape(engine, crate.name + p.name, &crate, "Box", p.at, p.size, p.color);
}

// What the boxes hold, shown by the reveal: a stack of coins, a bundle of notes with a
// coin on top, and for the empty box a coin that never shows.
GameObject* BuildPrize(cb::Engine& engine, int n, GameObject& reveal) {
  GameObject* prize = engine.CreateObject("Reward" + std::to_string(n), &reveal);
  if (n == 2) {
    // The bundles are 0.12 thick and stacked 0.13 apart, at -0.2, -0.07 and 0.06, which leaves a
    // thin gap between them; the alternating greens keep them distinguishable.
    for (int i = 0; i < 3; ++i)
      MakeShape(engine, "Notes" + std::to_string(i + 1), prize, "Box",
                Vec3{0.f, -0.2f + 0.13f * static_cast<float>(i), 0.f}, Vec3{0.8f, 0.12f, 0.45f},
                i % 2 ? kCash : Color{0.4f, 0.82f, 0.45f, 1.f});
    MakeShape(engine, "PrizeCoin", prize, "Cylinder", Vec3{0.f, 0.3f, 0.f}, Vec3{0.45f, 0.1f, 0.45f}, kGold);
  } else {
    // Box 1 gets four coins and box 3 a single one. The stack climbs by 0.13 from -0.2 to 0.19,
    // with the second and fourth coin shifted 0.03 sideways so it looks hand-piled.
    const int coins = n == 1 ? 4 : 1;
    for (int i = 0; i < coins; ++i)
      MakeShape(engine, "Coin" + std::to_string(i + 1), prize, "Cylinder",
                Vec3{0.03f * static_cast<float>(i % 2), -0.2f + 0.13f * static_cast<float>(i), 0.f},
                Vec3{0.6f, 0.12f, 0.6f}, kGold);
  }
  // This scale multiplies with the one the reveal's clip sets on the parent, so a fully open
  // reveal shows the prize at 1.3 times its built size.
  prize->transform().SetLocalScale(Vec3(1.3f));
  prize->SetActive(false);
  return prize;
}

// The reveal rises out of the box, growing and turning, and opens a third of a second in;
// then the prize hovers and turns slowly.
std::shared_ptr<cb::AnimatorController> RevealController() {
  const float rise = 0.8f;
  // Eased is 1 - (1 - k) squared: fast at first, settling at the end. At the event, 0.3 s in, k is
  // 0.375 and eased about 0.61, so the reveal is about 1.22 high at roughly 0.69 of its size. The
  // event is identified by its string, so the spelling here and in whatever answers it have to
  // agree.
  cb::AnimationClip open{
      .name = "Open", .length = rise, .events = {{0.3f, "RerwardOPen"}}, .pose = [rise](GameObject& g, float t) {
        const float k = t / rise;
        const float eased = 1.f - (1.f - k) * (1.f - k);
        g.transform().SetLocalPosition(Vec3{0.f, 0.55f + 1.1f * eased, 0.f});
        g.transform().SetLocalScale(Vec3(0.2f + 0.8f * eased));
        g.transform().SetLocalEulerAngles(Vec3{0.f, 540.f * eased, 0.f});
      }};
  // The height starts at 1.65, exactly where Open ends (0.55 + 1.1), so the hand-over does not
  // jump. Over the 3 s loop the sine makes one full cycle (2.0944 x 3 is about 2 pi) and the turn
  // is 120 x 3 = 360 degrees, so the loop closes as well. The clip sets no scale and relies on
  // Open having left it at 1.
  cb::AnimationClip hover{.name = "Hover", .length = 3.f, .loop = true, .pose = [](GameObject& g, float t) {
                            g.transform().SetLocalPosition(Vec3{0.f, 1.65f + 0.06f * std::sin(t * 2.0944f), 0.f});
                            g.transform().SetLocalEulerAngles(Vec3{0.f, 120.f * t, 0.f});
                          }};
  auto ctl = std::make_shared<cb::AnimatorController>();
  ctl->AddState("Open", open).AddState("Hover", hover).AddTransition("Open", "Hover", {}, true);
  return ctl;
}

// The three boxes, each in a holder whose place the shuffle swaps, with its reveal beside it.
void BuildBoxes(cb::Engine& engine, GameManager& gm, cb::Text& emptyMessage) {
  GameObject* row = engine.CreateObject("LuckyBoxes");
  // The row stands at the height of the stage's top, so the holders below it can use 0 as their
  // ground.
  row->transform().SetLocalPosition(Vec3{0.f, 0.4f, 0.f});
  const auto reveal = RevealController();
  // Each array starts with one empty entry and the loop appends in order, so entry n belongs to
  // box n in all three. The lookup of box 3 after the loop depends on this.
  gm.luckyBoxes.assign(1, {});  // boxes are numbered from 1
  gm.exploder.assign(1, {});
  gm.rewardNo.assign(1, {});
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    GameObject* holder = engine.CreateObject("LuckyBox" + num, row);
    // The holders stand at x -2.5, 0 and 2.5 in number order.
    holder->transform().SetLocalPosition(Vec3{-2.5f + 2.5f * static_cast<float>(n - 1), 0.f, 0.f});

    GameObject* crate = engine.CreateObject("Crate" + num, holder);
    // The crate reaches 0.5 below its centre, so 0.52 leaves it a hair above the stage and the two
    // surfaces do not coincide.
    crate->transform().SetLocalPosition(Vec3{0.f, 0.52f, 0.f});
    BuildCrate(engine, *crate);
    auto* box = crate->AddComponent<exploder>();
    box->rewardNo = n;
    box->particlesEmitter = kCrateBurst;
    box->particleEmitterOffset = Vec3{0.f, 0.3f, 0.f};

    GameObject* open = engine.CreateObject("Reveal" + num, holder);
    open->transform().SetLocalPosition(Vec3{0.f, 0.55f, 0.f});
    auto* anim = open->AddComponent<cb::Animator>();
    // The three animators share one controller. Its poses work only on the object they are handed
    // and keep nothing between calls, so the boxes do not disturb each other.
    anim->controller = reveal;
    anim->SetEnabled(false);  // the tap plays it
    auto* hook = open->AddComponent<AnimEvents>();
    GameObject* prize = BuildPrize(engine, n, *open);
    hook->reward = prize;
    if (n == 3) hook->rewardtext = &emptyMessage;

    gm.luckyBoxes.emplace_back(holder);
    // Despite the field's name, these are the reveal objects and not the exploder components,
    // which sit on the crates.
    gm.exploder.emplace_back(open);
    gm.rewardNo.emplace_back(prize);
  }
  // The pin follows the holder, because that is what changes place in the shuffle. The ScreenPin
  // must already be on the message; BuildPanel adds it.
  emptyMessage.gameObject().GetComponent<ScreenPin>()->target = gm.luckyBoxes[3];
}

// ---------------------------------------------------------------- the panel

void BuildPanel(UiKit& ui, GameObject& canvas, GameManager& gm, cb::Text*& emptyMessage) {
  GameObject* panel = ui.Stretch("LuckyPanel", &canvas);
  gm.titeLuckyPanel =
      &ui.Label("LuckyTitle", panel, ui::kTop, {0.f, -60.f}, {900.f, 80.f}, "PICK A BOX", 56, ui::kYellow)
           ->gameObject();
  cb::Text* result = ui.Label("LuckyResult", panel, ui::kTop, {0.f, -140.f}, {700.f, 70.f}, "", 48);
  // The label does not take part in hit tests, so it cannot swallow a tap meant for something
  // beneath it.
  result->raycastTarget = false;
  gm.textForBetterThenNExtTime = result;
  gm.bottomTextLuckyPanel = &ui.Label("LuckyBottomText", panel, ui::kBottom, {0.f, 50.f}, {900.f, 50.f},
                                      "Two boxes hold a prize. One is empty!", 30)
                                 ->gameObject();
  cb::Button* claim = ui.Button("LuckyClaimButton", panel, ui::kBottom, {0.f, 150.f}, {300.f, 90.f}, "CLAIM",
                                ui::kGreen, &gm, &GameManager::OnLucky);
  cb::Button* again = ui.Button("TryAgainButton", panel, ui::kBottom, {-170.f, 150.f}, {300.f, 90.f}, "TRY AGAIN",
                                ui::kBlue, &gm, &GameManager::ShowAgainToTryLuck);
  ui.Panel("TryAgainVideo", &again->gameObject(), ui::kRight, {-30.f, 0.f}, {36.f, 36.f}, ui::kWhite, "video");
  cb::Button* leave = ui.Button("UnluckyContinueButton", panel, ui::kBottom, {170.f, 150.f}, {300.f, 90.f}, "CONTINUE",
                                ui::kRed, &gm, &GameManager::OnUnlucky);
  // CLAIM stands at x 0 and is 300 wide, TRY AGAIN and CONTINUE stand at -170 and 170 at the same
  // height, so the two groups overlap and must not be shown together. The lists have to be filled
  // before DisableLuckButtons, which is called to start with none of them on show.
  gm.luckyBtns = {&claim->gameObject()};
  gm.unluckyBtns = {&again->gameObject(), &leave->gameObject()};
  gm.DisableLuckButtons();

  // Box 3's message, held over its box wherever the shuffle put it.
  cb::Text* empty = ui.Label("EmptyBoxMessage", panel, ui::kCentre, {0.f, 0.f}, {300.f, 60.f}, "EMPTY!", 44, ui::kRed);
  empty->raycastTarget = false;
  empty->gameObject().AddComponent<ScreenPin>()->offset = Vec3{0.f, 1.7f, 0.f};
  empty->gameObject().SetActive(false);
  emptyMessage = empty;
  gm.luckyPanel = panel;
}

// The opening of a pack: it swells and brightens, and is open a third of a second in.
std::shared_ptr<cb::AnimatorController> PackController() {
  // The sine swells the pack to 1.25 at 0.25 s and brings it back to 1 at the end, while the
  // colour runs one way from the button's own blue to a lighter one and stays there. The event at
  // 0.35 s falls just after the peak, with the pack still about 1.2 times its size.
  cb::AnimationClip open{
      .name = "PackOpen", .length = 0.5f, .events = {{0.35f, "rewardope"}}, .pose = [](GameObject& pack, float t) {
        const float k = t / 0.5f;
        const float s = 1.f + 0.25f * std::sin(k * 3.14159f);
        pack.transform().SetLocalScale(Vec3{s, s, 1.f});
        if (auto* img = pack.GetComponent<cb::Image>())
          img->color = glm::mix(ui::kBlue, Color{0.55f, 0.75f, 1.f, 1.f}, k);
      }};
  auto ctl = std::make_shared<cb::AnimatorController>();
  ctl->AddState("PackOpen", open);
  return ctl;
}

// Lays three packs in a column at the right edge, at y 110, -15 and -140. Packs count from 0,
// unlike the boxes: the click passes i, and rewardpack and coins are appended in the same order,
// so one index serves for all. The printed amounts are 50, 100 and 150.
void BuildPacks(UiKit& ui, GameObject& canvas) {
  cb::Image* panel = ui.Box("LuckyPacks", &canvas, ui::kRight, {-110.f, -20.f}, {190.f, 560.f});
  GameObject* box = &panel->gameObject();
  auto* packs = box->AddComponent<LuckyReward>();
  ui.Label("LuckyPacksTitle", box, ui::kTop, {0.f, -30.f}, {180.f, 40.f}, "LUCKY PACKS", 24, ui::kYellow);
  packs->rewardtext = ui.Label("LuckyPacksResult", box, ui::kTop, {0.f, -70.f}, {180.f, 40.f}, "", 28);
  packs->messgetext = ui.Label("LuckyPacksMessage", box, ui::kBottom, {0.f, 40.f}, {170.f, 60.f}, "", 18);
  const auto opening = PackController();
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    cb::Button* pack =
        ui.Button("Pack" + n, box, ui::kCentre, {0.f, 110.f - 125.f * static_cast<float>(i)}, {130.f, 105.f}, "?",
                  ui::kBlue, packs, &LuckyReward::OnRewardpackClick, {cb::Value(i)});
    pack->gameObject().GetComponent<cb::Image>()->sprite = "lucky_pack";
    auto* anim = pack->gameObject().AddComponent<cb::Animator>();
    anim->controller = opening;
    anim->eventTarget = box;  // the packs' game hears every pack open
    anim->SetEnabled(false);
    cb::Image* coin = ui.Panel("PackCoins" + n, &pack->gameObject(), ui::kCentre, {0.f, 0.f}, {70.f, 70.f}, ui::kWhite,
                               IconSprite("coin", {70.f, 70.f}));
    ui.Label("PackCoinsText" + n, &coin->gameObject(), ui::kCentre, {0.f, 0.f}, {70.f, 70.f},
             "+" + std::to_string(50 * (i + 1)), 22, Color{0.35f, 0.22f, 0.05f, 1.f})
        ->raycastTarget = false;
    // Icon and amount lie on top of the pack's button, so both are taken out of hit tests to let
    // the tap through.
    coin->raycastTarget = false;
    coin->gameObject().SetActive(false);
    packs->rewardpack.emplace_back(&pack->gameObject());
    packs->coins.emplace_back(&coin->gameObject());
  }
}

}  // namespace

void BuildLuckyBoxesScene(cb::Engine& engine) {
  // The lucky operations belong to the level controller. Here it runs no level: it stays
  // disabled (no level start, countdown or back key) and the scene names it in the
  // controller's slot, so the boxes, their reveals and the buttons reach it as in a level.
  auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  GameManager::instance = gm;

  BuildStage(engine);
  UiKit ui(engine);
  GameObject* canvas = ui.Canvas("LuckyCanvas", 10);
  cb::Text* emptyMessage = nullptr;
  // Fills emptyMessage, which the next call dereferences; the boxes cannot be built first.
  BuildPanel(ui, *canvas, *gm, emptyMessage);
  BuildBoxes(engine, *gm, *emptyMessage);
  BuildPacks(ui, *canvas);
  BuildLoadingPage(ui, *ui.Canvas("LuckyLoadingCanvas", 30), *gm);
  // Comes last because it needs the holders in luckyBoxes.
  gm->SwipeTheLuckyBoxes();
}

}  // namespace curbside
