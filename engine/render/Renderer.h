#pragma once
// Draws a frame: the 3D scene, then the screen-space draw list over it.
// The scene: every enabled MeshRenderer on an active object, at its world
// transform, in its colour times its generated texture's colour, seen through
// the main camera (or a default view when the scene has none), lit by the
// first lit directional Light (or a fixed sun), Lambert plus ambient. Opaque
// meshes first, then see-through ones from far to near. Needs the window's GL
// context to be current for its whole life.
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
  int lastDrawCount() const { return lastDrawCount_; }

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
  };
  void DrawMesh(const Item& item, const glm::mat4& viewProj);
  static std::vector<DrawItem> WorldTexts(Engine& engine, const glm::mat4& viewProj, glm::ivec2 screen);

  std::uint32_t program_ = 0;
  int uMvp_ = -1, uNormal_ = -1, uColor_ = -1, uToLight_ = -1, uLight_ = -1, uAmbient_ = -1;
  std::array<Mesh, 5> meshes_{};
  std::unique_ptr<Overlay> overlay_;  // made at the first frame
  int lastDrawCount_ = 0;
};

// Compiles and links a GLSL 330 core program; throws std::runtime_error with the log.
std::uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace eng::render
