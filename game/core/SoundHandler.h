#pragma once
// The sound-effect service of a scene: one play operation per game event,
// each a fixed clip on one of its sources, plus the music switch. The last
// one that woke is reachable through Instance().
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

 private:
  static inline eng::Ref<SoundHandler> instance_;
};

}  // namespace game
