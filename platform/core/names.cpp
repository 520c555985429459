/*
 * Holds the run-time descriptions of classes and enums and answers lookups in them. RegisterClass
 * and RegisterEnum fill two process-wide maps. Operation and field lookups climb from a class
 * through its bases, so the entry nearest the class wins. Call uses that to run an operation by
 * name, while RequireOpName goes the other way, from a member function to its name.
 */
#include "platform/core/names.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/core/log.h"

namespace cb {

// Names are tried first, then a whole decimal integer, which need not be a listed value. "12"
// gives 12, but "12x" fails because a character is left over. On failure out is unchanged.
bool EnumInfo::Parse(std::string_view text, int& out) const {
  for (const auto& [n, v] : values)
    if (n == text) {
      out = v;
      return true;
    }
  int x = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (ec == std::errc() && p == text.data() + text.size()) {
    out = x;
    return true;
  }
  return false;
}

const Operation* ClassInfo::FindOp(std::string_view op) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->ops.find(op);
    if (it != c->ops.end()) return &it->second;
  }
  return nullptr;
}

const Field* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->fields.find(field);
    if (it != c->fields.end()) return &it->second;
  }
  return nullptr;
}

// Compares addresses, so each class needs a single ClassInfo. A class counts as its own kind.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

namespace names {

namespace {
// Made on first use, so static initializers can register in any order. The transparent comparator
// allows lookup by string_view without building a string.
std::map<std::string, ClassInfo*, std::less<>>& Classes() {
  static std::map<std::string, ClassInfo*, std::less<>> m;
  return m;
}
std::map<std::type_index, EnumInfo>& Enums() {
  static std::map<std::type_index, EnumInfo> m;
  return m;
}
}  // namespace

const ClassInfo* FindClass(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> AllClasses() {
  std::vector<const ClassInfo*> out;
  for (auto& [n, c] : Classes()) out.push_back(c);
  return out;
}

// Stores the pointer itself, so info must outlive its use here. A second class with the same name
// replaces the first.
void RegisterClass(ClassInfo* info) { Classes()[info->name] = info; }

namespace {
std::string KindName(const ParamInfo& p) {
  switch (p.kind) {
    case ParamKind::Bool: return "bool";
    case ParamKind::Int: return "int";
    case ParamKind::Float: return "float";
    case ParamKind::String: return "string";
    case ParamKind::Vector2: return "vector2";
    case ParamKind::Vector3: return "vector3";
    case ParamKind::Object: return "object";
    case ParamKind::Enum: return p.enumInfo ? "enum " + p.enumInfo->name : "enum";
  }
  return "?";
}
}  // namespace

std::string Listing() {
  std::string out;
  for (const auto& [name, cls] : Classes()) {
    out += "class " + name;
    if (cls->base) out += " : " + cls->base->name;
    out += "\n";
    for (const auto& [opName, op] : cls->ops) {
      out += "  op " + opName + "(";
      for (std::size_t i = 0; i < op.params.size(); ++i) out += (i ? ", " : "") + KindName(op.params[i]);
      out += op.isStatic ? ") static\n" : ")\n";
    }
    for (const auto& [fieldName, field] : cls->fields)
      out += "  field " + fieldName + ": " + field.kind + (field.isStatic ? " static\n" : "\n");
  }
  // The map is ordered by type_index, which says nothing about names, so the finished lines are
  // sorted to give a steady listing.
  std::vector<std::string> enums;
  for (const auto& [type, info] : Enums()) {
    std::string line = "enum " + info.name + ":";
    for (const auto& [n, v] : info.values) line += " " + n + "=" + std::to_string(v);
    enums.push_back(line + "\n");
  }
  std::sort(enums.begin(), enums.end());
  for (const auto& line : enums) out += line;
  return out;
}

void RegisterEnum(std::type_index type, EnumInfo info) { Enums()[type] = std::move(info); }

const EnumInfo* FindEnum(std::type_index type) {
  auto it = Enums().find(type);
  return it == Enums().end() ? nullptr : &it->second;
}

// Two matches within one class abort as ambiguous; a match in a derived class hides one in its
// base, as the climb stops there.
const std::string& RequireOpName(const ClassInfo& cls, std::type_index type, const void* fn) {
  for (const ClassInfo* c = &cls; c; c = c->base) {
    const OpPointer* found = nullptr;
    for (const OpPointer& p : c->opPointers) {
      if (p.type != type || !p.is(fn)) continue;
      if (found) {
        log::Error("names: " + c->name + " describes one member function as both " + found->name + " and " + p.name +
                   "; wire it by name");
        std::abort();
      }
      found = &p;
    }
    if (found) return found->name;
  }
  log::Error("names: " + cls.name + " has no operation for the member function wired to it; add it to " + cls.name +
             "::Describe");
  std::abort();
}

// Returns false only when the operation is missing. self must be an instance of cls, since the
// lookup goes by cls alone.
bool Call(Object& self, const ClassInfo& cls, std::string_view op, const ValueList& args) {
  const Operation* o = cls.FindOp(op);
  if (!o) {
    log::Error("no operation " + cls.name + "." + std::string(op));
    return false;
  }
  o->invoke(&self, args);
  return true;
}

}  // namespace names
}  // namespace cb
