/*
 * Gives behaviours their way to the engine: names, tags, services, timers and routines are all
 * reached through the owning object, so a component has to be attached before it uses them.
 * SetEnabled and isActiveAndEnabled test for an owner and also work without one. Calls by name and
 * routines are handed to the engine with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

// Besides the base part only the enabled flag is carried over; owner, type and lifecycle flags
// keep their defaults, so the copy belongs to no object until it is attached.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
Component::~Component() = default;

Transform* Component::transform() const { return &owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already changed here because the engine reads it to choose between OnEnable and
  // OnDisable.
  if (owner_) engine().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyMarked_;
}

void Component::Invoke(const std::string& method, float delay) { engine().Invoke(this, method, delay); }
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  // To the engine a negative rate means no repetition, so it is raised to 0, which repeats once
  // per frame.
  engine().Invoke(this, method, delay, rate < 0 ? 0.0f : rate);
}
void Component::CancelInvoke() { engine().CancelInvoke(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { engine().CancelInvoke(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return engine().IsInvoking(this, method); }
void Component::SendMessage(const std::string& method, Arg arg, bool requireReceiver) const {
  owner_->SendMessage(method, std::move(arg), requireReceiver);
}

RoutineId Component::StartCoroutine(Routine r) { return engine().StartCoroutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { engine().StopCoroutine(id); }
void Component::StopAllCoroutines() { engine().StopCoroutines(this); }

Log& Component::log() const { return engine().log(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }
Screen& Component::screen() const { return engine().screen(); }

namespace detail {
std::string Demangle(const char* mangled) {
  int status = 0;
  char* s = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && s) ? s : mangled;
  // The demangler allocates its result with malloc, so it is freed by hand; free accepts the null
  // left by a failure.
  std::free(s);
  return out;
}
}  // namespace detail

}  // namespace eng
