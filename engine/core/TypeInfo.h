#pragma once
// Calls by name without reflection. Each component type may list its callable
// operations in one static function:
//
//   static void Describe(eng::TypeInfo<MyComp>& t) {
//     t.Method("disableTouch", &MyComp::disableTouch);
//     t.Method("SetScore", &MyComp::SetScore);   // one int argument
//   }
//
// The same table serves delayed calls (Invoke), messages (SendMessage) and
// tween or animation completions.
#include <cxxabi.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>

#include "engine/core/Object.h"

namespace eng {

class Component;
class GameObject;
template <class T>
class TypeInfo;

// The one argument of a call by name: none, int, float, bool, string, a scene
// object, or any other value (std::any) for records such as events.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, std::any>;

struct BadArgument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace detail {

std::string Demangle(const char* mangled);

// By value: a parameter taken as `const float&` binds to the converted copy
// for the length of the call.
template <class P>
std::remove_cvref_t<P> ConvertArg(const Arg& a) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto* v = std::get_if<int>(&a)) return *v;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* v = std::get_if<float>(&a)) return *v;
    if (auto* v = std::get_if<int>(&a)) return static_cast<float>(*v);
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* v = std::get_if<bool>(&a)) return *v;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* v = std::get_if<std::string>(&a)) return *v;
  } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
    if (auto* v = std::get_if<Ref<GameObject>>(&a)) return *v;
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    if (auto* v = std::get_if<Ref<GameObject>>(&a)) return v->get();
  } else {
    if (auto* v = std::get_if<std::any>(&a)) {
      if (auto* p = std::any_cast<D>(v)) return *p;
    }
  }
  throw BadArgument("argument of the wrong type");
}

// The component type a `Describe(TypeInfo<B>&)` is written for.
template <class F>
struct DescribedType {};
template <class B>
struct DescribedType<void (*)(TypeInfo<B>&)> {
  using type = B;
};

}  // namespace detail

class TypeInfoBase {
 public:
  using Fn = std::function<void(Component&, const Arg&)>;

  const std::string& name() const { return name_; }
  const Fn* Find(std::string_view method) const {
    auto it = methods_.find(std::string(method));
    return it == methods_.end() ? nullptr : &it->second;
  }
  bool Has(std::string_view method) const { return Find(method) != nullptr; }

  // Copy of a component for Instantiate (null when the type can't be copied).
  std::function<std::unique_ptr<Component>(const Component&)> clone;

  // Which frame callbacks the type overrides; the engine calls only those.
  bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false, hasOnGUI = false;

 protected:
  std::string name_;
  std::unordered_map<std::string, Fn> methods_;
};

template <class T>
class TypeInfo : public TypeInfoBase {
  template <class>
  friend class TypeInfo;

 public:
  static const TypeInfo& Get() {
    static const TypeInfo info = Build();
    return info;
  }

  template <class C, class R>
  requires std::is_base_of_v<C, T>
  void Method(const char* method, R (C::*fn)()) {
    methods_[method] = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
  }
  template <class C, class R, class P>
  requires std::is_base_of_v<C, T>
  void Method(const char* method, R (C::*fn)(P)) {
    methods_[method] = [fn](Component& c, const Arg& a) {
      (static_cast<T&>(c).*fn)(detail::ConvertArg<P>(a));
    };
  }
  template <class C, class R>
  requires std::is_base_of_v<C, T>
  void Method(const char* method, R (C::*fn)() const) {
    methods_[method] = [fn](Component& c, const Arg&) { (static_cast<const T&>(c).*fn)(); };
  }
  template <class C, class R, class P>
  requires std::is_base_of_v<C, T>
  void Method(const char* method, R (C::*fn)(P) const) {
    methods_[method] = [fn](Component& c, const Arg& a) {
      (static_cast<const T&>(c).*fn)(detail::ConvertArg<P>(a));
    };
  }
  // Takes over the operations a base type registered (a type that declares no
  // Describe of its own inherits its base's at once; one that does calls this).
  template <class B>
  requires std::is_base_of_v<B, T>
  void Inherit() {
    for (const auto& [name, fn] : TypeInfo<B>::Get().methods_)
      if (!methods_.count(name)) methods_[name] = fn;  // the base's call casts to B, which T is
  }

 private:
  static TypeInfo Build() {
    TypeInfo t;
    std::string full = detail::Demangle(typeid(T).name());
    auto colon = full.rfind("::");
    t.name_ = colon == std::string::npos ? full : full.substr(colon + 2);
    if constexpr (std::is_copy_constructible_v<T>) {
      t.clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
    if constexpr (requires(TypeInfo<T> & ti) { T::Describe(ti); }) {
      T::Describe(t);
    } else if constexpr (requires { typename detail::DescribedType<decltype(&T::Describe)>::type; }) {
      t.template Inherit<typename detail::DescribedType<decltype(&T::Describe)>::type>();
    }
    return t;
  }
};

}  // namespace eng
