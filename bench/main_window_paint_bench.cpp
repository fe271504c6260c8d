// A whole repaint of the program's main window on the headless display: the frame with its
// title bar and menu, the main dialog with every control, and the list box empty or filled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/program_bench_support.h"
#include "platform/display/headless/headless_display.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/process_start.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "tools/main_window_probe.h"

namespace {

HWND Control(ULONG id) { return probe::MainControl(id); }
void Click(pm::headless::HeadlessDisplay& display, HWND hwnd) { probe::ClickCentre(display, hwnd); }
using probe::MainFrame;

// 64 KiB of random bytes: in record mode with Hex about 960 listed rows, 2,900 entries,
// far more than the list box shows, so the paint meets a scrolled list as a user sees it.
constexpr size_t kFileBytes = 64u << 10;

// range(0) = 0: the window as the program starts on the file, list box empty;
// range(0) = 1: after Hex and Browse, the list box filled and its listed rows selected.
// Each timed step invalidates the whole frame with its children and brings it up to date,
// which paints every window and presents the frame's pixels once.
void BM_MainWindowRepaint(benchmark::State& state) {
  static bench::RandomFileFolder file("SMALL.BIN", kFileBytes, 7);
  zoriva::dos::MapDrive('D', file.dir());
  const bool filled = state.range(0) != 0;
  auto& display = pm::headless::InstallHeadlessDisplay();
  int step = filled ? 0 : 1;
  bool measured = false;
  size_t entries = 0, presents = 0, rowsPainted = 0;
  SWP swp{};
  display.SetIdleHook([&] {
    if (step == 0) {
      Click(display, Control(IDC_HEX));
      Click(display, Control(IDC_BROWSE));
    } else if (step == 1) {
      const HWND frame = MainFrame();
      if (frame == 0) return;
      WinQueryWindowPos(frame, &swp);
      entries = LONGFROMMR(WinSendMsg(Control(IDC_LIST), LM_QUERYITEMCOUNT, MPVOID, MPVOID));
      const size_t presentsBefore = display.PresentCount();
      for (auto _ : state) {
        WinInvalidateRect(frame, nullptr, TRUE);
        WinUpdateWindow(frame);
      }
      presents = display.PresentCount() - presentsBefore;
      if (const auto* s = pm::StateOf<pm::ListBoxState>(Control(IDC_LIST))) rowsPainted = s->rowsPainted;
      measured = true;
    }
    ++step;
  });
  char program[] = "C:\\ZORIVA\\ZORIVA.EXE";
  char name[] = "D:\\SMALL.BIN";
  char* argv[] = {program, name, nullptr};
  AppMain(2, argv);
  if (!measured) {
    state.SkipWithError("the main window never came up");
    return;
  }
  if (filled && entries == 0) state.SkipWithError("Browse listed nothing");
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["rows_painted"] = static_cast<double>(rowsPainted);
  state.counters["presents/iter"] = static_cast<double>(presents) / static_cast<double>(state.iterations());
  state.counters["frame_cx"] = swp.cx;
  state.counters["frame_cy"] = swp.cy;
}
BENCHMARK(BM_MainWindowRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
