#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace eng {

// ------------------------------------------------------------ audio clip --

int AudioClip::sampleCount() const {
  if (length <= 0 || sampleRate <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(length) * sampleRate));
}

float AudioClip::Sample(int i) const {
  const int n = sampleCount();
  if (i < 0 || i >= n || frequency <= 0) return 0.0f;
  const double t = static_cast<double>(i) / sampleRate;
  const int fade = std::max(1, sampleRate / 200);  // 5 ms
  const double envelope =
      std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
  return static_cast<float>(volume * envelope * std::sin(2.0 * std::numbers::pi * frequency * t));
}

std::vector<float> AudioClip::Samples() const {
  std::vector<float> out(static_cast<size_t>(sampleCount()));
  for (size_t i = 0; i < out.size(); ++i) out[i] = Sample(static_cast<int>(i));
  return out;
}

// ------------------------------------------------------------- resources --

Resources& Resources::Of(Engine& engine) {
  if (Resources* r = engine.GetService<Resources>()) return *r;
  return engine.AddService<Resources>(engine);
}

void Resources::Missing(const char* kind, const std::string& name) const {
  engine_->log().Write(std::string("Resources: no ") + kind + " named '" + name + "'");
}

template <class T>
static T& Slot(std::map<std::string, std::unique_ptr<T>>& m, const std::string& name) {
  auto& p = m[name];
  if (!p) p = std::make_unique<T>();
  return *p;
}

const Texture& Resources::RegisterTexture(const std::string& name, int width, int height, glm::vec4 color,
                                          std::string label) {
  Texture& t = Slot(textures_, name);
  t = Texture{name, width, height, color, label.empty() ? name : std::move(label)};
  return t;
}

const Sprite& Resources::RegisterSprite(const std::string& name, int width, int height, glm::vec4 color,
                                        std::string label) {
  const Texture* tex =
      textures_.count(name) ? textures_[name].get() : &RegisterTexture(name, width, height, color, label);
  Sprite& s = Slot(sprites_, name);
  s = Sprite{name, tex, width, height};
  return s;
}

const AudioClip& Resources::RegisterAudioClip(const std::string& name, float length, float frequency,
                                              int sampleRate) {
  AudioClip& c = Slot(clips_, name);
  c = AudioClip{name, length, frequency, sampleRate};
  return c;
}

void Resources::RegisterPrefab(const std::string& name, PrefabBuilder build) {
  Prefab& p = prefabs_[name];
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

const AudioClip* Resources::LoadAudioClip(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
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
  if (GameObject* t = p.made.get(); t && !t->destroyMarked()) return t;
  // The template leaves play before anything is added, so nothing on it wakes.
  GameObject* root = engine_->CreateObject(name);
  engine_->MarkTemplate(root);
  p.made = Ref<GameObject>(root);
  if (p.build) engine_->Guard(nullptr, ("prefab " + name).c_str(), [&] { p.build(*root); });
  return root;
}

GameObject* Resources::Instantiate(const std::string& name) {
  GameObject* t = LoadPrefab(name);
  return t ? engine_->Instantiate(*t) : nullptr;
}

}  // namespace eng
