// The app's parts for the horse menus: the script event `tap-object NAME`
// and the summary's horse line.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/Summary.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/horse_menus/characterSelTween.h"

namespace {

// Notes where touches begin.
struct TouchProbe : eng::Component {
  std::vector<glm::vec2> began;
  void Update() override {
    for (const eng::Touch& t : input().touches())
      if (t.phase == eng::TouchPhase::Began) began.push_back(t.position);
  }
};

class TapObjectTest : public ::testing::Test {
 protected:
  TapObjectTest() {
    engine.screen().width = 1280;
    engine.screen().height = 800;
    engine.scenes().Register("Set", [this](eng::Engine& e) {
      eng::GameObject* cam = e.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<eng::Camera>();
      auto box = [&](const char* name, glm::vec3 at, bool collider) {
        eng::GameObject* o = e.CreateObject(name);
        o->transform().SetPosition(at);
        if (collider) o->AddComponent<eng::BoxCollider>();
        return o;
      };
      box("Sign", {0, 0, 10}, false);  // the first "Sign" has no collider
      box("Sign", {0, 0, 10}, true)->GetComponent<eng::BoxCollider>()->SetCenter({0, 2, 0});
      box("Behind", {0, 0, -10}, true);
      box("Aside", {100, 0, 10}, true);
      box("Hidden", {0, 0, 10}, true)->SetActive(false);
      probe = e.CreateObject("probe")->AddComponent<TouchProbe>();
    });
    engine.LoadSceneNow("Set");
  }
  void Feed(const std::string& name) {
    app::ParsedScript s = app::ParseScript("at 0 tap-object " + name + "\n");
    ASSERT_TRUE(s.ok()) << s.error;
    app::ScriptFeeder f(std::move(s.events));
    f.FeedDue(engine.time().unscaledTime(), engine);
    engine.Step(1.0 / 64);
  }
  eng::Engine engine;
  TouchProbe* probe = nullptr;
};

TEST_F(TapObjectTest, TouchesWhereTheCameraSeesTheFirstActiveObjectWithACollider) {
  Feed("Sign");
  ASSERT_EQ(probe->began.size(), 1u);
  const glm::vec3 want = eng::Camera::main(engine)->WorldToScreenPoint({0, 2, 10});  // the collider's centre
  EXPECT_NEAR(probe->began[0].x, want.x, 1e-3f);
  EXPECT_NEAR(probe->began[0].y, want.y, 1e-3f);
  EXPECT_GT(probe->began[0].y, 400.0f);
}

TEST_F(TapObjectTest, NothingInViewIsLoggedAndTheRunGoesOn) {
  for (const char* name : {"Behind", "Aside", "Hidden", "Nobody"}) {
    Feed(name);
    EXPECT_TRUE(engine.log().HasLine(std::string("script: no object '") + name + "' in view to tap")) << name;
  }
  EXPECT_TRUE(probe->began.empty());
}

TEST(TapObjectParse, TakesOneName) {
  const app::ParsedScript ok = app::ParseScript("at 1 tap-object Home\n");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.events[0].kind, app::ScriptEvent::Kind::TapObject);
  EXPECT_EQ(ok.events[0].element, "Home");
  EXPECT_EQ(app::ParseScript("at 1 tap-object\n").error, "line 1: 'tap-object' takes 1 argument, got 0");
}

TEST(HorseSummaryLine, AppearsOnlyAfterAVisitToAHorseScene) {
  const std::string saved = game::characterSelTween::charSelected;
  app::RunSummary s;
  s.scenes = {"StartScene", "LoadingScene", "GoatSelectionScene"};
  EXPECT_EQ(app::FormatSummary(s).find("horse menus"), std::string::npos);

  eng::Engine engine;
  engine.prefs().SetInt("CoinsEarned", 10000);
  engine.prefs().SetInt("totalCharsUnlocked", 1);
  app::SceneTrail trail;
  for (const char* scene : {"characterSelection", "LoadingScene", "Game"}) trail.Note(scene);
  app::Progress start;
  start.horseCoins = 20000;
  game::characterSelTween::charSelected = "Player2";
  const std::string text = app::FormatSummary(app::Summarise(trail, engine.prefs(), start));
  EXPECT_NE(
      text.find(
          "summary: horse menus: character Player2, coins 20000 -> 10000, characters unlocked 0 -> 1\n"),
      std::string::npos)
      << text;
  game::characterSelTween::charSelected = "";
  trail.Note("StorePage");
  EXPECT_NE(app::FormatSummary(app::Summarise(trail, engine.prefs(), start)).find("character -, "),
            std::string::npos);
  for (const char* scene : {"Menu", "menu", "HorseSelection", "characterSelection", "StorePage"})
    EXPECT_TRUE(app::IsHorseMenuScene(scene)) << scene;
  EXPECT_FALSE(app::IsHorseMenuScene("Game"));
  game::characterSelTween::charSelected = saved;
}

}  // namespace
