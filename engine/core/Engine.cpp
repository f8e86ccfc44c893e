#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PreferenceStore.h"

namespace eng {

namespace {

template <class V, class P>
void EraseIf(V& v, P pred) {
  v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}
}  // namespace

// ---------------------------------------------------------------- scenes --

void SceneRegistry::Register(std::string name, SceneBuilder build) {
  // A name registered again keeps its place and only gets the new builder, so build indexes don't
  // shift.
  for (auto& e : entries_)
    if (e.name == name) {
      e.build = std::move(build);
      return;
    }
  entries_.push_back({std::move(name), std::move(build)});
}

int SceneRegistry::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string* SceneRegistry::NameAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &entries_[static_cast<size_t>(index)].name;
}

// The pointer leads into entries_, so registering another scene can leave it dangling; use it at
// once or copy the builder.
const SceneBuilder* SceneRegistry::Find(const std::string& name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].build;
}

// ---------------------------------------------------------------- engine --

Engine::Engine(std::uint64_t seed) : random_(seed), prefs_(std::make_unique<MemoryPreferenceStore>()) {}

Engine::~Engine() {
  // Components hear about the quit while they are all still there. Then the objects are destroyed
  // the ordinary way, with OnDisable and OnDestroy, while the services those steps call still
  // exist; that is why services_ is cleared last.
  Quit();
  for (auto& o : objects_)
    if (!o->destroyMarked_) MarkDestroy(*o);
  FlushDestroyed();
  routines_.clear();
  services_.clear();
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  // Null is ignored, so the engine keeps the store it had, which is the in-memory one from the
  // constructor by default.
  if (store) prefs_ = std::move(store);
}

void Engine::LogException(const Component* c, const char* callback, const char* what) {
  std::string who = c ? c->type().name() : std::string("Engine");
  std::string where = c && c->gameObject() ? " on '" + c->gameObject()->name() + "'" : "";
  log_.Write("Exception in " + who + "." + callback + where + ": " + what);
}

// --------------------------------------------------------------- objects --

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->activeInHierarchy_ = parent == nullptr;
  if (parent) o->transform_.SetParent(parent, false);  // takes the parent's activity
  return o;
}

// Files the component under each callback its type reports, so a phase walks only the components
// that have it. Awake runs here only on an active object outside a build; otherwise the component
// waits for Wake. Start is left to RunStarts in either case.
void Engine::OnAttached(GameObject& obj, Component& c) {
  const TypeInfoBase& t = c.type();
  unstarted_.push_back(&c);
  if (t.hasFixedUpdate) fixedUpdaters_.push_back(&c);
  if (t.hasUpdate) updaters_.push_back(&c);
  if (t.hasLateUpdate) lateUpdaters_.push_back(&c);
  if (t.hasOnGUI) guiUsers_.push_back(&c);
  byType_[&t].push_back(&c);
  if (obj.destroyMarked_) {
    c.destroyMarked_ = true;  // goes with its object
    return;
  }
  if (!building_ && obj.activeInHierarchy_) {
    // Set before the call, so an Awake that leads back into Wake for the same object can't be run
    // a second time.
    c.awoken_ = true;
    Guard(&c, "Awake", [&] { c.Awake(); });
    SendEnable(c);
  }
}

