#include "game/endless/run/LoopTrackCs.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GameEnums.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/view/SmoothFollowCs.h"
#include "game/endless/view/runAndJumpSound.h"

namespace game {

namespace {

std::string Euler(const eng::GameObject& o) {
  const glm::vec3 e = o.transform().eulerAngles();
  std::ostringstream s;
  s << '(' << e.x << ", " << e.y << ", " << e.z << ')';
  return s.str();
}

eng::ScreenTexture* TextureOf(eng::Engine& e, const char* name) {
  eng::GameObject* o = e.Find(name);
  return o ? o->GetComponent<eng::ScreenTexture>() : nullptr;
}

eng::TweenArgs Quint(float time) { return eng::TweenArgs::Make(time, 0.0f, eng::EaseType::EaseOutQuint); }

}  // namespace

void LoopTrackCs::Describe(eng::TypeInfo<LoopTrackCs>& t) {
  t.Method("tryAgainSoun", &LoopTrackCs::tryAgainSoun);
  t.Method("moveComplete", &LoopTrackCs::moveComplete);
  t.Method("moveComplete2", &LoopTrackCs::moveComplete2);
  t.Method("moveComplete3", &LoopTrackCs::moveComplete3);
  t.Method("moveComplete4", &LoopTrackCs::moveComplete4);
  t.Method("StartCallback", &LoopTrackCs::StartCallback);
  t.Method("rainTrue", &LoopTrackCs::rainTrue);
  t.Method("rainFalse", &LoopTrackCs::rainFalse);
  t.Method("snowTrue", &LoopTrackCs::snowTrue);
  t.Method("snowFalse", &LoopTrackCs::snowFalse);
  t.Method("DisableAlltrcks", &LoopTrackCs::DisableAlltrcks);
}

void LoopTrackCs::Awake() {
  if (auto* physics = service<eng::PhysicsService>()) {
    previousGravity_ = physics->gravity();
    gravitySet_ = true;
    physics->SetGravity({0.0f, kRunGravity, 0.0f});
  }
  if (eng::AudioSource* src = audio.get(); src && PlayAreaSound) {
    src->SetClip(PlayAreaSound);
    src->SetLoop(true);
    src->SetVolume(0.3f);
    src->Play();
  }
  looptrackCs = this;
}

void LoopTrackCs::OnDestroy() {
  // The run's gravity ends with the run scene: a goat level loaded after a
  // run falls at the gravity it had before.
  if (!gravitySet_) return;
  if (auto* physics = service<eng::PhysicsService>()) physics->SetGravity(previousGravity_);
  gravitySet_ = false;
}

void LoopTrackCs::Start() {
  eng::Engine& e = engine();
  pauseButton = TextureOf(e, "pauseButton");
  saveMePlay = TextureOf(e, "saveMePlay");
  coinsTexture = TextureOf(e, "coinsTexture");
  distanceTexture = TextureOf(e, "distanceTexture");
  saveMeBoard = TextureOf(e, "saveMeBoard");

  // The save-me board keeps its authored aspect at any screen width.
  const float sw = static_cast<float>(screen().width);
  if (eng::ScreenTexture* board = saveMeBoard.get()) {
    const float w = board->pixelInset.width, h = board->pixelInset.height;
    if (w > 0 && h > 0) {
      xval = xfun(w, h);
      xdashval = xdashfun(w, 480.0f);
      ydashval = ydashfun(480.0f, xdashval);
      zval = zfun(ydashval, xval);
      board->pixelInset = eng::Rect(0, 0, sw / ydashval, sw / zval);
    }
  }

  mee = this;
  if (eng::GameObject* s = snowFall.get()) s->SetActive(false);

  // The runner: the selected goat's template.
  const int goat = GlobalVariables::g_iCurrentGoatSelected;
  log().Write(std::to_string(goat));
  const std::string templateName = "EndlessHorse" + std::to_string(goat);
  eng::GameObject* runner = eng::Resources::Of(e).Instantiate(templateName);
  if (runner) {
    runner->SetName("Player");
    Player = runner;
  } else {
    log().Write("LoopTrackCs: no runner template '" + templateName + "'");
  }

  playerPos2 = e.Find("PlayerPos2");
  playerStartPos = e.Find("PlayerStartPos");
  if (!prefs().HasKey(GameEnums::IsAppStart)) prefs().SetString(GameEnums::IsAppStart, "true");
  if (isStart) {
    if (runner && playerStartPos) runner->transform().SetPosition(playerStartPos->transform().position());
    isStart = false;
    if (prefs().GetString(GameEnums::IsAppStart) == "true") {
      StartHelpHand();
      prefs().SetString(GameEnums::IsAppStart, "false");
    }
  } else if (runner && playerPos2) {
    runner->transform().SetPosition(playerPos2->transform().position());
  }

  randomTheme = random().Range(0, 5);
  restOfThemes(track1.themes);

  Show(TryAgainGUI, false);
  Show(pauseGUI, false);
  Show(saveMeGUI, false);

  const int font = screen().width / 40;
  for (auto* t : {bestDistance.get(), coinsCollected.get(), distanceTravelled.get(), totalKeysAva.get()})
    if (t) t->fontSize = font;
}

bool LoopTrackCs::Shown(const eng::Ref<eng::GameObject>& board) const {
  eng::GameObject* b = board.get();
  return b && b->activeSelf();
}

void LoopTrackCs::Show(const eng::Ref<eng::GameObject>& board, bool on) {
  if (eng::GameObject* b = board.get()) b->SetActive(on);
}

void LoopTrackCs::restOfThemes(const std::vector<eng::Ref<eng::GameObject>>& themes) {
  log().Write("change theme to" + std::to_string(randomTheme));
  if (randomTheme < 0 || randomTheme > 7) return;
  for (int i = 0; i < 5 && i < static_cast<int>(themes.size()); ++i) {
    eng::GameObject* t = themes[static_cast<size_t>(i)].get();
    if (!t) continue;
    const bool want = i == randomTheme;
    if (t->activeSelf() != want) t->SetActive(want);
  }
}

void LoopTrackCs::tryAgainSoun() {
  eng::AudioSource* src = audio.get();
  if (!src) return;
  src->SetClip(tryagainSound);
  src->SetVolume(1.0f);
  src->SetLoop(false);
  src->Play();
}

void LoopTrackCs::SpeedUp() {
  eng::GameObject* p = Player.get();
  PlyerMStright* runner = p ? p->GetComponent<PlyerMStright>() : nullptr;
  if (!runner) return;
  runner->PlayerVelocity += 1.0f;
  if (eng::Animator* a = runner->anim.get()) a->speed += 0.01f;
}

void LoopTrackCs::TrackStep() {
  eng::GameObject* g0 = TrackGroup2[tnum0].get();
  eng::GameObject* g1 = TrackGroup2[tnum1].get();
  eng::GameObject* runner = Player.get();
  if (!g0 || !g1 || !runner) return;  // nothing to leapfrog without groups and runner
  PlayerXpos = runner->transform().position().z - 150.0f;

  if (!bool1) {
    const glm::vec3 p0 = g0->transform().position();
    if (PlayerXpos >= p0.z - limitToCreatTrack) {
      g1->transform().SetPosition({p0.x, p0.y, p0.z + tempLength});
      bool1 = bool2 = true;
      obstaclesReset_ = true;
      SpeedUp();
      restOfThemes(track2.themes);
      log().Write("TrackGroup2[tnum1] Rotation" + Euler(*g1));
      log().Write("TrackGroup2[tnum1] Rotation After" + Euler(*g1));
    }
  }
  if (bool2) {
    const glm::vec3 p1 = g1->transform().position();
    if (PlayerXpos >= p1.z - limitToCreatTrack) {
      g0->transform().SetPosition({p1.x, p1.y, p1.z + tempLength});
      bool1 = bool2 = false;
      obstaclesReset_ = true;
      log().Write("TrackGroup2[tnum0] Rotation After" + Euler(*g0));
      SpeedUp();
      log().Write("track is adding now...........");
      randomTheme = random().Range(MinRandomRange, MaxRandomRange);
      log().Write("........................." + std::to_string(randomTheme));
      if (PlayerXpos > 2000.0f) {
        const int d = SmoothFollowCs::mee ? SmoothFollowCs::mee->distanceTraveled : 0;
        log().Write("-------- NOw increase MaxTracks" + std::to_string(d));
        MaxRandomRange = std::max(MaxRandomRange, totalTracks);
      }
      restOfThemes(track1.themes);
      eng::GameObject* m = magnet.get();
      if (m && PlayerXpos > m->transform().position().z && check1) {
        check1 = false;
        StartCallback("callbackmagnet");
      }
      eng::GameObject* k = Key.get();
      if (k && PlayerXpos > k->transform().position().z && check1) {
        check1 = false;
        const size_t i = static_cast<size_t>(randomTheme);
        if (i < track2.keyPlaces.size())
          if (eng::GameObject* place = track2.keyPlaces[i].get())
            k->transform().SetPosition(place->transform().position());
        StartCallback("callbackKey");
      }
    }
  }
}

void LoopTrackCs::StartCallback(const std::string& name) {
  if (name == "callbackKey")
    StartCoroutine(callbackKey());
  else if (name == "callbackmagnet")
    StartCoroutine(callbackmagnet());
}

eng::Routine LoopTrackCs::callbackKey() {
  co_await eng::WaitForSeconds(40.0);
  check1 = true;
}

eng::Routine LoopTrackCs::callbackmagnet() {
  co_await eng::WaitForSeconds(50.0);
  check1 = true;
}

void LoopTrackCs::Update() {
  TrackStep();
  const glm::vec2 p = input().mousePosition();
  buttonClickFunDown(p.x, p.y);
  buttonClickFun(p.x, p.y);
}

void LoopTrackCs::Press(eng::ScreenTexture* button) {
  if (SoundHandler* s = SoundHandler::Instance()) s->PlayButtonClick();
  eng::TweenArgs a = Quint(0.1f);
  a.axes = eng::Axis::XY;
  eng::TweenService::Of(engine()).ScaleTo(button->gameObject(), {-0.02f, -0.03f, 1.0f}, a);
}

void LoopTrackCs::buttonClickFunDown(float x, float y) {
  if (!input().GetMouseButtonDown(0)) return;
  const glm::vec2 at(x, y);
  auto hit = [&](const eng::Ref<eng::ScreenTexture>& b) -> eng::ScreenTexture* {
    eng::ScreenTexture* t = b.get();
    return t && t->HitTest(at) ? t : nullptr;
  };
  const bool paused = Shown(pauseGUI);
  if (auto* b = hit(pauseButton); b && !paused && !Shown(TryAgainGUI)) Press(b);
  if (auto* b = hit(pauseHome); b && paused) Press(b);
  if (auto* b = hit(pauseReset); b && paused) Press(b);
  if (auto* b = hit(pauseRetry); b && paused) Press(b);
  if (hit(saveMePlay) && Shown(saveMeGUI)) saveMeContinue();
}

void LoopTrackCs::saveMeContinue() {
  if (SoundHandler* s = SoundHandler::Instance()) s->PlayButtonClick();
  eng::GameObject* p = Player.get();
  PlyerMStright* runner = p ? p->GetComponent<PlyerMStright>() : nullptr;
  if (!runner) {
    log().Write("LoopTrackCs: no runner to continue");
    return;
  }
  PlyerMStright::totalKeysNSR -= 1;
  prefs().SetInt(GameEnums::keysNumber, PlyerMStright::totalKeysNSR);
  runner->restoreCartPos();
  Show(saveMeGUI, false);
  if (eng::ScreenTexture* b = pauseButton.get()) b->gameObject()->SetActive(true);
  Show(TryAgainGUI, false);
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.get()) cam->firstLightAngle();
  if (runAndJumpSound* s = runAndJumpSound::mee.get()) s->runningSoundNew();
  if (eng::AudioSource* src = audio.get(); src && PlayAreaSound) {
    src->SetClip(PlayAreaSound);
    src->SetLoop(true);
    src->SetVolume(0.3f);
    src->Play();
  }
}

void LoopTrackCs::buttonClickFun(float x, float y) {
  if (!input().GetMouseButtonUp(0)) return;
  const glm::vec2 at(x, y);
  auto hit = [&](const eng::Ref<eng::ScreenTexture>& b) {
    eng::ScreenTexture* t = b.get();
    return t && t->HitTest(at);
  };
  auto leave = [&](const std::string& scene) {
    GlobalVariables::g_sSceneToBeLoaded = scene;
    engine().LoadScene("LoadingScene");
  };
  auto click = [] {
    if (SoundHandler* s = SoundHandler::Instance()) s->PlayButtonClick();
  };
  // The stored sound setting: a resume never turns up a muted game.
  auto soundBack = [&] {
    eng::AudioListener::SetVolume(engine(), prefs().GetInt("ISSound", 0) != 0 ? 0.0f : 1.0f);
  };
  if (hit(TryAgainHome) && Shown(TryAgainGUI)) {
    log().Write("home Page");
    click();
    leave("GoatSelectionScene");
  }
  if (hit(TryAgainReset) && Shown(TryAgainGUI)) {
    log().Write("reset Button");
    time().timeScale = 1.0f;
    click();
    leave(engine().activeSceneName());
  }
  const bool paused = Shown(pauseGUI);
  if (hit(pauseHome) && paused) {
    time().timeScale = 1.0f;
    leave("GoatSelectionScene");
  }
  if (hit(pauseReset) && paused) {
    soundBack();
    Show(pauseGUI, false);
    if (eng::ScreenTexture* b = pauseButton.get()) b->gameObject()->SetActive(true);
    time().timeScale = 1.0f;
  }
  if (hit(pauseRetry) && paused) {
    soundBack();
    Show(pauseGUI, false);
    time().timeScale = 1.0f;
    leave(engine().activeSceneName());
  }
  if (hit(pauseButton) && !Shown(pauseGUI) && !Shown(TryAgainGUI)) {
    eng::AudioListener::SetVolume(engine(), 0.0f);
    Show(pauseGUI, true);
    if (eng::ScreenTexture* b = pauseButton.get()) b->gameObject()->SetActive(false);
    log().Write("pauseButton Button");
    time().timeScale = 0.0f;
  }
  eng::TweenService& tw = eng::TweenService::Of(engine());
  eng::TweenArgs a = Quint(0.1f);
  a.axes = eng::Axis::XY;
  for (auto* b : {TryAgainHome.get(), TryAgainReset.get(), pauseHome.get(), pauseReset.get(),
                  pauseRetry.get(), pauseButton.get()})
    if (b) tw.ScaleTo(b->gameObject(), {0.0f, 0.0f, 1.0f}, a);
}

