#pragma once
// The one interface kit of the game: every page, panel, label and button of the
// menu and the level is built from these blocks on the 1280 x 720 reference
// canvas (rects anchored in their parent, buttons bound to an operation by member
// pointer and kept by its registered name, press widgets, pages that wait at
// scale 0 or off screen).
//
// Palette (ui::k...):
//   kNight  the deep blue behind lists and the loading page
//   kPanel  panels and boxes; kShade the dimming behind a page; kClear nothing
//   kGreen  go / play / yes        kRed    back / close / no / brake
//   kBlue   ordinary actions       kYellow money, stars, titles (never under white text)
//   kOrange the handbrake
//   kGrey   secondary actions      kWhite  text on colour; kInk text on yellow
// Type scale (ui::kText...): kTextTitle 48 (page titles), kTextHeading 36
// (panel headings, prices), kTextBody 28 (captions, body text), kTextSmall 22
// (notes, small print). The game's name on the main page is kTextHero 72.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/tween/ease.h"
#include "ui/page_tween.h"
#include "ui/portrait_guard.h"

namespace cb {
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
inline const cb::Color kInk{0.10f, 0.10f, 0.12f, 1.f};
inline const cb::Color kShade{0.f, 0.f, 0.f, 0.6f};
inline const cb::Color kNight{0.09f, 0.11f, 0.18f, 0.92f};
inline const cb::Color kPanel{0.15f, 0.19f, 0.30f, 1.f};  // opaque: nothing of the level shows through a page
inline const cb::Color kClear{1.f, 1.f, 1.f, 0.f};
inline const cb::Color kGreen{0.22f, 0.73f, 0.36f, 1.f};
inline const cb::Color kRed{0.88f, 0.27f, 0.24f, 1.f};
inline const cb::Color kBlue{0.19f, 0.52f, 0.90f, 1.f};
inline const cb::Color kYellow{0.99f, 0.78f, 0.17f, 1.f};
inline const cb::Color kOrange{0.93f, 0.48f, 0.12f, 1.f};
inline const cb::Color kGrey{0.50f, 0.53f, 0.58f, 1.f};

inline constexpr int kTextHero = 72;
inline constexpr int kTextTitle = 48;
inline constexpr int kTextHeading = 36;
inline constexpr int kTextBody = 28;
inline constexpr int kTextSmall = 22;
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
  /// A panel of the skin: rounded corners and a soft shadow, in `color`.
  cb::Image* Box(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                 cb::Color color = ui::kPanel);
  /// A pop-up's box in the middle of `parent`: it dims the whole screen behind it as it scales open.
  cb::Image* PopUpBox(const std::string& name, cb::GameObject* parent, cb::Vec2 size);
  /// An image of `color` (or that sprite) covering its whole parent: a screen's dimming or backdrop.
  cb::Image* Cover(const std::string& name, cb::GameObject* parent, cb::Color color, const std::string& sprite = "");
  cb::Text* Label(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                  const std::string& text, int fontSize, cb::Color color = ui::kWhite);
  /// A button of the skin in `color` with a caption ("NAMECaption"); a clear colour makes an
  /// invisible hit area. A caption that stands for an icon ("X", "<", "II", "HOME", "RETRY", ...)
  /// shows the icon ("NAMEIcon"), alone or beside it. What it calls is added by its user.
  cb::Button* Button(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                     const std::string& caption, cb::Color color);
  /// The same button calling the operation `op` of `target` when clicked (with `args`, if any).
  /// The click keeps the operation's registered name, as scripts see it; a member function that
  /// is no operation of `target`'s class stops the game here, while the scene is built.
  template <class T, class P>
  cb::Button* Button(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                     const std::string& caption, cb::Color color, T* target, P op, cb::ValueList args = {}) {
    cb::Button* b = Button(name, parent, anchor, pos, size, caption, color);
    if (target) b->onClick.AddPersistentCall(*target, op, std::move(args));
    return b;
  }
  /// An on-screen pedal or button of the vehicle package, with its icon (or a caption).
  cb::PressWidget* Widget(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                          const std::string& caption, cb::Color color);
  /// An icon drawn in code (see game_icons.h), at `size`, tinted by `color`; presses pass through it.
  cb::Image* Icon(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                  const std::string& icon, cb::Color color = ui::kWhite);
  /// A full-screen page with a shaded backdrop and a centred box ("NAMEBox") of `boxSize`,
  /// waiting at scale (0, 0, 1) until a tween grows it.
  cb::GameObject* Page(const std::string& name, cb::GameObject* parent, cb::Vec2 boxSize, const std::string& title);
  /// The box of a page made by Page().
  static cb::GameObject* BoxOf(cb::GameObject& page);

  /// The "turn your phone" screen on a canvas of its own over everything, with the guard that
  /// shows it while the screen is upright and holds the game's clock.
  PortraitGuard* PortraitScreen();

  /// A full-screen page run by a PageTween, whose elements are added with Element().
  PageTween* TweenPage(const std::string& name, cb::GameObject* parent);
  /// Adds `obj` to `page` as an element of that tween and leaves it hidden, as the scene starts.
  static void Element(PageTween& page, cb::GameObject& obj, TweenType type, TweenDirection dir, float time,
                      float inDelay, cb::Ease ease, bool enableOnTween);

 private:
  // The caption of a button or widget: its icon, its word, or both ("NAMEIcon", "NAMECaption").
  void Captioned(const std::string& name, cb::GameObject& on, cb::Vec2 size, const std::string& caption,
                 const void* iconEntry);

  cb::Engine& engine_;
};

}  // namespace curbside