// Callers needn't test anything first: a component that isn't awake, enabled and active is left
// alone, and enableSent_ makes a repeated call do nothing. The flag is set before OnEnable runs,
// so an OnEnable that disables its own component still gets the matching OnDisable.
void Engine::SendEnable(Component& c) {
  if (c.enableSent_ || !c.awoken_ || !c.enabled_ || c.destroyMarked_ || !c.owner_->activeInHierarchy_) return;
  c.enableSent_ = true;
  Guard(&c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::SendDisable(Component& c) {
  if (!c.enableSent_) return;
  c.enableSent_ = false;
  Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Wake(GameObject& obj) {
  // Only the components there now: one added by an Awake woke when added.
  const size_t n = obj.components_.size();
  // Indexed because an Awake can add components and move the vector's storage. The bound n leaves
  // those new ones out, and the second test covers a list that has become shorter.
  for (size_t i = 0; i < n && i < obj.components_.size(); ++i) {
    if (!obj.activeInHierarchy_ || obj.destroyMarked_) return;  // an Awake hid it
    Component* c = obj.components_[i].get();
    if (c->destroyMarked_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard(c, "Awake", [&] { c->Awake(); });
    }
    SendEnable(*c);
  }
}

void Engine::PropagateActive(GameObject& obj, bool nowActive) {
  if (obj.activeInHierarchy_ == nowActive) return;
  // The whole subtree changes state first, so that a parent's OnEnable already
  // sees its children active (a page that tweens its elements in as it is
  // shown), and a parent's OnDisable sees them inactive. Then the callbacks
  // run parent first, skipping any object that an earlier callback switched
  // back meanwhile (an Awake that hides its own object).
  std::vector<Ref<GameObject>> changed;
  MarkActiveInHierarchy(obj, nowActive, changed);
  for (auto& r : changed) {
    GameObject* o = r.get();
    if (!o || o->activeInHierarchy_ != nowActive) continue;
    if (nowActive) {
      if (!building_ && !o->destroyMarked_) Wake(*o);
    } else {
      const size_t n = o->components_.size();
      for (size_t i = 0; i < n && i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        SendDisable(*c);
        // Deactivating the object ends its routines for good. Disabling just the component
        // doesn't: ComponentEnabledChanged leaves them running.
        StopCoroutines(c);
      }
      for (auto& s : services_) s->OnObjectDeactivated(*o);
    }
  }
}

void Engine::MarkActiveInHierarchy(GameObject& obj, bool active, std::vector<Ref<GameObject>>& changed) {
  if (obj.activeInHierarchy_ == active) return;
  obj.activeInHierarchy_ = active;
  changed.emplace_back(&obj);
  for (Transform* t : obj.transform_.children()) {
    GameObject& child = *t->gameObject();
    // A child follows its parent only if its own switch is on. Showing A with child B switched off
    // and C below B turns on A alone: B's state doesn't change, so the walk ends there and C stays
    // inactive.
    MarkActiveInHierarchy(child, active && child.activeSelf_ && !child.template_, changed);
  }
}

void Engine::ComponentEnabledChanged(Component& c) {
  GameObject& obj = *c.owner_;
  if (c.enabled_) {
    if (building_) return;  // wakes with the scene
    SendEnable(c);
  } else {
    SendDisable(c);
  }
  // Services are told after the component's own callback, and only about one that is awake, on an
  // active object and not marked for destruction.
  if (obj.activeInHierarchy_ && c.awoken_ && !c.destroyMarked_)
    for (auto& s : services_) s->OnComponentEnabled(c, c.enabled_);
}

// Copies one object with its components, then its children recursively, adding each new object to
// made with parents before children. Both callers set building_ first, so nothing wakes before the
// whole tree exists.
GameObject* Engine::CloneTree(const GameObject& src, Transform* parent, std::vector<GameObject*>& made) {
  const auto kids = src.transform_.children();  // taken first: the copy may go under its original
  GameObject* o = CreateObject(src.name_, nullptr);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->activeInHierarchy_ = false;
  if (parent) o->transform_.SetParent(parent, false);
  o->transform_.localPos_ = src.transform_.localPos_;
  o->transform_.localRot_ = src.transform_.localRot_;
  o->transform_.localScale_ = src.transform_.localScale_;
  o->transform_.Touch();
  // Only the copy's own switch and its new parent count, not whether the original is active. The
  // template mark isn't copied either, so a copy of a template comes out active if activeSelf_ is
  // on and the parent, if there is one, is active.
  o->activeInHierarchy_ = o->activeSelf_ && (parent ? parent->gameObject()->activeInHierarchy_ : true);
  made.push_back(o);
  for (auto& c : src.components_) {
    if (c->destroyMarked_) continue;
    if (!c->type().clone) {
      log_.Write("Instantiate: " + c->type().name() + " can't be copied; left out of " + src.name_);
      continue;
    }
    auto copy = c->type().clone(*c);
    copy->owner_ = nullptr;
    // The copy has to go through its own Awake, OnEnable and Start, however far the original has
    // come.
    copy->awoken_ = copy->started_ = copy->destroyMarked_ = copy->enableSent_ = false;
    o->Attach(std::move(copy), &c->type());
  }
  for (Transform* ch : kids) CloneTree(*ch->gameObject(), &o->transform_, made);
  return o;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<GameObject*> made;
  const bool wasBuilding = building_;
  building_ = true;  // wake the copy only once it is complete
  GameObject* root = CloneTree(original, parent, made);
  // Restored, not simply cleared: a copy made inside a scene builder has to stay asleep until
  // BuildScene wakes it with the rest of the scene.
  building_ = wasBuilding;
  root->name_ += "(Clone)";
  if (!building_)
    for (GameObject* o : made)
      if (o->activeInHierarchy_ && !o->destroyMarked_) Wake(*o);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& pos, const glm::quat& rot) {
  std::vector<GameObject*> made;
  const bool wasBuilding = building_;
  building_ = true;
  GameObject* root = CloneTree(original, nullptr, made);
  // Placed before any Awake runs, so the copy's components wake at their final position. The root
  // has no parent, so its local values are also its world values.
  root->transform_.localPos_ = pos;
  root->transform_.localRot_ = rot;
  root->transform_.Touch();
  building_ = wasBuilding;
  root->name_ += "(Clone)";
  if (!building_)
    for (GameObject* o : made)
      if (o->activeInHierarchy_ && !o->destroyMarked_) Wake(*o);
  return root;
}

// Marks the object, its components and the objects below it, and queues each object once. Nothing
// is freed here: the update phases skip marked components from now on, while OnDisable and
// OnDestroy wait for FlushDestroyed.
void Engine::MarkDestroy(GameObject& obj) {
  if (obj.destroyMarked_) return;
  obj.destroyMarked_ = true;
  destroyObjects_.push_back(&obj);
  for (auto& c : obj.components_) c->destroyMarked_ = true;
  for (Transform* t : obj.transform_.children()) MarkDestroy(*t->gameObject());
}

void Engine::Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    // The due time is in scaled game time, so a time scale of 0 holds it back. The target is kept
    // as a handle, so an entry whose object has died earlier is simply dropped.
    delayedDestroys_.push_back({Ref<Object>(obj), true, time_.gameTime + delay});
    return;
  }
  MarkDestroy(*obj);
}

void Engine::Destroy(Component* c, float delay) {
  if (!c) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(c), false, time_.gameTime + delay});
    return;
  }
  if (c->destroyMarked_) return;
  c->destroyMarked_ = true;
  destroyComponents_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  // The flag goes on the root because DoSceneChange looks only there, which means the whole tree
  // is kept, not just this object.
  if (obj) obj->transform_.root()->gameObject()->survivesLoads_ = true;
}

