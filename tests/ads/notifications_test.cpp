// The local-notification service (its table in the data folder's database,
// the wall clock, the launch notification) and the series the start scene
// schedules with it: once at the first launch, the reward pop-up after a
// "Reward" launch, and a series longer than the delay table.
#include <filesystem>
#include <set>

#include "AdsFixture.h"
#include "app/TempDir.h"
#include "engine/platform/LocalNotifications.h"
#include "game/ads/notifications/NotificationRewardHandler.h"
#include "game/ads/notifications/Notifynow.h"

namespace ads_test {
namespace {

constexpr std::int64_t kNow = 1800000000;  // 2027-01-15T08:00:00Z
constexpr std::int64_t kHour = 3600;

TEST(LocalNotifications, ParseTimeTakesUnixSecondsOrUtc) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {
      {"0", 0},
      {"1800000000", kNow},
      {"1970-01-01T00:00:00Z", 0},
      {"2027-01-15T08:00:00Z", kNow},
      {"2000-02-29T12:30:15Z", 951827415},
      {"-5", std::nullopt},
      {"", std::nullopt},
      {"12x", std::nullopt},
      {"2027-01-15T08:00:00", std::nullopt},   // no zone
      {"2027-13-01T00:00:00Z", std::nullopt},  // no 13th month
      {"2027-01-15T08:00:00Zjunk", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::LocalNotifications::ParseTime(c.text), c.want) << c.text;
  EXPECT_EQ(eng::LocalNotifications::FormatTime(kNow), "2027-01-15T08:00:00Z");
}

// The table outlives the service (a second launch reads what the first
// scheduled); cancelling removes only what is still pending; the clock
// moves on from --now with the run's time.
TEST(LocalNotifications, TableOutlivesTheProcessAndDeliversWhenDue) {
  testing_app::TempDir dir;
  const std::string db = dir / "prefs.sqlite";
  {
    eng::Engine engine;
    auto& n = engine.AddService<eng::LocalNotifications>(engine, db);
    ASSERT_TRUE(n.ok());
    n.SetClockStart(kNow);
    EXPECT_EQ(n.Now(), kNow);
    EXPECT_TRUE(n.Schedule(7, 10, "Goat", " soon", "Reward"));
    EXPECT_TRUE(n.Schedule(8, 24 * kHour, "Goat", " later", "General"));
    EXPECT_FALSE(n.Schedule(7, 5, "Goat", " again", "General"));  // the id is taken
    std::vector<eng::LocalNotification> delivered;
    n.SetBackend([&](const eng::LocalNotification& x) {
      delivered.push_back(x);
      return true;
    });
    EXPECT_EQ(n.DeliverDue(), 0);
    for (int i = 0; i < 11 * 64; ++i) engine.Step(1.0 / 64);  // 11 s on
    EXPECT_EQ(n.Now(), kNow + 11);
    EXPECT_EQ(n.DeliverDue(), 0);  // the frame's own check already delivered it
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].id, 7);
    EXPECT_EQ(delivered[0].message, " soon");
    EXPECT_EQ(n.scheduledThisRun(), 2);
  }
  eng::Engine engine;
  eng::LocalNotifications again(engine, db);
  const std::vector<eng::LocalNotification> all = again.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (eng::LocalNotification{7, kNow + 10, "Goat", " soon", "Reward", true}));
  EXPECT_EQ(all[1], (eng::LocalNotification{8, kNow + 24 * kHour, "Goat", " later", "General", false}));
  again.SetLaunchNotification(7);
  EXPECT_EQ(again.LaunchData(), "Reward");
  again.SetLaunchNotification(99);
  EXPECT_EQ(again.LaunchData(), std::nullopt);
  EXPECT_EQ(again.CancelAll(), 1);  // the delivered one stays
  ASSERT_EQ(again.All().size(), 1u);
  EXPECT_EQ(again.All()[0].id, 7);
  EXPECT_NE(eng::DumpNotifications(again.All())
                .find("notification 7 due 2027-01-15T08:00:10Z data Reward delivered"),
            std::string::npos);
}

// Texts that reach the table as written: quotes and SQL stay data.
TEST(LocalNotifications, TextsAreBoundNotSpliced) {
  eng::Engine engine;
  eng::LocalNotifications n(engine, "");
  const std::string evil = "x'); DROP TABLE notifications; --";
  ASSERT_TRUE(n.Schedule(1, 0, evil, evil, evil));
  ASSERT_EQ(n.All().size(), 1u);
  EXPECT_EQ(n.All()[0].title, evil);
}

class Series : public AdsTest {
 protected:
  testing_app::TempDir dir;
  std::string db = dir / "notifications.sqlite";
  eng::LocalNotifications* service = nullptr;

  // A launch of the start scene with its own series texts; the service's
  // clock starts at kNow + `later` seconds.
  void LaunchAt(std::int64_t later, std::optional<std::int64_t> fromNotification = {}) {
    service = &engine.AddService<eng::LocalNotifications>(engine, db);
    service->SetClockStart(kNow + later);
    if (fromNotification) service->SetLaunchNotification(*fromNotification);
    Offline();
    AcceptedBefore();
    LaunchInto("GoatSelectionScene");
  }
  game::Notifynow* Scheduler() { return game::Notifynow::Instance.get(); }
  game::NotificationRewardHandler* Reward() { return game::NotificationRewardHandler::Instance.get(); }
};

// A series built by hand (the scene's own has fourteen texts): the object
// wakes only once its texts are set.
void RunSeries(eng::Engine& engine, int texts) {
  eng::GameObject* o = engine.CreateObject("SeriesUnderTest");
  o->SetActive(false);
  auto* s = o->AddComponent<game::Notifynow>();
  for (int i = 0; i < texts; ++i) s->Allnotificaiontexts.push_back("text " + std::to_string(i));
  o->SetActive(true);
}

