#pragma once
// The primitive meshes, generated in code with the original engine's sizes:
// a unit box, a sphere of diameter 1, a capsule and a cylinder 2 high and 1
// wide, and a 10 x 10 plane facing up. Triangles are wound so that a face
// seen from outside is counter-clockwise on screen through our left-handed
// camera (GL's default front face).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MeshRenderer.h"

namespace eng::render {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

// Fine for what the eye sees; coarse (fewer segments round) for what only
// casts a shadow.
enum class MeshDetail { Fine, Coarse };
MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail = MeshDetail::Fine);

}  // namespace eng::render
