/*
 * Builds the pages shown over a level and the level's message pop-up as trees of widgets, and
 * hands the controller references to the parts it will change. Control comes back through the
 * buttons, which call methods of the controller, the reward meter or the pop-up. Nothing built
 * here should be visible at first, but pages are hidden in different ways: inactive, scaled to
 * zero, or parked off to the side. Code that opens a page has to undo the way that page was
 * hidden, and for the completed panel that means two of them. The buttons keep the address of the
 * controller, so it must exist before the build and outlive the pages.
 */
#include "scenes/level_pages.h"

#include <cmath>
#include <memory>

#include "dialogs/pop_up_manager.h"
#include "level/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_settings.h"
#include "results/level_reward.h"
#include "scenes/game_icons.h"
#include "ui/page_tween.h"

namespace curbside {

namespace {

using cb::GameObject;
using cb::Vec2;

// A page shown by activation rather than by a tween: full size, inactive.
GameObject* PlainPage(UiKit& ui, const char* name, GameObject& canvas, Vec2 box, const char* title) {
  GameObject* page = ui.Page(name, &canvas, box, title);
  // Activation does not touch the scale, so it is set to full size here; a page left at zero would
  // stay invisible even when active.
  page->transform().SetLocalScale(cb::Vec3(1.f));
  page->SetActive(false);
  return page;
}

// Adds a silent sound source to the page. Both callers drop the returned pointer and no controller
// field keeps it, so whoever plays the jingle has to fetch the source from the page as a
// component.
cb::AudioSource* Jingle(GameObject& page, const char* clip) {
  auto* s = page.AddComponent<cb::AudioSource>();
  s->clip = clip;
  s->playOnAwake = true;  // enabling the source plays it
  // Left disabled so that the clip does not play while the level is being built.
  s->SetEnabled(false);
  return s;
}

// The pause page, opened by activating the object in pausePanel. Offsets count from the box's
// centre with y upwards: RETRY covers x -235 to -15 and HOME 15 to 235, which leaves a gap of 30
// between them inside the 600 wide box.
void BuildPausePage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  GameObject* page = PlainPage(ui, "PausePanel", canvas, {600.f, 440.f}, "PAUSED");
  GameObject* box = UiKit::BoxOf(*page);
  ui.Button("ResumeButton", box, ui::kCentre, {0.f, 40.f}, {320.f, 90.f}, "RESUME", ui::kGreen, &gm,
            &GameManager::OnHidePause);
  ui.Button("RetryPauseButton", box, ui::kCentre, {-125.f, -90.f}, {220.f, 90.f}, "RETRY", ui::kBlue, &gm,
            &GameManager::OnRetryPause);
  ui.Button("HomePauseButton", box, ui::kCentre, {125.f, -90.f}, {220.f, 90.f}, "HOME", ui::kRed, &gm,
            &GameManager::OnHomePause);
  gm.pausePanel = page;
}

void BuildTutorialPage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  GameObject* page = PlainPage(ui, "TutorialPage", canvas, {900.f, 540.f}, "HOW TO DRIVE");
  // Contents go on the inner box rather than on the page, so their anchors refer to the box's
  // edges and not to the full-size page.
  GameObject* box = UiKit::BoxOf(*page);
  // How reversing works in the gearbox the player chose.
  const char* pedals = cb::VehicleSettings::Get().leverDrivesCar
                           ? "GAS drives the way the lever says, R or D; BRAKE stops"
                           : "GAS drives forward, BRAKE slows and then reverses";
  // The gearbox setting is read once, while the page is built; a later change of the setting does
  // not reach this text until the scene is built again.
  const char* lines[] = {pedals, "Steer with < >, the wheel or by tilting", "Fill the bay, then move the lever to P",
                         "Touch nothing on the way!"};
  float y = 110.f;
  // Places the lines at y 110, 50, -10 and -70. The last one ends at -95 and the OK button's top
  // is at -155, so a fifth line at -130 would just touch the button. The bound of 4 has to match
  // the array.
  for (int i = 0; i < 4; ++i, y -= 60.f)
    ui.Label("TutorialLine" + std::to_string(i + 1), box, ui::kCentre, {0.f, y}, {840.f, 50.f}, lines[i], 30);
  ui.Button("TutorialOkButton", box, ui::kBottom, {0.f, 70.f}, {240.f, 90.f}, "OK", ui::kGreen, &gm,
            &GameManager::OKOnTutorialcontrols);
  gm.carControlstutorialpage = page;
}

