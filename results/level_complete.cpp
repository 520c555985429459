// The level-complete page: the next level unlocked, stars, score, best and
// total stored first, then the panel grows in and its counters count up.
#include <cmath>
#include <string>

#include "ads/ads_iap_bridge.h"
#include "level/game_manager.h"
#include "level/level_tweens.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_controller.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"

namespace curbside {

namespace {

// An empty or dead reference is skipped, so a page may leave out any of its optional objects.
void SetActive(const cb::Ref<cb::GameObject>& r, bool on) {
  if (cb::GameObject* g = r.get()) g->SetActive(on);
}

// Each counter is drawn by two texts, the number and its border, which must always carry the same
// value.
void Write(const cb::Ref<cb::Text>& a, const cb::Ref<cb::Text>& b, int value) {
  const std::string s = std::to_string(value);
  if (cb::Text* t = a.get()) t->text = s;
  if (cb::Text* t = b.get()) t->text = s;
}

void ScalePanel(const cb::Ref<cb::GameObject>& panel, float to) {
  level_tweens::ScaleTo(panel.get(), to, 1.5f, cb::Ease::OutBounce);
}

// One counter of the tally: values up to `limit` appear one a frame, then the
// display jumps to the target. The wait is always shorter than a frame; a zero
// target must not turn it into an endless one.
cb::Routine Count(int target, int limit, cb::Ref<cb::Text> a, cb::Ref<cb::Text> b) {
  const float step = 0.0001f / static_cast<float>(target > 0 ? target : 1);
  for (int i = 0; i <= target; ++i) {
    // For a target of 250 and a limit of 100, the values 0 to 100 each wait, then 101 to 250 are
    // written in one go and only 250 is seen. A target of 0 still writes "0"; a negative one
    // leaves the texts untouched.
    if (i <= limit) co_await cb::Wait(step);
    Write(a, b, i);
  }
}

}  // namespace

void GameManager::OnLevelCompleted() {
  // A second call must not get past this point, or SetScore would add the run to the stored total
  // again.
  if (isPageThere) return;
  if (beapCouritne) StopRoutine(beapCouritne);
  UnLockNextLevel();
  isPageThere = true;
  // Must come before TweenLevelCompleted, which starts the counters that read the three animated
  // values set here.
  SetScore();
  HideAllInGameContent();
  SetActive(blackFadeCom, true);
  SetActive(LevelCompletedPanel, true);
  TweenLevelCompleted();
  SetActive(levelcleared, true);
  UpdateCurrency();
  // Level 16 is the first to show the game-won objects in place of the usual heading.
  if (GameData::GetLevel() > 15) {
    SetActive(levelcleared, false);
    SetActive(gamewin, true);
    SetActive(ratebyWin, true);
  }
}

// Copies the effect at the car's position; without a car in the scene or an effect name, nothing
// happens.
void GameManager::LoadEffect() {
  cb::Engine& engine = cb::Engine::Get();
  auto* car = engine.FindObjectOfType<cb::CarController>();
  if (!car || fireEffectPref.empty()) return;
  engine.Instantiate(fireEffectPref, car->transform().position());
}

void GameManager::SetScore() {
  const int level = GameData::GetLevel();
  const int mode = GameData::currentMode;
  GameData::SetCurrentLevelStar(level, GameData::starCollected, mode);
  const int elapsed = static_cast<int>(cb::Time::time() - static_cast<double>(_startTime));
  // Elapsed time is cut to whole seconds: 45.7 seconds with 2 stars gives 45 * 20 * 2 = 1800. A
  // run without stars scores 0.
  const int score = elapsed * 20 * GameData::starCollected;
  cb::log::Info("Score is " + std::to_string(score));
  if (score >= GameData::GetLevelBest(level, mode)) GameData::SetLevelBest(score, level, mode);
  GameData::SetTotalScore(CounterSum(GameData::GetTotalScore(), score));
  cb::log::Info("Happing this ");
  animatedScore = score;
  // Best and total are read back after they are stored, so the page already includes this run.
  animatedBestScore = GameData::GetLevelBest(level, mode);
  animatedTotalScore = GameData::GetTotalScore();
}

void GameManager::TweenLevelCompleted() {
  if (cb::store::Current().GetString("Music", "") == "On")
    if (cb::GameObject* g = LevelCompletedPanel.get())
      if (auto* s = g->GetComponent<cb::AudioSource>()) s->SetEnabled(true);
  AdsIAPBridge::ShowInterestitial();
  ScalePanel(LevelCompletedPanel, 1.f);
  // The three counters run side by side. Each first waits 1.5 seconds, the same figure ScalePanel
  // gives the panel's tween, so they start counting as the panel finishes growing.
  StartRoutine(Scoring());
  StartRoutine(BestScoring());
  StartRoutine(TotalScoring());
}

// Only scales the panel down; the object stays active.
void GameManager::DeTweenLevelCompleted() { ScalePanel(LevelCompletedPanel, 0.f); }

// Opens the next level without moving the player to it; the stored level number changes only in
// OnNextLevel.
void GameManager::UnLockNextLevel() {
  GameData::UnlockLevel(CounterSum(GameData::GetLevel(), 1), GameData::currentMode);
}

void GameManager::UpdateCurrency() {
  if (cb::Text* t = levlcomcoins.get()) t->text = std::to_string(GameData::GetCoins());
}

cb::Routine GameManager::Scoring() {
  cb::log::Info("Scoreing ");
  co_await cb::Wait(1.5f);
  co_await Count(animatedScore, 100, scoreTxt, scoreBorderTxt);
  cb::log::Info("End Scoreing ");
}

cb::Routine GameManager::BestScoring() {
  cb::log::Info("Best Scoreing ");
  co_await cb::Wait(1.5f);
  co_await Count(animatedBestScore, 120, levelbestTxt, levelbestborderTxt);
  cb::log::Info("End Scoreing ");
}

cb::Routine GameManager::TotalScoring() {
  co_await cb::Wait(1.5f);
  co_await Count(animatedTotalScore, 150, totalTxt, totalborderTxt);
  // Bounded by the star objects as well as the count: 5 collected stars with 3 objects light 3.
  for (int i = 0; i < GameData::starCollected && static_cast<std::size_t>(i) < stars.size(); ++i) {
    SetActive(stars[static_cast<std::size_t>(i)], true);
    co_await cb::Wait(0.75f);
  }
  co_await cb::Wait(1.f);
  // The bottom content moves in only now, after the total and the stars. With 3 stars that is 3 *
  // 0.75 + 1 = 3.25 seconds after the total stops counting.
  level_tweens::MoveTo(bottomContent.get(), cb::Vec3(0.f), 1.f, cb::Ease::OutBounce, cb::TweenAxes::Y);
  co_await cb::Wait(1.2f);
  SetActive(finishBadge, true);
  co_await cb::Wait(1.2f);
  SubmitScoreToLead();
}

}  // namespace curbside
