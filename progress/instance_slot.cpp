/*
 * Finds the live component behind a class's static "instance" field by class name, so a caller
 * needs no header of that class. Call and Read both go through Get and do nothing when it gives
 * nullptr.
 */
#include "progress/instance_slot.h"

#include "platform/core/game_object.h"
#include "platform/core/names.h"

namespace curbside {

cb::Component* InstanceSlot::Get(std::string_view className) {
  const cb::ClassInfo* cls = cb::names::FindClass(className);
  const cb::Field* slot = cls ? cls->FindField("instance") : nullptr;
  if (!slot || !slot->isStatic) return nullptr;
  const cb::Value v = slot->get(nullptr);
  const cb::ObjectValue* o = v.As<cb::ObjectValue>();
  cb::GameObject* g = o ? o->object.get() : nullptr;
  if (!g || g->destroyQueued()) return nullptr;
  // The slot holds a game object, so its components are searched; the first whose class is the
  // named one or derives from it is returned.
  for (auto& c : g->components())
    if (c->GetClassInfo().IsA(*cls)) return c.get();
  return nullptr;
}

bool InstanceSlot::Call(std::string_view className, std::string_view op, const cb::ValueList& args) {
  cb::Component* c = Get(className);
  if (!c) return false;
  return cb::names::Call(*c, c->GetClassInfo(), op, args);
}

cb::Value InstanceSlot::Read(std::string_view className, std::string_view field) {
  cb::Component* c = Get(className);
  const cb::Field* f = c ? c->GetClassInfo().FindField(field) : nullptr;
  return f ? f->get(c) : cb::Value();
}

}  // namespace curbside