// ---- help hand ----

namespace {

eng::TweenArgs Fade(float time, float delay = 0.0f) {
  return eng::TweenArgs::Make(time, delay, eng::EaseType::EaseInCubic);
}

// Moves the help picture along one axis to `to`, then calls `done` by name on
// the director.
void Slide(eng::TweenService& tw, eng::GameObject* director, eng::ScreenTexture* h, unsigned axis, float to,
           float time, float delay, const char* done) {
  eng::TweenArgs a = eng::TweenArgs::Make(time, delay);
  a.axes = axis;
  a.onComplete = done;
  a.onCompleteTarget = director;
  glm::vec3 p = h->transform()->position();
  (axis == eng::Axis::Y ? p.y : p.x) = to;
  tw.MoveTo(h->gameObject(), p, a);
}

}  // namespace

void LoopTrackCs::StartHelpHand() {
  eng::ScreenTexture* h = help1.get();
  if (!h) return;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  tw.FadeTo(h->gameObject(), 1.0f, Fade(0.5f, 0.5f));
  Slide(tw, gameObject(), h, eng::Axis::Y, 0.65f, 0.7f, 1.0f, "moveComplete");
}

void LoopTrackCs::moveComplete() {
  eng::ScreenTexture* h = help1.get();
  if (!h) return;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  Slide(tw, gameObject(), h, eng::Axis::Y, 0.5f, 0.1f, 0.0f, "moveComplete2");
  tw.FadeTo(h->gameObject(), 0.0f, Fade(0.0f));
}

