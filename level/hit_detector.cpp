/*
 * Turns a physics collision with a tagged obstacle into a failed level, handing the impact speed
 * to the GameManager looked up once in Start.
 */
#include "level/hit_detector.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

void HitDetector::Start() { GameM = cb::Engine::Get().FindObjectOfType<GameManager>(); }

void HitDetector::OnCollisionEnter(const cb::Collision& collision) {
  // Contacts without an object, or with anything not tagged "Obstacle", leave the run untouched.
  if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle")) return;
  if (GameManager* gm = GameM.get()) {
    // Stored before the failure call so that call can read this crash's speed. It is the length of
    // the relative velocity: (3, 0, 4) gives 5.
    gm->impactSpeed = glm::length(collision.relativeVelocity);
    gm->LevelFailedByCrash();
  }
}

CB_DEFINE_CLASS(HitDetector, cb::Component)
void HitDetector::Describe(cb::ClassBuilder<HitDetector>& c) { c.field("GameM", &HitDetector::GameM); }
