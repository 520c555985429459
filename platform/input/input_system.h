#pragma once
// The engine system that reads the input backend at the start of every frame
// (the BeginFrame step), so the whole frame sees one state through Input.
// One per engine: create it after the engine, destroy it before.
//
//   cb::ScriptedInputBackend script;
//   cb::InputSystem input(engine, script);
#include "platform/core/engine.h"
#include "platform/input/input_backend.h"

namespace cb {

class InputSystem final : public EngineSystem {
 public:
  /// Joins `engine`'s frame, reading `backend` (which must outlive it), and becomes the one Input reads.
  InputSystem(Engine& engine, InputBackend& backend);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The live system, or nullptr.
  static InputSystem* Current();

  /// Reads `backend` (which must outlive the system) from the next frame on, starting from idle input.
  void SetBackend(InputBackend& backend);

  const InputFrame& frame() const { return frame_; }
  /// Pointer movement since the last frame in pixels (0 in the frame a press starts).
  Vec2 pointerDelta() const { return delta_; }

  /// Polls the backend for this frame's state.
  void BeginFrame() override;
  /// Held frames read input too: it goes to what shows over the held game (an ad's screen).
  void HeldFrame() override { BeginFrame(); }

 private:
  Engine& engine_;
  InputBackend* backend_;
  InputFrame frame_;
  Vec2 delta_{0.f};
};

}  // namespace cb
