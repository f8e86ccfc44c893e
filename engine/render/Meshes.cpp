#include "engine/render/Meshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng::render {

namespace {

// Around the vertical axis, and pole to pole (even, so capsules split at the equator).
struct Round {
  int segments, stacks;
};

// The corners must follow the outline, in either direction; the quad is split along a-c.
void Quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Our camera is left-handed, so a triangle that faces it runs counter-clockwise
// on screen exactly when cross(b - a, c - a) points away from the viewer, that
// is against the outward normal. Generators emit triangles in any order; this
// pass turns each one round as needed and drops the slivers at the poles.
void Orient(MeshData& m) {
  std::vector<std::uint32_t> out;
  out.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const Vertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // This is the squared length of the cross product. It is compared with a small number and not
    // with 0 because the sine of a float pi is not quite 0, which leaves the slivers at the lower
    // pole with a tiny area.
    if (glm::dot(face, face) < 1e-12f) continue;
    // On the box's +x face the first triangle gives cross((0,1,0), (0,1,1)) = (1,0,0), along the
    // normal, so b and c are swapped. On the -x face the same cross product opposes the normal and
    // the order stays.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) > 0.0f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
  m.indices = std::move(out);
}

// Each face has its own four vertices, 24 in all, because a corner shared between faces could
// carry only one normal.
MeshData Box() {
  MeshData m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const auto base = static_cast<std::uint32_t>(m.vertices.size());
      const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (auto& k : corner)
        m.vertices.push_back({0.5f * (n + k[0] * u + k[1] * v), n, {(k[0] + 1) / 2, (k[1] + 1) / 2}});
      Quad(m, base, base + 1, base + 2, base + 3);
    }
  return m;
}

// Rings of latitude joined by quads; `rings` holds (polar angle, height offset).
MeshData Rings(const std::vector<std::pair<float, float>>& rings, float radius, int kSegments) {
  MeshData m;
  const int count = static_cast<int>(rings.size());
  for (int i = 0; i < count; ++i) {
    const auto [theta, offset] = rings[static_cast<size_t>(i)];
    for (int j = 0; j <= kSegments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      m.vertices.push_back({n * radius + glm::vec3(0, offset, 0),
                            n,
                            {static_cast<float>(j) / kSegments, 1.0f - static_cast<float>(i) / (count - 1)}});
    }
  }
  const auto row = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(count); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j)
      Quad(m, i * row + j, (i + 1) * row + j, (i + 1) * row + j + 1, i * row + j + 1);
  return m;
}

float Polar(int k, int stacks) {
  return glm::pi<float>() * static_cast<float>(k) / static_cast<float>(stacks);
}

MeshData Sphere(Round d) {
  std::vector<std::pair<float, float>> rings;
  for (int k = 0; k <= d.stacks; ++k) rings.push_back({Polar(k, d.stacks), 0.0f});
  return Rings(rings, 0.5f, d.segments);
}

MeshData Capsule(Round d) {
  // Two hemispheres of radius 0.5 whose centres stand 1 apart: 2 high in all.
  std::vector<std::pair<float, float>> rings;
  for (int k = 0; k <= d.stacks / 2; ++k) rings.push_back({Polar(k, d.stacks), 0.5f});
  for (int k = d.stacks / 2; k <= d.stacks; ++k) rings.push_back({Polar(k, d.stacks), -0.5f});
  return Rings(rings, 0.5f, d.segments);
}

MeshData Cylinder(Round d) {
  const int kSegments = d.segments;
  MeshData m;
  const float r = 0.5f;
  for (int j = 0; j <= kSegments; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
    const glm::vec3 n(std::cos(phi), 0, std::sin(phi));
    const float u = static_cast<float>(j) / kSegments;
    m.vertices.push_back({n * r + glm::vec3(0, 1, 0), n, {u, 1}});
    m.vertices.push_back({n * r + glm::vec3(0, -1, 0), n, {u, 0}});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j)
    Quad(m, 2 * j, 2 * j + 1, 2 * j + 3, 2 * j + 2);
  for (float y : {1.0f, -1.0f}) {
    const glm::vec3 n(0, y, 0);
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({glm::vec3(0, y, 0), n, {0.5f, 0.5f}});
    for (int j = 0; j <= kSegments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
      const glm::vec2 c(std::cos(phi), std::sin(phi));
      m.vertices.push_back({glm::vec3(c.x * r, y, c.y * r), n, 0.5f + 0.5f * c});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  constexpr int kCells = 10;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j) {
      const float u = static_cast<float>(j) / kCells, v = static_cast<float>(i) / kCells;
      m.vertices.push_back({{5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v}, {0, 1, 0}, {u, v}});
    }
  const std::uint32_t row = kCells + 1;
  for (std::uint32_t i = 0; i < kCells; ++i)
    for (std::uint32_t j = 0; j < kCells; ++j)
      Quad(m, i * row + j, (i + 1) * row + j, (i + 1) * row + j + 1, i * row + j + 1);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail) {
  const Round round = detail == MeshDetail::Coarse ? Round{10, 6} : Round{24, 16};
  MeshData m;
  switch (type) {
    case PrimitiveType::Box:
      m = Box();
      break;
    case PrimitiveType::Sphere:
      m = Sphere(round);
      break;
    case PrimitiveType::Capsule:
      m = Capsule(round);
      break;
    case PrimitiveType::Cylinder:
      m = Cylinder(round);
      break;
    case PrimitiveType::Plane:
      m = Plane();
      break;
  }
  Orient(m);
  return m;
}

}  // namespace eng::render
