#include "scenes/LoadingScenes.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/Light.h"
#include "engine/resources/Resources.h"
#include "game/core/GameManager.h"
#include "game/core/GoatHeadAnimationHandlerLoading.h"
#include "game/core/LoadingHandler.h"
#include "game/core/LoadingPage.h"
#include "scenes/Services.h"

namespace scenes::loading {

namespace {

eng::GameObject* MainCamera(eng::Engine& e) {
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  return cam;
}

// The head appears ("IdelNo" 100), idles, picks its next idle from an event
// at the end of each pass, and leaves ("IdelNo" 10).
std::shared_ptr<eng::AnimatorController> GoatHeadController() {
  auto ctl = std::make_shared<eng::AnimatorController>();
  ctl->name = "GoatHeadLoading";
  ctl->AddParameter("IdelNo", eng::AnimatorParameterType::Int, 0);
  ctl->AddState("Hidden", 1.0f);
  ctl->AddState("Appear", 0.5f, false);
  for (int i = 0; i <= 5; ++i) {
    // Each idle has its own length, from 1.5 seconds for Idle0 to 2.75 for Idle5, and its event
    // sits at that end.
    eng::AnimatorStateDef& idle = ctl->AddState("Idle" + std::to_string(i), 1.5f + 0.25f * i);
    idle.events.push_back({idle.length, "GoatHeadAniamtionChange", {}});
  }
  ctl->AddState("Disappear", 0.5f, false);
  ctl->AddTransition("Hidden", "Appear").Equals("IdelNo", 100);
  // Leaves on time alone. If IdelNo is still 100 here, no idle answers to it, so Idle0 runs until
  // a number from 1 to 5 is set.
  ctl->AddTransition("Appear", "Idle0").ExitTime(1.0f);
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j <= 5; ++j)
      if (i != j)
        ctl->AddTransition("Idle" + std::to_string(i), "Idle" + std::to_string(j)).Equals("IdelNo", j);
  ctl->AddAnyStateTransition("Disappear").Equals("IdelNo", 10);
  // Only 0 leads from Disappear to Hidden, and only Hidden answers to 100. Setting 100 after 10
  // without a 0 between leaves the head in Disappear.
  ctl->AddTransition("Disappear", "Hidden").Equals("IdelNo", 0);
  return ctl;
}

}  // namespace

void RegisterOverlayPrefab(eng::Engine& engine) {
  eng::Resources& res = eng::Resources::Of(engine);
  // BuildLoadingScene calls this each time it runs, so a repeated call has to leave the template
  // and its textures alone.
  if (res.HasPrefab(kOverlayPrefab)) return;
  // Plain pictures: a blank label keeps the renderer from writing their names on them.
  res.RegisterTexture(kBarFrameTexture, 450, 480, glm::vec4(0.25f, 0.16f, 0.08f, 1.0f), " ");
  res.RegisterTexture(kBarFillTexture, 402, 37, glm::vec4(0.95f, 0.75f, 0.1f, 1.0f), " ");
  // The template's builder is stored and outlives this call, so it keeps a pointer to the engine,
  // which has to live as long as the template is used.
  eng::Engine* e = &engine;
  res.RegisterPrefab(kOverlayPrefab, [e](eng::GameObject& root) {
    eng::Resources& r = eng::Resources::Of(*e);
    auto* page = root.AddComponent<game::LoadingPage>();
    page->LoadingBar = {r.LoadTexture(kBarFrameTexture), r.LoadTexture(kBarFillTexture)};
    page->fontStyle.fontSize = 32;
    page->fontStyle.fontStyle = eng::FontStyle::Bold;
    page->fontStyle.normal.textColor = glm::vec4(1.0f);
    // As a child of the overlay's root, the light goes away with the overlay.
    eng::GameObject* light = e->CreateObject("Directional Light", &root.transform());
    light->AddComponent<eng::Light>()->type = eng::LightType::Directional;
    page->dLight = eng::Ref<eng::GameObject>(light);
  });
}

void BuildLoadingScene(eng::Engine& engine) {
  InstallServices(engine);
  RegisterOverlayPrefab(engine);
  MainCamera(engine);
  eng::GameObject* handler = engine.CreateObject("LoadingHandler");
  handler->AddComponent<game::LoadingHandler>()->LoadingPage =
      eng::Ref<eng::GameObject>(eng::Resources::Of(engine).LoadPrefab(kOverlayPrefab));

  eng::GameObject* head = engine.CreateObject("GoatHead");
  head->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
  auto* mesh = head->AddComponent<eng::MeshRenderer>();
  mesh->mesh = eng::PrimitiveType::Sphere;
  mesh->color = glm::vec4(0.85f, 0.8f, 0.7f, 1.0f);
  mesh->SetEnabled(false);  // the handler shows the head at its start
  auto* animator = head->AddComponent<eng::Animator>();
  animator->SetController(GoatHeadController());
  // Renderer and animator both start off, so the state machine doesn't run while the head is
  // unseen. Showing a moving head takes switching on both.
  animator->SetEnabled(false);
  head->AddComponent<game::GoatHeadAnimationHandlerLoading>();
}

}  // namespace scenes::loading