// The second chance after a time-out: 200 coins or a video for 60 more seconds.
void BuildTimeOutPage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  // Taken straight from Page, without the full scale and the deactivation that PlainPage adds, so
  // setting it active is not the way this page is opened.
  GameObject* page = ui.Page("SaveMePanel", &canvas, {760.f, 480.f}, "TIME IS UP!");
  GameObject* box = UiKit::BoxOf(*page);
  ui.Label("SaveMeText", box, ui::kCentre, {0.f, 60.f}, {700.f, 60.f}, "60 more seconds?", 34);
  // The 200 here and the 60 above are only captions. The handler gets no amount from the button,
  // so a change of price or time has to be made in both places.
  ui.Button("UseCoinsButton", box, ui::kCentre, {-160.f, -60.f}, {280.f, 90.f}, "200 COINS", ui::kBlue, &gm,
            &GameManager::OnUseCoinsToContinue);
  ui.Button("WatchToContinueButton", box, ui::kCentre, {160.f, -60.f}, {280.f, 90.f}, "WATCH VIDEO", ui::kGreen, &gm,
            &GameManager::OnWatchToContinue);
  ui.Button("CloseSaveMeButton", box, ui::kTopRight, {-10.f, -10.f}, {70.f, 70.f}, "X", ui::kRed, &gm,
            &GameManager::OnCloseSaveMe);
  gm.saveMePanel = page;
}

// The second chance after a crash past a save point; its close button shows three seconds late.
void BuildCrashPage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  GameObject* page = ui.Page("SaveMeCrash", &canvas, {760.f, 480.f}, "CRASHED!");
  GameObject* box = UiKit::BoxOf(*page);
  ui.Label("SaveMeCrashText", box, ui::kCentre, {0.f, 60.f}, {700.f, 60.f}, "Go on from the save point?", 34);
  ui.Button("SaveMeCrashVideoButton", box, ui::kCentre, {0.f, -60.f}, {320.f, 90.f}, "WATCH VIDEO", ui::kGreen, &gm,
            &GameManager::OnSaveMeCrash);
  cb::Button* close = ui.Button("CloseSaveMeCrash", box, ui::kTopRight, {-10.f, -10.f}, {70.f, 70.f}, "X", ui::kRed,
                                &gm, &GameManager::OnCancleSaveMeCrash);
  // Hidden by scale while the object stays active; z keeps 1 so that only width and height have to
  // grow. The controller reveals the button through closeBtnSM, and until then the video button is
  // the only one to be seen on this page.
  close->gameObject().transform().SetLocalScale(cb::Vec3(0.f, 0.f, 1.f));
  gm.saveMeCrash = page;
  gm.closeBtnSM = &close->gameObject();
}

void BuildFailedPage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  GameObject* page = ui.Page("LevelFailed", &canvas, {700.f, 440.f}, "LEVEL FAILED");
  GameObject* box = UiKit::BoxOf(*page);
  // The label is kept in the controller because the reason differs from one failure to the next
  // and is written when the page is shown.
  gm.failReasonText = ui.Label("LevelFailedReason", box, ui::kCentre, {0.f, 75.f}, {640.f, 50.f}, "", 32);
  ui.Button("RetryFailButton", box, ui::kCentre, {-130.f, -40.f}, {220.f, 90.f}, "RETRY", ui::kGreen, &gm,
            &GameManager::OnRetryFail);
  ui.Button("HomeFailButton", box, ui::kCentre, {130.f, -40.f}, {220.f, 90.f}, "HOME", ui::kRed, &gm,
            &GameManager::OnHomeFail);
  ui.Button("SkipLevelFailButton", box, ui::kBottom, {0.f, 60.f}, {300.f, 70.f}, "SKIP LEVEL", ui::kGrey, &gm,
            &GameManager::ButtonSkipLevel);
  Jingle(*page, "LevelFailed");
  gm.levelFailedObj = page;
}

