#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gl.h"
#include "engine/fx/Light.h"
#include "engine/render/Meshes.h"
#include "engine/adnet/AdNetworks.h"
#include "engine/render/Overlay.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/DrawList.h"

namespace eng::render {

namespace {

// Kept to what "#version 300 es" also accepts, bar the version line.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * lambert), uColor.a);
}
)";

std::uint32_t Compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader: ") + log);
  }
  return s;
}

}  // namespace

std::uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader link: ") + log);
  }
  return p;
}

Renderer::Renderer() {
  // The original engine's default sun: 50 degrees down, turned 30 degrees left.
  sun.direction = Transform::FromEuler({50.0f, -30.0f, 0.0f}) * glm::vec3(0, 0, 1);

  program_ = BuildProgram(kVertex, kFragment);
  uMvp_ = glGetUniformLocation(program_, "uMvp");
  uNormal_ = glGetUniformLocation(program_, "uNormalMatrix");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uToLight_ = glGetUniformLocation(program_, "uToLight");
  uLight_ = glGetUniformLocation(program_, "uLightColor");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");

  const PrimitiveType types[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder, PrimitiveType::Plane};
  for (PrimitiveType t : types) {
    const MeshData data = BuildPrimitive(t);
    Mesh& m = meshes_[static_cast<size_t>(t)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    m.indexCount = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);
  if (const GLenum err = glGetError(); err != GL_NO_ERROR)
    throw std::runtime_error("OpenGL error " + std::to_string(err) + " while setting up the renderer");
}

Renderer::~Renderer() {
  overlay_.reset();
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteProgram(program_);
}

void Renderer::Draw(Engine& engine, int width, int height) {
  if (!overlay_) overlay_ = std::make_unique<Overlay>(engine.log());
  width = std::max(1, width);
  height = std::max(1, height);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  glm::mat4 view, proj;
  glm::vec4 background;
  if (const Camera* cam = Camera::main(engine)) {
    view = cam->viewMatrix();
    proj = cam->projectionMatrix(aspect);
    background = cam->backgroundColor;
  } else {
    const DefaultView& d = defaultView;
    view = glm::lookAtLH(d.eye, d.target, glm::vec3(0, 1, 0));
    proj = glm::perspectiveLH_NO(glm::radians(d.fieldOfView), aspect, 0.3f, 1000.0f);
    background = d.background;
  }

  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(background.x, background.y, background.z, background.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Item> opaque, seeThrough;
  for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || r->color.w <= 0.0f) continue;
    glm::vec4 color = r->color;
    if (!r->texture.empty())
      if (const Texture* t = overlay_->Lookup(engine, r->texture)) color *= t->color;
    if (color.w <= 0.0f) continue;
    const glm::mat4 model = r->transform()->localToWorldMatrix();
    const float depth = (view * model[3]).z;
    (color.w >= 1.0f ? opaque : seeThrough).push_back({r, color, model, depth});
  }
  std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  glm::vec3 lightDir = sun.direction, lightColor = sun.color;
  for (const Light* l : engine.FindObjectsOfType<Light>())
    if (l->type == LightType::Directional && l->lit()) {
      lightDir = l->transform()->forward();
      lightColor = glm::vec3(l->color) * l->intensity;
      break;
    }
  glUseProgram(program_);
  const glm::vec3 toLight = -glm::normalize(lightDir);
  glUniform3fv(uToLight_, 1, glm::value_ptr(toLight));
  glUniform3fv(uLight_, 1, glm::value_ptr(lightColor));
  glUniform3fv(uAmbient_, 1, glm::value_ptr(sun.ambient));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  const glm::mat4 viewProj = proj * view;
  for (const Item& it : opaque) DrawMesh(it, viewProj);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& it : seeThrough) DrawMesh(it, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  lastDrawCount_ = static_cast<int>(opaque.size() + seeThrough.size());

  const glm::ivec2 screen{engine.screen().width, engine.screen().height};
  std::vector<DrawItem> items = WorldTexts(engine, viewProj, screen);
  if (const DrawList* list = engine.GetService<DrawList>())
    items.insert(items.end(), list->items().begin(), list->items().end());
  if (const AdNetworks* ads = engine.GetService<AdNetworks>()) {  // banners and a full-screen ad on top
    std::vector<DrawItem> adItems = ads->OverlayItems(screen.x, screen.y);
    items.insert(items.end(), adItems.begin(), adItems.end());
  }
  overlay_->Draw(engine, items, screen, {width, height});
}

// Texts standing in the world (the floating points after a hit) are drawn
// upright at their projected place, under the pages, sized by their distance.
// They are not hidden by the meshes in front of them.
std::vector<DrawItem> Renderer::WorldTexts(Engine& engine, const glm::mat4& viewProj, glm::ivec2 screen) {
  std::vector<DrawItem> out;
  for (const TextMesh3D* t : engine.FindObjectsOfType<TextMesh3D>()) {
    if (!t->enabled() || t->text.empty() || t->color.w <= 0.0f) continue;
    const glm::vec4 clip = viewProj * glm::vec4(t->transform()->position(), 1.0f);
    if (clip.w <= 1e-4f) continue;  // behind the eye
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (ndc.z < -1.0f || ndc.z > 1.0f) continue;
    // One line's height on screen: the world height projected at that depth.
    const glm::vec4 up = viewProj * glm::vec4(t->transform()->position() + t->transform()->up() * t->characterSize, 1.0f);
    const float lineHeight =
        up.w > 1e-4f ? glm::length(glm::vec2(up) / up.w - glm::vec2(ndc)) * 0.5f * static_cast<float>(screen.y) : 0.0f;
    if (lineHeight < 2.0f) continue;
    const glm::vec2 at{(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.x),
                       (ndc.y * 0.5f + 0.5f) * static_cast<float>(screen.y)};
    // A box far larger than the text, placed so that the text's anchor point
    // falls on `at`; the overlay hangs the text block in it by that anchor.
    const float w = static_cast<float>(screen.x) * 4.0f, h = lineHeight * 8.0f;
    const float x0 = at.x - AnchorX(t->anchor) * w, y0 = at.y - AnchorYFromBottom(t->anchor) * h;
    DrawItem d;
    d.kind = DrawKind::ScreenText;
    d.name = t->gameObject()->name();
    d.rect = Rect(x0, y0, w, h);
    d.quad = {glm::vec2(x0, y0 + h), glm::vec2(x0 + w, y0 + h), glm::vec2(x0 + w, y0), glm::vec2(x0, y0)};
    d.clip = Rect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y));
    d.text = t->text;
    d.fontSize = lineHeight;
    d.alignment = t->anchor;
    d.color = t->color;
    out.push_back(std::move(d));
  }
  return out;
}

void Renderer::DrawMesh(const Item& item, const glm::mat4& viewProj) {
  const Mesh& m = meshes_[static_cast<size_t>(item.renderer->mesh)];
  const glm::mat3 linear(item.model);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // scaled flat: nothing to see
  // A mirroring scale turns the winding round.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const glm::mat4 mvp = viewProj * item.model;
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(uColor_, 1, glm::value_ptr(item.color));
  glBindVertexArray(m.vao);
  glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace eng::render
