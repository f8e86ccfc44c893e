/*
 * Moves one scene change through its stages. LoadScene arms it and creates the curtain; OnPhase
 * raises the cover in the tween phase, asks the engine for the scene at full cover, and lowers the
 * cover again once an end-of-frame phase has passed. The curtain holds no fade state: it reads
 * colour and cover from its loader at each draw, and Finish destroys it.
 */
#include "engine/scene/FadeLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

FadeLoader& FadeLoader::Of(Engine& engine) {
  if (FadeLoader* f = engine.GetService<FadeLoader>()) return *f;
  return engine.AddService<FadeLoader>(engine);
}

bool FadeLoader::LoadScene(const std::string& scene, float fadeOutSeconds, float fadeInSeconds,
                           glm::vec4 color) {
  if (busy()) return false;
  scene_ = scene;
  fadeOut_ = std::max(0.0f, fadeOutSeconds);
  fadeIn_ = std::max(0.0f, fadeInSeconds);
  color_ = color;
  elapsed_ = 0;
  cover_ = 0;
  stage_ = Stage::FadingOut;
  GameObject* obj = engine_->CreateObject("FadeLoaderCurtain");
  engine_->DontDestroyOnLoad(obj);
  obj->AddComponent<FadeCurtain>()->loader = this;
  curtain_ = Ref<GameObject>(obj);
  return true;
}

void FadeLoader::OnPhase(Phase phase, Engine& engine) {
  if (phase == Phase::EndOfFrame) {
    // The load asked for in this frame has happened by now.
    if (stage_ == Stage::Loading) {
      stage_ = Stage::FadingIn;
      elapsed_ = 0;
    }
    return;
  }
  if (phase != Phase::Tweens) return;
  const float dt = engine.time().unscaledDeltaTime();
  if (stage_ == Stage::FadingOut) {
    elapsed_ += dt;
    // With a fade-out of 2 seconds, 0.5 elapsed gives a cover of 0.25. A time of zero covers at
    // once and avoids the division.
    cover_ = fadeOut_ > 0 ? std::min(1.0f, elapsed_ / fadeOut_) : 1.0f;
    if (cover_ >= 1.0f) {
      // Neither branch runs in the Loading stage, so the cover stays at 1 until the end of the
      // frame.
      stage_ = Stage::Loading;
      engine.LoadScene(scene_);
    }
  } else if (stage_ == Stage::FadingIn) {
    elapsed_ += dt;
    cover_ = fadeIn_ > 0 ? std::max(0.0f, 1.0f - elapsed_ / fadeIn_) : 0.0f;
    if (cover_ <= 0.0f) Finish();
  }
}

void FadeLoader::Finish() {
  stage_ = Stage::Idle;
  cover_ = 0;
  if (GameObject* c = curtain_.get()) engine_->Destroy(c);
  curtain_.reset();
}

void FadeCurtain::AppendDraw(std::vector<DrawItem>& out) const {
  if (!loader || !isActiveAndEnabled() || loader->cover() <= 0.0f) return;
  DrawItem d;
  d.kind = DrawKind::ScreenTexture;
  d.name = name();
  d.rect = Rect(0, 0, static_cast<float>(screen().width), static_cast<float>(screen().height));
  d.color = loader->color();
  d.color.w *= loader->cover();
  d.layer = kLayer;
  SetPlainOutline(d, d.rect);
  out.push_back(std::move(d));
}

}  // namespace eng
