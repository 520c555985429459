#pragma once
// Building blocks of the level's user interface on a 1280 x 720 canvas: rects
// anchored in their parent, panels, labels, buttons bound to an operation by
// name, press widgets and pages that wait at scale 0.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/value.h"

namespace cb {
class Button;
class Image;
class PressWidget;
class Text;
}  // namespace cb

namespace curbside {

namespace ui {
inline const cb::Vec2 kCentre{0.5f, 0.5f};
inline const cb::Vec2 kTop{0.5f, 1.f};
inline const cb::Vec2 kBottom{0.5f, 0.f};
inline const cb::Vec2 kTopLeft{0.f, 1.f};
inline const cb::Vec2 kTopRight{1.f, 1.f};
inline const cb::Vec2 kBottomLeft{0.f, 0.f};
inline const cb::Vec2 kBottomRight{1.f, 0.f};
inline const cb::Vec2 kRight{1.f, 0.5f};

inline const cb::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline const cb::Color kShade{0.f, 0.f, 0.f, 0.55f};
inline const cb::Color kPanel{0.13f, 0.17f, 0.26f, 0.94f};
inline const cb::Color kClear{1.f, 1.f, 1.f, 0.f};
inline const cb::Color kGreen{0.26f, 0.72f, 0.32f, 1.f};
inline const cb::Color kRed{0.86f, 0.25f, 0.22f, 1.f};
inline const cb::Color kBlue{0.2f, 0.48f, 0.86f, 1.f};
inline const cb::Color kYellow{0.98f, 0.78f, 0.18f, 1.f};
inline const cb::Color kGrey{0.45f, 0.48f, 0.52f, 1.f};
}  // namespace ui

class UiKit {
 public:
  explicit UiKit(cb::Engine& engine) : engine_(engine) {}
  cb::Engine& engine() { return engine_; }

  /// A root object with a canvas of the reference size 1280 x 720, drawn in `order`.
  cb::GameObject* Canvas(const std::string& name, int order);
  /// A rect anchored at one point of its parent, its pivot in its centre.
  cb::GameObject* Rect(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size);
  /// A rect covering its whole parent.
  cb::GameObject* Stretch(const std::string& name, cb::GameObject* parent);
  /// A rect drawn as a plain image of `color` (or the sprite of that name).
  cb::Image* Panel(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                   cb::Color color, const std::string& sprite = "");
  cb::Text* Label(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                  const std::string& text, int fontSize, cb::Color color = ui::kWhite);
  /// A coloured button with a caption ("NAMECaption"), calling `op` on `target` by name when clicked.
  cb::Button* Button(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                     const std::string& caption, cb::Color color, cb::Component* target, const std::string& op,
                     cb::ValueList args = {});
  /// An on-screen pedal or button of the vehicle package, with a caption.
  cb::PressWidget* Widget(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                          cb::Vec2 size, const std::string& caption, cb::Color color);
  /// A full-screen page with a shaded backdrop and a centred box ("NAMEBox") of `boxSize`,
  /// waiting at scale (0, 0, 1) until a tween grows it.
  cb::GameObject* Page(const std::string& name, cb::GameObject* parent, cb::Vec2 boxSize, const std::string& title);
  /// The box of a page made by Page().
  static cb::GameObject* BoxOf(cb::GameObject& page);

 private:
  cb::Engine& engine_;
};

}  // namespace curbside
