// The viewer's screen entry: before the program starts it picks the display (SDL, or the
// headless one for scripted runs), lets DosBeep reach the display's sound, and refuses to
// start without a display, with one line on standard error and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/dos/beep_recorder.h"
#include "platform/dos/process_start.h"

namespace {

// DosBeep lives below the window system; the tone goes to whatever display is in use.
void PlayBeep(ULONG hz, ULONG ms) {
  if (pm::Display* display = pm::CurrentDisplay(); display != nullptr) display->PlayTone(hz, ms);
}

int PrepareScreen() {
  zoriva::dos::BeepRecorder::Process().SetSink(PlayBeep);
  const char* choice = std::getenv("ZORIVA_DISPLAY");
  if (choice != nullptr && std::string_view(choice) == "headless") {
    pm::headless::UseHeadlessDisplayByDefault();
    return -1;
  }
  std::string why;
  std::unique_ptr<pm::sdl::SdlDisplay> opened = pm::sdl::SdlDisplay::Open(why);
  if (!opened) {
    std::fprintf(stderr, "zoriva: cannot start: %s\n", why.c_str());
    return 1;
  }
  // The screen opened here serves the program's first WinInitialize; a later one opens
  // the screen again (or, if it cannot, WinInitialize fails).
  auto first = std::make_shared<std::unique_ptr<pm::Display>>(std::move(opened));
  pm::SetDisplayFactory([first]() -> std::unique_ptr<pm::Display> {
    if (*first) return std::move(*first);
    std::string again;
    return pm::sdl::SdlDisplay::Open(again);
  });
  return -1;
}

// Registered while static objects are made, before main runs.
const bool kStepSet = (zoriva::dos::SetStartStep(&PrepareScreen), true);

}  // namespace
