/*
 * Defines CarIdentity as a component class and describes its mode and number as fields.
 */
#include "cars/car_identity.h"

#include "platform/core/class_builder.h"

namespace curbside {

CB_DEFINE_CLASS(CarIdentity, cb::Component)

void CarIdentity::Describe(cb::ClassBuilder<CarIdentity>& c) {
  c.field("carMode", &CarIdentity::carMode).field("carNumber", &CarIdentity::carNumber);
}

}  // namespace curbside
