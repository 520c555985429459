/*
 * Reports the screen size held in the current input system's frame as whole pixels, cutting off
 * any fraction.
 */
#include "platform/input/screen.h"

#include "platform/core/class_builder.h"
#include "platform/input/input_system.h"

namespace cb {

namespace {
Vec2 Size() {
  const InputSystem* s = InputSystem::Current();
  // Without a system, a default frame answers: 1280 by 720.
  return s ? s->frame().screenSize : InputFrame{}.screenSize;
}
}  // namespace

CB_DEFINE_CLASS(Screen, void)
void Screen::Describe(ClassBuilder<Screen>& c) {
  c.staticProperty("width", [] { return width(); }).staticProperty("height", [] { return height(); });
}

int Screen::width() { return static_cast<int>(Size().x); }
int Screen::height() { return static_cast<int>(Size().y); }

}  // namespace cb
