/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and
 * delivers named messages to its components. SetActive and reparenting both go through
 * HierarchyChanged, which hands the engine a changed state to spread. Messages run through the
 * engine's Call, and broadcasts recurse down the transform tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(this, engine.transformClock()) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  HierarchyChanged(was);
}

void GameObject::HierarchyChanged(bool wasActiveInHierarchy) {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && !template_ && (p ? p->gameObject()->activeInHierarchy_ : true);
  // Under an inactive parent SetActive(true) changes only activeSelf_: now stays false, so nothing
  // is propagated.
  if (now != wasActiveInHierarchy || now != activeInHierarchy_) engine_->PropagateActive(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfoBase* type) {
  c->owner_ = this;
  c->type_ = type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Owner, type and list entry must be in place first, because the component's callbacks can run
  // in here.
  engine_->OnAttached(*this, ref);
}

void GameObject::SendMessage(const std::string& method, Arg arg, bool requireReceiver) {
  if (!activeInHierarchy_ || destroyMarked_) return;
  bool any = false;
  const size_t n = components_.size();  // a component a receiver adds misses this message
  // The second bound covers receivers that shrink the list.
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyMarked_ || !c.type().Has(method)) continue;
    any = true;
    engine_->Call(c, method, arg);
  }
  if (!any && requireReceiver) engine_->log().Write("SendMessage " + method + " has no receiver!");
}

void GameObject::BroadcastMessage(const std::string& method, Arg arg, bool requireReceiver) {
  if (!activeInHierarchy_) return;
  SendMessage(method, arg, requireReceiver);
  const auto kids = transform_.children();  // copy: receivers may reparent
  for (Transform* t : kids) t->gameObject()->BroadcastMessage(method, arg, false);
}

}  // namespace eng
