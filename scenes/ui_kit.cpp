#include "scenes/ui_kit.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui_render/ui_skin.h"
#include "platform/vehicle/press_widget.h"

namespace curbside {

cb::GameObject* UiKit::Canvas(const std::string& name, int order) {
  cb::GameObject* obj = engine_.CreateObject(name);
  obj->AddComponent<cb::Canvas>()->sortingOrder = order;
  return obj;
}

cb::GameObject* UiKit::Rect(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                            cb::Vec2 size) {
  cb::GameObject* obj = engine_.CreateObject(name, parent);
  auto* rt = obj->AddComponent<cb::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(ui::kCentre);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return obj;
}

cb::GameObject* UiKit::Stretch(const std::string& name, cb::GameObject* parent) {
  cb::GameObject* obj = engine_.CreateObject(name, parent);
  auto* rt = obj->AddComponent<cb::RectTransform>();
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

cb::Button* UiKit::Button(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                          cb::Vec2 size, const std::string& caption, cb::Color color, cb::Component* target,
                          const std::string& op, cb::ValueList args) {
  // A clear button is a hit area over something drawn of its own (the lever's marks).
  cb::Image* img = Panel(name, parent, anchor, pos, size, color, color.a > 0.f ? cb::UiSkin::kButton : "");
  auto* b = img->gameObject().AddComponent<cb::Button>();
  if (target) b->onClick.AddPersistentCall(*target, op, std::move(args));
  if (!caption.empty()) Label(name + "Caption", &img->gameObject(), ui::kCentre, cb::Vec2{0.f}, size, caption, 28);
  return b;
}

cb::PressWidget* UiKit::Widget(const std::string& name, cb::GameObject* parent, cb::Vec2 anchor, cb::Vec2 pos,
                               cb::Vec2 size, const std::string& caption, cb::Color color) {
  cb::Image* img = Panel(name, parent, anchor, pos, size, color, cb::UiSkin::kButton);
  if (!caption.empty()) Label(name + "Caption", &img->gameObject(), ui::kCentre, cb::Vec2{0.f}, size, caption, 26);
  return img->gameObject().AddComponent<cb::PressWidget>();
}

cb::GameObject* UiKit::Page(const std::string& name, cb::GameObject* parent, cb::Vec2 boxSize, const std::string& title) {
  cb::GameObject* page = Stretch(name, parent);
  page->AddComponent<cb::Image>()->color = ui::kShade;
  cb::Image* box = Box(name + "Box", page, ui::kCentre, cb::Vec2{0.f}, boxSize);
  if (!title.empty())
    Label(name + "Title", &box->gameObject(), ui::kTop, {0.f, -50.f}, {boxSize.x - 40.f, 70.f}, title, 44, ui::kYellow);
  page->transform().localScale = cb::Vec3(0.f, 0.f, 1.f);
  return page;
}

PageTween* UiKit::TweenPage(const std::string& name, cb::GameObject* parent) {
  return Stretch(name, parent)->AddComponent<PageTween>();
}

void UiKit::Element(PageTween& page, cb::GameObject& obj, TweenType type, TweenDirection dir, float time,
                    float inDelay, cb::Ease ease, bool enableOnTween) {
  TweenComponentDetail d;
  d.tweenObj = &obj;
  d.tweenType = type;
  d.tweenDirection = dir;
  d.time = time;
  d.inDelay = inDelay;
  d.easeType = ease;
  d.enableOnTween = enableOnTween;
  if (type == TweenType::moveTo) obj.transform().localPosition = d.HiddenPosition();
  if (type == TweenType::scaleTo) obj.transform().localScale = cb::Vec3{0.f};
  if (enableOnTween) obj.SetActive(false);
  page.tweeContents.push_back(d);
}

cb::GameObject* UiKit::BoxOf(cb::GameObject& page) {
  cb::Transform* box = page.transform().Find(page.name + "Box");
  return box ? &box->gameObject() : &page;
}

}  // namespace curbside
