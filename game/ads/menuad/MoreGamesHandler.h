#pragma once
// The more-games tile list: tile i shows more-games entry i; each opening
// shows the tile after the one shown last ("LastShownMGIndex", kept across
// launches), and a press opens that entry's link.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MoreGamesHandler : public eng::Component {
 public:
  static inline eng::Ref<MoreGamesHandler> instance;

  eng::Ref<eng::GameObject> Root;                 // the list object
  std::vector<eng::Ref<eng::GameObject>> MGList;  // tiles, each with an Image
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void Awake() override;
  void CreateMGList(int count);
  void Open();
  void SetMGList();
  void Close();
  void MGBtnClick(int index);
  bool showing() const;
};

}  // namespace game
