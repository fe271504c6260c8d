// Sound for DosBeep and WinAlarm: short square-wave tones queued on the host's audio
// device, never blocking the caller. Without a device every tone is silently dropped.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

#include "platform/os2_types.h"

namespace pm::sdl {

// Frequencies a tone may have (Hertz); others are not played.
inline constexpr ULONG kMinToneHz = 37;
inline constexpr ULONG kMaxToneHz = 32767;
// The longest tone played; a longer request is cut to it.
inline constexpr ULONG kMaxToneMs = 5000;

// Mono signed 16-bit samples of a square wave at `hz` for `ms` at `rate` samples a second,
// with the first and last few milliseconds faded so the edges do not click. Empty for a
// frequency outside kMinToneHz..kMaxToneHz; the length is cut at kMaxToneMs.
std::vector<std::int16_t> SquareTone(ULONG hz, ULONG ms, int rate);

class TonePlayer {
 public:
  TonePlayer() = default;
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Queues a tone behind those still playing and returns at once. The device opens on the
  // first tone; if it cannot, this and every later tone are dropped.
  void Play(ULONG hz, ULONG ms);

  // Whether queued sound is still playing (tests wait for it to drain).
  bool Busy() const;

 private:
  bool Open();

  SDL_AudioDeviceID device_ = 0;  // The open device, 0 before the first tone or without one.
  int rate_ = 0;                  // Samples a second of the open device.
  bool failed_ = false;           // Opening failed once: stay silent from then on.
  bool ownsSubsystem_ = false;    // The audio subsystem was started here and is stopped here.
};

}  // namespace pm::sdl
