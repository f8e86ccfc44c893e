#pragma once
// Turns drags, flicks and taps inside an input rectangle into a position on a
// strip of slots: `smoothValue` (in slots, continuous) follows the pointer
// while it holds the strip, and eases toward the target slot `currentValue`
// (a critically damped spring on the real-time clock) once it lets go. A
// release projects the recent motion forward and snaps to the nearest slot
// when that lies more than `smoothDragOffset` from the target; a short tap on
// the left or right half steps one slot (when clickEdgeToSwitch is on).
//
// Pointer points are screen pixels with y from the bottom; `mouseRect` and
// the tap halves have y from the top, and points are mapped by the inverse of
// `matrix` before they are compared or dragged with.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiTypes.h"

namespace game {

class SwipeHandler : public eng::Component {
 public:
  static constexpr int kFingers = 5;  // finger numbers 0 to 4 are followed
  static constexpr int kHistory = 5;

  // The stored handler, else the first one found by type (then stored).
  static SwipeHandler* SharedInstance();

  // ---- switches ----
  bool controlEnabled = true;     // off: no work at all
  bool allowInput = true;         // off: pointers are ignored, the easing goes on
  bool clickEdgeToSwitch = true;  // a tap on a half steps one slot
  bool skipAutoSetup = false;     // the start leaves Setup to someone else
  bool debug = false;             // outline the input rectangle

  // ---- geometry ----
  float partWidth = 0.0f;   // pointer pixels per slot
  float partFactor = 1.0f;  // 1 / partWidth
  eng::Rect mouseRect;      // screen pixels, y from the top
  eng::Rect leftEdgeRectForClickSwitch, rightEdgeRectForClickSwitch;
  glm::mat4 matrix{1.0f};

  // ---- slots ----
  int startValue = 0;
  int currentValue = 0;  // the target slot
  int maxValue = 0;      // the last slot
  int NumberOfLevel = 0;

  // ---- motion ----
  float smoothValue = 0.0f;
  float smoothStartPos = 0.0f;
  float smoothDragOffset = 0.2f;
  std::array<float, kHistory> prevSmoothValue{};  // newest first
  float xVelocity = 0.0f;
  float tempSpeed = 0.12f;
  float maxSpeed = 20.0f;
  float tempSmoothValue = 0.12f;
  float realtimeStamp = 0.0f;

  // ---- pointer state ----
  bool touched = false;
  int mouseStartArea = 0;
  std::array<int, kFingers> fingerStartArea{};
  glm::vec2 mStartPos{0.0f};
  glm::vec3 pos{0.0f};
  glm::vec2 tPos{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  void Setup();
  void SetMouseRect(const eng::Rect& r) { mouseRect = r; }
  void SetEdgeRects(const eng::Rect& left, const eng::Rect& right) {
    leftEdgeRectForClickSwitch = left;
    rightEdgeRectForClickSwitch = right;
  }
  void CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }
  void CalculateEdgeRectsFromMouseRect(const eng::Rect& r);

  static float GetAvgValue(const float* values, int count);
  template <size_t N>
  static float GetAvgValue(const std::array<float, N>& a) {
    return GetAvgValue(a.data(), static_cast<int>(N));
  }
  template <size_t N>
  static void FillArrayWithValue(std::array<float, N>& a, float value) {
    a.fill(value);
  }

 private:
  eng::Routine StartRoutine();
  void MapPoint(glm::vec2 screenPoint);
  void BeginDrag();
  void DragStep();
  void ReleaseSnap();
  void HistoryStep();
  void Ease(float now);

  static inline eng::Ref<SwipeHandler> sharedInstance_;
};

}  // namespace game
