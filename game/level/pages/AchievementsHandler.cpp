#include "game/level/pages/AchievementsHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GlobalVariables.h"

namespace game {

namespace {

const char* const kFirstRunKey = "SetGameDataFirstTime - Achievemnts";

std::string Done(int i) { return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementBool, i); }
std::string Progress(int i) {
  return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementCurVal, i);
}
std::string Target(int i) {
  return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementTarget, i);
}

eng::GameObject* Child(const eng::GameObject& row, int index) {
  const eng::Transform& t = row.transform();
  return index < t.childCount() ? t.GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void AchievementsHandler::Describe(eng::TypeInfo<AchievementsHandler>& t) {
  t.Method("setValuesOnAchievement", &AchievementsHandler::setValuesOnAchievement);
  t.Method("checkForAchievementsComplete", &AchievementsHandler::checkForAchievementsComplete);
  t.Method("ResetAchievement", &AchievementsHandler::ResetAchievement);
}

AchievementsHandler* AchievementsHandler::Instance() {
  AchievementsHandler* h = instance_.get();
  return h && !h->destroyMarked() && !h->gameObject()->destroyMarked() ? h : nullptr;
}

void AchievementsHandler::Awake() {
  for (int i = 1; i <= m_iTotalAchievements; ++i)
    if (prefs().GetInt(Done(i), 0) == 0) prefs().SetInt(Progress(i), 0);
}

void AchievementsHandler::OnEnable() {
  if (prefs().GetInt(kFirstRunKey, 0) == 0) {
    prefs().SetInt(kFirstRunKey, 1);
    for (int i = 1; i <= 10; ++i) setAchievemntTargetFirstTime(i, kTargets[i - 1]);
  }
  instance_ = this;
  setValuesOnAchievement();
}

void AchievementsHandler::setAchievemntTargetFirstTime(int achievementCount, int targetVal) {
  prefs().SetInt(Target(achievementCount), targetVal);
}

void AchievementsHandler::setValuesOnAchievement() {
  auto setText = [this](eng::GameObject* obj, const std::string& text, int i, const char* what) {
    eng::ScreenText* t = obj ? obj->GetComponent<eng::ScreenText>() : nullptr;
    if (t)
      t->text = text;
    else
      log().Write("AchievementsHandler: row " + std::to_string(i) + " has no " + what + " text");
  };
  for (int i = 1; i <= m_iTotalAchievements; ++i) {
    const size_t entry = static_cast<size_t>(i - 1);
    eng::GameObject* row = entry < achievementObjects.size() ? achievementObjects[entry].get() : nullptr;
    if (!row) {
      log().Write("AchievementsHandler: no row for achievement " + std::to_string(i));
      continue;
    }
    setText(Child(*row, 1), entry < AchievementsTitle.size() ? AchievementsTitle[entry] : "", i, "title");
    setText(Child(*row, 2), entry < AchievementsDescription.size() ? AchievementsDescription[entry] : "", i,
            "description");
    eng::GameObject* progressText = Child(*row, 3);
    if (prefs().GetInt(Done(i), 0) != 0) {
      if (progressText) progressText->SetActive(false);
      continue;
    }
    const int progress = prefs().GetInt(Progress(i), 0);
    const int target = prefs().GetInt(Target(i), 0);
    // Reached but not yet marked: marked now, and its progress shows once more.
    if (progress >= target) prefs().SetInt(Done(i), 1);
    setText(progressText, std::to_string(progress) + "/" + std::to_string(target), i, "progress");
  }
}

void AchievementsHandler::checkForAchievementsComplete() {
  for (int i = 1; i <= m_iTotalAchievements; ++i) {
    if (prefs().GetInt(Done(i), 0) != 0) continue;
    if (prefs().GetInt(Progress(i), 0) >= prefs().GetInt(Target(i), 0)) {
      prefs().SetInt(Done(i), 1);
      log().Write("Achievements Completed -- ");
    }
  }
}

void AchievementsHandler::ResetAchievement() {
  for (int i = 1; i <= m_iTotalAchievements; ++i) prefs().SetInt(Done(i), 0);
}

void AchievementsHandler::LateUpdate() {
  checkForAchievementsComplete();
  Drag();
}

void AchievementsHandler::Drag() {
  const eng::Input& in = input();
  const float pointerY = in.mousePosition().y;
  if (in.GetMouseButtonDown(0)) {
    initx = pointerY;
    onpress = true;
  }
  if (in.GetMouseButtonUp(0)) {
    onpress = false;
    offset *= 0.9f;
  } else if (onpress) {
    ydiff = pointerY - initx;
    initx = pointerY;
    offset = ydiff * 0.0053f;
  } else {
    offset *= 0.9f;
  }
  eng::GameObject* list = dragObj.get();
  if (!list) return;
  eng::Transform& t = list->transform();
  glm::vec3 at = t.localPosition();
  at.y += offset * 2.0f;
  const float pull = std::min(1.0f, time().deltaTime() * 10.0f);
  if (at.y >= UpperLimit)
    at.y += (UpperLimit - at.y) * pull;
  else if (at.y <= LowerLimit)
    at.y += (LowerLimit - at.y) * pull;
  t.SetLocalPosition(at);
}

}  // namespace game
