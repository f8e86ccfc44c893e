#pragma once
// The ad manager's hub: one per process, on the start scene's service object
// that survives scene loads. Pages never call an ad network themselves: they
// report their page action here (RunActions) and ask for more games and
// rewarded videos through it.
//
// For now the hub only records what the pages ask for in the debug log; the
// launch sequence, the remote configuration, the mediation and the pop-ups
// are built on top of these entry points.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AdManager : public eng::Component {
 public:
  enum class PageType : int {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,
    LF = 5,
    PreLF = 6,
    PLFToLF = 7,
    PLFToGame = 8,
    PauseReset = 9,
    LCPage = 10,
    RunRequestAd = 11,
    RunShowAd = 12,
    LFPage = 13,
  };

  // Called at most once with the outcome of a rewarded video (true: the
  // player earned the reward); never called when no video could be shown.
  using RewardVideoCallback = std::function<void(bool)>;

  // Set when the hub wakes; a weak handle, empty once its object is gone, so
  // every caller checks it and skips the ad when there is none.
  static inline eng::Ref<AdManager> instance;

  // The pending rewarded-video callback (none at launch).
  RewardVideoCallback RewardSuccessEvent;

  void Awake() override;

  // The page-action hook: page `CurrentPage` opened (or the pause page
  // closed) in level `LvlNo`; `score` is not used.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void ShowMoreGames();
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);

  // The name of a page type as the log writes it ("InGame", "LC", ...).
  static const char* PageName(PageType page);
};

}  // namespace game
