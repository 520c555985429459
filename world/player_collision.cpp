/*
 * Sorts what the car touches by tag. Obstacles, solid or trigger, end in Crash, which reports to
 * the GameManager, while save points go to GameData.
 */
#include "world/player_collision.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "progress/game_data.h"

namespace curbside {

CB_DEFINE_CLASS(PlayerCollision, cb::Component)
void PlayerCollision::Describe(cb::ClassBuilder<PlayerCollision>& /*c*/) {}

namespace {

// The default speed serves triggers, which report a collider but no relative velocity.
void Crash(float impactSpeed = 0.f) {
  // Outside a running level there is no controller to tell.
  if (GameManager* gm = GameManager::instance.get()) {
    // Set before the failure call, so this crash's speed is already in place when the level fails.
    gm->impactSpeed = impactSpeed;
    gm->LevelFailedByCrash();
  }
}

}  // namespace

void PlayerCollision::OnCollisionEnter(const cb::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Obstacle"))
    Crash(glm::length(collision.relativeVelocity));
}

void PlayerCollision::OnTriggerEnter(cb::Collider& other) {
  cb::GameObject& obj = other.gameObject();
  if (obj.CompareTag("SavePoint")) {
    cb::log::Info("SavePoint Saved");
    GameData::SetSavePointData(&obj);
    GameData::SetCanSavePlayerTo("true");
    // Switched off, not destroyed, so the object just handed to GameData still exists.
    obj.SetActive(false);
    cb::Engine::Get().Instantiate("PickUp", transform().position());
  }
  if (obj.CompareTag("Obstacle")) Crash();
}

}  // namespace curbside
