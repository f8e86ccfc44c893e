// The window's looks: the sun's shadows, the sky and fog, the surface
// textures and the particles, each against the same frame without it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "render/RenderTestUtil.h"

using namespace eng;
using namespace goat_test;

namespace {

// Frames through one window and renderer, read back before the swap.
class Look : public WindowTest {
 protected:
  struct Frame {
    render::Image image;
    int particles = 0;
  };
  Frame Draw(Engine& e, const std::function<void(render::Look&)>& set = {}, int frames = 1) {
    render::Window window(e, {"look", false});
    render::Renderer renderer;
    if (set) set(renderer.look);
    const glm::ivec2 size = window.drawableSize();
    for (int i = 0; i < frames; ++i) {
      e.Step(1.0 / 60.0);
      renderer.Draw(e, size.x, size.y);
    }
    return {render::ReadFrame(size.x, size.y), renderer.lastParticleCount()};
  }
  static glm::u8vec4 At(const Frame& f, Engine& e, glm::vec3 world) {
    const glm::vec3 s = Camera::main(e)->WorldToScreenPoint(world);
    return f.image.atScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static int Brightness(glm::u8vec4 p) { return p.x + p.y + p.z; }
};

// A tall box on a grey ground, the sun straight above and a little behind.
void Post(Engine& e) {
  MainCamera(e, {-9, 7, 2}, {0, 0, 1.5f});  // from the side, to see behind the post
  Primitive(e, "Ground", PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f, 1}, {4, 1, 4});
  Primitive(e, "Post", PrimitiveType::Box, {0, 2, 0}, {0.8f, 0.2f, 0.2f, 1}, {1, 4, 1});
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});  // 60 degrees down, travelling +z
  sun->AddComponent<Light>();
}

TEST_F(Look, TheSunCastsTheShadowOfAMeshOntoTheGroundBehindIt) {
  Engine e;
  LoadScene(e, "Post", Post);
  const Frame lit = Draw(e);
  const Frame flat = Draw(e, [](render::Look& l) { l.shadows = false; });
  // The post's shadow falls along +z, about 4 / tan(60) = 2.3 units long.
  const glm::vec3 inShadow{0, 0, 1.4f}, open{3, 0, 1.4f};
  EXPECT_LT(Brightness(At(lit, e, inShadow)) + 120, Brightness(At(lit, e, open)))
      << glm::ivec4(At(lit, e, inShadow)).x << " " << glm::ivec4(At(lit, e, open)).x;
  EXPECT_NEAR(Brightness(At(flat, e, inShadow)), Brightness(At(flat, e, open)), 3)
      << "no shadow when switched off";
  EXPECT_NEAR(Brightness(At(lit, e, open)), Brightness(At(flat, e, open)), 3)
      << "open ground is not darkened";
  // A mesh that casts no shadow leaves the ground lit.
  e.Find("Post")->GetComponent<MeshRenderer>()->castShadows = false;
  const Frame none = Draw(e);
  EXPECT_NEAR(Brightness(At(none, e, inShadow)), Brightness(At(none, e, open)), 3);
}

// Specks cast no shadow: a part whose longest side is under 0.2 units leaves
// the ground lit, one a little larger darkens it.
TEST_F(Look, OnlyPartsFromAFifthOfAUnitCastShadows) {
  Engine e;
  LoadScene(e, "Specks", [](Engine& en) {
    Post(en);
    en.Find("Post")->SetActive(false);
    Primitive(en, "Speck", PrimitiveType::Box, {0, 1, 0}, {0.8f, 0.2f, 0.2f, 1}, glm::vec3(0.15f));
    Primitive(en, "Knob", PrimitiveType::Box, {2, 1, 0}, {0.8f, 0.2f, 0.2f, 1}, glm::vec3(0.35f));
  });
  const Frame lit = Draw(e);
  // Each shadow falls 1 / tan(60) = 0.58 units along +z of its box's foot.
  const glm::vec3 speckShadow{0, 0, 0.58f}, knobShadow{2, 0, 0.58f}, open{1, 0, 2.5f};
  EXPECT_NEAR(Brightness(At(lit, e, speckShadow)), Brightness(At(lit, e, open)), 3);
  EXPECT_LT(Brightness(At(lit, e, knobShadow)) + 60, Brightness(At(lit, e, open)));
}

