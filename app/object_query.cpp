/*
 * Resolves short texts such as "Class#2.field[0]", "tag:name" or an object's name to live
 * components, field values and game objects. ParseComponent reads the class part and hands back
 * the remainder, Find picks the component, and Field and Object build on both. Each lookup walks
 * the engine's current objects, and nothing is remembered between calls. A failed parse with an
 * empty error means "not a class", which is how Object knows to try the text as a name.
 */
#include "app/object_query.h"

#include <cctype>
#include <charconv>

namespace curbside {

namespace {

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Accepts a minus sign, so callers check the lower bound themselves; empty text fails.
bool ParseIndex(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// An object whose destroy is queued stays until the frame ends, and the engine still hands it
// contacts and hooks until then: a script finds it likewise.
bool Live(const cb::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// The first object of that name: active ones first (one whose destroy is queued after those
// that stay), then inactive ones.
cb::GameObject* Named(std::string_view name) {
  const std::vector<cb::GameObject*> all = cb::Engine::Get().Objects();
  // Each pass loosens the test. With an inactive, a queued and a plain active object of one name,
  // in that order, pass 0 returns the third.
  for (int pass = 0; pass < 3; ++pass)
    for (cb::GameObject* g : all) {
      if (g->name != name) continue;
      if (pass == 0 && g->activeInHierarchy() && !g->destroyQueued()) return g;
      if (pass == 1 && g->activeInHierarchy()) return g;
      if (pass == 2) return g;
    }
  return nullptr;
}

// Inactive objects are not found by tag, and one queued for destruction gets no lower rank here,
// unlike in Named.
cb::GameObject* Tagged(std::string_view tag) {
  for (cb::GameObject* g : cb::Engine::Get().Objects())
    if (g->tag == tag && g->activeInHierarchy()) return g;
  return nullptr;
}

}  // namespace

// For "Car#2.speed" this gives class Car, nth 2 and rest ".speed". An unknown class returns false
// with `error` untouched; a malformed number or filter after a known class fills it.
bool ObjectQuery::ParseComponent(std::string_view text, ComponentQuery& q, std::string& rest, std::string& error) {
  std::size_t i = 0;
  while (i < text.size() && IsIdentChar(text[i])) ++i;
  const std::string_view cls = text.substr(0, i);
  q = ComponentQuery{};
  q.cls = cb::names::FindClass(cls);
  if (!q.cls) return false;
  if (i < text.size() && text[i] == '#') {
    std::size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // Numbers count from 1, so "#0" is refused, as is "#" with no digits.
    if (!ParseIndex(text.substr(i + 1, j - i - 1), q.nth) || q.nth < 1) {
      error = "bad component number in " + std::string(text);
      return false;
    }
    i = j;
  } else if (i < text.size() && text[i] == '[') {
    const std::size_t close = text.find(']', i);
    const std::size_t eq = text.find('=', i);
    // The '=' must lie inside the brackets: in "Car[0].x=1" it comes after the closing one and is
    // refused. "Car[mode=3]" gives field mode and value 3.
    if (close == std::string_view::npos || eq == std::string_view::npos || eq > close) {
      error = "bad component filter in " + std::string(text) + " (expected Class[field=value])";
      return false;
    }
    q.filterField = std::string(text.substr(i + 1, eq - i - 1));
    q.filterValue = std::string(text.substr(eq + 1, close - eq - 1));
    // Checked here so that Find can rely on the filter field existing.
    if (!q.cls->FindField(q.filterField)) {
      error = "no field " + q.cls->name + "." + q.filterField;
      return false;
    }
    i = close + 1;
  }
  rest = std::string(text.substr(i));
  return true;
}

// Only live components of the class or a derived one that pass the filter are counted towards nth,
// in the engine's order.
cb::Component* ObjectQuery::Find(const ComponentQuery& q) {
  int seen = 0;
  const cb::Field* filter = q.filterField.empty() ? nullptr : q.cls->FindField(q.filterField);
  for (cb::Component* c : cb::Engine::Get().Components()) {
    if (!Live(c) || !c->GetClassInfo().IsA(*q.cls)) continue;
    // Compared as text, so the filter must spell the value as ToString writes it.
    if (filter && filter->get(c).ToString() != q.filterValue) continue;
    if (++seen == q.nth) return c;
  }
  return nullptr;
}

// Does not ask whether the object is active, unlike Find. The object keeps ownership of the
// result.
cb::Component* ObjectQuery::ComponentOn(const cb::GameObject& obj, std::string_view className) {
  const cb::ClassInfo* cls = cb::names::FindClass(className);
  if (!cls) return nullptr;
  for (auto& c : obj.components())
    if (c->GetClassInfo().IsA(*cls)) return c.get();
  return nullptr;
}

// Expects `error` empty on entry, since an empty one after a failed parse is what signals an
// unknown class.
bool ObjectQuery::Field(std::string_view text, cb::Value& out, std::string& error) {
  ComponentQuery q;
  std::string rest;
  if (!ParseComponent(text, q, rest, error)) {
    if (error.empty()) error = "no class named " + std::string(text.substr(0, text.find_first_of(".#[")));
    return false;
  }
  if (rest.size() < 2 || rest[0] != '.') {
    error = "expected Class.field, got " + std::string(text);
    return false;
  }
  std::string field = rest.substr(1);
  int index = -1;
  if (const std::size_t br = field.find('['); br != std::string::npos) {
    // For "cars[2]" the size is 7 and the bracket is at 4, so one character, "2", is read. The
    // closing bracket is tested first, which keeps that length from going below zero.
    if (field.back() != ']' || !ParseIndex(std::string_view(field).substr(br + 1, field.size() - br - 2), index) ||
        index < 0) {
      error = "bad index in " + std::string(text);
      return false;
    }
    field.resize(br);
  }
  const cb::Field* f = q.cls->FindField(field);
  if (!f) {
    error = "no field " + q.cls->name + "." + field;
    return false;
  }
  const cb::Object* self = nullptr;
  // A static field is read without a component, so it works even when none is live.
  if (!f->isStatic) {
    self = Find(q);
    if (!self) {
      error = "no live " + std::string(text.substr(0, text.size() - rest.size()));
      return false;
    }
  }
  out = f->get(self);
  if (index >= 0) {
    const cb::ValueList* list = out.As<cb::ValueList>();
    if (!list) {
      error = q.cls->name + "." + field + " is not a list";
      return false;
    }
    if (static_cast<std::size_t>(index) >= list->size()) {
      error = q.cls->name + "." + field + " has " + std::to_string(list->size()) + " elements, no [" +
              std::to_string(index) + "]";
      return false;
    }
    // Copied out first because the list comes from `out`, and assigning to `out` directly could
    // destroy the element while it is being read.
    cb::Value v = (*list)[static_cast<std::size_t>(index)];
    out = std::move(v);
  }
  return true;
}

cb::GameObject* ObjectQuery::Object(std::string_view text, std::string& error) {
  error.clear();
  if (text.rfind("tag:", 0) == 0) {
    if (cb::GameObject* g = Tagged(text.substr(4))) return g;
    error = "no active object tagged " + std::string(text.substr(4));
    return nullptr;
  }
  ComponentQuery q;
  std::string rest;
  // A class name is tried before an object name. With nothing after it the component's own object
  // is the answer; otherwise the text must name a field holding an object reference.
  if (ParseComponent(text, q, rest, error)) {
    if (rest.empty()) {
      if (cb::Component* c = Find(q)) return &c->gameObject();
      // An object may share a class's name: fall through to names.
      if (cb::GameObject* g = Named(text)) return g;
      error = "no live " + std::string(text);
      return nullptr;
    }
    cb::Value v;
    if (!Field(text, v, error)) return nullptr;
    const cb::ObjectValue* o = v.As<cb::ObjectValue>();
    if (!o) {
      error = std::string(text) + " is not an object reference";
      return nullptr;
    }
    if (cb::GameObject* g = o->object.get()) return g;
    error = std::string(text) + " is none";
    return nullptr;
  }
  // The text began with a known class but was malformed, so that message is reported instead of a
  // search by name.
  if (!error.empty()) return nullptr;
  if (cb::GameObject* g = Named(text)) return g;
  error = "no object named " + std::string(text);
  return nullptr;
}

}  // namespace curbside
