// What the benchmarks that run the whole program on the headless display share: a scratch
// folder with a file of random bytes, the main window's controls, and clicks on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/pm/pm_api.h"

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

// The program's main frame: the top-level window with the main dialog's id and a menu
// (message boxes carry that id too).
HWND MainFrame();
// A control of the main dialog by id.
HWND Control(ULONG id);
// A click in the middle of a window.
void Click(pm::headless::HeadlessDisplay& display, HWND hwnd);

}  // namespace bench
