#pragma once
// The runner's running loop and the landing sound of a jump, on its own
// audio source.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
struct AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class runAndJumpSound : public eng::Component {
 public:
  std::shared_ptr<const eng::AudioClip> runningClip, jumpClip;

  static inline eng::Ref<runAndJumpSound> mee;

  void Start() override;

  void runningSoundNew();
  void jumpSoundNew();
  void jump1Sec();
  void cancleInvokeRunning();
  void nullAudioJump();
  void startJumpSou();

  static void Describe(eng::TypeInfo<runAndJumpSound>& t);

 private:
  eng::AudioSource* Source() const;
};

}  // namespace game
