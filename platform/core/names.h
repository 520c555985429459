#pragma once
// The names registry: for each class, the operations that timed calls,
// messages, tween completions, animation events, buttons and scenario scripts
// reach by name, and the fields scripts read by name.
//
// A class declares `CB_CLASS(Name)` in its body and, in its source file,
// `CB_DEFINE_CLASS(Name, Base)` followed by the body of
// `void Name::Describe(cb::ClassBuilder<Name>& c)`, which lists its names.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/value.h"

namespace cb {

class Object;
template <class T>
class ClassBuilder;

/// A named set of integer values (an enum), so scripts can pass `retry` for 2.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  /// The value of `text`, a name or a number; false when neither.
  bool Parse(std::string_view text, int& out) const;
};

enum class ParamKind { Bool, Int, Float, String, Vector2, Vector3, Object, Enum };

struct ParamInfo {
  ParamKind kind;
  const EnumInfo* enumInfo = nullptr;
};

struct Operation {
  std::string name;
  bool isStatic = false;
  std::vector<ParamInfo> params;
  /// Calls the operation and returns what it returned (none for void, routines and results that
  /// are no Value). `self` is ignored for static ones; args match params.
  std::function<Value(Object* self, const ValueList& args)> invoke;
};

struct Field {
  std::string name;
  bool isStatic = false;
  std::function<Value(const Object* self)> get;
  /// What a read gives: "bool", "int", "enum", "float", "string", "vector2", "vector3",
  /// "vector4", "rotation", "object" or "list of KIND" (for listings and error lines).
  std::string kind;
  /// Writes the field from a value of the kind `get` returns; false when it does not fit (an object
  /// without the component the field refers to). Empty for fields that cannot be written by name
  /// (computed ones, lists).
  std::function<bool(Object* self, const Value& v)> set;
  /// A reference the scene must set when it builds the object (checked by the scene tests);
  /// at run time a missing one is still skipped where the game allows it.
  bool required = false;
};

/// Which member function an operation calls, so code that holds an object can name an
/// operation by its member pointer and still reach it by the name scripts and saved data use.
struct OpPointer {
  std::type_index type;                 // the member pointer's own type
  std::function<bool(const void*)> is;  // whether a pointer of that type is this one
  std::string name;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::map<std::string, Operation, std::less<>> ops;
  std::map<std::string, Field, std::less<>> fields;
  /// The member operations by member pointer, in the order described.
  std::vector<OpPointer> opPointers;

  /// The operation of that name on this class or a base class, or nullptr.
  const Operation* FindOp(std::string_view op) const;
  const Field* FindField(std::string_view field) const;
  /// Whether this class is `other` or derives from it.
  bool IsA(const ClassInfo& other) const;
};

namespace names_detail {
/// The class a member pointer is a member of.
template <class P>
struct MemberOf;
template <class M, class C>
struct MemberOf<M C::*> {
  using type = C;
};
}  // namespace names_detail

namespace names {
/// The class registered under `name`, or nullptr.
const ClassInfo* FindClass(std::string_view name);
/// Every registered class (for listings).
std::vector<const ClassInfo*> AllClasses();
void RegisterClass(ClassInfo* info);
/// Every registered class with its base, operations (argument kinds) and fields (kinds),
/// one line each, sorted by name: what scripts and data files can reach.
std::string Listing();

void RegisterEnum(std::type_index type, EnumInfo info);
const EnumInfo* FindEnum(std::type_index type);

/// The name the member function at `fn` (of type `type`) is described under on `cls` or the
/// nearest base that has it. A member function that is no operation there, or one described
/// under two names (it must be wired by name then), writes an error line naming the class and
/// stops the program: wiring is checked when a scene is built, never left to the first click.
const std::string& RequireOpName(const ClassInfo& cls, std::type_index type, const void* fn);
template <class P>
const std::string& OpNameOf(const ClassInfo& cls, P fn) {
  static_assert(std::is_member_function_pointer_v<P>, "an operation is named by a member function pointer");
  return RequireOpName(cls, typeid(P), &fn);
}

/// Calls a no-argument (or all-default) operation by name on `self`. An unknown
/// name writes an error line naming class and operation and returns false.
bool Call(Object& self, const ClassInfo& cls, std::string_view op, const ValueList& args = {});
}  // namespace names

}  // namespace cb

#define CB_CLASS(Type)                               \
 public:                                             \
  static const ::cb::ClassInfo& StaticClass();       \
  static void Describe(::cb::ClassBuilder<Type>& c); \
                                                     \
 private:

#define CB_COMPONENT(Type)                                                       \
 public:                                                                         \
  static const ::cb::ClassInfo& StaticClass();                                   \
  const ::cb::ClassInfo& GetClassInfo() const override { return StaticClass(); } \
  static void Describe(::cb::ClassBuilder<Type>& c);                             \
                                                                                 \
 private:
