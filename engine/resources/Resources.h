#pragma once
// The game's resources by name, one store per engine: generated textures and
// sprites (a colour and a label at a pixel size; a renderer may paint them),
// synthesised audio clips, and prefabs (templates built once by a registered
// builder and copied by Instantiate).
//
// A name that was never registered writes the log line
//   "Resources: no <kind> named '<name>'"      (kind: texture, sprite,
//                                                audio clip, prefab)
// and gives an empty result (null).
//
// Pointers returned by Load stay valid for the life of the engine;
// registering a name again replaces the value in place.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/resources/Patterns.h"

namespace eng {

class Engine;
class GameObject;

struct Texture {
  std::string name;
  int width = 0, height = 0;  // pixels
  glm::vec4 color{1.0f};
  std::string label;                              // text a renderer writes on it
  TexturePattern pattern = TexturePattern::None;  // a generated surface picture under the colour
  // A decoded picture (RegisterImage): width * height * 4 bytes, RGBA, rows
  // from the top; null for a generated texture. `version` grows with every
  // registration, so a renderer knows when to upload it again.
  std::shared_ptr<const std::vector<std::uint8_t>> rgba;
  int version = 0;
};

// A picture for UI-toolkit images: the whole of a texture of the same size.
struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  int width = 0, height = 0;
};

class Resources : public Service {
 public:
  // Comes with the generated surface textures "grass", "road", "wood",
  // "brick" and "fur" (white, unlabelled; see Patterns.h).
  explicit Resources(Engine& engine);
  // The engine's store, added on first use.
  static Resources& Of(Engine& engine);

  // Builds a prefab's template: the root is already created under the
  // prefab's name and kept out of play; add components to it and create its
  // children with the root (or a child) as parent at creation.
  using PrefabBuilder = std::function<void(GameObject& root)>;

  // With no label given the texture is labelled with its name; an empty
  // label leaves it bare (a panel or button that carries a text of its own).
  const Texture& RegisterTexture(const std::string& name, int width, int height,
                                 glm::vec4 color = glm::vec4(1.0f), std::optional<std::string> label = {});
  // Also registers a texture of the same name and size unless one exists.
  const Sprite& RegisterSprite(const std::string& name, int width, int height,
                               glm::vec4 color = glm::vec4(1.0f), std::optional<std::string> label = {});
  // A decoded picture (engine/media/ImageDecoder) as a texture and a sprite
  // of that name, unlabelled and white so that it shows as it is.
  const Sprite& RegisterImage(const std::string& name, int width, int height,
                              std::shared_ptr<const std::vector<std::uint8_t>> rgba);
  const AudioClip& RegisterAudioClip(const std::string& name, float length, float frequency = 880.0f,
                                     int sampleRate = 22050);
  // A clip synthesised from `recipe`. Registering the same recipe under the
  // same name again (a scene loaded once more) keeps the samples made the
  // first time.
  const AudioClip& RegisterAudioClip(const std::string& name, const SynthRecipe& recipe,
                                     int sampleRate = 22050);
  void RegisterPrefab(const std::string& name, PrefabBuilder build);

  const Texture* LoadTexture(const std::string& name) const;
  const Sprite* LoadSprite(const std::string& name) const;
  // Shared so that sources can keep playing it.
  std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& name) const;
  // The prefab's template (built at the first load); null when unknown.
  GameObject* LoadPrefab(const std::string& name);
  // A live copy of the prefab (named "<name>(Clone)"); null when unknown.
  GameObject* Instantiate(const std::string& name);

  template <class T>
  auto Load(const std::string& name) {
    if constexpr (std::is_same_v<T, Texture>)
      return LoadTexture(name);
    else if constexpr (std::is_same_v<T, Sprite>)
      return LoadSprite(name);
    else if constexpr (std::is_same_v<T, AudioClip>)
      return LoadAudioClip(name);
    else {
      static_assert(std::is_same_v<T, GameObject>,
                    "Resources hold textures, sprites, audio clips and prefabs");
      return LoadPrefab(name);
    }
  }

  bool HasPrefab(const std::string& name) const { return prefabs_.count(name) > 0; }

 private:
  struct Prefab {
    PrefabBuilder build;
    Ref<GameObject> made;
  };
  void Missing(const char* kind, const std::string& name) const;

  Engine* engine_;
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::map<std::string, std::string> recipes_;  // clip name -> fingerprint of its recipe and rate
  std::map<std::string, Prefab> prefabs_;
};

}  // namespace eng
