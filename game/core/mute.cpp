/*
 * Restores the stored sound choice on waking and flips it on a press; both ways go through Apply,
 * so volume and picture stay in step.
 */
#include "game/core/mute.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenTexture.h"

namespace game {

void mute::Awake() { Apply(prefs().GetInt("ISSound", 0) != 0); }

void mute::Update() {
  if (!input().GetMouseButtonDown(0)) return;
  auto* tex = GetComponent<eng::ScreenTexture>();
  if (!tex || !tex->HitTest(input().mousePosition())) return;
  // Sound that is on now (volume 1) makes this true, so the press mutes; volume 0 makes it false.
  const bool nowMuted = eng::AudioListener::volume(engine()) != 0.0f;
  Apply(nowMuted);
  prefs().SetInt("ISSound", nowMuted ? 1 : 0);
}

void mute::Apply(bool muted) {
  eng::AudioListener::SetVolume(engine(), muted ? 0.0f : 1.0f);
  if (auto* tex = GetComponent<eng::ScreenTexture>()) tex->texture = muted ? Mute : Unmute;
}

}  // namespace game
