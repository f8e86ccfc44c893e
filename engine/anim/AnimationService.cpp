#include "engine/anim/AnimationService.h"

#include "engine/core/Engine.h"

namespace eng {

void SendAnimationEvent(GameObject& obj, const std::string& functionName, const Arg& arg,
                        const std::string& source) {
  bool any = false;
  for (const auto& c : obj.components())
    if (c->type().Has(functionName)) any = true;
  if (!any) {
    obj.engine().log().Write("AnimationEvent '" + functionName + "' on '" + source +
                             "' has no receiver! (object " + obj.name() + ")");
    return;
  }
  obj.SendMessage(functionName, arg, false);
}

AnimationService& AnimationService::Of(Engine& engine) {
  if (auto* s = engine.GetService<AnimationService>()) return *s;
  return engine.AddService<AnimationService>();
}

void AnimationService::Register(Component& c, Animated& a) {
  for (const Entry& e : entries_)
    if (e.component.get() == &c) return;
  entries_.push_back({Ref<Component>(&c), &a});
}

void AnimationService::Advance(float dt) {
  if (dt <= 0) return;
  // Players woken by an event during this pass start next frame.
  const std::size_t n = entries_.size();
  bool gone = false;
  // Indexed, with the pointers copied out before the call, because an event may register a new
  // player and make entries_ reallocate.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = entries_[i].component.get();
    if (!c) {
      gone = true;
      continue;
    }
    if (!c->isActiveAndEnabled() || c->gameObject()->destroyMarked()) continue;
    Animated* a = entries_[i].animated;
    c->engine().Guard(c, "Animation", [&] { a->Advance(dt); });
  }
  if (gone) std::erase_if(entries_, [](const Entry& e) { return !e.component; });
}

void AnimationService::OnPhase(Phase phase, Engine& engine) {
  if (phase == Phase::Animation) Advance(engine.time().deltaTime());
}

}  // namespace eng
