#pragma once
// The menu camera. It flies between the main-menu and goat-page anchors
// (2.5 s, easeOutQuart) and slides along its depth axis to the goat that is
// shown (2 s, easeOutSine); while it slides, the goat page's arrows and the
// goats' detail panels are switched off, and the end of the slide switches
// the new goat's panel and the arrows back on and releases the input lock.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenService.h"
#include "game/menu/eCURRENTPAGE.h"

namespace game {

class MenuPageCameraScript : public eng::Component {
 public:
  static constexpr float kFlightTime = 2.5f;
  static constexpr float kDepthMoveTime = 2.0f;

  // The stored camera script, or the scene's one found by type when it is gone.
  static MenuPageCameraScript* mInstance();

  // Camera anchors: their position and rotation are the flights' targets.
  eng::Ref<eng::GameObject> mg_MenuPos, mg_GoatSelectonStartPos;
  // One detail panel per goat (index goat - 1) and the goat page's arrows:
  // objects whose screen textures are off while the camera moves between goats.
  std::vector<eng::Ref<eng::GameObject>> mg_HorseDetails = std::vector<eng::Ref<eng::GameObject>>(5);
  eng::Ref<eng::GameObject> leftArrow, rightArrow;
  // Camera depth (z) per goat, goat 1 first.
  std::array<float, 5> campos{123.29f, 119.0f, 114.6f, 110.0f, 105.7f};

  eCURRENTPAGE mNextPage = eCURRENTPAGE::Menu;  // the last flight's page
  glm::vec3 _newPos{0.0f}, _newRot{0.0f};       // the last flight's target
  int horseid = 0;                              // goat - 1 the camera moves (or moved) to

  void Awake() override;

  // Flight to the page's anchor (GoatSelection and Menu; any other page only
  // stops the camera). The rotation argument has no effect.
  void rotateCameraBasedOnButtonClick(glm::vec3 rotation, eCURRENTPAGE page);
  void rotateCameraBasedOnButtonClick(int page);  // by name: zero rotation
  // Depth move from one goat (1 to 5) to another.
  void moveCameraOnGoatChange(int prevGoat, int nextGoatID);
  void moveCameraOnGoatChange(int nextGoatID);  // by name: from the goat it last moved to
  void RequestToCameraMovement();               // releases the input lock
  void EanbleTouchAfterAniamtion();             // end of the depth move

  // A depth move is on its way.
  bool depthMoveRunning() const;
  // Ends a running depth move at once, as its own end would (the camera on
  // the goat's depth stop, the panels and arrows back on, the lock free).
  // Whoever removes the camera's tweens calls this first; the flights do.
  void FinishDepthMove();

  static void Describe(eng::TypeInfo<MenuPageCameraScript>& t);

 private:
  void SetTexturesEnabled(const eng::Ref<eng::GameObject>& obj, bool on);
  eng::Ref<eng::GameObject> DetailsOf(int index) const;

  eng::TweenId depthTween_ = 0;
  eng::TweenId flightMove_ = 0;  // the last flight's move
  static inline eng::Ref<MenuPageCameraScript> _instance;
};

}  // namespace game
