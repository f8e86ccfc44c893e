#pragma once
// The sound-effect service of a scene: one play operation per game event,
// each a fixed clip on one of its sources, plus the music switch. The last
// one that woke is reachable through Instance().
//
// Effects are one-shots: they play over whatever their source already plays,
// so effects on the shared source overlap instead of cutting each other off.
// A source or clip the scene does not provide makes its operation do nothing.
//
// When it wakes it applies the stored mute flag "ISSound" (1 = muted) to the
// master listener volume.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class SoundHandler : public eng::Component {
 public:
  // Sources (scene data).
  eng::Ref<eng::AudioSource> mAudioSource, mGoatWalkSource, mAchievementSound, bgAudio, bgAudio2;
  // Clips (scene data).
  std::shared_ptr<const eng::AudioClip> mButtonClick, mOnHitClip, mWalkSound, mGoatNoise, mHitSteel, mHitBox,
      mHitWood, mHitTrafficLight, mAchievementClip, mAttackClip, levelComplete, levelfailed, upgradeAudio;

  // The most recently woken one that is still alive; null when none.
  static SoundHandler* Instance();

  void Awake() override;

  void PlayButtonClick();
  void PlayOnHitObjects();
  void PlayGoatWalkSound(bool walkSound);
  void PlayGoatMakingNoise();
  void PlayHitSteel();
  void PlayHitBox();
  void PlayHitWood();
  void PlayHitTRafficLight();
  void PlayAttackSound();
  void PlayAchievementSound(bool isPlay);
  void playOnLevelComplete();
  void playOnLevelFailed();
  void PlayUpgradeAudio();

  // The play operations, also callable by name.
  static void Describe(eng::TypeInfo<SoundHandler>& t);

 private:
  static void OneShot(const eng::Ref<eng::AudioSource>& source,
                      const std::shared_ptr<const eng::AudioClip>& clip);
  static void Stop(const eng::Ref<eng::AudioSource>& source);

  static inline eng::Ref<SoundHandler> instance_;
};

}  // namespace game
