// What the benchmarks that run the whole program on the headless display share: a scratch
// folder with a file of random bytes, and (tools/main_window_probe.h) the main window's
// controls and clicks on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// A temporary folder holding one file `name` of `bytes` pseudo-random bytes from `seed`;
// removed with the object.
class RandomFileFolder {
 public:
  RandomFileFolder(const std::string& name, size_t bytes, uint64_t seed);
  ~RandomFileFolder();
  RandomFileFolder(const RandomFileFolder&) = delete;
  RandomFileFolder& operator=(const RandomFileFolder&) = delete;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;  // The folder; empty when it could not be made.
};

}  // namespace bench
