// Resources by name: textures, sprites, audio clips and prefabs.
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"

using namespace eng;

namespace {

// Checks the registry that hands out textures, sprites, audio clips and prefabs by name for one
// engine. Assets are registered first and then loaded, and the tests compare addresses as well as
// values, because callers keep the returned pointers. Prefabs go further: a builder fills a
// template object that stays out of the running scene, and Instantiate makes live copies of it.
// The engine member has to stay declared before the reference, since members are initialised in
// that order.
class ResourcesTest : public ::testing::Test {
 protected:
  Engine engine;
  Resources& res = Resources::Of(engine);
};

TEST_F(ResourcesTest, MissingNamesLogAndGiveNothing) {
  struct Case {
    std::function<bool()> loadIsEmpty;
    const char* line;
  };
  const Case cases[] = {
      {[&] { return res.Load<Texture>("LoadingBar") == nullptr; },
       "Resources: no texture named 'LoadingBar'"},
      {[&] { return res.Load<Sprite>("Lock") == nullptr; }, "Resources: no sprite named 'Lock'"},
      {[&] { return res.Load<AudioClip>("GoatWalk") == nullptr; },
       "Resources: no audio clip named 'GoatWalk'"},
      {[&] { return res.Load<GameObject>("Score") == nullptr; }, "Resources: no prefab named 'Score'"},
      {[&] { return res.Instantiate("Score") == nullptr; }, "Resources: no prefab named 'Score'"},
  };
  for (const Case& c : cases) {
    // Load and Instantiate of 'Score' expect the same line, so without clearing, the earlier
    // case's message would satisfy the later one.
    engine.log().Clear();
    EXPECT_TRUE(c.loadIsEmpty()) << c.line;
    EXPECT_TRUE(engine.log().HasLine(c.line)) << c.line;
  }
}

TEST_F(ResourcesTest, NamesOfOneKindDoNotAnswerForAnother) {
  res.RegisterAudioClip("Click", 0.1f);
  EXPECT_EQ(res.LoadTexture("Click"), nullptr);
  EXPECT_NE(res.LoadAudioClip("Click"), nullptr);
}

TEST_F(ResourcesTest, TexturesKeepTheirPlaceWhenRegisteredAgain) {
  const Texture* t = &res.RegisterTexture("HorseBTN", 128, 64, {1, 0, 0, 1});
  EXPECT_EQ(t->label, "HorseBTN");
  res.RegisterTexture("HorseBTN", 256, 128, {0, 1, 0, 1}, "Goat 5");
  EXPECT_EQ(res.LoadTexture("HorseBTN"), t);
  // Read through the pointer taken before the second registration: the entry is updated in place,
  // so holders of an old pointer see the new size and label.
  EXPECT_EQ(t->width, 256);
  EXPECT_EQ(t->height, 128);
  EXPECT_EQ(t->label, "Goat 5");
}

TEST_F(ResourcesTest, AnEmptyLabelLeavesTheTextureBareAndSoDoesItsSprite) {
  EXPECT_EQ(res.RegisterTexture("PanelBG", 64, 64, {0, 0, 0, 1}, "").label, "");
  const Sprite& frame = res.RegisterSprite("ButtonFrame", 64, 64, {1, 1, 0, 1}, "");
  ASSERT_NE(frame.texture, nullptr);
  EXPECT_EQ(frame.texture->label, "");
  // With the label argument left out, the name serves as the label.
  EXPECT_EQ(res.RegisterSprite("Named", 8, 8).texture->label, "Named");
}

TEST_F(ResourcesTest, SpriteUsesTheTextureOfItsNameOrMakesOne) {
  const Texture& existing = res.RegisterTexture("Coin", 32, 32);
  const Sprite& coin = res.RegisterSprite("Coin", 16, 16);
  EXPECT_EQ(coin.texture, &existing);
  EXPECT_EQ(existing.width, 32) << "an existing texture is not resized";
  // No texture is called RoundBar yet, so one is made at the sprite's size and can then be loaded
  // under that name.
  const Sprite& bar = res.RegisterSprite("RoundBar", 200, 200, {0, 1, 0, 1});
  ASSERT_NE(bar.texture, nullptr);
  EXPECT_EQ(bar.texture, res.LoadTexture("RoundBar"));
  EXPECT_EQ(bar.texture->width, 200);
}

TEST_F(ResourcesTest, AudioClipIsASineBeepWithSoftEnds) {
  const AudioClip& c = res.RegisterAudioClip("ButtonClick", 0.25f, 440.0f, 8000);
  // 0.25 s at 8000 samples per second gives 2000 samples, with valid indices 0 to 1999.
  ASSERT_EQ(c.sampleCount(), 2000);
  const std::vector<float> s = c.Samples();
  ASSERT_EQ(s.size(), 2000u);
  EXPECT_FLOAT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s.back(), 0.0f, 1e-6);
  float peak = 0;
  int crossings = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    peak = std::max(peak, std::fabs(s[i]));
    // Zero counts as not negative, so a sample of exactly 0 between two positive ones adds no
    // crossing. A 440 Hz tone runs 110 cycles in 0.25 s and changes sign twice in each, hence
    // about 220.
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  EXPECT_NEAR(peak, c.volume, 0.01f);
  EXPECT_NEAR(crossings, 2 * 440 * 0.25, 3);
  EXPECT_EQ(c.Sample(-1), 0.0f);
  EXPECT_EQ(c.Sample(2000), 0.0f);
  const AudioClip& silent = res.RegisterAudioClip("Silence", 0.1f, 0.0f);
  for (float v : silent.Samples()) ASSERT_EQ(v, 0.0f);
}