void Engine::MarkTemplate(GameObject* obj) {
  if (!obj) return;
  obj->template_ = true;
  obj->survivesLoads_ = true;
  // activeSelf_ is left as it was, so CloneTree still finds the setting the copies should start
  // with.
  PropagateActive(*obj, false);  // OnDisable for anything that was enabled
}

void Engine::FlushDestroyed() {
  // Delayed destroys that are due become marks.
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    Object* t = d.target.get();
    if (!t) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    if (d.due <= time_.gameTime + Time::kTimeEpsilon) {
      const bool isObj = d.isObject;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      if (isObj)
        MarkDestroy(*static_cast<GameObject*>(t));
      else
        Destroy(static_cast<Component*>(t));
      continue;
    }
    ++i;
  }

  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    std::vector<GameObject*> objs;
    objs.swap(destroyObjects_);
    std::vector<Component*> comps;
    comps.swap(destroyComponents_);

    std::vector<Component*> dying;
    auto finish = [&](Component* c) {
      StopCoroutines(c);
      SendDisable(*c);
      if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
      for (auto& s : services_) s->OnComponentDestroyed(*c);
      dying.push_back(c);
    };
    for (Component* c : comps) {
      if (c->owner_->destroyMarked_) continue;  // goes with its object below
      finish(c);
    }
    for (size_t k = 0; k < objs.size(); ++k) {
      GameObject* o = objs[k];
      for (size_t i = 0; i < o->components_.size(); ++i) finish(o->components_[i].get());
      for (auto& s : services_) s->OnObjectDestroyed(*o);
    }
    // An object placed under a dying one since it was marked dies with it (in
    // the next round); none may outlive the parent it points at.
    for (GameObject* o : objs)
      for (Transform* t : o->transform_.children_)
        if (!t->gameObject()->destroyMarked_) MarkDestroy(*t->gameObject());

    // From here on every handle to them reads empty.
    for (Component* c : dying) c->life_->alive = false;
    for (GameObject* o : objs) o->life_->alive = false;
    for (auto& r : routines_)
      if (!r->owner) r->state.done = true;

    auto dead = [](Component* c) { return !c->alive(); };
    EraseIf(unstarted_, dead);
    EraseIf(fixedUpdaters_, dead);
    EraseIf(updaters_, dead);
    EraseIf(lateUpdaters_, dead);
    EraseIf(guiUsers_, dead);
    std::vector<const TypeInfoBase*> lost;  // only the lists of the types that lost one
    for (Component* c : dying)
      if (std::find(lost.begin(), lost.end(), &c->type()) == lost.end()) lost.push_back(&c->type());
    for (const TypeInfoBase* t : lost)
      if (auto it = byType_.find(t); it != byType_.end()) EraseIf(it->second, dead);

    // Lone components leave their objects.
    for (Component* c : dying) {
      GameObject* o = c->owner_;
      if (o->destroyMarked_) continue;
      EraseIf(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Objects leave the hierarchy, then the world.
    for (GameObject* o : objs) {
      Transform* p = o->transform_.parent_;
      if (p && p->gameObject()->alive()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o->transform_), sib.end());
      }
      for (Transform* t : o->transform_.children_)  // survivors of this round leave
        if (t->gameObject()->alive()) {
          t->parent_ = nullptr;
          t->Touch();
        }
    }
    EraseIf(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyMarked_ && !o->alive(); });
  }
  // Routines whose owners died (their frames may hold anything: free them now).
  EraseIf(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return !r->owner || r->state.done; });
}

