#pragma once
// The endless run's director: sets the run's gravity and music, creates the
// runner from the selected goat, keeps the two track groups leapfrogging
// 4766 units at a time with a theme each, speeds the runner up at every step,
// re-arms the key and magnet pickups, runs the buttons of the pause, save-me
// and try-again boards, and plays the help hand on the very first run.
//
// The gravity it sets holds while the run scene is loaded; when the director
// goes with its scene the physics gets back the gravity it had before.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
struct AudioClip;
class AudioSource;
class ScreenText;
class ScreenTexture;
class Transform;
}  // namespace eng

namespace game {

class LoopTrackCs : public eng::Component {
 public:
  // The content of one track group.
  struct Tracks {
    std::vector<eng::Ref<eng::GameObject>> themes;         // at least 5
    std::vector<eng::Ref<eng::GameObject>> keyPlaces;      // one per theme
    std::vector<eng::Ref<eng::GameObject>> boosterPlaces;  // nothing reads it
  };

  static constexpr float kRunGravity = -250.0f;

  eng::Ref<eng::GameObject> TrackGroup2[2];
  int tnum0 = 0, tnum1 = 1;
  float limitToCreatTrack = 300.0f;
  float tempLength = 4766.0f;
  Tracks track1, track2;
  bool bool1 = false, bool2 = false;
  float PlayerXpos = 0.0f;
  int randomTheme = 0;
  int MinRandomRange = 0, MaxRandomRange = 3;
  int totalTracks = 5;
  bool check1 = true;
  eng::Ref<eng::GameObject> magnet, Key;
  eng::Ref<eng::GameObject> Player;  // the runner made at start
  eng::Ref<eng::GameObject> playerStartPos, playerPos2;
  eng::Ref<eng::ScreenTexture> pauseButton, pauseHome, pauseReset, pauseRetry;
  eng::Ref<eng::ScreenTexture> saveMePlay, saveMeBoard;
  eng::Ref<eng::ScreenTexture> TryAgainHome, TryAgainReset;
  eng::Ref<eng::ScreenTexture> coinsTexture, distanceTexture;
  eng::Ref<eng::GameObject> pauseGUI, saveMeGUI, TryAgainGUI;
  eng::Ref<eng::ScreenText> distanceTravelled, coinsCollected, bestDistance, totalKeysAva;
  eng::Ref<eng::ScreenTexture> help1, help2, help3;
  int h1Count = 0;
  std::shared_ptr<const eng::AudioClip> PlayAreaSound, tryagainSound;
  eng::Ref<eng::AudioSource> audio;  // its own source
  eng::Ref<eng::GameObject> snowFall, rainFall;
  float xval = 0, xdashval = 0, ydashval = 0, zval = 0;

  static inline eng::Ref<LoopTrackCs> looptrackCs, mee;
  static inline bool isStart = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void restOfThemes(const std::vector<eng::Ref<eng::GameObject>>& themes);
  void tryAgainSoun();
  void buttonClickFunDown(float x, float y);
  void buttonClickFun(float x, float y);
  // The save-me board's continue: one key for a way back into the run.
  void saveMeContinue();
  void moveComplete();
  void moveComplete2();
  void moveComplete3();
  void moveComplete4();
  eng::Routine callbackKey();
  eng::Routine callbackmagnet();
  void StartCallback(const std::string& name);  // starts one of the two routines by name

  // Operations that nothing calls.
  void rainTrue();
  void rainFalse();
  void snowTrue() {}
  void snowFalse();
  void DisableAlltrcks() {}
  void ResetObstacles(eng::GameObject* obj);
  int RandNoRepeat(int min, int max);
  float buttoncalculations(float width, float height, float resolution, float smallSide);
  float xfun(float w, float h) { return w / h; }
  float xdashfun(float w, float resolution) { return w * resolution / 1280.0f; }
  float ydashfun(float resolution, float xdash) { return resolution / xdash; }
  float zfun(float ydash, float x) { return ydash * x; }

  // The track step of one frame (also run by the benchmarks and tests).
  void TrackStep();
  // The runner's speed-up of one leapfrog step.
  void SpeedUp();

  static void Describe(eng::TypeInfo<LoopTrackCs>& t);

 private:
  void Press(eng::ScreenTexture* button);
  void StartHelpHand();
  bool Shown(const eng::Ref<eng::GameObject>& board) const;
  void Show(const eng::Ref<eng::GameObject>& board, bool on);

  glm::vec3 previousGravity_{0.0f, -9.81f, 0.0f};
  bool gravitySet_ = false;
  bool obstaclesReset_ = false;  // ResetObstacles once per leapfrog step
  std::vector<int> used_;        // RandNoRepeat's list (stays empty)
};

}  // namespace game
