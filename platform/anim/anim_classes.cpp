/*
 * Registers Animator's names by asking the class for its static class object.
 */
#include "platform/anim/anim_classes.h"

#include "platform/anim/animator.h"

namespace cb {

void RegisterAnimClasses() { Animator::StaticClass(); }

}  // namespace cb
