/*
 * Calls StaticClass() on ten component classes in one pass; a class joins the set through its
 * include and its own call here.
 */
#include "world/world_classes.h"

#include "world/button_controller.h"
#include "world/destroy_in_sec.h"
#include "world/input_controller_mobile.h"
#include "world/path_camera.h"
#include "world/player_collision.h"
#include "world/rotation_controller.h"
#include "world/scs.h"
#include "world/simple_ai.h"
#include "world/touch_area.h"
#include "world/trigger_move_ai.h"

void RegisterWorldClasses() {
  // The return values are dropped: these calls are made for their registering effect alone.
  ButtonController::StaticClass();
  DestroyInSec::StaticClass();
  InputControllerMobile::StaticClass();
  PathCamera::StaticClass();
  PlayerCollision::StaticClass();
  RotationController::StaticClass();
  SCS::StaticClass();
  SimpleAI::StaticClass();
  TouchArea::StaticClass();
  TriggerMoveAI::StaticClass();
}
