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
#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Patterns.h"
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
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightMvp;
uniform vec3 uScale;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vShadow;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
  vLocal = aPosition * uScale;
  vLocalNormal = aNormal;
  vShadow = uLightMvp * vec4(aPosition, 1.0);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uTextured;
uniform sampler2D uPattern;
uniform float uTiles;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, uToLight), 0.0);
  vec3 base = uColor.rgb;
  if (uTextured == 1) {
    // Each face wears the picture along its own plane, at a fixed size per unit.
    vec3 a = abs(vLocalNormal);
    vec2 uv = (a.x > a.y && a.x > a.z) ? vLocal.zy : ((a.y > a.z) ? vLocal.xz : vLocal.xy);
    base *= texture(uPattern, uv * uTiles).rgb;
  }
  float lit = 1.0;
  if (uShadows == 1 && lambert > 0.0) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      float bias = 0.0008 + 0.0025 * (1.0 - lambert);
      lit = texture(uShadowMap, vec3(p.xy, p.z - bias));  // four texels, blended by the sampler
    }
  }
  vec3 c = base * (uAmbient + uLightColor * lambert * lit);
  if (uFog == 1) c = mix(c, uFogColor, smoothstep(uFogRange.x, uFogRange.y, length(vWorld - uEye)));
  fragColor = vec4(c, uColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen; each pixel looks up its view direction.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverse;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec4 a = uInverse * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverse * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float e = dir.y;
  vec3 c = e >= 0.0 ? mix(uHorizon, uZenith, pow(min(e, 1.0), 0.55)) : mix(uHorizon, uHorizon * 0.82, min(-e * 5.0, 1.0));
  float s = max(dot(dir, uToLight), 0.0);
  c += uLightColor * (0.5 * pow(s, 400.0) + 0.12 * pow(s, 12.0));
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;  // x, y: -1..1 across the quad; z: size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner.xy;
  vColor = aColor;
  vec3 p = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCorner.z);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = dot(vCorner, vCorner);
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r) * (1.0 - r));
}
)";

// The six planes of a view's box (a x + b y + c z + d >= 0 inside), from its
// view-projection matrix.
std::array<glm::vec4, 6> Planes(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
      r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

// How far a primitive reaches from its centre at scale 1.
float Reach(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Box:
      return 0.867f;
    case PrimitiveType::Sphere:
      return 0.5f;
    case PrimitiveType::Capsule:
      return 1.0f;
    case PrimitiveType::Cylinder:
      return 1.119f;
    case PrimitiveType::Plane:
      return 7.072f;
  }
  return 1.0f;
}

// True when the mesh, grown by `margin` units all round, lies wholly outside the planes.
bool Outside(const std::array<glm::vec4, 6>& planes, const glm::mat4& model, PrimitiveType mesh,
             float margin = 0.0f) {
  const glm::vec3 c(model[3]);
  const float scale = std::max(
      {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  const float r = Reach(mesh) * scale + margin;
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
  return false;
}

struct ParticleVertex {
  glm::vec3 centre;
  glm::vec3 corner;
  glm::vec4 color;
};

// Returns a shader the caller must delete, or deletes it and throws with the driver's message, cut
// to 1023 characters.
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

// Also used by the overlay. The caller owns the returned program; on any failure the GL objects
// made so far are deleted before the exception leaves.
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
  // Attached shaders are only marked for deletion and live on until the program goes, so they can
  // be released whether or not the link worked.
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
  uModel_ = glGetUniformLocation(program_, "uModel");
  uNormal_ = glGetUniformLocation(program_, "uNormalMatrix");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uToLight_ = glGetUniformLocation(program_, "uToLight");
  uLight_ = glGetUniformLocation(program_, "uLightColor");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");
  uScale_ = glGetUniformLocation(program_, "uScale");
  uPattern_ = glGetUniformLocation(program_, "uPattern");
  uTiles_ = glGetUniformLocation(program_, "uTiles");
  uTextured_ = glGetUniformLocation(program_, "uTextured");
  uLightMvp_ = glGetUniformLocation(program_, "uLightMvp");
  uShadowMap_ = glGetUniformLocation(program_, "uShadowMap");
  uShadows_ = glGetUniformLocation(program_, "uShadows");
  uShadowTexel_ = glGetUniformLocation(program_, "uShadowTexel");
  uFog_ = glGetUniformLocation(program_, "uFog");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  uFogRange_ = glGetUniformLocation(program_, "uFogRange");
  uEye_ = glGetUniformLocation(program_, "uEye");
  depthProgram_ = BuildProgram(kDepthVertex, kDepthFragment);
  uDepthMvp_ = glGetUniformLocation(depthProgram_, "uMvp");
  skyProgram_ = BuildProgram(kSkyVertex, kSkyFragment);
  uSkyInverse_ = glGetUniformLocation(skyProgram_, "uInverse");
  uSkyZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
  uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  uSkyToLight_ = glGetUniformLocation(skyProgram_, "uToLight");
  uSkyLight_ = glGetUniformLocation(skyProgram_, "uLightColor");
  particleProgram_ = BuildProgram(kParticleVertex, kParticleFragment);
  uParticleViewProj_ = glGetUniformLocation(particleProgram_, "uViewProj");
  uParticleRight_ = glGetUniformLocation(particleProgram_, "uRight");
  uParticleUp_ = glGetUniformLocation(particleProgram_, "uUp");

  const PrimitiveType types[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder, PrimitiveType::Plane};
  for (int k = 0; k < 10; ++k) {
    const PrimitiveType t = types[k % 5];
    const bool coarse = k >= 5;  // the shadow pass's rounder shapes, with fewer sides
    const MeshData data = BuildPrimitive(t, coarse ? MeshDetail::Coarse : MeshDetail::Fine);
    Mesh& m = (coarse ? shadowMeshes_ : meshes_)[static_cast<size_t>(t)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    m.indexCount = static_cast<int>(data.indices.size());
  }
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, centre)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);

  // The surface pictures, made once, with mipmaps for the far ground.
  for (TexturePattern p : AllPatterns()) {
    constexpr int kSize = 256;
    const std::vector<std::uint8_t> px = PatternPixels(p, kSize);
    GLuint& t = patternTextures_[static_cast<size_t>(p)];
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  if (const GLenum err = glGetError(); err != GL_NO_ERROR)
    throw std::runtime_error("OpenGL error " + std::to_string(err) + " while setting up the renderer");
}

Renderer::~Renderer() {
  overlay_.reset();
  for (auto* set : {&meshes_, &shadowMeshes_})
    for (Mesh& m : *set) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
      glDeleteVertexArrays(1, &m.vao);
    }
  for (GLuint t : patternTextures_)
    if (t) glDeleteTextures(1, &t);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteProgram(particleProgram_);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(depthProgram_);
  glDeleteProgram(program_);
}

