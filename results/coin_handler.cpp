/*
 * Counts a star once, on the first touch by the car's body.
 */
#include "results/coin_handler.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "progress/game_data.h"
#include "results/pickup_sound.h"

namespace curbside {

CB_DEFINE_CLASS(CoinHandler, cb::Component)
void CoinHandler::Describe(cb::ClassBuilder<CoinHandler>& c) { c.field("isCollected", &CoinHandler::isCollected); }

void CoinHandler::OnTriggerEnter(cb::Collider& other) {
  if (other.gameObject().name != "colBody" || isCollected) return;
  isCollected = true;
  // This count is process-wide and not stored; SetScore multiplies the score by it, and
  // TotalScoring lights that many stars.
  ++GameData::starCollected;
  cb::Engine::Get().Destroy(&gameObject());
  curbside::PlayPickupSound("StarSound");
}

}  // namespace curbside
