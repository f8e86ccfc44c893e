#pragma once
// The runner of the endless run: runs along +z at `PlayerVelocity`, steered
// sideways by tilt and sideways swipes inside x -27..27, jumps on an upward
// swipe, and reacts to what it runs into (coins, keys, magnets, power keys,
// auto-jump markers, obstacles, pits). A crash or a pit ends the run through
// Fall, which also offers the continue (one key) and pays the run's coins.
//
// The statics are weak handles: they read empty once the run scene is gone.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
class Animator;
struct AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace game {

class PlyerMStright : public eng::Component {
 public:
  float PlayerVelocity = 90.0f;
  float maxXlimit = 27.0f, minXlimit = -27.0f;
  float xMove = 0.0f;
  bool moveIt = true;
  float minimumDrag = 0.0f;  // screen width / 30, set at start
  bool canPlayerMove = false;
  glm::vec2 currentPos{0.0f};
  float XX = 0.0f, YY = 0.0f;
  bool isGround = false;
  bool StopRun = false;
  bool jumpToRun = true;
  bool GameTesting = false;
  eng::Ref<eng::GameObject> myplayer;  // empty: the runner's own object
  eng::Ref<eng::Animator> anim;
  std::shared_ptr<const eng::AudioClip> coinClip, powerClip1, magnetClip, fallClip;
  // A particle effect restarted where each coin is picked up; when empty at
  // start, the runner's child "CoinBurst" if it has one.
  eng::Ref<eng::GameObject> coinBurst;

  // The current runner (both name the same one).
  static inline eng::Ref<PlyerMStright> mee, playerStraight;
  static inline int totalKeysNSR = 0;
  static inline bool magnetEnabled = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnCollisionEnter(const eng::Collision& c) override;

  void Jump();
  void stopGameTesting();
  // The end of a run and its way back.
  void Fall();
  void levelFailPopup();
  void notClickedSaveMe();
  void restoreCartPos();
  // Operations that nothing calls.
  void LeftTurn();
  void RightTurn();
  void Roll() {}

  // A fall is under way (from the crash or pit to the continue or the end).
  bool ending() const { return ending_; }

  static void Describe(eng::TypeInfo<PlyerMStright>& t);

  // Routines (also used by tests through StartCoroutine).
  eng::Routine magnetDelay();
  eng::Routine FallDown();
  eng::Routine restoreGravity();
  eng::Routine Blink(int nTimes, float timeOn, float timeOff);
  eng::Routine SlideDown(float time);
  eng::Routine comeDown(float delay);
  eng::Routine stoploopsound();
  eng::Routine removeBooster();

 private:
  eng::GameObject* Body() const;  // myplayer, or the runner's own object
  eng::Rigidbody* rigidbody() const;
  void PlayOnce(const std::shared_ptr<const eng::AudioClip>& clip);
  void SetAnim(const char* name, bool v);
  void RestartCountdown();
  void ShowTryAgain();

  bool ending_ = false;  // one end per run: set by the first crash or pit
  bool paid_ = false;    // the try-again board paid this run's coins
  bool stopCoinSound_ = false;
  float savedSpeed_ = 90.0f;
};

}  // namespace game