struct Waker : Component {
  // Must be set before Awake runs, as it is dereferenced unchecked. The builder can set it after
  // AddComponent because a template's components do not wake.
  int* awakes = nullptr;
  void Awake() override { ++*awakes; }
};

TEST_F(ResourcesTest, PrefabTemplateIsBuiltOnceAndNeverWakes) {
  int builds = 0, awakes = 0;
  res.RegisterPrefab("Score", [&](GameObject& root) {
    ++builds;
    root.SetTag("ScoreText");
    root.AddComponent<Waker>()->awakes = &awakes;
    engine.CreateObject("Shadow", &root.transform())->AddComponent<Waker>()->awakes = &awakes;
  });
  GameObject* tmpl = res.Load<GameObject>("Score");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(awakes, 0);
  EXPECT_EQ(engine.Find("Score"), nullptr);
  EXPECT_EQ(engine.Find("Shadow"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Score"), nullptr);

  GameObject* a = res.Instantiate("Score");
  GameObject* b = res.Instantiate("Score");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(builds, 1);
  // Two copies, each with a Waker on the root and one on its Shadow child, make 4. The copies
  // carry the counter pointer over from the template.
  EXPECT_EQ(awakes, 4) << "each copy wakes with its child";
  EXPECT_EQ(a->name(), "Score(Clone)");
  EXPECT_EQ(a->tag(), "ScoreText");
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(res.Load<GameObject>("Score"), tmpl);
}

TEST_F(ResourcesTest, PrefabTemplateSurvivesSceneLoads) {
  int builds = 0;
  res.RegisterPrefab("LoadingPage", [&](GameObject&) { ++builds; });
  engine.scenes().Register("A", [](Engine&) {});
  engine.scenes().Register("B", [](Engine&) {});
  engine.LoadSceneNow("A");
  GameObject* tmpl = res.LoadPrefab("LoadingPage");
  engine.LoadSceneNow("B");
  engine.Step(1.0 / 64);
  // The same address after a scene change and a full frame shows that the template does not belong
  // to the scene that was loaded when it was fetched.
  EXPECT_EQ(res.LoadPrefab("LoadingPage"), tmpl);
  EXPECT_EQ(builds, 1);
}

TEST_F(ResourcesTest, PrefabBuilderThatThrowsIsContained) {
  res.RegisterPrefab("Broken", [](GameObject&) { throw std::runtime_error("no mesh"); });
  // The exception does not reach the caller, and the result is still an object, so a non-null
  // prefab does not prove that its builder finished.
  EXPECT_NE(res.LoadPrefab("Broken"), nullptr);
  EXPECT_TRUE(engine.log().Contains("no mesh"));
}

}  // namespace
