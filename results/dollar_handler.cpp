/*
 * Turns the first touch by the car's body into stored coins, which stay with the player even if
 * the level is never completed.
 */
#include "results/dollar_handler.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "progress/counter_sum.h"
#include "progress/game_data.h"
#include "results/pickup_sound.h"

namespace curbside {

CB_DEFINE_CLASS(DollarHandler, cb::Component)
void DollarHandler::Describe(cb::ClassBuilder<DollarHandler>& c) {
  c.field("isCollected", &DollarHandler::isCollected);
}

void DollarHandler::OnTriggerEnter(cb::Collider& other) {
  if (other.gameObject().name != "colBody" || isCollected) return;
  // Set before anything else, because Destroy only queues the object and further contacts may
  // still arrive.
  isCollected = true;
  cb::Engine::Get().Destroy(&gameObject());
  curbside::PlayPickupSound("CoinSound");
  GameData::SetCoins(CounterSum(GameData::GetCoins(), 10));
}

}  // namespace curbside
