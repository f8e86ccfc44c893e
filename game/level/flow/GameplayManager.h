#pragma once
// The controller of one goat level scene: level state, HUD hit tests, the
// press-protocol dispatch, pause, fail and complete sequences, camera presets,
// and the scoring of knocked props, cars and bystanders.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/GameEnumerations.h"
#include "game/level/props/ObjectType.h"

namespace eng {
class ScreenText;
}

namespace game {

class SmooothFollowCamera;
class GameplayManager;
struct GameplayManagerProbe;

// The level state as the rest of the game reads it (`gm->mGameState ==
// eGAME_STATE::PlayState`, `switch (gm->mGameState)`): it converts to
// eGAME_STATE, and only GameplayManager::ChangeState writes it.
class LevelState {
 public:
  LevelState(const LevelState&) = default;
  operator eGAME_STATE() const { return value_; }
  eGAME_STATE get() const { return value_; }

 private:
  friend class GameplayManager;
  friend struct GameplayManagerProbe;  // tests that put a level straight into a state
  explicit LevelState(eGAME_STATE v) : value_(v) {}
  LevelState& operator=(const LevelState&) = default;
  LevelState& operator=(eGAME_STATE v) {
    value_ = v;
    return *this;
  }
  eGAME_STATE value_;
};

class GameplayManager : public eng::Component {
 public:
  // The stored instance, or a search of the loaded scenes when it is gone.
  static GameplayManager* Instance();

  LevelState mGameState{eGAME_STATE::InitialState};  // written only by ChangeState
  eGAME_CONTROLLER mGameContoller = eGAME_CONTROLLER::Character;
  int mi_CameraID = 1;
  float levelCompleteTimer = 0.0f;  // remaining seconds, written by the countdown
  std::string _sButtonClickTag;
  static inline int m_iCurrentScore = 0;
  // Failed levels in this process, modulo 3.
  static inline int ShowRating = 0;

  int m_iTotalAchievements = 10;
  // Camera-change easing and the vehicle-boarding path.
  float mf_TimerForDelay = 0.0f;
  float mf_TargetTimer = 0.5f;
  bool _bChangingContoller = false;
  bool mb_ButtonEnable = false;
  eng::Ref<eng::GameObject> cameraLookAt;
  bool m_bIsLoadingPage = true;
  int m_iTotalScore = 0;

  // ---- scene references (set on the component in the scene) ----
  eng::Ref<eng::GameObject> mg_Car, mg_Bike, MobileJoystick;
  eng::Ref<SmooothFollowCamera> CameraObjScript;
  eng::Ref<eng::GameObject> fadeBG, TutorialText;
  std::vector<std::string> TutorialTexture;  // hint pictures by name
  std::vector<eng::Ref<eng::ScreenText>> UIGUIText;
  eng::Ref<eng::GameObject> AchievementUnlockHandler, dLoadingPage, InGameUI, jumpBtn, LevelComplete,
      TaskPageInGame, PausePage, TimeOut, Instructions, TaskPopUp, A_closeBtn, AchievementPopUp, I_Close;
  eng::Ref<eng::GameObject> _3DScoringText;  // template of the floating score
  eng::Ref<eng::GameObject> _Goat1, _Goat2, _Goat3, _Goat4, _Goat5;
  eng::Ref<eng::GameObject> mg_ParticleForCarEnbling, TU_GP, TU_Twitter, TU_Messanger, TU_WhatsApp;