void LoopTrackCs::moveComplete2() {
  ++h1Count;
  const int n = h1Count;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  auto slide = [&](eng::ScreenTexture* h, unsigned axis, float to, float time, const char* done) {
    Slide(tw, gameObject(), h, axis, to, time, 0.0f, done);
  };
  if (n <= 2) {
    if (eng::ScreenTexture* h = help1.get()) {
      tw.FadeTo(h->gameObject(), 1.0f, Fade(0.0f));
      slide(h, eng::Axis::Y, 0.65f, 0.7f, "moveComplete");
    }
  } else if (n <= 4) {
    if (eng::ScreenTexture* h = help2.get()) {
      tw.FadeTo(h->gameObject(), 1.0f, Fade(0.1f));
      slide(h, eng::Axis::X, 0.0f, 1.0f, "moveComplete3");
    }
  } else if (n <= 6) {
    if (eng::ScreenTexture* h = help3.get()) {
      tw.FadeTo(h->gameObject(), 1.0f, Fade(0.1f));
      slide(h, eng::Axis::X, 0.6f, 1.0f, "moveComplete4");
    }
  }
}

void LoopTrackCs::moveComplete3() {
  eng::ScreenTexture* h = help2.get();
  if (!h) return;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  tw.FadeTo(h->gameObject(), 0.0f, Fade(0.0f));
  Slide(tw, gameObject(), h, eng::Axis::X, 0.2f, 0.1f, 0.0f, "moveComplete2");
}

