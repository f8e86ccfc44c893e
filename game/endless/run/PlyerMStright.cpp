#include "game/endless/run/PlyerMStright.h"

#include <cmath>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GameEnums.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/Timer1.h"
#include "game/endless/view/Gui_PlayArea.h"
#include "game/endless/view/SmoothFollowCs.h"
#include "game/endless/view/runAndJumpSound.h"

namespace game {

namespace {

std::string Vec(const glm::vec3& v) {
  std::ostringstream s;
  s << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return s.str();
}

}  // namespace

void PlyerMStright::Describe(eng::TypeInfo<PlyerMStright>& t) {
  t.Method("Jump", &PlyerMStright::Jump);
  t.Method("stopGameTesting", &PlyerMStright::stopGameTesting);
  t.Method("Fall", &PlyerMStright::Fall);
  t.Method("levelFailPopup", &PlyerMStright::levelFailPopup);
  t.Method("notClickedSaveMe", &PlyerMStright::notClickedSaveMe);
  t.Method("restoreCartPos", &PlyerMStright::restoreCartPos);
  t.Method("LeftTurn", &PlyerMStright::LeftTurn);
  t.Method("RightTurn", &PlyerMStright::RightTurn);
  t.Method("Roll", &PlyerMStright::Roll);
}

eng::GameObject* PlyerMStright::Body() const {
  eng::GameObject* p = myplayer.get();
  return p ? p : gameObject();
}

eng::Rigidbody* PlyerMStright::rigidbody() const { return GetComponent<eng::Rigidbody>(); }

void PlyerMStright::PlayOnce(const std::shared_ptr<const eng::AudioClip>& clip) {
  if (auto* src = GetComponent<eng::AudioSource>(); src && clip) src->PlayOneShot(clip);
}

void PlyerMStright::SetAnim(const char* name, bool v) {
  if (eng::Animator* a = anim.get()) a->SetBool(name, v);
}

void PlyerMStright::Start() {
  // A runner copied from its template keeps the template's handles: its jumps
  // and rolls go to its own model's animator.
  if (eng::Animator* a = anim.get(); a && a->transform()->root() != transform()->root())
    if (auto* own = gameObject()->GetComponentInChildren<eng::Animator>(true)) anim = own;
  mee = this;
  playerStraight = this;
  StopRun = false;
  // A magnet of an earlier run ends with it.
  magnetEnabled = false;
  minimumDrag = static_cast<float>(screen().width / 30);
  savedSpeed_ = PlayerVelocity;
  // The run's keys and the best-distance and coin keys.
  prefs().SetInt(GameEnums::keysNumber, 10);
  if (!prefs().HasKey(GameEnums::bestDistanceNSR)) prefs().SetInt(GameEnums::bestDistanceNSR, 0);
  if (!prefs().HasKey(GameEnums::totalCoinsNSR)) prefs().SetInt(GameEnums::totalCoinsNSR, 0);
  totalKeysNSR = prefs().GetInt(GameEnums::keysNumber);
  log().Write("keys available :  " + std::to_string(totalKeysNSR));
  if (!coinBurst)
    if (eng::Transform* t = transform()->Find("CoinBurst")) coinBurst = t->gameObject();
  if (runAndJumpSound* s = runAndJumpSound::mee.get()) s->runningSoundNew();
}

void PlyerMStright::Update() {
  if (StopRun) return;
  eng::GameObject* body = Body();
  eng::Transform& bt = body->transform();

  // 1. Tilt: up to half a g either side maps onto the band.
  const float t = 2.0f * maxXlimit * input().acceleration().x;
  if (t >= minXlimit && t <= maxXlimit)
    xMove = t;
  else
    xMove = std::clamp(xMove, minXlimit, maxXlimit);

  // 2. Sideways move.
  if (moveIt) {
    glm::vec3 p = bt.position();
    if (p.x >= minXlimit && p.x <= maxXlimit) {
      const float k = std::min(1.0f, 3.0f * time().deltaTime());
      p.x += (xMove - p.x) * k;
      bt.SetPosition(p);
    } else {
      p.x = std::clamp(p.x, minXlimit, maxXlimit);
      bt.SetPosition(p);
    }
  }

  // 3. Swipes: one gesture per touch.
  const eng::Input& in = input();
  if (in.GetMouseButtonDown(0)) {
    canPlayerMove = true;
    currentPos = in.mousePosition();
  } else if (in.GetMouseButton(0)) {
    XX = in.mousePosition().x - currentPos.x;
    YY = in.mousePosition().y - currentPos.y;
    if (canPlayerMove) {
      if (std::abs(XX) > std::abs(YY) && std::abs(XX) > minimumDrag) {
        if (XX < 0)
          LeftTurn();
        else
          RightTurn();
        canPlayerMove = false;
      } else if (std::abs(YY) >= std::abs(XX) && std::abs(YY) > minimumDrag) {
        if (YY >= 0) Jump();
        canPlayerMove = false;
      }
    }
  }
  if (in.GetMouseButtonUp(0)) canPlayerMove = true;

  // 4. Ground, straight down from the runner (the runner itself is out of
  //    reach of rays: it stands on the "Ignore Raycast" layer).
  isGround = false;
  if (auto* physics = service<eng::PhysicsService>()) {
    eng::RaycastHit hit;
    if (physics->Raycast(bt.position(), -transform()->up(), 4.0f, hit,
                         eng::PhysicsService::kDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore))
      isGround = hit.tag == "Ground";
  }

  // 5. Pit.
  eng::Rigidbody* rb = rigidbody();
  if (!isGround && transform()->position().y < -4000.0f) {
    StartCoroutine(FallDown());
    if (rb) rb->SetUseGravity(false);
    const glm::vec3 p = transform()->position();
    transform()->SetPosition({p.x, 40.0f, p.z});
  }

  // 6. Velocity.
  if (rb) rb->SetVelocity({0.0f, rb->velocity().y, PlayerVelocity});
}

void PlyerMStright::LeftTurn() { xMove = xMove - 1.2f > minXlimit ? xMove - 1.2f : minXlimit + 1.5f; }

void PlyerMStright::RightTurn() { xMove = xMove + 1.2f < maxXlimit ? xMove + 1.2f : maxXlimit - 1.5f; }

void PlyerMStright::Jump() {
  if (!isGround || !jumpToRun || StopRun) return;
  if (runAndJumpSound* s = runAndJumpSound::mee.get()) s->jumpSoundNew();
  SetAnim("Jump", true);
  SetAnim("Run", false);
}

void PlyerMStright::stopGameTesting() { GameTesting = false; }

void PlyerMStright::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* o = other->gameObject();
  const std::string& tag = o->tag();
  if (tag == "Coin") {
    o->SetActive(false);
    PlayOnce(coinClip);
    if (eng::GameObject* burst = coinBurst.get()) {
      burst->transform().SetPosition(o->transform().position());
      if (auto* fx = burst->GetComponent<eng::ParticleSystem>()) {
        fx->Stop();
        fx->Play();
      }
    }
    if (Gui_PlayArea* g = Gui_PlayArea::mee.get()) ++g->Coins;
  }
  if (tag == "Obstacle" && !GameTesting) Fall();
  if (tag == "lifeKey" && o->activeSelf()) {
    PlayOnce(powerClip1);
    o->SetActive(false);
    ++totalKeysNSR;
    prefs().SetInt(GameEnums::keysNumber, totalKeysNSR);
  }
  if (tag == "powerKey" && o->activeSelf()) {
    PlayOnce(powerClip1);
    CancelInvoke("stopGameTesting");
    o->SetActive(false);
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get()) cam->powerModeOn();
    GameTesting = true;
  }
  if (tag == "autoJump" && GameTesting) Jump();
  if (tag == "Magnet") {
    PlayOnce(magnetClip);
    magnetEnabled = true;
    StartCoroutine(magnetDelay());
  }
  if (tag == "Key") prefs().SetInt(GameEnums::Keys, prefs().GetInt(GameEnums::Keys) + 1);
  if (tag == "SlideObstacle") {
    eng::Animator* a = anim.get();
    if (!a || !a->GetBool("Roll")) Fall();
  }
  if (tag == "startPoint") log().Write(Vec(Body()->transform().position()) + "player Start SavePoint");
}