// A counter and its outline copy, which always show the same number.
void Counter(UiKit& ui, GameObject& box, const char* name, const char* caption, float y, cb::Ref<cb::Text>& text,
             cb::Ref<cb::Text>& border) {
  ui.Label(std::string(name) + "Caption", &box, ui::kCentre, {-170.f, y}, {260.f, 56.f}, caption, 32);
  // The dark copy is made before the yellow text and sits 2 units right of it and 2 below: for y
  // 60 it is at (172, 58) against (170, 60), which gives the digits an edge. Nothing links the two
  // labels, so code that changes a number must write both.
  border = ui.Label(std::string(name) + "BorderTxt", &box, ui::kCentre, {172.f, y - 2.f}, {260.f, 56.f}, "0", 40,
                    {0.1f, 0.1f, 0.1f, 1.f});
  text = ui.Label(std::string(name) + "Txt", &box, ui::kCentre, {170.f, y}, {260.f, 56.f}, "0", 40, ui::kYellow);
}

// The badge breathes gently until Next level stops its animator and shrinks it away.
std::shared_ptr<cb::AnimatorController> BadgePulse() {
  // The clip drives the badge's scale from a function of time instead of from keyframes, and it
  // overwrites the scale whenever it is applied. Anything else that scales the badge has to stop
  // the animator first.
  cb::AnimationClip pulse;
  pulse.name = "Pulse";
  pulse.length = 1.2f;
  pulse.loop = true;
  pulse.pose = [](GameObject& badge, float time) {
    // 5.236 is 2 pi divided by the 1.2 second length, so one full sine wave fits the loop. The
    // scale is 1.06 at 0.3 s, 1 at 0.6 s, 0.94 at 0.9 s and 1 again at the end. Changing the
    // length without this factor would make the badge jump at each restart.
    const float s = 1.f + 0.06f * std::sin(time * 5.236f);
    badge.transform().SetLocalScale({s, s, 1.f});
  };
  auto ctl = std::make_shared<cb::AnimatorController>();
  ctl->AddState("Pulse", pulse);
  return ctl;
}

// The reward meter: a highlight runs along five coin multipliers from the moment the
// panel shows; STOP takes the one under it and asks for the video that pays the level's
// coins that many times.
void BuildRewardMeter(UiKit& ui, GameObject& bottom) {
  // A child of the bottom content, so it moves with the buttons below it. The slots' centres run
  // from x -260 to 100 in steps of 90, and each is 80 wide; the last ends at 140, clear of the
  // STOP button, which begins at 175.
  GameObject* meter = ui.Rect("RewardMeter", &bottom, ui::kCentre, {0.f, -112.f}, {860.f, 40.f});
  auto* reward = meter->AddComponent<LevelReward>();
  // The highest multiplier is in the middle and the values fall off evenly to both sides. The loop
  // below counts to 5 and must follow the length of this array.
  const int multipliers[] = {2, 3, 5, 3, 2};
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    cb::Image* slot = ui.Panel("RewardSlot" + n, meter, ui::kCentre, {-260.f + 90.f * static_cast<float>(i), 0.f},
                               {80.f, 40.f}, ui::kShade, "level_open");
    // The highlight is a child of its slot and the same size, so switching it on colours the whole
    // slot without changing the shade beneath.
    cb::Image* light = ui.Panel("RewardSlotLight" + n, &slot->gameObject(), ui::kCentre, {0.f, 0.f}, {80.f, 40.f},
                                ui::kYellow, "level_open");
    light->gameObject().SetActive(false);
    ui.Label("RewardSlotText" + n, &slot->gameObject(), ui::kCentre, {0.f, 0.f}, {80.f, 40.f},
             "x" + std::to_string(multipliers[i]), 26)
        ->raycastTarget = false;
    // The two lists run in parallel: the light at an index belongs to the multiplier at the same
    // index, so the third light stands for x5. Both are filled in the same pass to keep them in
    // step.
    reward->rewrdvalbar.emplace_back(&light->gameObject());
    reward->rewardval.push_back(multipliers[i]);
  }
  ui.Button("StopMeterButton", meter, ui::kCentre, {250.f, 0.f}, {150.f, 40.f}, "STOP", ui::kRed, reward,
            &LevelReward::StopSetingReward);
}

