/*
 * Polls one backend per frame and keeps the result, with the pointer's movement, for readers that
 * reach it through g_current. The system constructed last is the current one.
 */
#include "platform/input/input_system.h"

namespace cb {

namespace {
InputSystem* g_current = nullptr;
}

InputSystem::InputSystem(Engine& engine, InputBackend& backend) : engine_(engine), backend_(&backend) {
  engine_.AddSystem(this);
  g_current = this;
}

InputSystem::~InputSystem() {
  // Leaves only the engine it joined, which may be gone or replaced by now.
  if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::SetBackend(InputBackend& backend) {
  backend_ = &backend;
  frame_ = InputFrame{};
  delta_ = Vec2{0.f};
}

void InputSystem::BeginFrame() {
  // Saved before Poll overwrites it.
  const Vec2 before = frame_.pointerPosition;
  frame_.ClearEdges();
  backend_->Poll(frame_);
  // A touch that starts somewhere new is not a movement.
  delta_ = frame_.pointerDown[0] ? Vec2{0.f} : frame_.pointerPosition - before;
}

}  // namespace cb