void PlyerMStright::OnCollisionEnter(const eng::Collision& c) {
  if (!c.gameObject || c.gameObject->name() != "Box005") return;
  if (auto* src = GetComponent<eng::AudioSource>(); src && fallClip) {
    src->SetClip(fallClip);
    src->Play();
  }
  Fall();
}

eng::Routine PlyerMStright::magnetDelay() {
  co_await eng::WaitForSeconds(15.0);
  magnetEnabled = false;
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.get())
    if (eng::GameObject* icon = cam->magnetIcon.get()) icon->transform().SetPosition(glm::vec3(0.0f));
}

eng::Routine PlyerMStright::FallDown() {
  // The pit counts as the run's end from here: a crash in the next 0.1 s
  // does not end it a second time.
  const bool first = !ending_;
  ending_ = true;
  co_await eng::WaitForSeconds(0.1);
  if (!first) co_return;
  PlayOnce(fallClip);
  ending_ = false;  // Fall takes it from here
  Fall();
}

void PlyerMStright::Fall() {
  // One end per run: a second crash while the first is still running (the
  // pit's 0.1 s, the save-me countdown, the try-again board) does nothing.
  if (ending_ || StopRun) return;
  ending_ = true;
  if (LoopTrackCs* d = LoopTrackCs::mee.get()) d->tryAgainSoun();
  SmoothFollowCs* cam = SmoothFollowCs::mee.get();
  if (cam) cam->horseDead = true;
  StopRun = true;
  if (eng::Rigidbody* rb = rigidbody()) rb->SetKinematic(true);
  const glm::vec3 p = transform()->position();
  eng::TweenService::Of(engine()).MoveTo(gameObject(), {p.x, p.y, p.z - 20.0f},
                                         eng::TweenArgs::Make(0.5f, 0.0f, eng::EaseType::EaseOutQuint));
  Invoke("levelFailPopup", 0.0f);
  if (runAndJumpSound* s = runAndJumpSound::mee.get()) {
    s->cancleInvokeRunning();
    s->nullAudioJump();
  }
  const int distance = cam ? cam->distanceTraveled : 0;
  if (prefs().GetInt(GameEnums::bestDistanceNSR) < distance)
    prefs().SetInt(GameEnums::bestDistanceNSR, distance);
}

