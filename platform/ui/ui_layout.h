#pragma once
// Where the user interface sits on the screen this frame: every object below an
// enabled root canvas, in drawing order (canvases by sorting order, equal
// orders as created; in each, depth first, a parent before its children), with
// the matrix that takes its rect to screen pixels.
//
// A root canvas covers the screen and scales by the smaller of the screen's
// width and height over the reference's (CanvasScale): at 1280 x 720 one UI
// unit is a pixel, a wider screen scales with its height and a narrower one
// with its width, so the reference layout always fits whole; the canvas is as
// large as the screen in those units. Each object keeps its anchors, anchored position and
// size delta, so something anchored to a corner stays in that corner on a wider
// screen; at the reference shape the layout is the one RectTransform reads.
// The transform's rotation and scale turn and scale a rect about its pivot
// (a page tween, the steering wheel). A nested canvas draws with its root.
// Below a scroll area (ScrollRect) everything is clipped to the area's rect on
// screen: drawn only inside it, and hit only inside it.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace cb {

class Canvas;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rectTransform = nullptr;  // nullptr: no rect of its own (it draws nothing)
  glm::mat3 toScreen{1.f};                 // rect coordinates (pivot at the origin) to pixels, y up
  UiRect rect;                             // in its own coordinates
  float alpha = 1.f;                       // product of the canvas-group alphas on and above it
  bool receivesPointer = true;             // no canvas group on or above it turns pointer input off
  int canvas = 0;                          // index into UiLayout::canvases()
  bool clipped = false;                    // drawn and hit only inside `clip`
  UiRect clip;                             // pixels, y up (the scroll areas it lies in)
};

struct UiCanvas {
  Canvas* canvas = nullptr;
  float scale = 1.f;  // pixels per UI unit
};

class UiLayout {
 public:
  /// Pixels per UI unit of a root canvas of `reference` size on a screen of `screen` pixels.
  static float CanvasScale(Vec2 screen, Vec2 reference);

  /// Lays out the live engine's canvases for a screen of `screen` pixels (nothing without an engine).
  void Build(Vec2 screen);

  /// Every laid-out object, back to front. Valid until the next Build or a change to the objects.
  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The root canvases drawn, back to front.
  const std::vector<UiCanvas>& canvases() const { return canvases_; }
  Vec2 screen() const { return screen_; }

  /// The front-most node whose rect holds `point` (pixels, y up) and that `accept(node)` takes, or nullptr.
  template <class Accept>
  const UiNode* HitTest(Vec2 point, Accept&& accept) const {
    return HitTest(point, accept, [](const UiNode&) { return false; });
  }
  /// The same, where a node that `coversScreen(node)` says reaches the whole screen is hit wherever
  /// `point` lies (a pop-up's backdrop: what it dims is out of reach while it is up).
  template <class Accept, class Covers>
  const UiNode* HitTest(Vec2 point, Accept&& accept, Covers&& coversScreen) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
      if (!it->rectTransform) continue;
      const bool inside = Contains(*it, point) && (!it->clipped || it->clip.Contains(point));
      if ((inside || coversScreen(*it)) && accept(*it)) return &*it;
    }
    return nullptr;
  }
  /// The node of `obj`, or nullptr when it was not laid out (inactive, or under no canvas).
  const UiNode* Find(const GameObject& obj) const;

  /// Whether `point` (pixels) lies in the node's rect (false for a rect squashed flat).
  static bool Contains(const UiNode& node, Vec2 point);
  /// The node's rect on screen: the box around its four corners, in pixels.
  static UiRect ScreenRect(const UiNode& node);
  /// How large the node is drawn against its canvas (1 at its own size, 0 scaled to nothing): its
  /// rect's x axis on screen against the canvas's pixels per unit.
  static float DrawnScale(const UiNode& node, float pixelsPerUnit) {
    return glm::length(glm::vec2{node.toScreen[0]}) / pixelsPerUnit;
  }
  /// A point of the node's rect coordinates in pixels.
  static Vec2 ToScreen(const UiNode& node, Vec2 local) {
    const glm::vec3 p = node.toScreen * glm::vec3(local, 1.f);
    return Vec2{p.x, p.y};
  }

 private:
  struct Frame {
    Vec2 modelSize{0.f};   // the parent's size as RectTransform reads it (the reference layout)
    Vec2 actualSize{0.f};  // the parent's size on this screen
    Vec2 pivot{0.5f};
    glm::mat3 toScreen{1.f};
    float alpha = 1.f;
    bool receivesPointer = true;
    bool clipped = false;
    UiRect clip;
  };
  void Visit(GameObject& obj, const Frame& parent, int canvas);

  std::vector<UiNode> nodes_;
  std::vector<UiCanvas> canvases_;
  Vec2 screen_{0.f};
};

}  // namespace cb
