/*
 * Adds the services the screen UI needs, the event service and draw list only if absent, and gives
 * the engine a by-name lookup of a drawn element's centre.
 */
#include "engine/ui/ScreenSpace.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

namespace eng {

void InstallScreenSpace(Engine& engine) {
  Resources::Of(engine);
  GuiService::Of(engine);
  if (!engine.GetService<UiEventService>()) engine.AddService<UiEventService>();
  if (!engine.GetService<DrawList>()) engine.AddService<DrawList>(engine);
  Engine* e = &engine;
  engine.findScreenElement = [e](const std::string& name) -> std::optional<glm::vec2> {
    // Fetched on each call, so a missing list gives an empty result like an unseen name.
    const DrawList* list = e->GetService<DrawList>();
    if (!list) return std::nullopt;
    const std::optional<Rect> r = list->FindElement(name);
    if (!r) return std::nullopt;
    return r->center();
  };
}

}  // namespace eng