TEST_F(Look, ASkyCameraGetsAGradientAndFarMeshesFadeIntoItsHorizon) {
  Engine e;
  LoadScene(e, "Sky", [](Engine& en) {
    Camera* cam = MainCamera(en, {0, 2, 0}, {0, 2, 10});
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->fogStart = 20;
    cam->fogEnd = 60;
    Primitive(en, "Near", PrimitiveType::Box, {-3, 2, 10}, kRed, glm::vec3(2));
    Primitive(en, "Far", PrimitiveType::Box, {30, 2, 100}, kRed, glm::vec3(20));
  });
  const Frame sky = Draw(e);
  const glm::u8vec4 top = sky.image.atScreenPoint(640, 795), horizon = sky.image.atScreenPoint(100, 402);
  EXPECT_GT(Brightness(horizon), Brightness(top) + 60) << "paler toward the horizon";
  EXPECT_GT(top.z, top.x) << "still the sky's blue overhead";
  EXPECT_TRUE(Reddish(At(sky, e, {-3, 2, 9}))) << "near meshes keep their colour";
  const glm::u8vec4 far = At(sky, e, {30, 2, 90});
  EXPECT_FALSE(Reddish(far)) << "far ones take the horizon's";
  EXPECT_LT(std::abs(Brightness(far) - Brightness(horizon)), 60);

  const Frame plain = Draw(e, [](render::Look& l) {
    l.sky = false;
    l.fog = false;
  });
  EXPECT_TRUE(Near(plain.image.atScreenPoint(100, 402), kSky)) << "switched off: the background colour";
  EXPECT_TRUE(Reddish(At(plain, e, {30, 2, 90})));
}

TEST_F(Look, SurfaceTexturesShowTheirPictureOnAnyMesh) {
  Engine e;
  LoadScene(e, "Wall", [](Engine& en) {
    Resources::Of(en);  // the store that offers the textures by name
    MainCamera(en, {0, 0, -6}, {0, 0, 0});
    Primitive(en, "Wall", PrimitiveType::Box, {0, 0, 0}, glm::vec4(1), {8, 5, 0.5f})->texture = "brick";
  });
  auto spread = [&](const Frame& f) {
    std::set<int> tones;
    for (int y = 250; y < 550; y += 3)
      for (int x = 400; x < 880; x += 3) tones.insert(Brightness(f.image.atScreenPoint(x, y)) / 8);
    return tones.size();
  };
  const Frame brick = Draw(e);
  const Frame bare = Draw(e, [](render::Look& l) { l.patterns = false; });
  EXPECT_GT(spread(brick), 12u) << "bricks and mortar";
  EXPECT_LE(spread(bare), 2u) << "one flat face";
  const glm::u8vec4 p = brick.image.atScreenPoint(640, 400);
  EXPECT_GT(p.x, p.z) << "brick red";
}

TEST_F(Look, ParticlesAreDrawnAsSoftQuadsInTheirColourNearestInFront) {
  Engine e;
  LoadScene(e, "Sparks", [](Engine& en) {
    MainCamera(en, {0, 0, -10}, {0, 0, 0});
    auto add = [&](const char* name, glm::vec3 at, glm::vec4 colour) {
      GameObject* o = en.CreateObject(name);
      o->transform().SetPosition(at);
      auto* fx = o->AddComponent<ParticleSystem>();
      fx->emissionRate = 0;
      fx->burst = 30;
      fx->startSpeed = 0.0f;  // all at the object, one soft blob
      fx->startSize = 3.0f;
      fx->endSize = 1.0f;
      fx->startColor = colour;
    };
    add("Blue", {0.0f, 0, 2}, {0.1f, 0.2f, 1.0f, 1});
    add("Red", {0.0f, 0, 0}, {1.0f, 0.1f, 0.1f, 1});  // nearer: drawn last, over the blue
    add("Off", {3.0f, 0, 0}, {0.1f, 1.0f, 0.1f, 1});
    en.Find("Off")->SetActive(false);
  });
  const Frame f = Draw(e, {}, 2);
  EXPECT_EQ(f.particles, 60);
  EXPECT_TRUE(Reddish(At(f, e, {0, 0, 0})));
  EXPECT_TRUE(Near(At(f, e, {3, 0, 0}), kSky)) << "a switched-off effect shows nothing";
  // The blob's rim is softer than its middle: blended over the sky.
  const glm::u8vec4 rim = At(f, e, {1.2f, 0, 0});
  EXPECT_GT(rim.z, At(f, e, {0, 0, 0}).z);
  EXPECT_TRUE(Near(At(f, e, {2.2f, 0, 0}), kSky, 6)) << "nothing past its size";
  const Frame off = Draw(e, [](render::Look& l) { l.particles = false; });
  EXPECT_EQ(off.particles, 0);
  EXPECT_TRUE(Near(At(off, e, {0, 0, 0}), kSky));
}

}  // namespace
