/*
 * Holds on to a running tween only by its id: OnEnable stores what the service returns, OnDisable
 * stops it and resets the id to 0, which stands for nothing to stop or query.
 */
#include "engine/path/TweenComponent.h"

#include "engine/core/Engine.h"

namespace eng {

TweenService* TweenComponent::Service() const { return engine().GetService<TweenService>(); }

bool TweenComponent::running() const {
  const TweenService* s = Service();
  return s && id_ != 0 && s->IsRunning(id_);
}

void TweenComponent::OnEnable() {
  TweenService* s = Service();
  if (!s) {
    log().Write("TweenComponent: no tween service for " + name());
    return;
  }
  id_ = s->MoveToPath(gameObject(), pathName, args);
}

void TweenComponent::OnDisable() {
  if (TweenService* s = Service(); s && id_ != 0) s->Stop(id_);
  id_ = 0;
}

}  // namespace eng
