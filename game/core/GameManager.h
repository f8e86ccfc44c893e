#pragma once
// The one general object kept across scene loads. It carries the step of the
// in-level tutorial, so that step carries over from level to level within a
// run of the program (it is not persisted).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameManager : public eng::Component {
 public:
  int tCount = 1;                    // tutorial step; a scene may start it elsewhere
  bool isLoadingPageEnable = false;  // set while the loading overlay runs
  bool IsMenuPage = false;           // set while the main-menu page is in

  // The live GameManager. When none is cached, or the cached one is destroyed
  // (or marked for destruction), searches the loaded scenes of game::World()
  // and caches what it finds, possibly nothing. The search includes inactive
  // objects: this is a data holder that callers read even while its object is
  // switched off, and one that has not woken yet is still the one that will
  // stay (its wake sees itself cached and keeps itself).
  static GameManager* Instance();

  // The first one wins: a copy brought by a later scene destroys its own object
  // (at the end of this frame) and does nothing else.
  void Awake() override;

 private:
  static bool Live(const GameManager* g);
  // One per process, like every static of the game; a weak handle, so it reads
  // empty once its object is gone.
  static inline eng::Ref<GameManager> _instance;
};

}  // namespace game
