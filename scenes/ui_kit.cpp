/*
 * Builds interface objects in layers. Rect() and Stretch() create an object with a placed
 * RectTransform, Panel(), Cover() and Label() put an image or a text on one, and the boxes,
 * buttons, widgets, icons and pages are made from those. A caption goes from Button() or Widget()
 * through that method's own icon table to Captioned(), which adds the icon, the word or both as
 * children. Child names are the caller's name plus a suffix, and BoxOf() relies on this. The kit
 * itself keeps only the engine reference.
 */
#include "scenes/ui_kit.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui_render/ui_skin.h"
#include "scenes/game_icons.h"
#include "platform/vehicle/press_widget.h"

namespace curbside {

namespace {

// Captions that stand for an icon: shown as the icon alone, or (`withWord`) as the icon beside
// the word.
struct CaptionIcon {
  const char* caption;
  const char* icon;
  bool withWord;
};
// "<" and ">" stand in both tables: on a button they mean back and next, on a press widget left
// and right.
constexpr CaptionIcon kCaptionIcons[] = {
    {"X", "close", false},        {"<", "back", false},         {">", "next", false},
    {"II", "pause", false},       {"CAM", "camera", false},     {"<>", "arrows", false},
    {"TILT", "tilt", false},      {"WHEEL", "wheel", false},    {"+", "plus", false},
    {"RETRY", "retry", true},     {"HOME", "home", true},       {"NEXT", "next", true},
    {"PLAY", "play", true},       {"RESUME", "play", true},     {"OK", "check", true},
    {"YES", "check", true},       {"NO", "close", true},        {"WATCH VIDEO", "video", true},
    {"WATCH", "video", true},     {"UNLOCK", "unlock", true},   {"SHARE", "share", true},
    {"TOP", "trophy", true},      {"SHOP", "coin", true},       {"CLAIM", "check", true},
    {"SKIP LEVEL", "next", true}, {"TRY AGAIN", "retry", true}, {"CONTINUE", "next", true},
    {"FREE 250", "coin", true},   {"200 COINS", "coin", true},
};
// Press widgets of the level: the pedals and buttons as icons.
constexpr CaptionIcon kWidgetIcons[] = {
    {"GAS", "gas", false}, {"BRAKE", "brake", false},    {"<", "left", false},
    {">", "right", false}, {"HAND", "handbrake", false}, {"NOS", "boost", false},
};

// The match is exact and case-sensitive: "RETRY" finds its entry, while "Retry" gives null and is
// drawn as plain text. The result points into a constant table, so it stays valid.
template <std::size_t N>
const CaptionIcon* IconFor(const std::string& caption, const CaptionIcon (&table)[N]) {
  for (const CaptionIcon& c : table)
    if (caption == c.caption) return &c;
  return nullptr;
}

}  // namespace

cb::GameObject* UiKit::Canvas(const std::string& name, int order) {
  cb::GameObject* obj = engine_.CreateObject(name);
  obj->AddComponent<cb::Canvas>()->sortingOrder = order;
  return obj;
}

cb::GameObject* UiKit::Rect(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                            cb::Vec2 size) {
  cb::GameObject* obj = engine_.CreateObject(name, parent);
  auto* rt = obj->AddComponent<cb::RectTransform>();
  // With both anchors at one point, the size delta is the size itself and the position runs from
  // that point to the rect's centre. A rect at kTop therefore needs a negative y of at least half
  // its height to stay inside its parent.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(ui::kCentre);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return obj;
}

cb::GameObject* UiKit::Stretch(const std::string& name, cb::GameObject* parent) {
  cb::GameObject* obj = engine_.CreateObject(name, parent);
  auto* rt = obj->AddComponent<cb::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the rect follow its parent's size,
  // whatever that becomes.
  rt->SetAnchors(cb::Vec2{0.f}, cb::Vec2{1.f});
  rt->SetPivot(ui::kCentre);
  rt->SetSizeDelta(cb::Vec2{0.f});
  rt->SetAnchoredPosition(cb::Vec2{0.f});
  return obj;
}

cb::Image* UiKit::Panel(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                        cb::Color color, const std::string& sprite) {
  auto* img = Rect(name, parent, anchor, pos, size)->AddComponent<cb::Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

cb::Image* UiKit::Box(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                      cb::Color color) {
  return Panel(name, parent, anchor, pos, size, color, cb::UiSkin::kPanel);
}

cb::Image* UiKit::PopUpBox(const std::string& name, cb::GameObject* parent, cb::Vec2 size) {
  cb::Image* box = Box(name, parent, ui::kCentre, cb::Vec2{0.f}, size);
  box->backdrop = ui::kShade;
  return box;
}

cb::Image* UiKit::Cover(const std::string& name, cb::GameObject* parent, cb::Color color, const std::string& sprite) {
  auto* img = Stretch(name, parent)->AddComponent<cb::Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

cb::Text* UiKit::Label(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                       const std::string& text, int fontSize, cb::Color color) {
  auto* t = Rect(name, parent, anchor, pos, size)->AddComponent<cb::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

cb::Button* UiKit::Button(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                          const std::string& caption, cb::Color color) {
  // A clear button is a hit area over something drawn of its own (the lever's marks).
  cb::Image* img = Panel(name, parent, anchor, pos, size, color, color.a > 0.f ? cb::UiSkin::kButton : "");
  auto* b = img->gameObject().AddComponent<cb::Button>();
  if (caption.empty()) return b;
  // The caption's children go on the image's object, so they move and scale with the button. A
  // caption that is not in the table is drawn as a word over the full `size`.
  Captioned(name, img->gameObject(), size, caption, IconFor(caption, kCaptionIcons));
  return b;
}

cb::PressWidget* UiKit::Widget(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                               cb::Vec2 size, const std::string& caption, cb::Color color) {
  cb::Image* img = Panel(name, parent, anchor, pos, size, color, cb::UiSkin::kButton);
  if (!caption.empty()) Captioned(name, img->gameObject(), size, caption, IconFor(caption, kWidgetIcons));
  return img->gameObject().AddComponent<cb::PressWidget>();
}

cb::Image* UiKit::Icon(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size,
                       const std::string& icon, cb::Color color) {
  cb::Image* img = Panel(name, parent, anchor, pos, size, color, IconSprite(icon, size));
  img->raycastTarget = false;  // a press goes to what it stands on
  return img;
}

// `iconEntry` is a CaptionIcon from one of the tables, or null for a plain word. It travels as
// void* because that type is local to this source and the header cannot name it; a pointer to
// anything else would break the cast below.
void UiKit::Captioned(const std::string& name, cb::GameObject& on, cb::Vec2 size, const std::string& caption,
                      const void* iconEntry) {
  const auto* icon = static_cast<const CaptionIcon*>(iconEntry);
  const float side = std::min(size.x, size.y);
  if (!icon) {
    Label(name + "Caption", &on, ui::kCentre, cb::Vec2{0.f}, size, caption, ui::kTextBody);
    return;
  }
  if (!icon->withWord) {
    // Pedals fill their face; round symbols take most of a square button.
    const bool pedal = std::string(icon->icon) == "gas" || std::string(icon->icon) == "brake";
    // A pedal's icon keeps the button's proportions, so 150 x 200 gives 120 x 160; other icons are
    // square on the shorter side, so 200 x 100 gives 62 x 62.
    const cb::Vec2 iconSize = pedal ? cb::Vec2{size.x * 0.8f, size.y * 0.8f} : cb::Vec2{side * 0.62f};
    Icon(name + "Icon", &on, ui::kCentre, cb::Vec2{0.f}, iconSize, icon->icon, ui::kWhite);
    return;
  }
  // The icon and the word side by side, centred together; a long word on a small button is set smaller.
  const float iconSide = std::min(side * 0.55f, 46.f);
  constexpr float kGap = 10.f;
  // The 24 leaves a margin of 12 at each end. "WATCH VIDEO" on a 240 x 80 button has an icon of 44
  // and so a room of 162.
  const float room = size.x - iconSide - kGap - 24.f;
  int font = ui::kTextBody;
  // An estimate of 0.72 of the font size per character, not a measurement. Eleven characters at 28
  // come to about 222, too wide for a room of 162, so the loop steps down to 20, about 158.
  auto widthOf = [&](int f) { return 0.72f * static_cast<float>(f) * static_cast<float>(caption.size()); };
  while (font > 16 && widthOf(font) > room) --font;
  // At the smallest size, 16, the word can still be wider than the room; the clamp then keeps the
  // group within the margins.
  const float textWidth = std::min(widthOf(font), room);
  const float left = (size.x - (iconSide + kGap + textWidth)) * 0.5f;
  // Both children are anchored at the middle of the left edge, so their x counts from there to
  // their centres. In the 240 x 80 example `left` is 13.8, which puts the icon at 35.8 and the
  // word at 147.
  Icon(name + "Icon", &on, {0.f, 0.5f}, {left + iconSide * 0.5f, 0.f}, cb::Vec2{iconSide}, icon->icon, ui::kWhite);
  // The label is 16 wider than the estimate, 8 on each side, which gives slack if the real text
  // runs wider.
  Label(name + "Caption", &on, {0.f, 0.5f}, {left + iconSide + kGap + textWidth * 0.5f, 0.f},
        {textWidth + 16.f, size.y}, caption, font);
}

cb::GameObject* UiKit::Page(const std::string& name, cb::GameObject* parent, cb::Vec2 boxSize,
                            const std::string& title) {
  cb::GameObject* page = Stretch(name, parent);
  // The page scales in; its shade keeps to the whole screen and fades in meanwhile.
  auto* shade = page->AddComponent<cb::Image>();
  shade->color = cb::Color{0.f};
  shade->backdrop = ui::kShade;
  // BoxOf() finds the box again by this name, so the suffix must be the same in both places.
  cb::Image* box = Box(name + "Box", page, ui::kCentre, cb::Vec2{0.f}, boxSize);
  if (!title.empty())
    Label(name + "Title", &box->gameObject(), ui::kTop, {0.f, -50.f}, {boxSize.x - 40.f, 70.f}, title, 44, ui::kYellow);
  // Set last, on the page itself, so the box and title inside shrink with it and keep their own
  // scale of the layout.
  page->transform().SetLocalScale(cb::Vec3(0.f, 0.f, 1.f));
  return page;
}

PortraitGuard* UiKit::PortraitScreen() {
  // Order 50 ranks it above canvases of a lower order, such as the start-up screen's 0. A canvas
  // given a higher order would be ranked above this one.
  cb::GameObject* canvas = Canvas("PortraitCanvas", 50);
  cb::GameObject* screen = &Cover("PortraitScreen", canvas, ui::kNight)->gameObject();
  Icon("PortraitIcon", screen, ui::kCentre, {0.f, 120.f}, {320.f, 320.f}, "rotate_phone");
  Label("PortraitText", screen, ui::kCentre, {0.f, -130.f}, {1100.f, 90.f}, "Turn your phone to play",
        ui::kTextHero - 12, ui::kYellow);
  // The guard sits on the canvas rather than on the screen it controls, so it is not part of the
  // object it shows and hides.
  auto* guard = canvas->AddComponent<PortraitGuard>();
  guard->overlay = screen;
  return guard;
}

PageTween* UiKit::TweenPage(const std::string& name, cb::GameObject* parent) {
  return Stretch(name, parent)->AddComponent<PageTween>();
}

// Call it once the object has been placed and sized, since it overwrites the position or scale
// with the hidden one. The order of calls is the order of the entries in `tweeContents`.
void UiKit::Element(PageTween& page, cb::GameObject& obj, TweenType type, TweenDirection dir, float time, float inDelay,
                    cb::Ease ease, bool enableOnTween) {
  TweenComponentDetail d;
  d.tweenObj = &obj;
  d.tweenType = type;
  d.tweenDirection = dir;
  d.time = time;
  d.inDelay = inDelay;
  d.easeType = ease;
  d.enableOnTween = enableOnTween;
  // HiddenPosition() is asked of the detail itself, so its fields are filled in before this. Types
  // other than moveTo and scaleTo leave position and scale alone, and such an element starts
  // hidden only if `enableOnTween` switches it off.
  if (type == TweenType::moveTo) obj.transform().SetLocalPosition(d.HiddenPosition());
  if (type == TweenType::scaleTo) obj.transform().SetLocalScale(cb::Vec3{0.f});
  if (enableOnTween) obj.SetActive(false);
  page.tweeContents.push_back(d);
}

// Builds the child's name from the page's current name, so renaming a page after Page() loses its
// box. With no such child the page itself is returned, so the result is never null.
cb::GameObject* UiKit::BoxOf(cb::GameObject& page) {
  cb::Transform* box = page.transform().Find(page.name + "Box");
  return box ? &box->gameObject() : &page;
}

}  // namespace curbside
