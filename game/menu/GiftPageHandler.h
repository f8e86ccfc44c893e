#pragma once
// The gift page (like, video-channel, photo-channel and download buttons that
// only write log lines, and back): entry when it becomes active, exit when
// the controller or the back key asks; the end of the exit calls the
// controller's moveToMenuPage (which opens the main menu) and deactivates
// the page.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class GiftPageHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mg_BG, mg_TitleStrip, mg_Title, mg_BackButton, mg_FacebookLike, mg_Youtube,
      mg_instagram, mg_Download;
  float delay = 0.0f;

  void OnEnable() override;
  void Update() override;  // the back key

  void EntryAniamtion();
  void ExitAniamtion();
  void OnExitAniamtionComplete();
  void disableTouch();

  static void Describe(eng::TypeInfo<GiftPageHandler>& t);
};

}  // namespace game
