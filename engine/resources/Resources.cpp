#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace eng {

// ------------------------------------------------------------ audio clip --

// ------------------------------------------------------------- resources --

Resources::Resources(Engine& engine) : engine_(&engine) {
  for (TexturePattern p : AllPatterns()) {
    Texture& t = *(textures_[PatternName(p)] = std::make_unique<Texture>());
    t = Texture{PatternName(p), 256, 256, glm::vec4(1.0f), "", p, nullptr, 0};
  }
}

Resources& Resources::Of(Engine& engine) {
  if (Resources* r = engine.GetService<Resources>()) return *r;
  return engine.AddService<Resources>(engine);
}

void Resources::Missing(const char* kind, const std::string& name) const {
  engine_->log().Write(std::string("Resources: no ") + kind + " named '" + name + "'");
}

// Finds or creates the object for a name. Callers assign into it rather than replace it, so
// pointers handed out earlier keep their address and see the new value.
template <class T>
static T& Slot(std::map<std::string, std::unique_ptr<T>>& m, const std::string& name) {
  auto& p = m[name];
  if (!p) p = std::make_unique<T>();
  return *p;
}

const Texture& Resources::RegisterTexture(const std::string& name, int width, int height, glm::vec4 color,
                                          std::optional<std::string> label) {
  Texture& t = Slot(textures_, name);
  const int version = t.version + 1;
  t = Texture{name,    width,  height, color, label ? std::move(*label) : name, TexturePattern::None,
              nullptr, version};
  return t;
}

const Sprite& Resources::RegisterSprite(const std::string& name, int width, int height, glm::vec4 color,
                                        std::optional<std::string> label) {
  // An existing texture wins: its own size, colour and label stay, and the arguments then set only
  // the sprite's size.
  const Texture* tex =
      textures_.count(name) ? textures_[name].get() : &RegisterTexture(name, width, height, color, label);
  Sprite& s = Slot(sprites_, name);
  s = Sprite{name, tex, width, height};
  return s;
}

const Sprite& Resources::RegisterImage(const std::string& name, int width, int height,
                                       std::shared_ptr<const std::vector<std::uint8_t>> rgba) {
  Texture& t = Slot(textures_, name);
  const int version = t.version + 1;
  t = Texture{name,   width, height, glm::vec4(1.0f), std::string(), TexturePattern::None, std::move(rgba),
              version};
  Sprite& s = Slot(sprites_, name);
  s = Sprite{name, &t, width, height};
  return s;
}

const AudioClip& Resources::RegisterAudioClip(const std::string& name, float length, float frequency,
                                              int sampleRate) {
  // Replaced in place, so sources already holding the clip hear the new one.
  auto& p = clips_[name];
  if (!p) p = std::make_shared<AudioClip>();
  AudioClip c;
  c.name = name;
  c.length = length;
  c.frequency = frequency;
  c.sampleRate = sampleRate;
  *p = std::move(c);
  recipes_.erase(name);
  return *p;
}

const AudioClip& Resources::RegisterAudioClip(const std::string& name, const SynthRecipe& recipe,
                                              int sampleRate) {
  auto& p = clips_[name];
  if (!p) p = std::make_shared<AudioClip>();
  const std::string key = Fingerprint(recipe) + "@" + std::to_string(sampleRate);
  if (auto it = recipes_.find(name); it != recipes_.end() && it->second == key && p->synthesized) return *p;
  auto samples = std::make_shared<const std::vector<float>>(Synthesize(recipe, sampleRate));
  AudioClip c;
  c.name = name;
  c.sampleRate = sampleRate;
  c.length = sampleRate > 0 ? static_cast<float>(samples->size()) / static_cast<float>(sampleRate) : 0.0f;
  c.volume = recipe.peak;
  c.synthesized = std::move(samples);
  *p = std::move(c);
  recipes_[name] = key;
  return *p;
}

void Resources::RegisterPrefab(const std::string& name, PrefabBuilder build) {
  Prefab& p = prefabs_[name];
  // The old template goes now; the new builder waits for the next load.
  if (GameObject* old = p.made.get()) engine_->Destroy(old);
  p.build = std::move(build);
  p.made.reset();
}

const Texture* Resources::LoadTexture(const std::string& name) const {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second.get();
  Missing("texture", name);
  return nullptr;
}

const Sprite* Resources::LoadSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  Missing("sprite", name);
  return nullptr;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  Missing("audio clip", name);
  return nullptr;
}

GameObject* Resources::LoadPrefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Missing("prefab", name);
    return nullptr;
  }
  Prefab& p = it->second;
  // A template that was destroyed or is marked for it is not handed out; it is built again below.
  if (GameObject* t = p.made.get(); t && !t->destroyMarked()) return t;
  // The template leaves play before anything is added, so nothing on it wakes.
  GameObject* root = engine_->CreateObject(name);
  engine_->MarkTemplate(root);
  // Recorded before the builder runs, so a builder that loads its own prefab name gets this root
  // instead of recursing without end.
  p.made = Ref<GameObject>(root);
  // With an empty builder the bare root serves as the template.
  if (p.build) engine_->Guard(nullptr, ("prefab " + name).c_str(), [&] { p.build(*root); });
  return root;
}

GameObject* Resources::Instantiate(const std::string& name) {
  GameObject* t = LoadPrefab(name);
  return t ? engine_->Instantiate(*t) : nullptr;
}

}  // namespace eng
