#pragma once
// The character-select screen of the horse menus: seven 3D characters in a
// row, browsed by horizontal swipes or by touching one; the component's own
// object (the camera) glides to the chosen one's anchor. The 3D play-or-buy
// button starts play with an unlocked character or buys a locked one from
// the "CoinsEarned" wallet and then starts play; "home" leads to "Menu",
// the store button to "StorePage".
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsService.h"

namespace eng {
struct Texture;
}

namespace game {

class characterSelTween : public eng::Component {
 public:
  static constexpr int kCharacters = 7;
  // Coins by index; index 0 (character 1) is free.
  static constexpr std::array<int, kCharacters> kPrices = {0, 10000, 25000, 50000, 100000, 200000, 300000};

  static inline int index = 0;             // the chosen character, 0 to 6
  static inline std::string charSelected;  // "Player1" .. "Player7" once play was chosen

  std::vector<eng::Ref<eng::GameObject>> place;  // anchors, one per character
  float speed = 5.0f;
  std::vector<eng::Ref<eng::GameObject>> MainChars, priceArray, titleArray;
  eng::Ref<eng::GameObject> playOrBuy;
  const eng::Texture* playTexture = nullptr;
  const eng::Texture* buyTexture = nullptr;
  eng::Ref<eng::GameObject> TotalCoins;
  eng::Ref<eng::GameObject> home;  // the screen button back to "Menu"
  eng::Ref<eng::GameObject> CharGroup;
  float increase = 1.0f;
  int totallevels = 5;
  int clickCount = 0;

  glm::vec2 firstPressPos{0.0f}, secondPressPos{0.0f}, currentSwipe{0.0f};
  eng::Ray ray;
  eng::RaycastHit hit;

  void Start() override;
  void Update() override;

  void Swipe();
  void checkCharacterLocks(int checkLock);
  void MovementControl(glm::vec2 position);

 private:
  void Press(glm::vec2 pointer);
  void Release(glm::vec2 pointer);
  void PlayOrBuy();
  void Highlight();
  void ShowFace(const eng::Texture* face);
  void Show(int character, bool enlarged);
  void SlideGroup(float x);
  bool CheckList(const std::vector<eng::Ref<eng::GameObject>>& list, const char* what);
  static eng::GameObject* At(const std::vector<eng::Ref<eng::GameObject>>& list, int i);
};

}  // namespace game
