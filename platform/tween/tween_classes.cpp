/*
 * Forwards the tween layer's registration to the easing names alone.
 */
#include "platform/tween/tween_classes.h"

#include "platform/tween/ease.h"

namespace cb {

void RegisterTweenClasses() { RegisterEaseNames(); }

}  // namespace cb
