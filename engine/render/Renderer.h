#pragma once
// Draws a frame: the 3D scene, then the screen-space draw list over it.
// The scene: every enabled MeshRenderer on an active object, at its world
// transform, in its colour times its generated texture's colour (and, for the
// surface textures of Patterns.h, their picture, laid on each face at a fixed
// size per world unit), seen through the main camera (or a default view when
// the scene has none), lit by the first lit directional Light (or a fixed
// sun), Lambert plus ambient, in the shadow that the sun's one shadow map
// casts from meshes with castShadows around the part of the world in view.
// A camera that clears to the sky gets a gradient behind the scene and
// distance fog in its horizon colour. Opaque meshes first, then see-through
// ones from far to near, then the particles of every playing effect as
// camera-facing soft quads, sorted far to near and blended. Needs the
// window's GL context to be current for its whole life.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/DrawList.h"

namespace eng::render {

struct Sun {
  glm::vec3 direction;  // the way the light travels, world space
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.38f, 0.40f, 0.45f};
};

// The view used when no camera is tagged "MainCamera".
struct DefaultView {
  glm::vec3 eye{0.0f, 1.0f, -10.0f};
  glm::vec3 target{0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  glm::vec4 background{0.19f, 0.30f, 0.47f, 1.0f};
};

// What the frame spends on looks; each part can be switched off (the
// benchmark draws the same frame with and without them).
struct Look {
  bool shadows = true;
  bool sky = true;  // for cameras that clear to the sky
  bool fog = true;  // likewise
  bool particles = true;
  bool patterns = true;  // the surface textures
  int shadowMapSize = 1024;
  float shadowReach = 26.0f;  // half-width of the shadowed square, world units
};

class Overlay;

class Renderer {
 public:
  Renderer();  // compiles the shader and uploads the primitive meshes; throws on GL errors
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame into the current framebuffer of `width` x `height` pixels.
  void Draw(Engine& engine, int width, int height);

  // Used when the scene has no lit directional light.
  Sun sun;
  DefaultView defaultView;
  Look look;
  int lastDrawCount() const { return lastDrawCount_; }
  int lastParticleCount() const { return lastParticleCount_; }
  int lastCasterCount() const { return lastCasterCount_; }  // meshes drawn into the shadow map

 private:
  struct Mesh {
    std::uint32_t vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct Item {
    const MeshRenderer* renderer;
    glm::vec4 color;
    glm::mat4 model;
    float depth;  // view-space distance, for sorting see-through meshes
    int pattern;  // TexturePattern, 0 for none
  };
  struct SkyColours {
    glm::vec3 zenith, horizon;
  };
  void DrawMesh(const Item& item, const glm::mat4& viewProj, const glm::mat4& lightViewProj);
  void DrawShadowMap(const std::vector<Item>& casters, const glm::mat4& lightViewProj);
  void DrawSky(const glm::mat4& viewProj, const SkyColours& sky, glm::vec3 toLight, glm::vec3 lightColor);
  void DrawParticles(Engine& engine, const glm::mat4& view, const glm::mat4& viewProj);
  void EnsureShadowTarget();
  static glm::mat4 ShadowFrame(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& lightDir,
                               float reach, int size);
  static std::vector<DrawItem> WorldTexts(Engine& engine, const glm::mat4& viewProj, glm::ivec2 screen);

  std::uint32_t program_ = 0;
  int uMvp_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uToLight_ = -1, uLight_ = -1, uAmbient_ = -1;
  int uScale_ = -1, uPattern_ = -1, uTiles_ = -1, uTextured_ = -1, uLightMvp_ = -1, uShadowMap_ = -1,
      uShadows_ = -1, uShadowTexel_ = -1, uFog_ = -1, uFogColor_ = -1, uFogRange_ = -1, uEye_ = -1;
  std::uint32_t depthProgram_ = 0;
  int uDepthMvp_ = -1;
  std::uint32_t skyProgram_ = 0, skyVao_ = 0;
  int uSkyInverse_ = -1, uSkyZenith_ = -1, uSkyHorizon_ = -1, uSkyToLight_ = -1, uSkyLight_ = -1;
  std::uint32_t particleProgram_ = 0, particleVao_ = 0, particleVbo_ = 0;
  int uParticleViewProj_ = -1, uParticleRight_ = -1, uParticleUp_ = -1;
  std::uint32_t shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  std::array<std::uint32_t, 6> patternTextures_{};  // by TexturePattern
  std::array<Mesh, 5> meshes_{}, shadowMeshes_{};
  std::unique_ptr<Overlay> overlay_;  // made at the first frame
  int lastDrawCount_ = 0, lastParticleCount_ = 0, lastCasterCount_ = 0;
  int boundPattern_ = -1, boundMesh_ = -1;  // within one pass
};

// Compiles and links a GLSL 330 core program; throws std::runtime_error with the log.
std::uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace eng::render