void PlyerMStright::RestartCountdown() { Timer1::Restart(); }

void PlyerMStright::levelFailPopup() {
  if (totalKeysNSR < 1) {
    ShowTryAgain();
    return;
  }
  RestartCountdown();
  LoopTrackCs* d = LoopTrackCs::mee.get();
  if (!d) {
    log().Write("levelFailPopup: no run director");
    return;
  }
  if (eng::GameObject* b = d->saveMeGUI.get()) b->SetActive(true);
  if (eng::ScreenTexture* p = d->pauseButton.get()) p->gameObject()->SetActive(false);
  if (eng::GameObject* b = d->TryAgainGUI.get()) b->SetActive(false);
  if (eng::ScreenText* k = d->totalKeysAva.get()) k->text = std::to_string(totalKeysNSR);
  Invoke("notClickedSaveMe", 3.0f);
}

void PlyerMStright::notClickedSaveMe() { ShowTryAgain(); }

void PlyerMStright::ShowTryAgain() {
  RestartCountdown();
  if (SoundHandler* s = SoundHandler::Instance()) s->playOnLevelFailed();
  LoopTrackCs* d = LoopTrackCs::mee.get();
  if (d) {
    if (eng::GameObject* b = d->TryAgainGUI.get()) b->SetActive(true);
    if (eng::ScreenTexture* p = d->pauseButton.get()) p->gameObject()->SetActive(false);
    if (eng::GameObject* b = d->saveMeGUI.get()) b->SetActive(false);
  }
  const int distance = SmoothFollowCs::mee ? SmoothFollowCs::mee->distanceTraveled : 0;
  const int coins = Gui_PlayArea::mee ? Gui_PlayArea::mee->Coins : 0;
  if (d) {
    if (eng::ScreenText* t = d->distanceTravelled.get()) t->text = std::to_string(distance);
    if (eng::ScreenText* t = d->bestDistance.get())
      t->text = std::to_string(prefs().GetInt(GameEnums::bestDistanceNSR));
    if (eng::ScreenText* t = d->coinsCollected.get()) t->text = std::to_string(coins);
  }
  if (paid_) return;  // the board pays a run's coins once
  paid_ = true;
  const std::string& wallet = GlobalVariables::g_sTotalPointsScored;
  prefs().SetInt(wallet, prefs().GetInt(wallet) + coins);
  prefs().SetInt(GameEnums::totalCoinsNSR, prefs().GetInt(GameEnums::totalCoinsNSR) + coins);
}

