// The generated primitives: their sizes, and faces wound to be seen from outside.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Meshes.h"

using namespace eng;
using namespace eng::render;

namespace {

struct Case {
  PrimitiveType type;
  const char* name;
  glm::vec3 min, max;
};

const Case kCases[] = {
    {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveType::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
};

TEST(MeshTest, PrimitivesHaveTheOriginalEngineSizes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const MeshData m = BuildPrimitive(c.type);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.min[i], 1e-3f);
      EXPECT_NEAR(hi[i], c.max[i], 1e-3f);
    }
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  }
}

// Through the camera's own matrices (left-handed look-at and projection), a
// triangle facing the eye must come out counter-clockwise, the front face GL
// keeps with back-face culling on; one facing away must come out clockwise.
TEST(MeshTest, FacesTowardTheEyeAreCounterClockwiseOnScreen) {
  const glm::vec3 eyes[] = {{0, 1, -6}, {4, 3, -5}, {-3, 5, 4}, {0.5f, -6, 0.1f}, {6, 0.3f, 0}};
  for (const Case& c : kCases) {
    const MeshData m = BuildPrimitive(c.type);
    for (glm::vec3 eye : eyes) {
      SCOPED_TRACE(std::string(c.name) + " seen from " + std::to_string(eye.x) + "," + std::to_string(eye.y) +
                   "," + std::to_string(eye.z));
      const glm::mat4 vp =
          glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.3f, 100.0f) *
          glm::lookAtLH(eye, glm::vec3(0), std::abs(eye.y) > 5 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
      int front = 0, back = 0, wrong = 0;
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        glm::vec2 s[3];
        glm::vec3 p[3], normal(0);
        for (int k = 0; k < 3; ++k) {
          const Vertex& v = m.vertices[m.indices[i + static_cast<size_t>(k)]];
          const glm::vec4 clip = vp * glm::vec4(v.position, 1);
          s[k] = glm::vec2(clip) / clip.w;
          p[k] = v.position;
          normal += v.normal;
        }
        // The flat triangle's own normal, turned outward (the side its vertex normals point to).
        glm::vec3 flat = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        if (glm::dot(flat, normal) < 0) flat = -flat;
        const float facing = glm::dot(flat, glm::normalize(eye - p[0]));
        if (std::abs(facing) < 0.05f) continue;  // edge-on
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        (facing > 0 ? front : back)++;
        if ((facing > 0) != (area > 0)) ++wrong;
      }
      EXPECT_GT(front + back, 0);
      EXPECT_EQ(wrong, 0) << "of " << front << " facing and " << back << " turned away";
    }
  }
}

}  // namespace