// The lower part of the panel: the choices after a level, waiting below its place.
void BuildChoices(UiKit& ui, GameObject& box, GameManager& gm) {
  // The parts below are placed as if this object were at y 0, where the lowest row ends at -292,
  // just inside the box's edge at -300. At -720 the whole group hangs below the box, and moving
  // this one object brings everything in. Its own height of 10 does not matter, because the
  // children are anchored to its centre.
  GameObject* bottom = ui.Rect("BottomContent", &box, ui::kCentre, {0.f, -720.f}, {900.f, 10.f});
  BuildRewardMeter(ui, *bottom);
  ui.Button("NextButton", bottom, ui::kCentre, {0.f, -180.f}, {280.f, 90.f}, "NEXT", ui::kGreen, &gm,
            &GameManager::OnPlayCom);
  ui.Button("RetryComButton", bottom, ui::kCentre, {-250.f, -180.f}, {180.f, 90.f}, "RETRY", ui::kBlue, &gm,
            &GameManager::OnRetryCom);
  ui.Button("HomeComButton", bottom, ui::kCentre, {250.f, -180.f}, {180.f, 90.f}, "HOME", ui::kRed, &gm,
            &GameManager::OnHomeCom);
  ui.Button("XCoinsButton", bottom, ui::kCentre, {-250.f, -262.f}, {220.f, 60.f}, "200 COINS", ui::kBlue, &gm,
            &GameManager::XCoinsClaim);
  ui.Button("SkipLevelButton", bottom, ui::kCentre, {250.f, -262.f}, {220.f, 60.f}, "SKIP LEVEL", ui::kGrey, &gm,
            &GameManager::ButtonSkipLevel);
  // The claim button sits inside this box, so hiding the box through minutesRewards removes both
  // at once. It takes the gap between the two buttons of the same row.
  cb::Image* gift = ui.Box("MinutesRewards", bottom, ui::kCentre, {0.f, -262.f}, {240.f, 60.f});
  ui.Button("Claim250Button", &gift->gameObject(), ui::kCentre, {0.f, 0.f}, {230.f, 54.f}, "FREE 250", ui::kGreen, &gm,
            &GameManager::OnClaim10Min);
  gm.bottomContent = bottom;
  gm.minutesRewards = &gift->gameObject();
}