TEST_F(Series, FirstLaunchSchedulesTheSceneSeriesOnce) {
  LaunchAt(0);
  const std::vector<eng::LocalNotification> all = service->All();
  ASSERT_EQ(all.size(), 14u);
  const int hours[] = {24, 72, 168, 216, 264, 312, 360, 408, 456, 504, 552, 600, 648, 696};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].due, kNow + hours[i] * kHour) << i;
    EXPECT_EQ(all[i].data, i <= 1 ? "Reward" : "General") << i;
    EXPECT_EQ(all[i].title, Scheduler()->productName);
    EXPECT_EQ(all[i].message, " " + Scheduler()->Allnotificaiontexts[i]);
  }
  EXPECT_EQ(prefs().GetInt("Notificationtimerindex"), 14);
  EXPECT_EQ(prefs().GetInt("Stopnotification"), 1);
}

TEST_F(Series, FourTextsAndThenALaterLaunchThatLeavesThemAlone) {
  service = &engine.AddService<eng::LocalNotifications>(engine, db);
  service->SetClockStart(kNow);
  RunSeries(engine, 4);
  std::vector<eng::LocalNotification> all = service->All();
  ASSERT_EQ(all.size(), 4u);
  const int hours[] = {24, 72, 168, 216};
  const char* data[] = {"Reward", "Reward", "General", "General"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(all[i].due - kNow, hours[i] * kHour);
    EXPECT_EQ(all[i].data, data[i]);
  }
  EXPECT_EQ(prefs().GetInt("Notificationtimerindex"), 4);
  EXPECT_EQ(prefs().GetInt("Stopnotification"), 1);
  RunSeries(engine, 4);  // the next launch
  EXPECT_EQ(service->All(), all);
  EXPECT_EQ(service->scheduledThisRun(), 4);
}

// Scheduling draws its ids from a source of its own: the game's random
// sequence (tracks, props, bystanders) is the same with or without a series,
// and the fourteen ids are distinct.
TEST_F(Series, SchedulingLeavesTheGamesRandomSequenceAlone) {
  service = &engine.AddService<eng::LocalNotifications>(engine, db);
  service->SetClockStart(kNow);
  eng::Random before = engine.random();
  RunSeries(engine, 14);
  ASSERT_EQ(service->scheduledThisRun(), 14);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(engine.random().Next(), before.Next()) << i;
  std::set<int> ids;
  for (const eng::LocalNotification& n : service->All()) ids.insert(n.id);
  EXPECT_EQ(ids.size(), 14u);
}

// More texts than delays: positions 14 and on are not scheduled, and the
// series is still marked complete, so later launches do not cancel the
// pending notifications and schedule nothing again and again.
TEST_F(Series, MoreThanFourteenTextsStopAtTheTableAndStillEnd) {
  service = &engine.AddService<eng::LocalNotifications>(engine, db);
  service->SetClockStart(kNow);
  RunSeries(engine, 17);
  const std::vector<eng::LocalNotification> all = service->All();
  ASSERT_EQ(all.size(), 14u);
  EXPECT_EQ(all.back().due - kNow, 696 * kHour);
  EXPECT_EQ(prefs().GetInt("Notificationtimerindex"), 14);
  EXPECT_EQ(prefs().GetInt("Stopnotification"), 1);
  RunSeries(engine, 17);
  EXPECT_EQ(service->All(), all);
  EXPECT_FALSE(LoggedPart("cancelled 14 pending"));
}

TEST_F(Series, NoTextsScheduleNothingAndLeaveTheSeriesOpen) {
  service = &engine.AddService<eng::LocalNotifications>(engine, db);
  RunSeries(engine, 0);
  EXPECT_TRUE(service->All().empty());
  EXPECT_EQ(prefs().GetInt("Stopnotification"), 0);
}

// The launch notification's callback data decides: "Reward" opens the
// pop-up two seconds after the wake, also once the series is complete;
// "General" opens nothing.
class RewardLaunch : public Series, public ::testing::WithParamInterface<const char*> {};

TEST_P(RewardLaunch, OpensThePopUpTwoSecondsLaterOnlyForReward) {
  const std::string data = GetParam();
  const bool opens = data == "Reward";
  {
    eng::Engine first;
    eng::LocalNotifications n(first, db);
    ASSERT_TRUE(n.Schedule(42, 0, "Goat", " hi", data));
  }
  prefs().SetInt("Stopnotification", 1);
  LaunchAt(25 * kHour, 42);
  Seconds(1.9);
  EXPECT_FALSE(Reward()->showing());
  Seconds(0.2);
  EXPECT_EQ(Reward()->showing(), opens);
  EXPECT_EQ(Logged("-------- Show Reward Popup"), opens);
  EXPECT_EQ(Logged("------ No Reward For this Notification"), !opens);
  EXPECT_EQ(service->All().size(), 1u);  // a complete series schedules nothing more
}

INSTANTIATE_TEST_SUITE_P(Data, RewardLaunch, ::testing::Values("Reward", "General"));

TEST_F(Series, ClaimInTheRewardPopUpChangesNoCoins) {
  LaunchAt(0);
  prefs().SetInt("TotalScoreInGame", 120);
  Reward()->Open();
  Seconds(1.0);
  Tap("NotificationClaimBtn");
  Seconds(1.0);
  EXPECT_EQ(prefs().GetInt("TotalScoreInGame"), 120);
  EXPECT_TRUE(Reward()->showing());
  Tap("NotificationContinueBtn");
  EXPECT_FALSE(Reward()->showing());
  EXPECT_EQ(prefs().GetInt("TotalScoreInGame"), 120);
}

}  // namespace
}  // namespace ads_test
