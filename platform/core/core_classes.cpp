/*
 * Has Component's class info built by the first call here.
 */
#include "platform/core/core_classes.h"

#include "platform/core/component.h"

namespace cb {

void RegisterCoreClasses() { Component::StaticClass(); }

}  // namespace cb