// ----------------------------------------------------------------- finds --

GameObject* Engine::FindPath(std::string_view path, bool includeInactive) const {
  // Tries each object whose name matches the first part of the path and follows the rest below it.
  // For "Hud/Bar" the head is "Hud" and Transform::Find gets "Bar"; a "Hud" without a "Bar"
  // doesn't end the search, and the next object of that name is tried.
  const bool rootOnly = !path.empty() && path.front() == '/';  // "/Root/child": the first name is a root
  if (rootOnly) path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!Findable(*o, includeInactive) || o->name_ != head) continue;
    if (rootOnly && o->transform_.parent_) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform_.Find(path.substr(slash + 1)))
      if (Findable(*t->gameObject(), includeInactive)) return t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view path) const { return FindPath(path, false); }

GameObject* Engine::FindIncludingInactive(std::string_view path) const { return FindPath(path, true); }

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (Findable(*o, false) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (Findable(*o, false) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------- calls by name --

void Engine::Invoke(Component* c, const std::string& method, float delay, float rate) {
  if (!c) return;
  if (!c->type().Has(method)) {
    log_.Write("Trying to Invoke method: " + c->type().name() + "." + method + " couldn't be called.");
    return;
  }
  // A negative delay counts as 0. The sequence number keeps calls with equal due times in the
  // order they were asked for.
  calls_.push_back({Ref<Component>(c), method, time_.gameTime + std::max(0.0f, delay),
                    static_cast<double>(rate), callSeq_++});
}

void Engine::CancelInvoke(Component* c, const std::string* method) {
  // A null method matches every call of the component. A call can be waiting in calls_ or already
  // taken into firing_ by a RunInvokes under way; there it is only marked, since removing it would
  // shift the entries that loop is walking through.
  auto match = [&](const PendingCall& p) { return p.target.get() == c && (!method || p.method == *method); };
  EraseIf(calls_, match);
  for (auto& p : firing_)
    if (match(p)) p.cancelled = true;
}

bool Engine::IsInvoking(const Component* c, const std::string& method) const {
  for (auto& p : calls_)
    if (p.target.get() == c && p.method == method) return true;
  return false;
}

bool Engine::Call(Component& c, const std::string& method, const Arg& arg) {
  const TypeInfoBase::Fn* f = c.type().Find(method);
  if (!f) {
    log_.Write(c.type().name() + "." + method + ": no such operation");
    return false;
  }
  Guard(&c, method.c_str(), [&] { (*f)(c, arg); });
  return true;
}

void Engine::RunInvokes() {
  const unsigned long long cutoff = callSeq_;
  const double now = time_.gameTime;
  std::vector<PendingCall> due;
  for (size_t i = 0; i < calls_.size();) {
    PendingCall& p = calls_[i];
    if (!p.target) {
      calls_.erase(calls_.begin() + static_cast<long>(i));
      continue;
    }
    if (p.seq < cutoff && p.due <= now + Time::kTimeEpsilon) {
      due.push_back(std::move(p));
      calls_.erase(calls_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const PendingCall& a, const PendingCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  firing_ = std::move(due);
  for (size_t i = 0; i < firing_.size(); ++i) {
    if (firing_[i].cancelled) continue;
    Component* c = firing_[i].target.get();
    if (!c || c->destroyMarked_) continue;
    const std::string method = firing_[i].method;
    const double rate = firing_[i].rate;
    const double when = firing_[i].due;
    Call(*c, method, {});
    if (rate >= 0 && !firing_[i].cancelled && firing_[i].target) {
      calls_.push_back({firing_[i].target, method, rate > 0 ? when + rate : now, rate, callSeq_++});
    }
  }
  firing_.clear();
}

// ------------------------------------------------------------- routines --

RoutineId Engine::StartCoroutine(Component* owner, Routine r) {
  if (!owner || !r) return 0;
  if (!owner->owner_->activeInHierarchy_ || owner->destroyMarked_) {
    log_.Write("Coroutine couldn't be started because the game object '" + owner->owner_->name_ +
               "' is inactive!");
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutineId_++;
  e->owner = Ref<Component>(owner);
  e->root = std::move(r);
  e->root.handle().promise().state = &e->state;
  e->state.leaf = e->root.handle();
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  const RoutineId id = raw->id;
  Resume(*raw);
  return id;
}

bool Engine::Resume(RoutineEntry& e) {
  std::coroutine_handle<> h = e.state.leaf;
  // Emptied for the length of the run: ResumeRoutines skips an entry without a leaf, so a routine
  // that is in the middle of running can't be entered again.
  e.state.leaf = {};
  Component* owner = e.owner.get();
  try {
    h.resume();
  } catch (...) {
    e.state.done = true;
  }
  if (e.state.done) {
    // An error left in the state is logged and goes no further, so a failing routine ends alone
    // and the frame carries on.
    if (e.state.error) {
      try {
        std::rethrow_exception(e.state.error);
      } catch (const std::exception& ex) {
        LogException(owner, "routine", ex.what());
      } catch (...) {
        LogException(owner, "routine", "unknown exception");
      }
      e.state.error = nullptr;
    }
    return false;
  }
  // The deadline is fixed once, when a new wait begins: Seconds count in game time, which the time
  // scale stretches, and RealSeconds on the real clock. The frame and pass are noted so that
  // ResumeRoutines doesn't wake the routine again in the one where it went to sleep.
  if (e.state.freshWait) {
    e.state.freshWait = false;
    e.state.suspendFrame = time_.frames;
    e.state.suspendPass = pass_;
    if (e.state.wait.kind == Wait::Kind::Seconds)
      e.state.wakeAt = time_.gameTime + e.state.wait.seconds;
    else if (e.state.wait.kind == Wait::Kind::RealSeconds)
      e.state.wakeAt = time_.realTime + e.state.wait.seconds;
  }
  return true;
}

void Engine::ResumeRoutines(Wait::Kind which) {
  const bool late = which == Wait::Kind::EndOfFrame || which == Wait::Kind::FixedStep;
  const long passStart = ++pass_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->state.done || !e->state.leaf) continue;
    Component* owner = e->owner.get();
    if (!owner || owner->destroyMarked_ || !owner->owner_->activeInHierarchy_) {
      e->state.done = true;
      continue;
    }
    const Wait& w = e->state.wait;
    bool ready = false;
    if (late) {
      ready = w.kind == which && e->state.suspendPass < passStart;
    } else if (e->state.suspendFrame < time_.frames) {
      switch (w.kind) {
        case Wait::Kind::NextFrame:
          ready = true;
          break;
        case Wait::Kind::Seconds:
          ready = w.seconds <= 0 || time_.gameTime + Time::kTimeEpsilon >= e->state.wakeAt;
          break;
        case Wait::Kind::RealSeconds:
          ready = time_.realTime + Time::kTimeEpsilon >= e->state.wakeAt;
          break;
        case Wait::Kind::Until: {
          bool ok = false;
          Guard(owner, "WaitUntil", [&] { ok = !w.until || w.until(); });
          ready = ok;
          break;
        }
        default:
          break;
      }
    }
    if (ready) Resume(*e);
  }
  // Finished routines are freed here, never while one of them runs.
  EraseIf(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->state.done; });
}

void Engine::StopCoroutine(RoutineId id) {
  // Only flagged, so a routine may stop itself or another in the middle of a pass without its
  // frame being freed while in use.
  for (auto& r : routines_)
    if (r->id == id) r->state.done = true;
}

void Engine::StopCoroutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner.get() == owner) r->state.done = true;
}

// ---------------------------------------------------------------- frame --

void Engine::RunServices(Phase p) {
  for (size_t i = 0; i < services_.size(); ++i) {
    Service* s = services_[i].get();
    // The try is inside the loop, so when one service throws a std::exception it is logged and the
    // others still get the phase.
    try {
      s->OnPhase(p, *this);
    } catch (const std::exception& e) {
      log_.Write(std::string("Exception in a frame service: ") + e.what());
    }
  }
}

void Engine::RunStarts() {
  // Repeats while a pass started something: a Start may create a component or
  // switch an object on, and those start in this step too.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
      Component* c = unstarted_[i];
      if (!c || c->started_) continue;
      // A component that isn't ready keeps its slot and is looked at again in later passes and
      // frames, so its Start comes once it is awake, enabled and active.
      if (c->destroyMarked_ || !c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
      c->started_ = true;
      // Emptied, not erased, because Start may attach components and so append to this list while
      // it is being walked. The empty slots are removed after the loop.
      unstarted_[i] = nullptr;
      again = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
  }
  EraseIf(unstarted_, [](Component* c) { return c == nullptr; });
}

// Who a step calls is settled when it begins: a component enabled, started or
// created during the step is first called by it in the next frame; one marked,
// disabled or switched off meanwhile is skipped.
void Engine::TakeSnapshot(const std::vector<Component*>& list, std::vector<Component*>& snap) const {
  snap.clear();
  for (Component* c : list)
    if (!c->destroyMarked_ && c->enabled_ && c->started_ && c->owner_->activeInHierarchy_) snap.push_back(c);
}

void Engine::CallSnapshot(const std::vector<Component*>& snap, void (Component::*fn)(), const char* name) {
  for (Component* c : snap) {
    if (c->destroyMarked_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    Guard(c, name, [&] { (c->*fn)(); });
  }
}

void Engine::RunPhase(const std::vector<Component*>& list, void (Component::*fn)(), const char* name) {
  if (list.empty()) return;
  // The phases share this one buffer, so a phase can't be run from inside another; the fixed steps
  // keep a separate one.
  TakeSnapshot(list, snapshot_);
  CallSnapshot(snapshot_, fn, name);
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.delta;
  bool first = true;
  while (fixedAccumulator_ + Time::kTimeEpsilon >= Time::kFixedStep) {
    fixedAccumulator_ -= Time::kFixedStep;
    if (first) TakeSnapshot(fixedUpdaters_, fixedSnapshot_);  // once for the whole of step 3
    first = false;
    time_.inFixedStep = true;
    CallSnapshot(fixedSnapshot_, &Component::FixedUpdate, "FixedUpdate");
    RunServices(Phase::PhysicsStep);
    RunServices(Phase::Contacts);
    ResumeRoutines(Wait::Kind::FixedStep);
    time_.inFixedStep = false;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::Step(double realFrameSeconds) {
  // Time: the one place where the scale and the cap apply.
  const double real = std::max(0.0, realFrameSeconds);
  time_.realTime += real;
  if (cover_ && cover_->Covering()) {  // the game's frames pause under a full-screen cover
    time_.unscaledDelta = static_cast<float>(std::min(real, static_cast<double>(Time::kMaxDelta)));
    time_.delta = 0.0f;
    inStep_ = true;
    input_.Sample();
    cover_->CoveredFrame(*this);
    inStep_ = false;
    return;
  }
  time_.unscaledDelta = static_cast<float>(std::min(real, static_cast<double>(Time::kMaxDelta)));
  time_.delta = time_.unscaledDelta * std::max(0.0f, time_.timeScale);
  time_.gameTime += time_.delta;
  ++time_.frames;
  inStep_ = true;

  input_.Sample();                                    // 1
  RunStarts();                                        // 2
  RunFixedSteps();                                    // 3
  RunPhase(updaters_, &Component::Update, "Update");  // 4
  RunInvokes();                                       // 5
  ResumeRoutines(Wait::Kind::NextFrame);
  RunServices(Phase::Tweens);                                     // 6
  RunServices(Phase::Animation);                                  // 7
  RunPhase(lateUpdaters_, &Component::LateUpdate, "LateUpdate");  // 8
  RunPhase(guiUsers_, &Component::OnGUI, "OnGUI");                // 9
  RunServices(Phase::Draw);
  ResumeRoutines(Wait::Kind::EndOfFrame);
  FlushDestroyed();  // 10
  DoSceneChange();   // 11
  RunServices(Phase::EndOfFrame);
  prefs_->Commit();
  inStep_ = false;
}

// ---------------------------------------------------------- scene change --

void Engine::LoadScene(const std::string& name) {
  if (!scenes_.Find(name)) {
    log_.Write("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // The load itself waits for DoSceneChange, and a later request made before then replaces this
  // one.
  pendingScene_ = name;
}

void Engine::LoadScene(int buildIndex) {
  const std::string* name = scenes_.NameAt(buildIndex);
  if (!name) {
    log_.Write("Scene with build index: " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingScene_ = *name;
}

// Switches at once only between frames and outside another scene change; otherwise the request
// stays pending for a Step to carry out. True therefore means that the scene is known, not that it
// is already built.
bool Engine::LoadSceneNow(const std::string& name) {
  if (!scenes_.Find(name)) {
    LoadScene(name);  // writes the log line
    return false;
  }
  pendingScene_ = name;
  if (!inStep_ && !changingScene_) DoSceneChange();
  return true;
}

void Engine::DoSceneChange() {
  if (pendingScene_.empty()) return;
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  changingScene_ = true;  // a load asked for by the new scene's Awake waits for the next frame
  // Services hear first, while the objects of the old scene still exist.
  for (auto& s : services_) s->OnSceneUnloading(*this);
  for (auto& o : objects_) {
    GameObject* root = o->transform_.root()->gameObject();
    if (!root->survivesLoads_ && !o->destroyMarked_) MarkDestroy(*o);
  }
  // The old objects get their OnDisable and OnDestroy here, before the builder creates the first
  // new one.
  FlushDestroyed();
  BuildScene(name);
  changingScene_ = false;
}

void Engine::BuildScene(const std::string& name) {
  const SceneBuilder build = *scenes_.Find(name);  // a copy: the builder may register scenes
  sceneName_ = name;
  building_ = true;
  try {
    build(*this);
  } catch (const std::exception& e) {
    log_.Write("Exception while building scene '" + name + "': " + e.what());
  }
  building_ = false;
  // Wake object by object in build order; objects an Awake creates wake at once.
  // Survivors come first: one the builder switched on wakes here too. Wake
  // only gives what an object hasn't had, so one an earlier Awake switched on
  // (and woke) isn't woken twice.
  std::vector<Ref<GameObject>> order;
  for (auto& o : objects_) order.emplace_back(o.get());
  for (auto& r : order) {
    GameObject* o = r.get();
    if (o && o->activeInHierarchy_ && !o->destroyMarked_ && !o->template_) Wake(*o);
  }
  // The scene-loaded notification.
  std::vector<Ref<Component>> listeners;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyMarked_)
      for (auto& c : o->components_)
        if (c->awoken_ && !c->destroyMarked_) listeners.emplace_back(c.get());
  for (auto& r : listeners)
    if (Component* c = r.get(); c && !c->destroyMarked_)
      Guard(c, "OnSceneLoaded", [&] { c->OnSceneLoaded(name); });
}

// Takes effect once, whether an explicit call or the destructor comes first. Components that had
// their Awake are told, disabled ones included, and the preferences are committed after that, so
// values stored in OnApplicationQuit are part of the commit.
void Engine::Quit() {
  if (quitDone_) return;
  quitDone_ = true;
  std::vector<Ref<Component>> all;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awoken_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.get(); c && !c->destroyMarked_)
      Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  prefs_->Commit();
}

}  // namespace eng
