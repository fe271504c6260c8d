// Square-wave tones on SDL's audio queue: generated in one piece, queued, and left to
// play while the program goes on.
#include "platform/display/sdl/tone_player.h"

#include <SDL.h>

#include <algorithm>

namespace pm::sdl {

namespace {

constexpr int kRate = 44100;
constexpr std::int16_t kAmplitude = 6000;  // About a fifth of full scale: audible, not harsh.
constexpr ULONG kFadeMs = 3;
// The most sound (in seconds) that may wait in the queue; tones beyond it are dropped so
// that a program beeping in a loop cannot grow the queue without bound.
constexpr Uint32 kMaxQueuedSeconds = 3;

}  // namespace

std::vector<std::int16_t> SquareTone(ULONG hz, ULONG ms, int rate) {
  std::vector<std::int16_t> samples;
  if (hz < kMinToneHz || hz > kMaxToneHz || rate <= 0) return samples;
  const size_t count = static_cast<size_t>(rate) * std::min(ms, kMaxToneMs) / 1000;
  const size_t fade = std::min(count / 2, static_cast<size_t>(rate) * kFadeMs / 1000);
  samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // The phase in half periods decides the sign; integer arithmetic keeps it exact.
    const bool high = ((static_cast<std::uint64_t>(i) * hz * 2) / static_cast<std::uint64_t>(rate)) % 2 == 0;
    double gain = 1.0;
    if (fade > 0 && i < fade) gain = static_cast<double>(i + 1) / static_cast<double>(fade);
    if (fade > 0 && count - i <= fade) gain = std::min(gain, static_cast<double>(count - i) / static_cast<double>(fade));
    samples[i] = static_cast<std::int16_t>((high ? kAmplitude : -kAmplitude) * gain);
  }
  return samples;
}

TonePlayer::~TonePlayer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TonePlayer::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  failed_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  rate_ = have.freq;
  failed_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TonePlayer::Play(ULONG hz, ULONG ms) {
  if (!Open()) return;
  const Uint32 bytesPerSecond = static_cast<Uint32>(rate_) * sizeof(std::int16_t);
  if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedSeconds * bytesPerSecond) return;
  std::vector<std::int16_t> samples = SquareTone(hz, ms, rate_);
  if (samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

bool TonePlayer::Busy() const { return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0; }

}  // namespace pm::sdl
