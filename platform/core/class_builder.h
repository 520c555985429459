/*
 * Builds the tables through which scripts and data files reach C++ members by name. A class's
 * Describe passes member pointers to a ClassBuilder, which wraps each in a lambda that casts the
 * object back to its type, turns Values into arguments with FromValue and turns results into
 * Values with ToValue. The type choices are made while compiling, so a field of an unsupported
 * type stops the build. CB_DEFINE_CLASS sets it going: the first StaticClass call gets the base's
 * table, fills the class's own, and registers it.
 */
#pragma once
// Templates that turn member pointers into named operations and fields.
// Include this in the source file that describes a class's names.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/routine.h"

namespace cb {

namespace names_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// Has no type member unless T is a Ref, so it may be named only in a branch that has tested IsRef
// first.
template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// A Ref holds a non-const pointer, so the const of a read has to be cast away to make one.
inline ObjectValue ObjectOf(const GameObject* g) { return ObjectValue{Ref<GameObject>(const_cast<GameObject*>(g))}; }
// A component is handed out as the object that carries it; FromValue goes back the other way with
// GetComponent. A null component gives an empty reference.
inline ObjectValue ObjectOf(const Component* c) {
  return ObjectValue{c ? Ref<GameObject>(&c->gameObject()) : Ref<GameObject>()};
}

template <class T>
Value ToValue(const T& x) {
  using D = std::decay_t<T>;
  // The order of the tests matters: bool is also an integral type and would come out as an int,
  // and a C string is also a pointer and would be taken for an object.
  if constexpr (std::is_same_v<D, bool>)
    return Value(x);
  else if constexpr (std::is_enum_v<D>)
    return Value(static_cast<int>(x));
  else if constexpr (std::is_integral_v<D>)
    return Value(static_cast<int>(x));
  else if constexpr (std::is_floating_point_v<D>)
    return Value(static_cast<double>(x));
  else if constexpr (std::is_convertible_v<D, std::string>)
    return Value(std::string(x));
  else if constexpr (std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3> || std::is_same_v<D, Vec4>)
    return Value(x);
  else if constexpr (std::is_same_v<D, Quat>)
    return Value(Vec4(x.x, x.y, x.z, x.w));
  else if constexpr (IsRef<D>::value)
    return Value(ObjectOf(x.get()));
  else if constexpr (std::is_pointer_v<D>)
    return Value(ObjectOf(x));
  else if constexpr (IsVector<D>::value || IsStdArray<D>::value) {
    ValueList out;
    // Each element goes through ToValue again, so a vector of vectors becomes a list of lists.
    for (const auto& e : x) out.push_back(ToValue(e));
    return Value(std::move(out));
  } else {
    // The condition depends on D, so it fails only when this branch is really compiled for a type.
    // A plain false could fail for every type.
    static_assert(sizeof(D) == 0, "this field type cannot be read by name");
  }
}

// Built-in arrays need their own overload: decay would turn one into a pointer, losing its length.
template <class T, std::size_t N>
Value ToValue(const T (&arr)[N]) {
  ValueList out;
  for (const auto& e : arr) out.push_back(ToValue(e));
  return Value(std::move(out));
}

// Names the type in words, in step with the branches of ToValue. A vector of float arrays gives
// "list of list of float". Only const and references are stripped, not decayed, so a built-in
// array is still seen as an array.
template <class T>
std::string KindOf() {
  using D = std::remove_cv_t<std::remove_reference_t<T>>;
  if constexpr (std::is_array_v<D>)
    return "list of " + KindOf<std::remove_extent_t<D>>();
  else if constexpr (std::is_same_v<D, bool>)
    return "bool";
  else if constexpr (std::is_enum_v<D>)
    return "enum";
  else if constexpr (std::is_integral_v<D>)
    return "int";
  else if constexpr (std::is_floating_point_v<D>)
    return "float";
  else if constexpr (std::is_convertible_v<D, std::string>)
    return "string";
  else if constexpr (std::is_same_v<D, Vec2>)
    return "vector2";
  else if constexpr (std::is_same_v<D, Vec3>)
    return "vector3";
  else if constexpr (std::is_same_v<D, Vec4>)
    return "vector4";
  else if constexpr (std::is_same_v<D, Quat>)
    return "rotation";
  else if constexpr (IsRef<D>::value || std::is_pointer_v<D>)
    return "object";
  else if constexpr (IsVector<D>::value || IsStdArray<D>::value)
    return "list of " + KindOf<typename D::value_type>();
  else
    static_assert(sizeof(D) == 0, "this field type cannot be read by name");
}

// Describes one parameter of an operation. References and const are stripped, so a const
// std::string& counts as a string. An enum is looked up as the operation is described, not when it
// is called. GameObject* is the one pointer accepted.
template <class A>
ParamInfo ParamOf() {
  using D = std::remove_cv_t<std::remove_reference_t<A>>;
  if constexpr (std::is_same_v<D, bool>)
    return {ParamKind::Bool};
  else if constexpr (std::is_enum_v<D>)
    return {ParamKind::Enum, names::FindEnum(typeid(D))};
  else if constexpr (std::is_integral_v<D>)
    return {ParamKind::Int};
  else if constexpr (std::is_floating_point_v<D>)
    return {ParamKind::Float};
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return {ParamKind::String};
  else if constexpr (std::is_same_v<D, Vec2>)
    return {ParamKind::Vector2};
  else if constexpr (std::is_same_v<D, Vec3>)
    return {ParamKind::Vector3};
  else if constexpr (std::is_same_v<D, GameObject*>)
    return {ParamKind::Object};
  else
    static_assert(sizeof(D) == 0, "this parameter type cannot be passed by name");
}

// Converts leniently: a Value of the wrong kind gives zero, a zero vector or null instead of an
// error. Callers that must refuse a value check Fits first.
template <class A>
std::remove_cv_t<std::remove_reference_t<A>> FromValue(const Value& v) {
  using D = std::remove_cv_t<std::remove_reference_t<A>>;
  // Numbers pass freely between int, double and bool, so a script may write 1 for 1.0 or for true.
  // Going to an integer or enum cuts the fraction: 2.9 becomes 2. An enum's number is not checked
  // against its named values.
  auto num = [&]() -> double {
    if (auto* i = v.As<int>()) return *i;
    if (auto* d = v.As<double>()) return *d;
    if (auto* b = v.As<bool>()) return *b ? 1 : 0;
    return 0;
  };
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = v.As<bool>()) return *b;
    return num() != 0;
  } else if constexpr (std::is_enum_v<D>)
    return static_cast<D>(static_cast<int>(num()));
  else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(num());
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(num());
  else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = v.As<std::string>()) return *s;
    // A value that is not a string is passed as its text.
    return v.ToString();
  } else if constexpr (std::is_same_v<D, std::string_view>) {
    // The view points into the Value's own string and is good only as long as that Value.
    // CallMember and InvokeStatic convert arguments inside the call expression, which keeps them
    // alive until the function returns. Text made by ToString would be gone at once, so other
    // kinds give an empty view.
    if (auto* s = v.As<std::string>()) return std::string_view(*s);
    return std::string_view();
  } else if constexpr (std::is_same_v<D, Vec2>) {
    if (auto* x = v.As<Vec2>()) return *x;
    return Vec2{0.f};
  } else if constexpr (std::is_same_v<D, Vec3>) {
    if (auto* x = v.As<Vec3>()) return *x;
    return Vec3{0.f};
  } else if constexpr (std::is_same_v<D, Vec4>) {
    if (auto* x = v.As<Vec4>()) return *x;
    return Vec4{0.f};
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    if (auto* o = v.As<ObjectValue>()) return o->object.get();
    return nullptr;
  } else if constexpr (IsRef<D>::value) {
    // A reference to a component names the object that carries it.
    GameObject* g = nullptr;
    // An object without the wanted component gives a null reference, the same result as no object
    // at all.
    if (auto* o = v.As<ObjectValue>()) g = o->object.get();
    if constexpr (std::is_same_v<D, Ref<GameObject>>)
      return D(g);
    else
      return D(g ? g->template GetComponent<typename RefTarget<D>::type>() : nullptr);
  }
}

