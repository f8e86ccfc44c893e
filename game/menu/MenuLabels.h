#pragma once
// Writes a label of a menu page, whichever kind of text element carries it
// (a screen text or a UI-toolkit text); a missing element is skipped.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Widgets.h"

namespace game {

inline void SetMenuLabel(const eng::Ref<eng::GameObject>& obj, const std::string& text) {
  eng::GameObject* o = obj.get();
  if (!o) return;
  if (auto* t = o->GetComponent<eng::ScreenText>()) t->text = text;
  if (auto* t = o->GetComponent<eng::Text>()) t->text = text;
}

}  // namespace game
