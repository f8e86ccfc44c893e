/*
 * Fetches each shared service through its own entry point; physics is instead looked up first and
 * added when the lookup finds none, so calling this again does not add a second one.
 */
#include "scenes/Services.h"

#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsService.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenSpace.h"

namespace scenes {

void InstallServices(eng::Engine& engine) {
  eng::Resources::Of(engine);
  eng::InstallScreenSpace(engine);
  eng::TweenService::Of(engine);
  if (!engine.GetService<eng::PhysicsService>()) engine.AddService<eng::PhysicsService>();
  eng::AudioService::Of(engine);
  eng::AnimationService::Of(engine);
}

}  // namespace scenes