/// Whether a field of type D can be written by name.
template <class D>
constexpr bool Settable() {
  // Narrower than what can be read: lists, rotations and raw pointers have no way in, so such
  // fields get no setter. A reference counts only when FromValue can find its target on an object.
  if constexpr (IsRef<D>::value)
    return std::is_same_v<D, Ref<GameObject>> || std::is_base_of_v<Component, typename RefTarget<D>::type>;
  else
    return std::is_arithmetic_v<D> || std::is_enum_v<D> || std::is_same_v<D, std::string> || std::is_same_v<D, Vec2> ||
           std::is_same_v<D, Vec3> || std::is_same_v<D, Vec4>;
}

/// Whether `v` can be written to a field of type F: a reference takes an object only when it
/// carries the component the reference is to.
template <class F>
bool Fits(const Value& v) {
  using D = std::remove_cv_t<F>;
  if constexpr (IsRef<D>::value && !std::is_same_v<D, Ref<GameObject>>) {
    const auto* o = v.As<ObjectValue>();
    // A value with no object passes and clears the reference. A live object lacking the component
    // is refused, because FromValue would turn it into null and the mistake would look like a
    // clear.
    return !o || !o->object.get() || FromValue<D>(v).get() != nullptr;
  } else {
    return true;
  }
}

