#pragma once
// The menu ad: a full-screen picture of another of the publisher's games.
// The page-action hook puts the current rotation's image into MenuAdImgNew
// and opens the page; it shows after menuAdDelay, its close button comes
// late, a press on the picture opens the promoted game's link.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
class RawImage;
}

namespace game {

class MenuAdPageHandler : public eng::Component {
 public:
  static inline eng::Ref<MenuAdPageHandler> instance;

  eng::Ref<eng::GameObject> Root;        // the page
  eng::Ref<eng::GameObject> MenuAdImg;   // fades in
  eng::Ref<eng::RawImage> MenuAdImgNew;  // the current menu-ad image
  eng::Ref<eng::GameObject> CloseBtn;
  int OpenedMenuAdIndex = -1;

  void Awake() override;
  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();
  bool showing() const;
  // The texture name MenuAdImgNew shows ("" while none).
  std::string imageName() const;

  static void Describe(eng::TypeInfo<MenuAdPageHandler>& t) {
    t.Method("showMenuAd", &MenuAdPageHandler::showMenuAd);
  }
};

}  // namespace game