void PlyerMStright::restoreCartPos() {
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.get()) cam->horseDead = false;
  eng::Rigidbody* rb = rigidbody();
  if (rb) rb->SetKinematic(false);
  SetAnim("Run", true);
  for (const char* b : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"}) SetAnim(b, false);
  eng::TweenService::Of(engine()).Stop(gameObject(), eng::TweenKind::Move);  // the back-off is over
  const glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, 15.0f, p.z - 240.0f});
  StopRun = false;
  ending_ = false;
  if (rb) rb->SetVelocity(glm::vec3(0.0f));
  CancelInvoke("notClickedSaveMe");
  GameTesting = true;
  Invoke("stopGameTesting", 3.5f);
  StartCoroutine(restoreGravity());
}

eng::Routine PlyerMStright::restoreGravity() {
  co_await eng::WaitForSeconds(5.0);
  log().Write("restored gravity");
  if (eng::Rigidbody* rb = rigidbody()) rb->SetUseGravity(true);
  if (auto* c = Body()->GetComponent<eng::Collider>()) c->SetEnabled(true);
}

eng::Routine PlyerMStright::Blink(int nTimes, float timeOn, float timeOff) {
  eng::GameObject* body = Body();
  body->SetActive(true);
  for (int i = 0; i < nTimes; ++i) {
    co_await eng::WaitForSeconds(timeOn);
    body->SetActive(false);
    co_await eng::WaitForSeconds(timeOff);
    body->SetActive(true);
  }
}

eng::Routine PlyerMStright::SlideDown(float t) {
  co_await eng::WaitForSeconds(t);
  SetAnim("Roll", false);
}

eng::Routine PlyerMStright::comeDown(float delay) {
  co_await eng::WaitForSeconds(delay);
  if (StopRun) co_return;
  for (const char* b : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"}) SetAnim(b, false);
}

eng::Routine PlyerMStright::stoploopsound() {
  co_await eng::WaitForSeconds(0.2);
  stopCoinSound_ = false;
}

eng::Routine PlyerMStright::removeBooster() {
  co_await eng::WaitForSeconds(10.0);
  PlayerVelocity = savedSpeed_;
  if (eng::Rigidbody* rb = rigidbody()) rb->SetUseGravity(true);
  if (eng::Animator* a = anim.get(); a && a->HasParameter("Fly")) a->SetBool("Fly", false);
  co_await eng::WaitForSeconds(1.0);
}

}  // namespace game