/// Whether a result of type D can be handed back as a Value.
template <class D>
constexpr bool Readable() {
  // Tested before ToValue is used on a result, so an operation may return a type with no Value
  // form without stopping the build. A list is readable if its elements are.
  if constexpr (IsVector<D>::value || IsStdArray<D>::value)
    return Readable<std::decay_t<typename D::value_type>>();
  else if constexpr (std::is_pointer_v<D>)
    return std::is_base_of_v<GameObject, std::remove_cv_t<std::remove_pointer_t<D>>> ||
           std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<D>>>;
  else
    return std::is_arithmetic_v<D> || std::is_enum_v<D> || std::is_convertible_v<D, std::string> ||
           std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3> || std::is_same_v<D, Vec4> || std::is_same_v<D, Quat> ||
           IsRef<D>::value;
}

// Runs a member operation and picks what the caller sees of its result. A result with no Value
// form is dropped, but the call still has its effects.
template <class R, class Fn>
Value CallAndStart(Object* self, Fn&& fn) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<R, Routine>) {
    Routine r = fn();
    // The cast is unchecked, so an operation that returns a Routine must belong to a component.
    // The caller gets an empty Value at once while the routine runs on.
    static_cast<Component*>(self)->StartRoutine(std::move(r));
    return Value();
  } else if constexpr (std::is_void_v<R>) {
    fn();
    return Value();
  } else if constexpr (Readable<D>()) {
    return ToValue(fn());
  } else {
    fn();
    return Value();
  }
}

}  // namespace names_detail