void LoopTrackCs::moveComplete4() {
  eng::ScreenTexture* h = help3.get();
  if (!h) return;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  tw.FadeTo(h->gameObject(), 0.0f, Fade(0.0f));
  Slide(tw, gameObject(), h, eng::Axis::X, 0.5f, 0.1f, 0.0f, "moveComplete2");
}

// ---- operations that nothing calls ----

void LoopTrackCs::rainTrue() {
  if (eng::GameObject* r = rainFall.get()) r->SetActive(true);
}
void LoopTrackCs::rainFalse() {
  if (eng::GameObject* r = rainFall.get()) r->SetActive(false);
}
void LoopTrackCs::snowFalse() {
  if (eng::GameObject* s = snowFall.get()) s->SetActive(false);
}

void LoopTrackCs::ResetObstacles(eng::GameObject* obj) {
  if (!obj || !obstaclesReset_) return;
  obstaclesReset_ = false;
  static constexpr float kLanes[3] = {10.0f, 0.0f, -10.0f};
  for (eng::Transform* ch : obj->transform().children()) {
    const glm::vec3 p = ch->position();
    ch->SetPosition({kLanes[random().Range(0, 3)], p.y, p.z});
  }
}

int LoopTrackCs::RandNoRepeat(int min, int max) {
  for (int tries = 0; tries < 64; ++tries) {
    const int v = random().Range(min, max);
    if (std::find(used_.begin(), used_.end(), v) == used_.end()) return v;
  }
  return min;
}

float LoopTrackCs::buttoncalculations(float width, float height, float resolution, float smallSide) {
  xval = xfun(width, height);
  xdashval = xdashfun(width, resolution);
  ydashval = ydashfun(resolution, xdashval);
  zval = zfun(ydashval, xval);
  return smallSide / ydashval;
}

}  // namespace game
