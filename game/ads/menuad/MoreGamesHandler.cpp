#include "game/ads/menuad/MoreGamesHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void MoreGamesHandler::Awake() {
  instance = this;
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
  IsCreatedMGList = false;
}

bool MoreGamesHandler::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

void MoreGamesHandler::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  const std::size_t entries = std::min(ads->MgImgList.size(), static_cast<std::size_t>(std::max(count, 0)));
  if (entries > MGList.size())
    log().Write("------ more games: " + std::to_string(entries) + " entries for " +
                std::to_string(MGList.size()) + " tiles; the rest are not shown");
  for (std::size_t i = 0; i < entries && i < MGList.size(); ++i) {
    eng::GameObject* tile = MGList[i].get();
    if (!tile) continue;
    if (auto* img = tile->GetComponent<eng::Image>()) {
      img->sprite = ads->MgImgList[i];
      img->color = glm::vec4(1.0f);
    }
  }
}

void MoreGamesHandler::Open() {
  AdManager* ads = AdManager::instance.get();
  if (!ads || ads->MgImgList.empty()) return;
  if (eng::GameObject* r = Root.get()) r->SetActive(true);
  for (const auto& t : MGList)
    if (eng::GameObject* g = t.get()) g->SetActive(false);
  SetMGList();
}

void MoreGamesHandler::SetMGList() {
  if (MGList.empty()) return;
  int next = prefs().GetInt("LastShownMGIndex", -1) + 1;
  // Only tiles that exist and were filled can show.
  const int shown = std::min(MgListCount, static_cast<int>(MGList.size()));
  if (next >= shown || next < 0) next = 0;
  if (eng::GameObject* g = MGList[static_cast<std::size_t>(next)].get()) g->SetActive(true);
  prefs().SetInt("LastShownMGIndex", next);
}

void MoreGamesHandler::Close() {
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

void MoreGamesHandler::MGBtnClick(int index) {
  AdManager* ads = AdManager::instance.get();
  if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size())) {
    log().Write("------ more games: entry " + std::to_string(index) + " has no link");
    return;
  }
  eng::LinkOpener::Of(engine()).Open(ads->MgLinkToList[static_cast<std::size_t>(index)]);
}

}  // namespace game