  // ---- found by name when the scene wakes ----
  eng::Ref<eng::GameObject> CharacterEnableButton, CarEnableButton, BikeEnableButton, JumpButton, ScoringText,
      GameScoreDisplay, PauseButton, AchievementButton, ScoringBase, TimerBase, CameraButton, pause_Close,
      pause_HomeButton, pause_RetryButton, pause_MG, TU_FB, TU_HomeButton, TU_MG, TU_RetryButton;
  // The pause page's achievements button ("pause_Achievements"): it shows the
  // achievement list over the pause page; the list's close button hides it.
  eng::Ref<eng::GameObject> pause_Achievements;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- level flow ----
  // The one door of the level state. Applies the transition table:
  //   InitialState -> TaskState (time trial) or PlayState (free roam)
  //   TaskState, PauseState, AchievementAnimation, CameraChangeState,
  //   ShowAchievement -> PlayState
  //   PlayState -> PauseState, GameOverState, AchievementAnimation
  //   any -> GameWinState, CameraChangeState
  // and the first end state wins: nothing leaves GameOverState or
  // GameWinState. A refused change is logged once per (from, to) pair and
  // returns false; a change to the current state is allowed and does nothing.
  bool ChangeState(eGAME_STATE to);
  static bool IsAllowedChange(eGAME_STATE from, eGAME_STATE to);
  bool IsTutorialComplete();
  // Won or lost: the first end state stays until another scene loads.
  bool IsLevelOver() const;
  // PlayState again, only when the level is in `from` (the state that returns
  // to play that way); otherwise logged and false.
  bool ReturnToPlay(eGAME_STATE from);
  void OnTimeUp();
  void InGameUIEnable();
  void EnablePausePage();
  void ClosePausePage();
  void ButtonClickAnimationComplete();
  void InputHandler(glm::vec3 toucPos);
  void showbanner();
  void moregames();
  void levelFailAds();
  void levelCompleteAds();
  void JumpButtonNew();

  // ---- tutorial hooks (the in-level tutorial fills these) ----
  void SetToAnimation(int aIndex);
  void ShowToturial(bool isEnable);
  void SetToPosition(eng::GameObject* goFrist, eng::GameObject* goSecond, glm::vec2 pos, int tIndex,
                     int defaultzPos);

  // ---- camera presets and the vehicle mode (nothing starts boarding) ----
  void ChangeCamera();
  void checkForEnablingCarButton();
  eng::Routine EnableParticleForCarEnabling(float delaytime, eGAME_CONTROLLER controllerState);
  void InvokeCarEnablingAnimationAfterDelay();
  void RotateCameraOnCarSelect();
  void invokeForTimeScaleChannge();
  void HandleCharacterController(eGAME_CONTROLLER controller);

  // ---- scoring ----
  void onObjectCollided(eOBJECT_TYPE _objType, glm::vec3 pos);
  std::string getScoringValueBasedOnObjHit(eOBJECT_TYPE mObjectType);
  void SetToTaskHandler(int tindex, int missionTask, int totalTask);
  void ScoringForCarAndHumanHit(bool isCar);
  void ScoringForGoatCollsion();
  void checkForAchievementsComplete();
  void ShowAchievementUnlock(int achievemntUnlockedVal);
  void destroyScoreObj(eng::Ref<eng::GameObject> _obj);
  void destroyTweenComponentsForCollidedObject();

  // How one kind of prop scores.
  enum class HitSound { None, Steel, Box, Wood, TrafficLight };
  struct ScoringRule {
    int points = 0;
    HitSound sound = HitSound::None;
    int task = 0;            // 1 to 4; 0: counts for no task
    bool anyTarget = false;  // counts whatever the level's target for the task
    int achievement = 0;     // 1 to 10; 0: counts for none
  };
  static ScoringRule RuleFor(eOBJECT_TYPE kind);

  static void Describe(eng::TypeInfo<GameplayManager>& t);

 private:
  // Shows or hides a scene reference; a missing required one is logged.
  void Show(const eng::Ref<eng::GameObject>& obj, bool on, const char* what, bool required = true);
  bool Hit(const eng::Ref<eng::GameObject>& button, glm::vec3 pos) const;
  bool HitJoystick(glm::vec3 pos) const;
  void PlayClick();
  // Click sound, click tag, and the button's press animation with this object
  // as the receiver of its completion.
  void Press(const eng::Ref<eng::GameObject>& button, const std::string& tag, bool addAnimationIfMissing);
  void TapJump();
  void LoadThroughLoadingScene();
  int TutorialStep() const;
  void SetTutorialStep(int step);
  bool timeTrial() const;
  // The camera-change easing; false when it stopped early this frame.
  bool CameraChangeEasing();
  void AdvanceTask(int task, bool anyTarget);
  void AdvanceAchievement(int n);
  void MirrorScoreIntoAchievements();
  eng::Routine FailRoutine();
  eng::Routine CompleteRoutine();

  // The end sequence that ran (GameOverState or GameWinState), if any.
  eGAME_STATE endState_ = eGAME_STATE::InitialState;
  // Refused changes already logged, as from * 16 + to.
  std::vector<int> refusedLogged_;

  static inline eng::Ref<GameplayManager> _instance;
};

}  // namespace game
