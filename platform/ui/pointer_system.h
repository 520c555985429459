#pragma once
// Pointer input on the user interface: the engine system that, at the start of
// every frame (after the input system has read the frame), lays out the
// canvases and hands each pointer's presses to what lies under it. Headless
// runs and tests drive it through the scripted input like any other input.
//
// Pointers are the mouse (or the first finger, where it stands for the mouse)
// and every finger of the frame's touch list, each on its own: two fingers
// hold two widgets at once.
//
// A press lands on the front-most object under the pointer that takes it:
// canvases by sorting order, then drawing order; the object must show an
// image, raw image or text with raycastTarget on, or hold a button, and no
// canvas group on or above it may have blocksRaycasts off (such objects let
// the press through to what lies behind them).
// - Hooks: the object that receives them is the one hit, or the nearest
//   above it within its canvas that holds a button or a component of the
//   game's own (so a label or icon on a pedal passes the press to the pedal).
//   Its components get OnMouseDown on the press, OnMouseDrag every later frame
//   the pointer stays down, and OnMouseUp when it lifts, wherever it is then.
// - Buttons: the nearest button on the hit object or above it shows pressed
//   while held; lifting the pointer over the same button clicks it, if it
//   still takes pointer input (interactable, enabled, not blocked).
// - Scroll areas: a press inside one (on a button in its list, say) that
//   travels ScrollRect::kDragThreshold pixels is handed to the area: the area
//   gets OnMouseDown and the drags from then on, the button no click.
// While a hook runs, currentEvent() tells which pointer it is and where.
//
// While the game is held, presses reach only what runs while held (the ad's
// screen over the game); what the game's own objects hold waits, untouched,
// for the first game frame after the hold.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_layout.h"

namespace cb {

class Button;
class ScrollRect;

/// The pointer a hook is called for.
struct PointerEvent {
  std::int64_t pointerId = -1;  // -1 the mouse; a finger's id otherwise
  Vec2 position{0.f};           // pixels from the lower-left corner, y up
  Vec2 pressPosition{0.f};      // where it went down
  Vec2 delta{0.f};              // movement since the last frame
  UiRect screenRect;            // the receiving object's rect on screen, in pixels (empty for a world object)
  Vec2 screenSize{0.f};         // pixels
};

class PointerSystem final : public EngineSystem {
 public:
  /// Picks a world object under a pixel (a collider under the pointer), or nullptr.
  using WorldPicker = std::function<GameObject*(Vec2 pixel)>;

  /// Joins `engine`'s frame. Create it after the InputSystem, so it reads the frame's input. One per engine.
  explicit PointerSystem(Engine& engine);
  ~PointerSystem() override;
  PointerSystem(const PointerSystem&) = delete;
  PointerSystem& operator=(const PointerSystem&) = delete;

  /// The live system, or nullptr.
  static PointerSystem* Current();
  /// The pointer whose hook runs now, or nullptr outside the hooks this system calls.
  static const PointerEvent* currentEvent();

  /// Presses that land on no user interface go to the object `picker` names (nullptr: none do).
  void SetWorldPicker(WorldPicker picker) { worldPicker_ = std::move(picker); }
  /// The front-most object a press at `pixel` would land on now (it lays the canvases out anew), or nullptr.
  GameObject* ObjectAt(Vec2 pixel);
  /// Whether some pointer holds `obj` (it received OnMouseDown and no OnMouseUp yet).
  bool IsHeld(const GameObject& obj) const;
  /// The layout of this frame (built in frames with pointer activity).
  const UiLayout& layout() const { return layout_; }

  /// Reads the pointers of this frame and calls the hooks.
  void BeginFrame() override;
  /// The same for what shows over the held game.
  void HeldFrame() override;
  /// Lets go of what the old scene's objects held, without hooks.
  void SceneUnloading() override;

 private:
  struct Pointer {
    std::int64_t id;
    Vec2 position;
    bool down, held, up;
  };
  struct Hold {
    std::int64_t id;
    Ref<GameObject> target;
    Ref<Button> button;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Ref<ScrollRect> scroll;  // the scroll area the press landed in, until it becomes a drag of it
  };
  void Press(const Pointer& p);
  void Drag(Hold& h, const Pointer& p);
  void Release(std::size_t holdIndex, const Pointer* p);
  void CallHook(GameObject& target, void (Component::*hook)(), const PointerEvent& e);
  const UiNode* Hit(Vec2 pixel) const;
  void ReadPointers();
  /// Whether a press on `obj` may be handled in this frame (while held: only on what runs while held).
  bool Reachable(const GameObject* obj) const;

  Engine& engine_;
  UiLayout layout_;
  std::vector<Hold> holds_;
  WorldPicker worldPicker_;
  bool heldFrame_ = false;
};

}  // namespace cb
