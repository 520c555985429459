#include "cars/car_identity.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(CarIdentity, cb::Component)

void CarIdentity::Describe(ClassBuilder<CarIdentity>& c) {
  c.field("carMode", &CarIdentity::carMode).field("carNumber", &CarIdentity::carNumber);
}

}  // namespace cb
