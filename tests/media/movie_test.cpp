// The splash movie: its length read from the committed clip, files that
// can't be played, and the frames the movie holds up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/media/MoviePlayer.h"
#include "engine/media/VideoDecoder.h"
#include "engine/platform/ScreenSleep.h"

namespace {

const std::string kClip = std::string(GOAT_SOURCE_DIR) + "/data/video/SplashVideo.mp4";
constexpr double kDt = 1.0 / 64;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goat-media-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    return path_ + "/" + name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(SplashClip, IsSmallAndItsContainerSaysThreeSeconds) {
  ASSERT_TRUE(std::filesystem::exists(kClip));
  EXPECT_LT(std::filesystem::file_size(kClip), 200u * 1024);
  std::string why;
  const auto length = eng::ProbeVideoDuration(kClip, &why);
  ASSERT_TRUE(length) << why;
  EXPECT_NEAR(*length, 3.0, 0.05);
}

TEST(SplashClip, DecodesIntoPicturesOfItsSizeInTimeOrder) {
  std::string why;
  auto d = eng::VideoDecoder::Open(kClip, &why);
  ASSERT_TRUE(d) << why;
  EXPECT_EQ(d->width(), 320);
  EXPECT_EQ(d->height(), 180);
  ASSERT_EQ(d->rgb().size(), 320u * 180 * 3);
  const std::vector<std::uint8_t> first = d->rgb();
  EXPECT_TRUE(d->Advance(1.5));
  EXPECT_NEAR(d->pictureTime(), 1.5, 1.0 / 30 + 1e-6);
  EXPECT_NE(d->rgb(), first);     // the test picture moves
  EXPECT_FALSE(d->Advance(1.5));  // nothing new for the same moment
  d->Advance(10);
  EXPECT_TRUE(d->ended());
  EXPECT_GT(d->pictureTime(), 2.9);
  // The middle of the picture is not black (the fades are over at 1.5 s).
  std::string w2;
  auto again = eng::VideoDecoder::Open(kClip, &w2);
  again->Advance(1.5);
  const auto& px = again->rgb();
  const size_t mid = (90 * 320 + 40) * 3;
  EXPECT_GT(px[mid] + px[mid + 1] + px[mid + 2], 100);
}

TEST(UnplayableFiles, SayWhyAndHaveNoLength) {
  TempDir dir;
  const std::string garbage = dir.Write("garbage.mp4", std::string(4096, '\x5a'));
  const std::string empty = dir.Write("empty.mp4", "");
  std::string head;  // a real clip cut after its first kilobyte
  {
    std::ifstream in(kClip, std::ios::binary);
    head.resize(1024);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
  }
  const std::string cut = dir.Write("cut.mp4", head);
  for (const std::string& path : {dir.path() + "/missing.mp4", garbage, empty, cut, dir.path()}) {
    SCOPED_TRACE(path);
    std::string why;
    EXPECT_FALSE(eng::ProbeVideoDuration(path, &why));
    EXPECT_FALSE(why.empty());
  }
}

// A component that starts a movie in the frame given.
struct MovieStarter : eng::Component {
  std::string clip;
  long at = 1;
  bool result = false;
  std::vector<long> frames;
  void Update() override {
    frames.push_back(time().frameCount());
    if (time().frameCount() == at) result = eng::MoviePlayer::Of(engine()).PlayFullScreen(clip);
  }
};

struct MovieFrames : ::testing::Test {
  MovieFrames() {
    engine.scenes().Register(
        "S", [this](eng::Engine& e) { starter = e.CreateObject("s")->AddComponent<MovieStarter>(); });
    engine.LoadSceneNow("S");
  }
  // What a host does: step, and skip the suspension by moving the real clock on.
  void Run(int frames) {
    double movie = 0;
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt + movie);
      movie = engine.suspendedFor();
      if (movie > 0) {
        suspensions.push_back(movie);
        EXPECT_TRUE(eng::MoviePlayer::Of(engine).playing());
        engine.EndSuspension();
      }
    }
  }
  eng::Engine engine;
  MovieStarter* starter = nullptr;
  std::vector<double> suspensions;
};

TEST_F(MovieFrames, TheClipSuspendsTheFramesForItsLengthFromTheEndOfItsFrame) {
  starter->clip = "SplashVideo.mp4";  // looked up in the video folder
  starter->at = 2;
  Run(4);
  EXPECT_TRUE(starter->result);
  ASSERT_EQ(suspensions.size(), 1u);
  EXPECT_NEAR(suspensions[0], 3.0, 0.05);
  EXPECT_EQ(eng::MoviePlayer::Of(engine).path(), kClip);
  EXPECT_FALSE(eng::MoviePlayer::Of(engine).playing());
  // Frame 3 came after the clip: the real clock moved on by its length, the
  // game clock by the capped delta only.
  EXPECT_NEAR(engine.time().unscaledTime(), 4 * kDt + suspensions[0], 1e-9);
  EXPECT_NEAR(engine.time().time(), 3 * kDt + eng::Time::kMaxDelta, 1e-6);
  EXPECT_EQ(starter->frames, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_TRUE(engine.log().Contains("MoviePlayer: playing SplashVideo.mp4 full screen (3."));
  EXPECT_EQ(engine.log().Count("MoviePlayer: movie ended"), 1u);
}

TEST_F(MovieFrames, AClipThatCantPlayIsLoggedAndEndsAtOnce) {
  TempDir dir;
  starter->clip = dir.Write("SplashVideo.mp4", "not a movie at all");
  Run(3);
  EXPECT_FALSE(starter->result);
  EXPECT_TRUE(suspensions.empty());
  EXPECT_FALSE(eng::MoviePlayer::Of(engine).playing());
  EXPECT_TRUE(engine.log().Contains("MoviePlayer: can't play " + starter->clip + ": "));
  EXPECT_NEAR(engine.time().unscaledTime(), 3 * kDt, 1e-9);
}

TEST(MovieFolder, NamesAreLookedUpInTheVideoFolderAndPathsTakenAsTheyAre) {
  eng::Engine engine;
  auto& player = eng::MoviePlayer::Of(engine);
  EXPECT_EQ(&eng::MoviePlayer::Of(engine), &player);
  player.SetFolder("/videos");
  EXPECT_EQ(player.PathOf("SplashVideo.mp4"), "/videos/SplashVideo.mp4");
  EXPECT_EQ(player.PathOf("/tmp/x.mp4"), "/tmp/x.mp4");
  EXPECT_FALSE(player.PlayFullScreen("SplashVideo.mp4"));
  EXPECT_TRUE(engine.log().HasLine("MoviePlayer: can't play /videos/SplashVideo.mp4: no such file"));
  EXPECT_EQ(engine.suspendedFor(), 0.0);
}

TEST(NeverSleep, SetsTheScreensFlagAndLogsEachChange) {
  eng::Engine engine;
  EXPECT_FALSE(engine.screen().neverSleep);
  eng::SetNeverSleep(engine, true);
  eng::SetNeverSleep(engine, true);
  EXPECT_TRUE(engine.screen().neverSleep);
  eng::SetNeverSleep(engine, false);
  EXPECT_FALSE(engine.screen().neverSleep);
  EXPECT_EQ(engine.log().Lines(),
            (std::vector<std::string>{"Screen: never sleep on", "Screen: never sleep off"}));
}

}  // namespace