void Renderer::EnsureShadowTarget() {
  const int size = std::clamp(look.shadowMapSize, 64, 4096);
  if (shadowFbo_ && shadowSize_ == size) return;
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  shadowSize_ = size;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the shadow map's framebuffer is incomplete");
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The sun's view: a square of `reach` about the ground ahead of the eye, seen
// along the light, its centre snapped to whole shadow texels so that the
// shadows' edges stand still while the camera moves.
glm::mat4 Renderer::ShadowFrame(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& lightDir,
                                float reach, int size) {
  glm::vec3 ahead = forward;
  ahead.y = 0.0f;
  ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  const glm::vec3 centre = eye + ahead * (reach * 0.6f);
  const glm::vec3 dir = glm::normalize(lightDir);
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float depth = 4.0f * reach;
  glm::mat4 view = glm::lookAtRH(centre - dir * (depth * 0.5f), centre, up);
  const float texel = 2.0f * reach / static_cast<float>(size);
  const glm::vec4 c = view * glm::vec4(centre, 1.0f);
  const glm::vec2 snap = glm::vec2(c) - glm::floor(glm::vec2(c) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * view;
  return glm::orthoRH_NO(-reach, reach, -reach, reach, 0.0f, depth) * view;
}

void Renderer::DrawShadowMap(const std::vector<Item>& casters, const glm::mat4& lightViewProj) {
  EnsureShadowTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // planes and open shapes cast from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depthProgram_);
  int bound = -1;
  for (const Item& it : casters) {
    const auto mesh = static_cast<int>(it.renderer->mesh);
    if (mesh != bound) {
      glBindVertexArray(shadowMeshes_[static_cast<size_t>(mesh)].vao);
      bound = mesh;
    }
    const glm::mat4 mvp = lightViewProj * it.model;
    glUniformMatrix4fv(uDepthMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glDrawElements(GL_TRIANGLES, shadowMeshes_[static_cast<size_t>(mesh)].indexCount, GL_UNSIGNED_INT,
                   nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawSky(const glm::mat4& viewProj, const SkyColours& sky, glm::vec3 toLight,
                       glm::vec3 lightColor) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  const glm::mat4 inverse = glm::inverse(viewProj);
  glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(uSkyZenith_, 1, glm::value_ptr(sky.zenith));
  glUniform3fv(uSkyHorizon_, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(uSkyToLight_, 1, glm::value_ptr(toLight));
  glUniform3fv(uSkyLight_, 1, glm::value_ptr(lightColor));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::DrawParticles(Engine& engine, const glm::mat4& view, const glm::mat4& viewProj) {
  struct Sorted {
    const ParticleSystem::Particle* p;
    float depth;
  };
  std::vector<Sorted> all;
  for (ParticleSystem* fx : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!fx->enabled()) continue;
    fx->Simulate();
    for (const ParticleSystem::Particle& p : fx->particles())
      if (p.color.w > 0.0f && p.size > 0.0f) all.push_back({&p, (view * glm::vec4(p.position, 1.0f)).z});
  }
  lastParticleCount_ = static_cast<int>(all.size());
  if (all.empty()) return;
  std::stable_sort(all.begin(), all.end(),
                   [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  std::vector<ParticleVertex> v;
  v.reserve(all.size() * 6);
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const Sorted& s : all)
    for (const glm::vec2& k : corners) v.push_back({s.p->position, glm::vec3(k, s.p->size), s.p->color});
  // The camera's right and up in world space: the rows of the view's rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(uParticleViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uParticleRight_, 1, glm::value_ptr(right));
  glUniform3fv(uParticleUp_, 1, glm::value_ptr(up));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ParticleVertex)), v.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::Draw(Engine& engine, int width, int height) {
  if (!overlay_) overlay_ = std::make_unique<Overlay>(engine.log());
  width = std::max(1, width);
  height = std::max(1, height);
  GLint target = 0;  // the framebuffer drawn into, put back after the shadow pass
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  glm::mat4 view, proj;
  glm::vec4 background;
  const Camera* cam = Camera::main(engine);
  glm::vec3 eye, forward;
  if (cam) {
    view = cam->viewMatrix();
    proj = cam->projectionMatrix(aspect);
    background = cam->backgroundColor;
    eye = cam->transform()->position();
    forward = cam->transform()->forward();
  } else {
    const DefaultView& d = defaultView;
    view = glm::lookAtLH(d.eye, d.target, glm::vec3(0, 1, 0));
    proj = glm::perspectiveLH_NO(glm::radians(d.fieldOfView), aspect, 0.3f, 1000.0f);
    background = d.background;
    eye = d.eye;
    forward = glm::normalize(d.target - d.eye);
  }
  const bool skyLook = cam && cam->clearFlags == CameraClearFlags::Skybox;
  // The sky: the background colour overhead, paling to a hazy horizon.
  const SkyColours sky{glm::vec3(background),
                       glm::mix(glm::vec3(background), glm::vec3(0.93f, 0.95f, 0.97f), 0.6f)};

  std::vector<Item> opaque, seeThrough;
  for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || r->color.w <= 0.0f) continue;
    glm::vec4 color = r->color;
    int pattern = 0;
    if (!r->texture.empty())
      if (const Texture* t = overlay_->Lookup(engine, r->texture)) {
        color *= t->color;
        if (look.patterns) pattern = static_cast<int>(t->pattern);
      }
    if (color.w <= 0.0f) continue;
    const glm::mat4 model = r->transform()->localToWorldMatrix();
    const float depth = (view * model[3]).z;
    (color.w >= 1.0f ? opaque : seeThrough).push_back({r, color, model, depth, pattern});
  }
  // Opaque meshes near to far, so that the depth test spares the shading of
  // what they hide (the software renderer pays per pixel shaded).
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Item& a, const Item& b) { return a.depth < b.depth; });
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });

  glm::vec3 lightDir = sun.direction, lightColor = sun.color;
  for (const Light* l : engine.FindObjectsOfType<Light>())
    if (l->type == LightType::Directional && l->lit()) {
      lightDir = l->transform()->forward();
      lightColor = glm::vec3(l->color) * l->intensity;
      break;
    }
  const glm::vec3 toLight = -glm::normalize(lightDir);

  glm::mat4 lightViewProj(1.0f);
  lastCasterCount_ = 0;
  const bool shadows = look.shadows && glm::dot(lightColor, lightColor) > 0.0f;
  if (shadows) {
    lightViewProj =
        ShadowFrame(eye, forward, lightDir, look.shadowReach, std::clamp(look.shadowMapSize, 64, 4096));
    std::vector<Item> casters;
    // Casters within the sun's box whose shadow can reach the view: near
    // enough to it that a shadow of a few units' length can fall inside.
    // Small parts (eyes, knobs, window panes, buttons) are left out: at the
    // shadow map's texel size their shadows are a speck or lie under the
    // larger part they sit on, and each would cost a draw.
    const auto box = Planes(lightViewProj), seen = Planes(proj * view);
    constexpr float kShadowLength = 6.0f;
    constexpr float kSmallestCaster = 0.2f;       // world units, the part's longest side
    constexpr float kSmallestSeenCaster = 0.02f;  // ... and over its view distance
    const auto large = [&](const Item& it) {
      const glm::mat4& m = it.model;
      const float longest = std::max(
          {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
      return longest >= std::max(kSmallestCaster, kSmallestSeenCaster * std::abs(it.depth));
    };
    for (const Item& it : opaque)
      if (it.renderer->castShadows && large(it) && !Outside(box, it.model, it.renderer->mesh) &&
          !Outside(seen, it.model, it.renderer->mesh, kShadowLength))
        casters.push_back(it);
    std::stable_sort(casters.begin(), casters.end(),
                     [](const Item& a, const Item& b) { return a.renderer->mesh < b.renderer->mesh; });
    lastCasterCount_ = static_cast<int>(casters.size());
    DrawShadowMap(casters, lightViewProj);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }

  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(background.x, background.y, background.z, background.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProj = proj * view;

  glUseProgram(program_);
  glUniform3fv(uToLight_, 1, glm::value_ptr(toLight));
  glUniform3fv(uLight_, 1, glm::value_ptr(lightColor));
  glUniform3fv(uAmbient_, 1, glm::value_ptr(sun.ambient));
  glUniform1i(uShadows_, shadows ? 1 : 0);
  glUniform1i(uShadowMap_, 1);
  glUniform1i(uPattern_, 0);
  glUniform1f(uShadowTexel_, shadows ? 0.75f / static_cast<float>(shadowSize_) : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);
  const bool fog = skyLook && look.fog && cam->fogEnd > cam->fogStart;
  glUniform1i(uFog_, fog ? 1 : 0);
  glUniform3fv(uFogColor_, 1, glm::value_ptr(sky.horizon));
  glUniform2f(uFogRange_, cam ? cam->fogStart : 0.0f, cam ? cam->fogEnd : 1.0f);
  glUniform3fv(uEye_, 1, glm::value_ptr(eye));
  glUniformMatrix4fv(uLightMvp_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  boundPattern_ = -1;
  boundMesh_ = -1;
  // What lies wholly outside the view is not handed to GL at all.
  const auto frustum = Planes(viewProj);
  const auto visible = [&](const Item& it) { return !Outside(frustum, it.model, it.renderer->mesh); };
  for (const Item& it : opaque)
    if (visible(it)) DrawMesh(it, viewProj, lightViewProj);
  // The sky after the opaque meshes, on the far plane: only the pixels they
  // left bare are shaded.
  if (skyLook && look.sky) {
    DrawSky(viewProj, sky, toLight, lightColor);
    glUseProgram(program_);
    glEnable(GL_CULL_FACE);
    boundMesh_ = -1;
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& it : seeThrough)
    if (visible(it)) DrawMesh(it, viewProj, lightViewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  lastDrawCount_ = static_cast<int>(opaque.size() + seeThrough.size());
  lastParticleCount_ = 0;
  if (look.particles) DrawParticles(engine, view, viewProj);
  glBindVertexArray(0);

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
    const glm::vec4 up =
        viewProj * glm::vec4(t->transform()->position() + t->transform()->up() * t->characterSize, 1.0f);
    const float lineHeight = up.w > 1e-4f ? glm::length(glm::vec2(up) / up.w - glm::vec2(ndc)) * 0.5f *
                                                static_cast<float>(screen.y)
                                          : 0.0f;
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

void Renderer::DrawMesh(const Item& item, const glm::mat4& viewProj, const glm::mat4& lightViewProj) {
  const glm::mat3 linear(item.model);
  // Round parts that stand small in the view (a few dozen pixels: eyes,
  // knobs, far heads and hooves) take the shapes with fewer sides; the
  // software renderer pays for every vertex.
  constexpr float kCoarseBelow = 0.05f;  // longest side over view distance
  const float longest = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  const bool coarse = longest < kCoarseBelow * std::max(std::abs(item.depth), 0.1f);
  const auto meshIndex = static_cast<int>(item.renderer->mesh);
  const Mesh& m = (coarse ? shadowMeshes_ : meshes_)[static_cast<size_t>(meshIndex)];
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // scaled flat: nothing to see
  // A mirroring scale turns the winding round.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const glm::mat4 mvp = viewProj * item.model;
  const glm::mat4 lightMvp = lightViewProj * item.model;
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix4fv(uLightMvp_, 1, GL_FALSE, glm::value_ptr(lightMvp));
  glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(uColor_, 1, glm::value_ptr(item.color));
  if (item.pattern != boundPattern_) {
    boundPattern_ = item.pattern;
    glUniform1i(uTextured_, item.pattern ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, item.pattern ? patternTextures_[static_cast<size_t>(item.pattern)] : 0);
    glUniform1f(uTiles_, PatternTilesPerUnit(static_cast<TexturePattern>(item.pattern)));
  }
  if (item.pattern) {
    const glm::vec3 scale(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
    glUniform3fv(uScale_, 1, glm::value_ptr(scale));
  }
  if (const int key = meshIndex * 2 + (coarse ? 1 : 0); key != boundMesh_) {
    boundMesh_ = key;
    glBindVertexArray(m.vao);
  }
  glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace eng::render