/// Lists a class's names inside its Describe(). Every call returns the builder.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// Marks the field added last as a reference the scene must set (see Field::required).
  ClassBuilder& required() {
    // Only field() sets lastField_, so this must directly follow the field it marks; after a
    // property it would still reach the field before.
    if (auto it = info_.fields.find(lastField_); it != info_.fields.end()) it->second.required = true;
    return *this;
  }

  /// A member operation (any return; a Routine return starts the routine).
  template <class R, class C, class... A>
  ClassBuilder& op(std::string name, R (C::*fn)(A...)) {
    // Kept beside the operation so that its name can be found from the member function's pointer.
    KeepPointer(name, fn);
    // The parameters are listed in the order they are declared, the same order in which CallMember
    // takes the arguments.
    Operation o{name, false, {names_detail::ParamOf<A>()...}, {}};
    o.invoke = [fn](Object* self, const ValueList& args) {
      // Nothing checks the object's type here: the caller must pass a T or a class derived from
      // it.
      T* t = static_cast<T*>(self);
      return CallMember<R, A...>(
          t, [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args,
          std::index_sequence_for<A...>{});
    };
    // Operations are keyed by name alone, so describing a name again replaces the earlier one;
    // overloads need names of their own.
    info_.ops[name] = std::move(o);
    return *this;
  }
  template <class R, class C, class... A>
  ClassBuilder& op(std::string name, R (C::*fn)(A...) const) {
    // A const member function has a pointer type of its own, which the overload above cannot
    // match.
    KeepPointer(name, fn);
    Operation o{name, false, {names_detail::ParamOf<A>()...}, {}};
    o.invoke = [fn](Object* self, const ValueList& args) {
      T* t = static_cast<T*>(self);
      return CallMember<R, A...>(
          t, [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args,
          std::index_sequence_for<A...>{});
    };
    info_.ops[name] = std::move(o);
    return *this;
  }
  /// A static operation (reachable with no live object).
  template <class R, class... A>
  ClassBuilder& op(std::string name, R (*fn)(A...)) {
    // The flag marks it static, and the object passed to invoke is ignored.
    Operation o{name, true, {names_detail::ParamOf<A>()...}, {}};
    o.invoke = [fn](Object*, const ValueList& args) { return InvokeStatic(fn, args, std::index_sequence_for<A...>{}); };
    info_.ops[name] = std::move(o);
    return *this;
  }

  /// A member field read by name.
  template <class C, class F>
  ClassBuilder& field(std::string name, F C::*member) {
    Field f{name,
            false,
            [member](const Object* self) { return names_detail::ToValue(static_cast<const T*>(self)->*member); },
            names_detail::KindOf<F>(),
            {},
            false};
    // A const member or an unsettable type leaves set empty, which makes the field read-only.
    if constexpr (names_detail::Settable<std::remove_cv_t<F>>() && !std::is_const_v<F>)
      f.set = [member](Object* self, const Value& v) {
        // A refused value returns false before anything is written, so the field keeps what it
        // had.
        if (!names_detail::Fits<F>(v)) return false;
        static_cast<T*>(self)->*member = names_detail::FromValue<F>(v);
        return true;
      };
    info_.fields[name] = std::move(f);
    lastField_ = name;
    return *this;
  }
  /// A static field read by name (reads with no live object).
  template <class F>
  ClassBuilder& field(std::string name, F* global) {
    // The lambdas keep the pointer for as long as the class table lives, so the variable must live
    // for the whole process too.
    Field f{name, true, [global](const Object*) { return names_detail::ToValue(*global); }, names_detail::KindOf<F>(),
            {},   false};
    if constexpr (names_detail::Settable<std::remove_cv_t<F>>() && !std::is_const_v<F>)
      f.set = [global](Object*, const Value& v) {
        if (!names_detail::Fits<F>(v)) return false;
        *global = names_detail::FromValue<F>(v);
        return true;
      };
    info_.fields[name] = std::move(f);
    lastField_ = name;
    return *this;
  }
  /// A computed field.
  template <class Fn>
  ClassBuilder& property(std::string name, Fn fn) {
    // With no setter the property is read-only. Its kind comes from what fn returns for a const
    // T&, so fn must not need to change the object.
    info_.fields[name] =
        Field{name,
              false,
              [fn](const Object* self) { return names_detail::ToValue(fn(*static_cast<const T*>(self))); },
              names_detail::KindOf<std::invoke_result_t<Fn, const T&>>(),
              {},
              false};
    return *this;
  }
  /// A computed field written by name through `set` (a setter that does more than store it).
  template <class Fn, class SetFn>
  ClassBuilder& property(std::string name, Fn fn, SetFn set) {
    // The reading half is built first, then the setter is added to the same entry. A value is
    // converted to the type the getter returns, without const or reference, so the setter must
    // accept that type.
    property(name, fn);
    using F = std::remove_cv_t<std::remove_reference_t<std::invoke_result_t<Fn, const T&>>>;
    info_.fields[name].set = [set](Object* self, const Value& v) {
      if (!names_detail::Fits<F>(v)) return false;
      set(*static_cast<T*>(self), names_detail::FromValue<F>(v));
      return true;
    };
    return *this;
  }
  template <class Fn>
  ClassBuilder& staticProperty(std::string name, Fn fn) {
    // The getter takes no object and is called anew on each read, so it gives the current value.
    info_.fields[name] = Field{name,
                               true,
                               [fn](const Object*) { return names_detail::ToValue(fn()); },
                               names_detail::KindOf<std::invoke_result_t<Fn>>(),
                               {},
                               false};
    return *this;
  }

 private:
  // Remembers which member function the operation `name` calls (a name described again
  // forgets the function it called before).
  template <class P>
  void KeepPointer(const std::string& name, P fn) {
    auto& keys = info_.opPointers;
    // Without this, a redefined name would still be found through the function it no longer calls.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const OpPointer& k) { return k.name == name; }),
               keys.end());
    // Member function pointers of different types cannot share one type, so each is hidden behind
    // a comparison. It reads its argument as a P, so the stored type must be compared before it is
    // called.
    keys.push_back({typeid(P), [fn](const void* other) { return *static_cast<const P*>(other) == fn; }, name});
  }

  template <class R, class... A, class Fn, std::size_t... I>
  static Value CallMember(T* self, Fn&& fn, const ValueList& args, std::index_sequence<I...>) {
    // Missing arguments are converted from an empty Value and extra ones are ignored: an operation
    // taking an int and a float, called with just 3, receives 3 and 0.
    return names_detail::CallAndStart<R>(
        self, [&]() -> R { return fn(names_detail::FromValue<A>(I < args.size() ? args[I] : Value())...); });
  }
  template <class R, class... A, std::size_t... I>
  static Value InvokeStatic(R (*fn)(A...), const ValueList& args, std::index_sequence<I...>) {
    using D = std::decay_t<R>;
    // A static function has no component to start a routine on, so the result is converted here
    // instead of in CallAndStart.
    if constexpr (!std::is_void_v<R> && names_detail::Readable<D>()) {
      return names_detail::ToValue(fn(names_detail::FromValue<A>(I < args.size() ? args[I] : Value())...));
    } else {
      fn(names_detail::FromValue<A>(I < args.size() ? args[I] : Value())...);
      return Value();
    }
  }

  // Filled in place. The builder is short-lived, so the stored lambdas capture member pointers and
  // never the builder.
  ClassInfo& info_;
  std::string lastField_;
};

