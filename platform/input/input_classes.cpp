/*
 * Asks Input and Screen for their class objects, registering both.
 */
#include "platform/input/input_classes.h"

#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace cb {

void RegisterInputClasses() {
  Input::StaticClass();
  Screen::StaticClass();
}

}  // namespace cb