void BuildCompletePanel(UiKit& ui, GameObject& canvas, GameManager& gm) {
  // The fade is a sibling of the panel and not its parent or child, so it covers the canvas at
  // full size while the panel is still scaled to zero. It is made first, to lie behind the panel,
  // and is switched on separately.
  cb::Image* fade = ui.Cover("BlackFade", &canvas, {0.f, 0.f, 0.f, 0.7f});
  fade->gameObject().SetActive(false);
  gm.blackFadeCom = &fade->gameObject();

  GameObject* panel = ui.Stretch("LevelCompletedPanel", &canvas);
  // Zero width and height are the starting point for growing the panel. It is also deactivated at
  // the end, so it has to be both activated and scaled up before it can be seen.
  panel->transform().SetLocalScale(cb::Vec3(0.f, 0.f, 1.f));
  Jingle(*panel, "LevelComplete");
  GameObject* box = &ui.Box("LevelCompletedBox", panel, ui::kCentre, {0.f, 0.f}, {900.f, 600.f})->gameObject();
  gm.levelcleared =
      &ui.Label("LevelCleared", box, ui::kTop, {0.f, -50.f}, {800.f, 70.f}, "LEVEL CLEARED!", 50, ui::kYellow)
           ->gameObject();
  gm.gamewin =
      &ui.Label("GameWin", box, ui::kTop, {0.f, -50.f}, {800.f, 70.f}, "YOU WIN!", 50, ui::kYellow)->gameObject();
  gm.ratebyWin = &ui.Button("RateByWin", box, ui::kTopRight, {-90.f, -50.f}, {140.f, 60.f}, "RATE", ui::kBlue, &gm,
                            &GameManager::OnRateByWin)
                      ->gameObject();
  // The two titles share one place at the top of the box, so both start hidden and only one of
  // them should be switched on for a result.
  for (GameObject* g : {gm.levelcleared.get(), gm.gamewin.get(), gm.ratebyWin.get()}) g->SetActive(false);

  Counter(ui, *box, "Score", "SCORE", 60.f, gm.scoreTxt, gm.scoreBorderTxt);
  Counter(ui, *box, "Best", "BEST", 0.f, gm.levelbestTxt, gm.levelbestborderTxt);
  Counter(ui, *box, "Total", "TOTAL", -60.f, gm.totalTxt, gm.totalborderTxt);
  // The stars stand at x -110, 0 and 110, and are appended without a placeholder: the first star
  // is the first entry added, unlike the lucky boxes, whose numbering starts at 1.
  for (int i = 0; i < 3; ++i) {
    cb::Image* star =
        ui.Panel("Star" + std::to_string(i + 1), box, ui::kCentre, {-110.f + 110.f * static_cast<float>(i), 145.f},
                 {90.f, 90.f}, ui::kYellow, IconSprite("star", {90.f, 90.f}));
    star->gameObject().SetActive(false);
    gm.stars.emplace_back(&star->gameObject());
  }
  cb::Image* coins = ui.Box("CoinsPanel", box, ui::kTopLeft, {130.f, -150.f}, {200.f, 56.f}, ui::kShade);
  ui.Icon("CoinsPanelCoin", &coins->gameObject(), {0.f, 0.5f}, {30.f, 0.f}, {42.f, 42.f}, "coin");
  gm.levlcomcoins = ui.Label("CoinsTxt", &coins->gameObject(), ui::kCentre, {20.f, 0.f}, {160.f, 50.f}, "0", 32);
  ui.Button("StoreButton", &coins->gameObject(), ui::kRight, {30.f, 0.f}, {56.f, 56.f}, "+", ui::kGreen, &gm,
            &GameManager::OnStore);

  BuildChoices(ui, *box, gm);

  cb::Image* badge = ui.Panel("FinishBadge", box, ui::kCentre, {340.f, 120.f}, {140.f, 140.f}, ui::kGreen,
                              IconSprite("star", {140.f, 140.f}));
  // The controller is made anew for this badge and held by a shared pointer, so it lives on after
  // this function returns.
  badge->gameObject().AddComponent<cb::Animator>()->controller = BadgePulse();
  badge->gameObject().SetActive(false);
  gm.finishBadge = &badge->gameObject();

  // Has the same anchor and offset as the coins panel above, so the burst appears over the coin
  // count. Keep the two positions together when moving either.
  GameObject* burst = ui.Rect("CoinsAnimation", box, ui::kTopLeft, {130.f, -150.f}, {200.f, 200.f});
  // The coins are spread 30 apart and every second one is 40 lower: (-60, 0), (-30, -40), (0, 0),
  // (30, -40), (60, 0). They stay active themselves, so activating the parent shows all five.
  for (int i = 0; i < 5; ++i)
    ui.Panel("Coin" + std::to_string(i + 1), burst, ui::kCentre,
             {-60.f + 30.f * static_cast<float>(i), -40.f * static_cast<float>(i % 2)}, {40.f, 40.f}, ui::kWhite,
             IconSprite("coin", {40.f, 40.f}));
  burst->SetActive(false);
  gm.coinsAnimationPack = burst;
  gm.LevelCompletedPanel = panel;
  panel->SetActive(false);
}

