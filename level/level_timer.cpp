// The countdown: minutes and seconds in the timer text, red with a beep a
// second over the last five, and the time-out hand-off at zero.
#include <charconv>
#include <cmath>
#include <string>

#include "level/game_manager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace curbside {

namespace {

// Seconds of each level, by the number stored under "Level" (0 when absent).
float LevelSeconds(int level) {
  if (level == 0) return 145;
  if (level >= 1 && level <= 3) return 180;
  if (level == 4) return 240;
  if (level >= 5 && level <= 7) return 220;
  if (level == 8) return 200;
  if (level == 9) return 280;
  if (level == 10) return 360;
  if (level >= 11 && level <= 15) return 280;
  if (level >= 16 && level <= 20) return 300;
  return 340;
}

float Now() { return static_cast<float>(cb::Time::time()); }

}  // namespace

void GameManager::SetTimer() { levelTime = LevelSeconds(cb::store::Current().GetInt("Level", 0)); }

void GameManager::StartTimer() {
  SetTimer();
  stopTimer = false;
  _startTime = Now();
}

void GameManager::TimerHandler() {
  if (stopTimer) return;
  currentTime = levelTime - (Now() - _startTime);
  const int minutes = static_cast<int>(std::floor(currentTime / 60.f));
  const int seconds = static_cast<int>(std::floor(currentTime - static_cast<float>(minutes) * 60.f));
  if (currentTime <= 5.f && !isPageThere) BeamFiveSecond();
  cb::Text* text = timerText.get();
  if (currentTime <= 0.f) {
    if (text) text->text = "00:00";
    if (Now() - _startTime > 2.f && !isPageThere) {
      isPageThere = true;
      OnSaveMe();
    }
  } else if (text) {
    // "1:05": written out by hand, as printf's parsing of the format every frame would cost more
    // than the rest of the timer, and once a second: the frames of one second show the same.
    if (minutes != clockMinutes_ || seconds != clockSeconds_) {
      char* end = std::to_chars(clock_, clock_ + 12, minutes).ptr;
      *end++ = ':';
      *end++ = static_cast<char>('0' + seconds / 10 % 10);
      *end++ = static_cast<char>('0' + seconds % 10);
      clockMinutes_ = minutes;
      clockSeconds_ = seconds;
      clockLength_ = static_cast<std::size_t>(end - clock_);
    }
    if (text->text.compare(0, std::string::npos, clock_, clockLength_) != 0) text->text.assign(clock_, clockLength_);
  }
}

void GameManager::BeamFiveSecond() {
  if (isStartedBeap) return;
  isStartedBeap = true;
  beapCouritne = StartRoutine(BeapNow());
}

cb::Routine GameManager::BeapNow() {
  if (cb::Text* text = timerText.get()) text->color = cb::Color(1.f, 0.f, 0.f, 1.f);
  for (int i = 0; i < 5; ++i) {
    cb::Engine& engine = cb::Engine::Get();
    cb::GameObject* cam = engine.FindWithTag("MainCamera");
    engine.Instantiate("BeapSound", cam ? cam->transform().position() : cb::Vec3(0.f));
    co_await cb::Wait(1.f);
  }
}

}  // namespace curbside
