#pragma once
// The social follow buttons: one button at a time offers a network not used
// yet, in the order Facebook, YouTube, Twitter, Instagram, starting where the
// last offer stopped ("ScocialBtnType", kept across launches).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SocialBtnsController : public eng::Component {
 public:
  static inline eng::Ref<SocialBtnsController> instance;

  eng::Ref<eng::GameObject> Root;
  eng::Ref<eng::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  eng::Ref<eng::GameObject> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 50, YoutubeRewardCoins = 50, TwitterRewardCoins = 50, InstagramRewardCoins = 50;
  int BtnType = 0;
  int currentBtn = 0;
  bool IsFoundPossibility = false;

  void Awake() override;
  void Open();
  void Close();
  void GetBtnDisplay();
  void hideAllBtns();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();
  bool showing() const;
};

}  // namespace game
