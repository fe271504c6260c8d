// Tones reach the audio device: with SDL's disk audio driver the samples written to the
// file are checked for the frequency and length asked for; without a device, silence.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/display/sdl/tone_player.h"

namespace pm::sdl {
namespace {

TEST(TonePlayer, WritesA600HzToneOf100MsToTheDevice) {
  char path[] = "/tmp/zoriva-tone-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  {
    TonePlayer player;
    auto before = std::chrono::steady_clock::now();
    player.Play(600, 100);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));  // Not blocking.
    for (int i = 0; i < 200 && player.Busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::remove(path);
  // The device pads with silence around the tone: measure the sounding stretch.
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last) << "no tone written (" << samples.size() << " samples)";
  EXPECT_NEAR(static_cast<double>(last - first + 1), 4410.0, 10.0);
  int crossings = 0;
  for (size_t i = first + 1; i <= last; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  EXPECT_NEAR(crossings, 119, 2);
}

TEST(TonePlayer, WithoutADeviceStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    TonePlayer player;
    player.Play(600, 100);
    player.Play(600, 100);
    EXPECT_FALSE(player.Busy());
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pm::sdl
