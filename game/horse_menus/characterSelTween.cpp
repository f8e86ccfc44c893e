#include "game/horse_menus/characterSelTween.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GameEnums.h"
#include "game/core/OlderHandOff.h"
#include "game/horse_menus/HorseTweens.h"

namespace game {

namespace {
constexpr glm::vec3 kViewOffset{0.0f, 0.0f, 3.0f};
constexpr float kSwipeSlope = 0.5f;  // |y| of the normalised swipe below this counts as horizontal
}  // namespace

eng::GameObject* characterSelTween::At(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

bool characterSelTween::CheckList(const std::vector<eng::Ref<eng::GameObject>>& list, const char* what) {
  int missing = 0;
  for (const eng::Ref<eng::GameObject>& r : list) missing += r ? 0 : 1;
  if (list.size() == kCharacters && missing == 0) return true;
  log().Write(std::string("characterSelTween: ") + what + " holds " + std::to_string(list.size() - missing) +
              " of 7 entries");
  return false;
}

void characterSelTween::Start() {
  index = 0;
  speed = 5.0f;
  eng::Resources& res = eng::Resources::Of(engine());
  playTexture = res.LoadTexture("PlayButton");
  buyTexture = res.LoadTexture("BuyButton");
  CheckList(place, "place");
  CheckList(MainChars, "MainChars");
  CheckList(priceArray, "priceArray");
  CheckList(titleArray, "titleArray");

  playOrBuy = engine().Find("playOrBuys");
  if (!playOrBuy) log().Write("characterSelTween: no object 'playOrBuys' in the scene");
  ShowFace(buyTexture);

  const int W = screen().width;
  TotalCoins = engine().Find("TotalCoins");
  if (eng::ScreenText* t = TotalCoins ? TotalCoins->GetComponent<eng::ScreenText>() : nullptr) {
    t->fontSize = W / 18;
    t->text = std::to_string(prefs().GetInt(GameEnums::Coins));
  } else {
    log().Write("characterSelTween: no screen text 'TotalCoins' in the scene");
  }
  if (eng::ScreenTexture* t = horse_tweens::Texture(home))
    t->pixelInset = eng::Rect(0.0f, 0.0f, static_cast<float>(W / 10), static_cast<float>(W / 10));
  else
    log().Write("characterSelTween: the home button is missing");
  for (const auto* list : {&priceArray, &titleArray})
    if (eng::GameObject* o = At(*list, 1)) o->SetActive(false);
  if (!eng::Camera::main(engine())) log().Write("characterSelTween: no main camera for the 3D buttons");
}

void characterSelTween::Update() {
  Swipe();
  eng::GameObject* anchor = At(place, index);
  if (!anchor) return;
  const glm::vec3 from = transform()->position();
  const glm::vec3 to = anchor->transform().position() + kViewOffset;
  const float t = std::clamp(speed * time().deltaTime(), 0.0f, 1.0f);
  transform()->SetPosition(from + (to - from) * t);
}

void characterSelTween::Swipe() {
  const glm::vec2 pointer = input().mousePosition();
  if (input().GetMouseButtonDown(0)) Press(pointer);
  if (input().GetMouseButtonUp(0)) Release(pointer);
  checkCharacterLocks(index);
}

void characterSelTween::Press(glm::vec2 pointer) {
  firstPressPos = pointer;
  if (eng::Camera* cam = eng::Camera::main(engine())) ray = cam->ScreenPointToRay(pointer);
  if (horse_tweens::PickFromCamera(engine(), pointer, hit)) {
    log().Write(std::to_string(index) + " hit.transform.name " + hit.name);
    log().Write("chars" + std::to_string(prefs().GetInt(GameEnums::TotalUnlockedChars)));
    const std::string& n = hit.name;
    eng::GameObject* group = CharGroup.get();
    if (n == "playOrBuys") PlayOrBuy();
    if (n == "home") engine().LoadScene("Menu");
    if (n == "Nxt" && clickCount < totallevels - 1) {
      clickCount += 1;
      if (group && group->transform().position().x == 0.0f) clickCount = 1;
      if (group && group->transform().position().x != -300.0f)
        SlideGroup(-(increase * static_cast<float>(clickCount)));
    }
    if (n == "Prev" && clickCount >= 1 && group && group->transform().position().x != 0.0f) {
      clickCount -= 1;
      const float x = group->transform().position().x;
      SlideGroup(clickCount > 0 ? x + increase : increase * static_cast<float>(clickCount));
    }
    for (int c = 1; c <= kCharacters; ++c)
      if (n == "Ch" + std::to_string(c)) index = c - 1;
    if (n == "StoreButton") engine().LoadScene("StorePage");
  }
  MovementControl(pointer);
}

void characterSelTween::SlideGroup(float x) {
  eng::GameObject* g = CharGroup.get();
  if (!g) return;
  eng::TweenArgs a = eng::TweenArgs::Make(0.1f);
  a.axes = eng::Axis::X;
  if (eng::TweenService* tweens = service<eng::TweenService>()) tweens->MoveTo(g, {x, 0.0f, 0.0f}, a);
}

void characterSelTween::MovementControl(glm::vec2 position) {
  if (!horse_tweens::Contains(home, position)) return;
  engine().LoadScene("Menu");
  log().Write("home");
}

void characterSelTween::Release(glm::vec2 pointer) {
  secondPressPos = pointer;
  const glm::vec2 d = secondPressPos - firstPressPos;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  currentSwipe = len > 0.0f ? d / len : glm::vec2(0.0f);
  const bool level = currentSwipe.y > -kSwipeSlope && currentSwipe.y < kSwipeSlope;
  if (currentSwipe.x < 0.0f && level && index <= 5)
    index += 1;
  else if (currentSwipe.x > 0.0f && level && index >= 1)
    index -= 1;
  log().Write(std::to_string(index) + " : index");
  Highlight();
}

void characterSelTween::Highlight() {
  if (index > 0) Show(index - 1, false);
  if (index <= 5) Show(index + 1, false);
  Show(index, true);
}

void characterSelTween::Show(int character, bool enlarged) {
  if (eng::GameObject* c = At(MainChars, character))
    c->transform().SetLocalScale(glm::vec3(enlarged ? 2.0f : 1.0f));
  for (const auto* list : {&priceArray, &titleArray})
    if (eng::GameObject* o = At(*list, character)) o->SetActive(enlarged);
}

void characterSelTween::checkCharacterLocks(int checkLock) {
  ShowFace(prefs().GetInt(GameEnums::TotalUnlockedChars) < checkLock ? buyTexture : playTexture);
}

void characterSelTween::ShowFace(const eng::Texture* face) {
  eng::GameObject* b = playOrBuy.get();
  eng::MeshRenderer* mesh = b ? b->GetComponent<eng::MeshRenderer>() : nullptr;
  if (!mesh) return;
  const std::string name = face ? face->name : "";
  if (mesh->texture != name) mesh->texture = name;
}

void characterSelTween::PlayOrBuy() {
  const int i = index;
  if (i < 0 || i >= kCharacters) return;
  eng::PreferenceStore& p = prefs();
  if (i > 0 && p.GetInt(GameEnums::TotalUnlockedChars) < i) {
    const int coins = p.GetInt(GameEnums::Coins);
    const int price = kPrices[static_cast<size_t>(i)];
    if (coins < price) return;  // locked and too few coins
    p.SetInt(GameEnums::Coins, coins - price);
    p.SetInt(GameEnums::TotalUnlockedChars, i);
  }
  charSelected = "Player" + std::to_string(i + 1);
  OlderHandOff(engine(), "Game");
}

}  // namespace game