// The lucky boxes wait to the right of the screen; nothing in the game brings them in yet.
void BuildLuckyPanel(UiKit& ui, GameObject& canvas, GameManager& gm) {
  // Hidden by position alone: the panel stays active, and with a width of 1000 its left edge is
  // 1100 units right of the canvas centre.
  GameObject* panel = ui.Rect("LuckyPanel", &canvas, ui::kCentre, {1600.f, 0.f}, {1000.f, 560.f});
  gm.titeLuckyPanel =
      &ui.Label("LuckyTitle", panel, ui::kTop, {0.f, -40.f}, {900.f, 70.f}, "PICK A BOX", 48, ui::kYellow)
           ->gameObject();
  gm.luckyBoxes.emplace_back();  // boxes are numbered from 1
  // Box n ends up at index n because of the empty entry above; a loop over the list has to skip
  // that entry, which holds no box.
  for (int i = 0; i < 3; ++i)
    gm.luckyBoxes.emplace_back(&ui.Panel("LuckyBox" + std::to_string(i + 1), panel, ui::kCentre,
                                         {-280.f + 280.f * static_cast<float>(i), 0.f}, {200.f, 200.f}, ui::kYellow,
                                         "lucky_box")
                                    ->gameObject());
  gm.bottomTextLuckyPanel =
      &ui.Label("LuckyBottomText", panel, ui::kBottom, {0.f, 50.f}, {900.f, 60.f}, "Better luck next time", 32)
           ->gameObject();
  gm.luckyPanel = panel;
}

// The store: a video for coins, sliding in from the right.
void BuildStorePage(UiKit& ui, GameObject& canvas, GameManager& gm) {
  // The page itself stays active and covers the canvas; only the box inside it is hidden and
  // moved. The tween component is on the page, so it remains on an active object while the box is
  // switched off.
  GameObject* page = ui.Stretch("StorePage", &canvas);
  auto* tween = page->AddComponent<PageTween>();
  cb::Image* panel = ui.Box("StorePanel", page, ui::kCentre, {0.f, 0.f}, {900.f, 520.f});
  GameObject* box = &panel->gameObject();
  ui.Label("StoreTitle", box, ui::kTop, {0.f, -50.f}, {600.f, 70.f}, "GET COINS", 48, ui::kYellow);
  ui.Label("StoreOffer", box, ui::kCentre, {0.f, 60.f}, {700.f, 60.f}, "Watch a video and get 500 coins", 30);
  ui.Button("WatchForCoinsButton", box, ui::kCentre, {0.f, -60.f}, {360.f, 100.f}, "WATCH VIDEO", ui::kGreen, &gm,
            &GameManager::OnWatchToGetCoins);
  ui.Button("StoreBackButton", box, ui::kTopLeft, {0.f, 0.f}, {80.f, 80.f}, "X", ui::kRed, &gm,
            &GameManager::ClouseStore);
  TweenComponentDetail slide;
  slide.tweenObj = box;
  slide.tweenType = TweenType::moveTo;
  slide.tweenDirection = TweenDirection::right;
  slide.time = 0.4f;
  slide.easeType = cb::Ease::OutCubic;
  slide.enableOnTween = true;
  // HiddenPosition takes no arguments and has only the slide's own fields to go by, so the object
  // and direction are filled in before it is called. Starting the box there lets the first opening
  // slide in from the side.
  box->transform().SetLocalPosition(slide.HiddenPosition());
  box->SetActive(false);
  // The description is handed over only when complete, since later changes to the local variable
  // would not reach the stored entry.
  tween->tweeContents.push_back(slide);
  gm.storepage = page;
}

}  // namespace

// The loading page covers the whole screen while the next scene waits.
void BuildLoadingPage(UiKit& ui, cb::GameObject& canvas, GameManager& gm) {
  GameObject* page = PlainPage(ui, "LoadingPanel", canvas, {1000.f, 300.f}, "LOADING...");
  // Full opacity, so the level behind cannot be seen through the page. The colour goes on the
  // page's own image, not on the box, and relies on Page having put an image there.
  page->GetComponent<cb::Image>()->color = {0.08f, 0.1f, 0.16f, 1.f};
  gm.loadingMsg = ui.Label("LoadingMsg", UiKit::BoxOf(*page), ui::kCentre, {0.f, -20.f}, {940.f, 80.f}, "", 30);
  gm.loadingPanel = page;
}

