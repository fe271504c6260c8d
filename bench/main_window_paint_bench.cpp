// The program's main window on the headless display: a whole repaint of the frame with its
// title bar and menu, the main dialog with every control and the list box empty or filled;
// a resize by one pixel; the list box moved by a pixel or two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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

// Runs the program on the file and, once its main window is up (after Hex and Browse when
// `filled`), times `step` over the benchmark's iterations; the step is handed the frame and
// the iteration's number. Records the list's entries, the rows it painted, the presents per
// iteration and the frame's size.
void RunOnMainWindow(benchmark::State& state, bool filled, const std::function<void(HWND, size_t)>& step) {
  static bench::RandomFileFolder file("SMALL.BIN", kFileBytes, 7);
  zoriva::dos::MapDrive('D', file.dir());
  auto& display = pm::headless::InstallHeadlessDisplay();
  int phase = filled ? 0 : 1;
  bool measured = false;
  size_t entries = 0, presents = 0, rowsPainted = 0;
  SWP swp{};
  display.SetIdleHook([&] {
    if (phase == 0) {
      Click(display, Control(IDC_HEX));
      Click(display, Control(IDC_BROWSE));
    } else if (phase == 1) {
      const HWND frame = MainFrame();
      if (frame == 0) return;
      WinQueryWindowPos(frame, &swp);
      entries = LONGFROMMR(WinSendMsg(Control(IDC_LIST), LM_QUERYITEMCOUNT, MPVOID, MPVOID));
      const size_t presentsBefore = display.PresentCount();
      size_t i = 0;
      for (auto _ : state) step(frame, i++);
      presents = display.PresentCount() - presentsBefore;
      if (const auto* s = pm::StateOf<pm::ListBoxState>(Control(IDC_LIST))) rowsPainted = s->rowsPainted;
      measured = true;
    }
    ++phase;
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

// range(0) = 0: the window as the program starts on the file, list box empty;
// range(0) = 1: after Hex and Browse, the list box filled and its listed rows selected.
// Each timed step invalidates the whole frame with its children and brings it up to date,
// which paints every window and presents the frame's pixels once.
void BM_MainWindowRepaint(benchmark::State& state) {
  RunOnMainWindow(state, state.range(0) != 0, [](HWND frame, size_t) {
    WinInvalidateRect(frame, nullptr, TRUE);
    WinUpdateWindow(frame);
  });
}
BENCHMARK(BM_MainWindowRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The main window made one pixel wider and taller and back again, in turn, and brought up to
// date: the layout engine moves and sizes the controls, and the window is painted.
// range(0) as for the repaint.
void BM_MainWindowResize(benchmark::State& state) {
  RunOnMainWindow(state, state.range(0) != 0, [](HWND frame, size_t i) {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    const LONG d = (i & 1) == 0 ? 1 : -1;
    WinSetWindowPos(frame, 0, 0, 0, swp.cx + d, swp.cy + d, SWP_SIZE);
    WinUpdateWindow(frame);
  });
}
BENCHMARK(BM_MainWindowResize)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The filled list box moved right by range(0) pixels and back again, in turn, and the window
// brought up to date: what stays valid of the list can travel, the rest is painted.
void BM_MainWindowMoveList(benchmark::State& state) {
  const LONG step = static_cast<LONG>(state.range(0));
  RunOnMainWindow(state, true, [step](HWND frame, size_t i) {
    const HWND list = Control(IDC_LIST);
    SWP swp{};
    WinQueryWindowPos(list, &swp);
    WinSetWindowPos(list, 0, swp.x + ((i & 1) == 0 ? step : -step), swp.y, 0, 0, SWP_MOVE);
    WinUpdateWindow(frame);
  });
}
BENCHMARK(BM_MainWindowMoveList)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
