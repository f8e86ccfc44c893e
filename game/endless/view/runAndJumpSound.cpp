#include "game/endless/view/runAndJumpSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/endless/run/PlyerMStright.h"

namespace game {

void runAndJumpSound::Describe(eng::TypeInfo<runAndJumpSound>& t) {
  t.Method("runningSoundNew", &runAndJumpSound::runningSoundNew);
  t.Method("jumpSoundNew", &runAndJumpSound::jumpSoundNew);
  t.Method("jump1Sec", &runAndJumpSound::jump1Sec);
  t.Method("cancleInvokeRunning", &runAndJumpSound::cancleInvokeRunning);
  t.Method("nullAudioJump", &runAndJumpSound::nullAudioJump);
  t.Method("startJumpSou", &runAndJumpSound::startJumpSou);
}

eng::AudioSource* runAndJumpSound::Source() const { return GetComponent<eng::AudioSource>(); }

void runAndJumpSound::Start() { mee = this; }

void runAndJumpSound::runningSoundNew() {
  startJumpSou();
  log().Write("yes work...........");
}

void runAndJumpSound::startJumpSou() {
  eng::AudioSource* s = Source();
  if (!s) return;
  s->SetClip(runningClip);
  s->SetLoop(true);
  s->Play();
}

void runAndJumpSound::jumpSoundNew() {
  if (eng::AudioSource* s = Source()) s->SetClip(nullptr);
  Invoke("jump1Sec", 0.9f);
}

void runAndJumpSound::jump1Sec() {
  PlyerMStright* r = PlyerMStright::mee.get();
  if (!r || !r->isGround) return;
  log().Write("bbbbbbbbbbbbbbbbb");
  if (eng::AudioSource* s = Source()) {
    s->SetClip(jumpClip);
    s->SetLoop(false);
    s->Play();
  }
  Invoke("runningSoundNew", 0.2f);
}

void runAndJumpSound::cancleInvokeRunning() { CancelInvoke("runningSoundNew"); }

void runAndJumpSound::nullAudioJump() {
  if (eng::AudioSource* s = Source()) s->SetClip(nullptr);
}

}  // namespace game
