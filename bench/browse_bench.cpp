// Browse of a 100 MiB file in record mode with Hex on, the whole program on the headless
// display: the time from the Browse click until the list is full, and the process's peak
// memory afterwards against the listing's text. A probe of a 1 GiB Browse tells how the
// window answers while it runs: slice lengths, and how soon a posted message and a paint
// of the main dialog are handled after a slice.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/program_bench_support.h"
#include "browser/window/browse_job.h"
#include "platform/display/headless/headless_display.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/process_start.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/core/window_state.h"
#include "platform/pm/pm_api.h"
#include "res/ids.h"
#include "tools/main_window_probe.h"

namespace {

HWND Control(ULONG id) { return probe::MainControl(id); }
void Click(pm::headless::HeadlessDisplay& display, HWND hwnd) { probe::ClickCentre(display, hwnd); }

constexpr size_t kFileBytes = 100u << 20;

// Processor time of the whole process so far, in seconds.
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The resident set of the process now, in bytes.
double ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_BrowseRecordHex100MiB(benchmark::State& state) {
  static bench::RandomFileFolder file("BIG.BIN", kFileBytes, 42);
  zoriva::dos::MapDrive('D', file.dir());
  size_t entries = 0;
  double textBytes = 0;
  double cpuSeconds = 0;
  double idleBytes = 0;
  double firstSeconds = -1;
  for (auto _ : state) {
    auto& display = pm::headless::InstallHeadlessDisplay();
    int step = 0;
    std::chrono::steady_clock::time_point clicked;
    double cpuAtClick = 0;
    double seconds = 0;
    display.SetIdleHook([&] {
      if (step == 0) {
        idleBytes = ResidentBytes();
        Click(display, Control(IDC_HEX));
        cpuAtClick = ProcessCpuSeconds();
        clicked = std::chrono::steady_clock::now();
        Click(display, Control(IDC_BROWSE));
      } else if (step == 1) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
        cpuSeconds += ProcessCpuSeconds() - cpuAtClick;
        const HWND list = Control(IDC_LIST);
        entries = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
        textBytes = static_cast<double>(pm::StateOf<pm::ListBoxState>(list)->items.LiveTextBytes());
      }
      ++step;
    });
    char program[] = "C:\\ZORIVA\\ZORIVA.EXE";
    char name[] = "D:\\BIG.BIN";
    char* argv[] = {program, name, nullptr};
    AppMain(2, argv);
    state.SetIterationTime(seconds);
    // The first Browse fills pages the process never had, as every run on the screen does;
    // the later ones reuse pages the process has just given back.
    if (firstSeconds < 0) firstSeconds = seconds;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["first_ms"] = firstSeconds * 1000.0;
  state.counters["browse_cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["idle_rss_MiB"] = idleBytes / 1048576.0;
  state.counters["text_MiB"] = textBytes / 1048576.0;
  state.counters["peak_rss_MiB"] = peakBytes / 1048576.0;
  state.counters["peak_per_text"] = textBytes > 0 ? peakBytes / textBytes : 0.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_BrowseRecordHex100MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

using Clock = std::chrono::steady_clock;

// What the probe saw of the main dialog while a Browse ran.
struct ResponsivenessProbe {
  static ResponsivenessProbe* current;  // The probe the subclass reports to.
  PFNWP old = nullptr;                  // The dialog's own procedure.
  size_t slices = 0;                    // Slices run from the message loop.
  double sliceMsMax = 0;                // The longest slice.
  double sliceMsSum = 0;                // All slices together.
  double answerMsMax = 0;               // The longest wait of a message posted after a slice.
  size_t answers = 0;                   // Posted messages answered.
  size_t paints = 0;                    // WM_PAINT of the dialog handled.
  Clock::time_point posted;             // When the last message was posted.
  Clock::time_point clicked;            // When Browse was clicked.
  double firstMs = 0;                   // From the click to the first slice of the loop.

  static constexpr ULONG kProbe = WM_USER + 0x78;

  static MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ResponsivenessProbe& p = *current;
    if (msg == WM_TIMER && LONGFROMMP(mp1) == TID_BROWSE) {
      const Clock::time_point start = Clock::now();
      if (p.slices == 0) p.firstMs = std::chrono::duration<double, std::milli>(start - p.clicked).count();
      const MRESULT r = p.old(hwnd, msg, mp1, mp2);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      ++p.slices;
      p.sliceMsSum += ms;
      p.sliceMsMax = std::max(p.sliceMsMax, ms);
      // A message and a repaint from the desktop, as a liveness ping and an exposure would come.
      p.posted = Clock::now();
      WinPostMsg(hwnd, kProbe, 0, 0);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    if (msg == kProbe) {
      ++p.answers;
      p.answerMsMax = std::max(p.answerMsMax, std::chrono::duration<double, std::milli>(Clock::now() - p.posted).count());
      return 0;
    }
    if (msg == WM_PAINT) ++p.paints;
    return p.old(hwnd, msg, mp1, mp2);
  }
};
ResponsivenessProbe* ResponsivenessProbe::current = nullptr;

// A 1 GiB sparse file (zeros) in record mode: 15.8 million entries, listed in full.
void BM_BrowseResponsiveness1GiB(benchmark::State& state) {
  constexpr off_t kSize = off_t{1} << 30;
  char szDir[] = "/tmp/zoriva-probe-XXXXXX";
  if (mkdtemp(szDir) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string file = std::string(szDir) + "/HUGE.BIN";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool sized = fd >= 0 && ftruncate(fd, kSize) == 0;
  if (fd >= 0) close(fd);
  if (!sized) {
    std::filesystem::remove_all(szDir);
    state.SkipWithError("no room for the sparse file");
    return;
  }
  zoriva::dos::MapDrive('D', szDir);
  ResponsivenessProbe probe;
  ResponsivenessProbe::current = &probe;
  double totalSeconds = 0;
  size_t entries = 0;
  for (auto _ : state) {
    auto& display = pm::headless::InstallHeadlessDisplay();
    int step = 0;
    Clock::time_point clicked;
    display.SetIdleHook([&] {
      if (step == 0) {
        const HWND hwndDlg = WinWindowFromID(probe::MainFrame(), FID_CLIENT);
        probe.old = WinSubclassWindow(hwndDlg, ResponsivenessProbe::Proc);
        clicked = Clock::now();
        probe.clicked = clicked;
        Click(display, Control(IDC_BROWSE));
      } else if (step == 1) {
        totalSeconds = std::chrono::duration<double>(Clock::now() - clicked).count();
        entries = LONGFROMMR(WinSendMsg(Control(IDC_LIST), LM_QUERYITEMCOUNT, 0, 0));
      }
      ++step;
    });
    char program[] = "C:\\ZORIVA\\ZORIVA.EXE";
    char name[] = "D:\\HUGE.BIN";
    char* argv[] = {program, name, nullptr};
    AppMain(2, argv);
    state.SetIterationTime(totalSeconds);
  }
  ResponsivenessProbe::current = nullptr;
  std::filesystem::remove_all(szDir);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["first_part_ms"] = probe.firstMs;
  state.counters["slices"] = static_cast<double>(probe.slices);
  state.counters["slice_ms_mean"] = probe.slices > 0 ? probe.sliceMsSum / static_cast<double>(probe.slices) : 0;
  state.counters["slice_ms_max"] = probe.sliceMsMax;
  state.counters["answers"] = static_cast<double>(probe.answers);
  state.counters["answer_ms_max"] = probe.answerMsMax;
  state.counters["dialog_paints"] = static_cast<double>(probe.paints);
}
BENCHMARK(BM_BrowseResponsiveness1GiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
