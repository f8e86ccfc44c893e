#pragma once
// The run's follow camera: eases between a start view, a running view, a
// power view and a stop view behind the follow target "JX", turns the scene's
// light with them, and counts the run's distance for the HUD.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
class Camera;
class ScreenText;
class Transform;
}  // namespace eng

namespace game {

class SmoothFollowCs : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;  // found by name "JX" when empty
  float distance = 14.43f;
  float damping = 7.0f;
  int camheight = 0;
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> myDirectionLight;
  eng::Ref<eng::GameObject> magnetIcon;
  eng::Ref<eng::ScreenText> _distance;
  int changeCamPosition = 0, changeCamPosition2 = 0;
  bool startingCamView = true;
  bool onlyTopView = false;
  bool horseDead = false;
  glm::vec3 wantedPosition{0.0f};
  float startPoint = 0.0f;
  int distanceTraveled = 0;

  static inline eng::Ref<SmoothFollowCs> mee;

  void Start() override;
  void Update() override;

  void changeStartingPos();
  void firstLightAngle();
  void powerModeOn();
  void powermodeOff();
  void powermodeBool();
  void distanceFun();
  void SmoothLookAt();
  void testingCamPosFun() {}

  static void Describe(eng::TypeInfo<SmoothFollowCs>& t);

 private:
  void RotateCamera(const glm::vec3& euler, float time, const char* ease);
  void Light(const glm::vec3& euler);
  eng::GameObject* CameraObject() const;
};

}  // namespace game
