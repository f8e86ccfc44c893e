// The desktop's sound: the mixer that sums the playing voices, and the SDL
// device it feeds (SDL's "disk" driver writes what it is given to a file).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/SdlAudioBackend.h"
#include "render/RenderTestUtil.h"

using namespace eng;
using eng::render::Mixer;

namespace {

// Plays short tones through the mixer and compares the output with the clip's own Sample values,
// so no waveform is written out here; the last test sends a tone through an SDL device and reads
// back the file. At this rate one frame is one millisecond, so a 0.2 s voice lasts 200 frames.
// Each MixFor call moves the playing voices on, so frame counts add up across the calls in a test.
constexpr int kRate = 1000;  // a small device rate keeps the numbers readable

PlayRecord Voice(int id, float seconds, float volume = 1.0f, int clipRate = kRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "beep";
  clip->length = seconds;
  clip->frequency = 50;
  clip->sampleRate = clipRate;
  // Already part of what Sample returns, so the tests multiply by the voice's volume only.
  clip->volume = 0.5f;
  PlayRecord r;
  r.voice = id;
  r.clip = clip;
  r.volume = volume;
  return r;
}

std::vector<float> MixFor(Mixer& m, int frames) {
  // The 99 shows up wherever Mix fails to overwrite a frame, which the checks for silence rely on.
  std::vector<float> out(static_cast<size_t>(frames), 99.0f);
  m.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, AVoicePlaysItsClipAtItsVolumeThenEnds) {
  Mixer m(kRate);
  const PlayRecord r = Voice(1, 0.2f, 0.5f);
  m.Play(r);
  const auto out = MixFor(m, 300);
  for (int i = 0; i < 200; ++i)
    ASSERT_NEAR(out[static_cast<size_t>(i)], 0.5f * r.clip->Sample(i), 1e-6f) << i;
  for (int i = 200; i < 300; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0.0f);
  EXPECT_EQ(m.voices(), 0);
}

TEST(MixerTest, PitchSetsTheSpeedAndAClipLastsItsLengthAtAnyRate) {
  struct Case {
    float pitch;
    int clipRate;
    int framesToEnd;
  };
  // Frames to the end are 0.2 s * 1000 / pitch: 200, 100 and 400. At half the clip rate there are
  // 100 samples, each lasting two frames, so again 200.
  for (const Case& c : {Case{1.0f, kRate, 200}, Case{2.0f, kRate, 100}, Case{0.5f, kRate, 400},
                        Case{1.0f, kRate / 2, 200}}) {  // a clip lasts as long at any sample rate
    SCOPED_TRACE(c.pitch);
    Mixer m(kRate);
    PlayRecord r = Voice(1, 0.2f, 1.0f, c.clipRate);
    r.pitch = c.pitch;
    m.Play(r);
    // Stops two frames short, then goes two past the end, which leaves room for rounding.
    MixFor(m, c.framesToEnd - 2);
    EXPECT_EQ(m.voices(), 1);
    MixFor(m, 4);
    EXPECT_EQ(m.voices(), 0);
  }
  // Twice the pitch reads every other sample.
  Mixer m(kRate);
  PlayRecord r = Voice(1, 0.2f);
  r.pitch = 2;
  m.Play(r);
  const auto out = MixFor(m, 50);
  EXPECT_NEAR(out[10], r.clip->Sample(20), 1e-6f);
}

TEST(MixerTest, LoopsPausesAndStops) {
  Mixer m(kRate);
  PlayRecord r = Voice(1, 0.1f);
  r.loop = true;
  m.Play(r);
  auto out = MixFor(m, 250);
  // The clip has 100 samples, so frame 130 is sample 30 of the second round.
  EXPECT_NEAR(out[130], r.clip->Sample(30), 1e-6f) << "round again";
  m.SetLoop(1, false);
  // 250 frames end at sample 50 of the third round, so 60 more pass its end.
  MixFor(m, 60);  // to the end of this round (sample 100 of the third)
  EXPECT_EQ(m.voices(), 0);

  m.Play(Voice(2, 0.2f));
  MixFor(m, 50);
  m.SetPaused(2, true);
  out = MixFor(m, 30);
  EXPECT_EQ(out[5], 0.0f);
  m.SetPaused(2, false);
  // These ten frames move the voice from sample 50 to 60, where the checks below pick it up.
  out = MixFor(m, 10);
  EXPECT_NEAR(out[0], r.clip->Sample(50), 1e-6f) << "takes up where it was";

  m.PauseAll(true);
  EXPECT_EQ(MixFor(m, 20), std::vector<float>(20, 0.0f));
  m.PauseAll(false);
  out = MixFor(m, 1);
  EXPECT_NEAR(out[0], r.clip->Sample(60), 1e-6f);

  m.SetVolume(2, 0.25f);
  out = MixFor(m, 1);
  EXPECT_NEAR(out[0], 0.25f * r.clip->Sample(61), 1e-6f);
  m.Stop(2);
  EXPECT_EQ(m.voices(), 0);
  EXPECT_EQ(MixFor(m, 5), std::vector<float>(5, 0.0f));
}

TEST(MixerTest, VoicesAddUpAndTheSumIsClamped) {
  Mixer m(kRate);
  const PlayRecord a = Voice(1, 0.2f, 1.0f), b = Voice(2, 0.2f, 1.0f);
  m.Play(a);
  m.Play(b);
  auto out = MixFor(m, 20);
  EXPECT_NEAR(out[7], 2 * a.clip->Sample(7), 1e-6f);
  Mixer loud(kRate);
  // Five voices peaking at 0.5 would reach 2.5, so both limits are hit.
  for (int id = 1; id <= 5; ++id) loud.Play(Voice(id, 0.2f, 1.0f));
  out = MixFor(loud, 200);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), -1.0f);
}

TEST(SdlAudioBackendTest, TheMixReachesTheDevice) {
  const std::string file =
      std::string(GOAT_SOURCE_DIR) + "/build/screenshots/audio-" + std::to_string(getpid()) + ".raw";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string why;
  auto backend = render::SdlAudioBackend::Open(&why);
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!backend) GTEST_SKIP() << "no SDL disk audio driver: " << why;
  const int rate = backend->mixer().rate();
  PlayRecord r = Voice(1, 0.1f, 0.5f, 22050);
  backend->Play(r);
  for (int i = 0; i < 40; ++i) {  // 0.4 s of frames
    backend->Pump();
    SDL_Delay(10);
  }
  EXPECT_EQ(backend->mixer().voices(), 0) << "the tone is over";
  backend.reset();  // closes the file

  std::ifstream in(file, std::ios::binary);
  std::vector<float> got((std::filesystem::file_size(file)) / sizeof(float));
  in.read(reinterpret_cast<char*>(got.data()), static_cast<std::streamsize>(got.size() * sizeof(float)));
  std::filesystem::remove(file);
  ASSERT_GT(got.size(), static_cast<size_t>(rate / 10));
  float peak = 0;
  int sounding = 0;
  for (float s : got) {
    peak = std::max(peak, std::abs(s));
    sounding += std::abs(s) > 1e-4f;
  }
  EXPECT_NEAR(peak, 0.25f, 0.01f);  // clip peak 0.5 at volume 0.5
  EXPECT_GT(sounding, rate / 20);   // most of the 0.1 s tone
  EXPECT_LT(sounding, rate / 10 + 10);
}

}  // namespace
