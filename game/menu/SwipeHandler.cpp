/*
 * Switches smoothValue between being dragged and being eased. Update maps the mouse and the
 * touches into strip space; a pointer that went down inside mouseRect holds the strip until it is
 * released, and its frames run DragStep, the release if there is one, and HistoryStep in that
 * order. The release thus compares the new position with earlier frames only. Frames without such
 * a pointer run Ease toward currentValue.
 */
#include "game/menu/SwipeHandler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "game/core/World.h"

namespace game {

SwipeHandler* SwipeHandler::SharedInstance() {
  if (SwipeHandler* h = sharedInstance_.get(); h && !h->destroyMarked()) return h;
  eng::Engine* world = World();
  sharedInstance_ = world ? world->FindObjectOfType<SwipeHandler>() : nullptr;
  return sharedInstance_.get();
}

float SwipeHandler::GetAvgValue(const float* values, int count) {
  if (count <= 0) return 0.0f;
  return std::accumulate(values, values + count, 0.0f) / static_cast<float>(count);
}

void SwipeHandler::CalculateEdgeRectsFromMouseRect(const eng::Rect& r) {
  const float half = r.width / 2.0f;
  leftEdgeRectForClickSwitch = eng::Rect(r.x, r.y, half, r.height);
  rightEdgeRectForClickSwitch = eng::Rect(r.x + half, r.y, half, r.height);
}

void SwipeHandler::Awake() { realtimeStamp = static_cast<float>(time().realtimeSinceStartup()); }

void SwipeHandler::Start() { StartCoroutine(StartRoutine()); }

eng::Routine SwipeHandler::StartRoutine() {
  if (clickEdgeToSwitch && !allowInput)
    log().Warning("You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!");
  // The flag is read after the wait, which gives another component 0.2 s to set it and do the
  // setup itself.
  co_await eng::WaitForSeconds(0.2);
  if (!skipAutoSetup) Setup();
}

void SwipeHandler::Setup() {
  // A strip without a slot width cannot be dragged (instead of dividing by 0).
  partFactor = partWidth > 0.0f ? 1.0f / partWidth : 0.0f;
  // Takes the old target before startValue replaces it, so the strip eases from its former slot to
  // the start slot. A caller that wants a jump sets currentValue to the start value first.
  smoothValue = static_cast<float>(currentValue);
  currentValue = startValue;
  if (leftEdgeRectForClickSwitch == eng::Rect()) CalculateEdgeRectsFromMouseRect();
  if (matrix == glm::mat4(0.0f)) matrix = glm::mat4(1.0f);
}

void SwipeHandler::MapPoint(glm::vec2 p) {
  pos = glm::vec3(p.x, static_cast<float>(screen().height) - p.y, 0.0f);
  const glm::vec4 m = glm::inverse(matrix) * glm::vec4(pos, 1.0f);
  tPos = glm::vec2(m.x, m.y);
}

void SwipeHandler::BeginDrag() {
  // Adds the pointer's offset so that DragStep gives back the same smoothValue at the same x. With
  // 320 pixels per slot, a grab at slot 1 and x 640 stores 3; at x 480 the strip is at 1.5.
  smoothStartPos = smoothValue + partFactor * tPos.x;
  FillArrayWithValue(prevSmoothValue, smoothValue);
}

void SwipeHandler::DragStep() {
  smoothValue = std::clamp(smoothStartPos - tPos.x * partFactor, -tempSmoothValue,
                           static_cast<float>(maxValue) + tempSmoothValue);
}

// Projects the recent motion once more: with an average of 1.0 and smoothValue 1.3, p is 1.6. From
// target 1 that is beyond the 0.2 offset, so the target becomes 2 and the spring starts with
// velocity 0.3. A smaller offset leaves target and velocity alone.
void SwipeHandler::ReleaseSnap() {
  const float a = GetAvgValue(prevSmoothValue);
  const float p = smoothValue + (smoothValue - a);
  const float off = static_cast<float>(currentValue) - p;
  if (off > smoothDragOffset || off < -smoothDragOffset) {
    currentValue = static_cast<int>(std::nearbyint(p));  // halves to the even neighbour
    xVelocity = smoothValue - a;
    currentValue = std::clamp(currentValue, 0, std::max(0, maxValue));
  }
}

void SwipeHandler::HistoryStep() {
  for (int i = kHistory - 1; i > 0; --i) prevSmoothValue[i] = prevSmoothValue[i - 1];
  prevSmoothValue[0] = smoothValue;
}

void SwipeHandler::Update() {
  if (!controlEnabled) return;
  touched = false;
  const float now = static_cast<float>(time().realtimeSinceStartup());

  if (allowInput) {
    const eng::Input& in = input();
    // The mouse (and, on phones, the first touch as the platform reports it).
    const bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0);
    if (in.GetMouseButton(0) || up) {
      MapPoint(in.mousePosition());
      if (down && mouseRect.Contains(tPos)) mouseStartArea = 1;
      if (mouseStartArea == 1) {
        touched = true;
        if (down) {
          mStartPos = tPos;
          BeginDrag();
        }
        DragStep();
        if (up) {
          const glm::vec2 d = mStartPos - tPos;
          // Squared length: less than 5 units between press and release counts as a tap, however
          // far the drag went in between.
          if (glm::dot(d, d) < 25.0f) {
            if (clickEdgeToSwitch) {
              if (leftEdgeRectForClickSwitch.Contains(tPos)) {
                currentValue = std::max(0, currentValue - 1);
                log().Write("left");
              } else if (rightEdgeRectForClickSwitch.Contains(tPos)) {
                currentValue = std::min(maxValue, currentValue + 1);
              }
            }
          } else {
            ReleaseSnap();
          }
          mouseStartArea = 0;
        }
        HistoryStep();
      }
    }

    // Touches, by finger number; numbers beyond the followed ones are ignored.
    for (const eng::Touch& t : in.touches()) {
      if (t.fingerId < 0 || t.fingerId >= kFingers) continue;
      int& area = fingerStartArea[static_cast<size_t>(t.fingerId)];
      MapPoint(t.position);
      const bool began = t.phase == eng::TouchPhase::Began;
      const bool ended = t.phase == eng::TouchPhase::Ended;
      if (began && mouseRect.Contains(tPos)) area = 1;
      if (area == 1) {
        touched = true;
        if (began) BeginDrag();
        DragStep();
        if (ended) ReleaseSnap();
        HistoryStep();
      }
      // A cancelled touch lets go without a snap, so the strip eases back to the old target.
      if (ended || t.phase == eng::TouchPhase::Canceled) area = 0;
    }

    if (touched) {
      // Restarts the clock, so the first eased frame after a release covers one frame and not the
      // whole drag.
      realtimeStamp = now;
      return;
    }
  }
  Ease(now);
}

void SwipeHandler::Ease(float now) {
  const float T = std::max(0.0001f, tempSpeed);
  const float omega = 2.0f / T;
  const float d = now - realtimeStamp;
  const float k = omega * d;
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float target = static_cast<float>(currentValue);
  const float maxChange = maxSpeed * T;
  // Limits the distance the spring sees, and so its speed: 20 * 0.12 = 2.4 slots with the
  // defaults.
  const float c = std::clamp(smoothValue - target, -maxChange, maxChange);
  const float g = (xVelocity + omega * c) * d;
  xVelocity = (xVelocity - omega * g) * e;
  float next = (smoothValue - c) + (c + g) * e;
  // True when the step would carry the strip past the target from either side; landing there with
  // zero velocity keeps it from swinging back.
  if ((target - smoothValue > 0.0f) == (next > target)) {
    next = target;
    xVelocity = 0.0f;
  }
  smoothValue = next;
  realtimeStamp = now;
}

void SwipeHandler::OnGUI() {
  if (!debug) return;
  eng::GuiService::Of(engine()).Button(mouseRect, "");
}

}  // namespace game