namespace names {
/// Registers an enum's names so scripts can pass them.
template <class E>
void DescribeEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
  // Filed under the C++ type, which is how ParamOf finds it for an enum parameter.
  RegisterEnum(typeid(E), EnumInfo{std::move(name), std::move(values)});
}

/// Adds names to a registered class from a library above the one that defines it: the
/// operations whose bodies live there (GameManager's completion flow in results/).
template <class T>
void Extend(void (*describe)(ClassBuilder<T>&)) {
  // Asking for StaticClass first makes sure the class is built and registered, then the new names
  // go into that same table. The cast is allowed because MakeClass creates the table non-const. A
  // name already there is replaced.
  ClassBuilder<T> b(const_cast<ClassInfo&>(T::StaticClass()));
  describe(b);
}

template <class T>
ClassInfo* MakeClass(const char* name, const ClassInfo* base) {
  auto* info = new ClassInfo;  // lives for the process, like the class itself
  info->name = name;
  info->base = base;
  ClassBuilder<T> b(*info);
  // Described before it is registered, so whatever finds the class in the registry finds its table
  // filled.
  T::Describe(b);
  RegisterClass(info);
  return info;
}
}  // namespace names

}  // namespace cb

namespace cb::names_detail {
// Asking the base for its table builds and registers it before the derived class. A void base
// gives null, which ends the chain.
template <class B>
const ClassInfo* BaseInfo() {
  if constexpr (std::is_void_v<B>)
    return nullptr;
  else
    return &B::StaticClass();
}
}  // namespace cb::names_detail

/// Defines Type::StaticClass(), which registers the class the first time it is asked
/// for. Each library's Register...Classes() asks for all of its classes, and the game
/// host calls those at start-up, so every name is known before a script or a data
/// file looks one up. Base is the described base class (cb::Component for components), or void.
#define CB_DEFINE_CLASS(Type, Base)                                                                                 \
  const ::cb::ClassInfo& Type::StaticClass() {                                                                      \
    static const ::cb::ClassInfo* info = ::cb::names::MakeClass<Type>(#Type, ::cb::names_detail::BaseInfo<Base>()); \
    return *info;                                                                                                   \
  }