// Builds one pop-up that serves different kinds of message. The object stays active and is closed
// by its zero scale, while the button groups are switched on and off separately to suit the
// message.
void BuildLevelPopUp(UiKit& ui, cb::GameObject& canvas) {
  cb::Image* panel = ui.Box("PopUp", &canvas, ui::kCentre, {0.f, 0.f}, {720.f, 460.f});
  GameObject* obj = &panel->gameObject();
  obj->transform().SetLocalScale(cb::Vec3(0.f, 0.f, 1.f));  // closed
  auto* p = obj->AddComponent<PopUpManager>();
  p->titleTxt = ui.Label("PopUpTitle", obj, ui::kTop, {0.f, -50.f}, {640.f, 64.f}, "", 44, ui::kYellow);
  p->destTTxt = ui.Label("PopUpTop", obj, ui::kTop, {0.f, -120.f}, {640.f, 50.f}, "", 34);
  p->destMTxt = ui.Label("PopUpMiddle", obj, ui::kCentre, {0.f, 20.f}, {660.f, 70.f}, "", 30);
  p->destBTxt = ui.Label("PopUpBottom", obj, ui::kCentre, {0.f, -50.f}, {660.f, 70.f}, "", 28);
  // This group and the yes/no group occupy the same strip at the bottom, so no more than one of
  // them should be active at a time.
  GameObject* okGroup = ui.Rect("PopUpOkGroup", obj, ui::kBottom, {0.f, 70.f}, {600.f, 100.f});
  p->okBtn = ui.Button("PopUpOkButton", okGroup, ui::kCentre, {0.f, 0.f}, {220.f, 80.f}, "OK", ui::kGreen, p,
                       &PopUpManager::OnClosePopUP);
  GameObject* yesNoGroup = ui.Rect("PopUpYesNoGroup", obj, ui::kBottom, {0.f, 70.f}, {600.f, 100.f});
  // As wired here, YES and NO make the same call, with nothing to tell which was pressed. A
  // message that acts on the answer needs its own listener on the button.
  p->yesBtn = ui.Button("PopUpYesButton", yesNoGroup, ui::kCentre, {-140.f, 0.f}, {220.f, 80.f}, "YES", ui::kGreen, p,
                        &PopUpManager::OnClosePopUP);
  p->noBtn = ui.Button("PopUpNoButton", yesNoGroup, ui::kCentre, {140.f, 0.f}, {220.f, 80.f}, "NO", ui::kRed, p,
                       &PopUpManager::OnClosePopUP);
  // The retry button's handler comes from the message it shows.
  cb::Button* retry =
      ui.Button("PopUpRetryButton", obj, ui::kBottom, {-140.f, 70.f}, {220.f, 80.f}, "RETRY", ui::kBlue);
  // The close button belongs to neither group, so it remains available whichever buttons a message
  // shows.
  ui.Button("PopUpCloseButton", obj, ui::kTopRight, {0.f, 0.f}, {72.f, 72.f}, "X", ui::kRed, p,
            &PopUpManager::OnClosePopUP);
  okGroup->SetActive(false);
  yesNoGroup->SetActive(false);
  // The retry button is hidden by itself because it is in neither group. It stands exactly where
  // YES does, 140 left of centre and 70 above the bottom, so it must not be shown together with
  // the yes/no group.
  retry->gameObject().SetActive(false);
  p->okGroup = okGroup;
  p->yesNoGroup = yesNoGroup;
  p->retryBtn = retry;
}

// Makes the pages siblings on one canvas in this order. The loading page comes last so that it
// lies over the others; a new page belongs before it.
void BuildLevelPages(UiKit& ui, cb::GameObject& canvas, GameManager& gm) {
  gm.canvasPages = &canvas;
  BuildTutorialPage(ui, canvas, gm);
  BuildTimeOutPage(ui, canvas, gm);
  BuildCrashPage(ui, canvas, gm);
  BuildFailedPage(ui, canvas, gm);
  BuildCompletePanel(ui, canvas, gm);
  BuildLuckyPanel(ui, canvas, gm);
  BuildStorePage(ui, canvas, gm);
  BuildPausePage(ui, canvas, gm);
  BuildLoadingPage(ui, canvas, gm);
}

}  // namespace curbside
