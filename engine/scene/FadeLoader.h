#pragma once
// Scene changes behind a coloured curtain: the curtain fades in over the
// fade-out time, the scene is loaded while it covers the screen, then it
// fades away over the fade-in time.
//
//   FadeLoader::Of(engine).LoadScene("Level2", 1.0f, 1.0f, {0, 1, 1, 1});
//
// One change at a time: a request made while one runs is ignored (it returns
// false and writes nothing), so a caller may ask every frame.
//
// The fades run on the real-time clock (a paused game still changes scene)
// and advance in frame step 6. The load is asked for in the frame in which
// the curtain is fully drawn and so happens at that frame's scene change;
// the fade-in starts with the next frame. An unknown scene name is logged by
// the engine, the current scene stays and the curtain still fades away.
//
// The curtain is an object "FadeLoaderCurtain" that survives the load and
// draws a full-screen screen-space quad of the colour (its alpha times the
// fade) in front of every other screen texture.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/ui/DrawList.h"

namespace eng {

class Engine;
class GameObject;

class FadeLoader : public Service {
 public:
  enum class Stage { Idle, FadingOut, Loading, FadingIn };

  explicit FadeLoader(Engine& engine) : engine_(&engine) {}
  // The engine's fade loader, added on first use.
  static FadeLoader& Of(Engine& engine);

  // Starts a change to `scene`; false (nothing changes) while one runs.
  bool LoadScene(const std::string& scene, float fadeOutSeconds, float fadeInSeconds, glm::vec4 color);

  bool busy() const { return stage_ != Stage::Idle; }
  Stage stage() const { return stage_; }
  const std::string& scene() const { return scene_; }
  const glm::vec4& color() const { return color_; }
  // How much the curtain covers, 0 (clear) to 1 (covering).
  float cover() const { return cover_; }

  void OnPhase(Phase phase, Engine& engine) override;

 private:
  void Finish();

  Engine* engine_;
  Stage stage_ = Stage::Idle;
  std::string scene_;
  float fadeOut_ = 0, fadeIn_ = 0, elapsed_ = 0, cover_ = 0;
  glm::vec4 color_{0, 0, 0, 1};
  Ref<GameObject> curtain_;
};

// The drawn curtain; follows its loader.
class FadeCurtain : public Component, public ScreenElement {
 public:
  static constexpr float kLayer = 1.0e6f;  // in front of every screen texture
  const FadeLoader* loader = nullptr;
  void AppendDraw(std::vector<DrawItem>& out) const override;
};

}  // namespace eng
