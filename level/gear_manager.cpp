/*
 * Slides the gear knob between its stops in short tweens and publishes the chosen gear in a static
 * that other code reads. A lever press looks at currentPoint to pick the route: D and P are
 * neighbours, while a move between R and D is split in two at pointBtw. Longer routes are chained
 * by name, each leg naming the operation to run when the knob lands, so the later legs depend on
 * the names registered in Describe. Arriving in P from D also tells the GameManager found in
 * Start.
 */
#include "level/gear_manager.h"

#include "level/game_manager.h"
#include "level/level_tweens.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "progress/game_data.h"

namespace curbside {

// Shared by the whole process, so it outlives the lever that set it; MobileDriveButtons reads it
// without needing a GearManager object.
int GearManager::gearisIn = 1;

// GameM has to be found before the park call below, or OnParkGear would not be reached on the
// first level.
void GearManager::Start() {
  GameM = cb::Engine::Get().FindObjectOfType<GameManager>();
  // The static may still hold -1 or 0 from an earlier level. It is reset before the park call,
  // which sets it to 0 again when currentPoint is D.
  gearisIn = 1;
  if (GameData::GetLevel() == 1) OnParkPadal();  // the first level starts in P
}

// Spawns the click at the camera, or at the origin when no camera is tagged. Chained operations
// come through here too, so going from P to R spawns it twice: on the press and when the knob
// lands on D.
void GearManager::OnClick() {
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* cam = engine.FindWithTag("MainCamera");
  // Kept across scene loads, so a click is not cut off when the level changes right after it.
  if (cb::GameObject* click = engine.Instantiate("ButtonClick", cam ? cam->transform().position() : cb::Vec3(0.f)))
    engine.DontDestroyOnLoad(click);
}

// The stop's local position is used as the target, so the knob and the stops need to share a
// parent space. Only x and y move; the knob keeps its depth.
void GearManager::MoveTo(const cb::Ref<cb::GameObject>& stop, const char* then) {
  cb::GameObject* target = stop.get();
  // Without a stop there is no tween and `then` is not called, so a chained route ends here.
  if (!target) return;
  level_tweens::MoveTo(gearObj.get(), target->transform().localPosition(), 0.15f, cb::Ease::OutBounce,
                       cb::TweenAxes::XY, &gameObject(), then);
}

// From D the knob goes straight to P. From R it takes three legs of 0.15 s: to pointBtw, to D,
// then this method again, which now finds D and finishes in P. In P already, only the click
// happens.
void GearManager::OnParkPadal() {
  OnClick();
  if (currentPoint == "D") {
    MoveTo(pointP);
    currentPoint = "P";
    gearisIn = 0;
    // Called as the knob sets off, not when it lands; gearisIn is already 0 by then.
    if (GameManager* gm = GameM.get()) gm->OnParkGear();
  } else if (currentPoint == "R") {
    // currentPoint stays R and the gear stays -1 until the knob lands on pointBtw.
    MoveTo(pointBtw, "FromBtnToDForP");
  }
}

// From P the route is D, pointBtw, R. The first landing calls this method again, now with
// currentPoint D, and the gear turns from 0 to -1 at the start of the third leg, about 0.3 s after
// the press.
void GearManager::OnReverse() {
  OnClick();
  if (currentPoint == "D") {
    MoveTo(pointBtw, "FromBtnToR");
  } else if (currentPoint == "P") {
    // currentPoint must be D before the landing calls OnReverse, or the same P branch would run
    // again.
    MoveTo(pointD, "OnReverse");
    currentPoint = "D";  // the gear stays 0 until the knob reaches R
  }
}

// From P the gear becomes 1 at once. From R it stays -1 for the first 0.15 s leg and changes in
// FromBtnToD.
void GearManager::OnDrive() {
  OnClick();
  if (currentPoint == "P") {
    MoveTo(pointD);
    currentPoint = "D";
    gearisIn = 1;
  } else if (currentPoint == "R") {
    MoveTo(pointBtw, "FromBtnToD");
  }
}

// Runs when the knob lands on pointBtw; the point and the gear change as the last leg starts, not
// when it ends.
void GearManager::FromBtnToR() {
  MoveTo(pointR);
  currentPoint = "R";
  gearisIn = -1;
}

// Second leg of R to D, started by the landing on pointBtw.
void GearManager::FromBtnToD() {
  MoveTo(pointD);
  currentPoint = "D";
  gearisIn = 1;
}

// Middle leg of R to P. Setting currentPoint to D is what lets the following OnParkPadal take its
// D branch; the gear reads 1 during this leg before it drops to 0.
void GearManager::FromBtnToDForP() {
  MoveTo(pointD, "OnParkPadal");
  currentPoint = "D";
  gearisIn = 1;
}

// The tweens call FromBtnToR, FromBtnToD, FromBtnToDForP, OnReverse and OnParkPadal by these
// names, so a name changed here must change in the matching MoveTo call too.
CB_DEFINE_CLASS(GearManager, cb::Component)
void GearManager::Describe(cb::ClassBuilder<GearManager>& c) {
  c.field("gearisIn", &GearManager::gearisIn)
      .field("gearObj", &GearManager::gearObj)
      .field("pointR", &GearManager::pointR)
      .field("pointBtw", &GearManager::pointBtw)
      .field("pointD", &GearManager::pointD)
      .field("pointP", &GearManager::pointP)
      .field("GameM", &GearManager::GameM)
      .field("currentPoint", &GearManager::currentPoint)
      .op("OnReverse", &GearManager::OnReverse)
      .op("OnDrive", &GearManager::OnDrive)
      .op("OnParkPadal", &GearManager::OnParkPadal)
      .op("FromBtnToR", &GearManager::FromBtnToR)
      .op("FromBtnToD", &GearManager::FromBtnToD)
      .op("FromBtnToDForP", &GearManager::FromBtnToDForP)
      .op("OnClick", &GearManager::OnClick);
}

}  // namespace curbside
