/*
 * Configures the shared swipe handler for this strip and, while the strip scrolls, turns the
 * handler's smoothValue into item positions in LateUpdate. Start derives the last slot and the
 * slot width, and must have found a handler before anything is laid out. OnEnable only returns the
 * handler to slot 0.
 */
#include "game/menu/SwipeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/core/ScaleController.h"
#include "game/core/World.h"
#include "game/menu/SwipeHandler.h"

namespace game {

SwipeManager* SwipeManager::SharedInstance() {
  if (SwipeManager* m = sharedInstance_.get(); m && !m->destroyMarked()) return m;
  eng::Engine* world = World();
  sharedInstance_ = world ? world->FindObjectOfType<SwipeManager>() : nullptr;
  return sharedInstance_.get();
}

void SwipeManager::Start() {
  xDist = maxXPos - minXPos;
  SwipeHandler* h = SwipeHandler::SharedInstance();
  if (!h) {
    log().Write("SwipeManager: no swipe handler");
    return;
  }
  h->skipAutoSetup = true;
  h->clickEdgeToSwitch = false;
  h->mouseRect = ScaleController::scaledRect(0.0f, 145.0f, 1280.0f, 480.0f);
  h->NumberOfLevel = static_cast<int>(obj.size());
  const int last = h->NumberOfLevel - maxValue;
  scrolls_ = last > 0;
  // With everything in view there is no slot to go to: a last slot of 0 and
  // no slot width keep the strip still (drags move nothing).
  h->maxValue = scrolls_ ? last : 0;
  // Integer division: 6 items with 3 in view give last = 3 and 320 pixels per slot, 10 items give
  // 960 / 7 = 137.
  h->partWidth = scrolls_ ? static_cast<float>(960 / last) : 0.0f;
  h->Setup();
  swipeSmoothFactor = scrolls_ ? 1.0f / static_cast<float>(h->maxValue) : 0.0f;
  configured_ = true;
}

void SwipeManager::OnEnable() {
  SwipeHandler* h = SwipeHandler::SharedInstance();
  if (!h) return;
  // Both are zeroed because Setup copies currentValue into smoothValue: the strip jumps to slot 0
  // instead of easing there.
  h->startValue = 0;
  h->currentValue = 0;
  h->Setup();
}

void SwipeManager::LateUpdate() {
  if (!configured_ || !scrolls_) return;
  SwipeHandler* h = SwipeHandler::SharedInstance();
  if (!h) return;
  const int n = std::min(h->NumberOfLevel, static_cast<int>(obj.size()));
  for (int i = 0; i < n; ++i) {
    eng::GameObject* item = obj[static_cast<size_t>(i)].get();
    if (!item) continue;
    eng::Transform* t = &item->transform();
    glm::vec3 p = t->position();
    // Equals minXPos + (i - smoothValue) * xDist / h->maxValue; with the default x range and a
    // last slot of 3, item 2 stands at 38.3 when the strip is at slot 1.
    p.x = minXPos + xDist * swipeSmoothFactor * static_cast<float>(i) -
          h->smoothValue * swipeSmoothFactor * xDist;
    t->SetPosition(p);
  }
}

}  // namespace game
