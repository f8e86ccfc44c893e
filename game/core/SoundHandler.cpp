/*
 * Turns game events into sound by pairing a fixed source with a fixed clip and passing both to
 * OneShot, or the source to Stop, where missing ones are filtered out. Most effects share
 * mAudioSource; walking and the achievement jingle use source fields of their own because they
 * also have to be stopped. Awake publishes the handler for Instance and sets the master volume;
 * the upgrade music switch works on its two sources directly.
 */
#include "game/core/SoundHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// An object marked for destruction can still be reached through the reference, so the mark is
// tested as well. Callers have to handle null.
SoundHandler* SoundHandler::Instance() {
  SoundHandler* s = instance_.get();
  return s && !s->gameObject()->destroyMarked() ? s : nullptr;
}

// A call by name has to match the string, so a renamed method keeps such calls working only if its
// string stays.
void SoundHandler::Describe(eng::TypeInfo<SoundHandler>& t) {
  t.Method("PlayButtonClick", &SoundHandler::PlayButtonClick);
  t.Method("PlayOnHitObjects", &SoundHandler::PlayOnHitObjects);
  t.Method("PlayGoatWalkSound", &SoundHandler::PlayGoatWalkSound);
  t.Method("PlayGoatMakingNoise", &SoundHandler::PlayGoatMakingNoise);
  t.Method("PlayHitSteel", &SoundHandler::PlayHitSteel);
  t.Method("PlayHitBox", &SoundHandler::PlayHitBox);
  t.Method("PlayHitWood", &SoundHandler::PlayHitWood);
  t.Method("PlayHitTRafficLight", &SoundHandler::PlayHitTRafficLight);
  t.Method("PlayAttackSound", &SoundHandler::PlayAttackSound);
  t.Method("PlayAchievementSound", &SoundHandler::PlayAchievementSound);
  t.Method("playOnLevelComplete", &SoundHandler::playOnLevelComplete);
  t.Method("playOnLevelFailed", &SoundHandler::playOnLevelFailed);
  t.Method("PlayUpgradeAudio", &SoundHandler::PlayUpgradeAudio);
}

void SoundHandler::Awake() {
  instance_ = this;
  // The flag is inverted on its way to a volume: a stored 1 gives 0.0, and a missing key reads as
  // 0 and gives full volume.
  eng::AudioListener::SetVolume(engine(), prefs().GetInt("ISSound", 0) != 0 ? 0.0f : 1.0f);
}

void SoundHandler::OneShot(const eng::Ref<eng::AudioSource>& source,
                           const std::shared_ptr<const eng::AudioClip>& clip) {
  if (eng::AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}

void SoundHandler::Stop(const eng::Ref<eng::AudioSource>& source) {
  if (eng::AudioSource* s = source.get()) s->Stop();
}

void SoundHandler::PlayButtonClick() { OneShot(mAudioSource, mButtonClick); }
void SoundHandler::PlayOnHitObjects() { OneShot(mAudioSource, mOnHitClip); }

// Each call with true starts another one-shot over the last, so call it when a sound is due, not
// in every frame; false stops the source.
void SoundHandler::PlayGoatWalkSound(bool walkSound) {
  if (walkSound)
    OneShot(mGoatWalkSource, mWalkSound);
  else
    Stop(mGoatWalkSource);
}

void SoundHandler::PlayGoatMakingNoise() { OneShot(mAudioSource, mGoatNoise); }
void SoundHandler::PlayHitSteel() { OneShot(mAudioSource, mHitSteel); }
void SoundHandler::PlayHitBox() { OneShot(mAudioSource, mHitBox); }
void SoundHandler::PlayHitWood() { OneShot(mAudioSource, mHitWood); }
void SoundHandler::PlayHitTRafficLight() { OneShot(mAudioSource, mHitTrafficLight); }
void SoundHandler::PlayAttackSound() { OneShot(mAudioSource, mAttackClip); }

// The badge animation passes true when it starts and false in its last step, so a jingle still
// playing then is cut off.
void SoundHandler::PlayAchievementSound(bool isPlay) {
  if (isPlay)
    OneShot(mAchievementSound, mAchievementClip);
  else
    Stop(mAchievementSound);
}

void SoundHandler::playOnLevelComplete() { OneShot(mAudioSource, levelComplete); }
void SoundHandler::playOnLevelFailed() { OneShot(mAudioSource, levelfailed); }

void SoundHandler::PlayUpgradeAudio() {
  // The first music source is muted rather than stopped, and this class does not unmute it; a
  // caller that wants it back has to do that.
  if (eng::AudioSource* s = bgAudio.get()) s->SetMute(true);
  if (eng::AudioSource* s = bgAudio2.get()) s->Play();
}

}  // namespace game
