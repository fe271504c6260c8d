// Browse of a 100 MiB file in record mode with Hex on, the whole program on the headless
// display: the time from the Browse click until the list is full, and the process's peak
// memory afterwards against the listing's text.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/program_bench_support.h"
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
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["browse_cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["idle_rss_MiB"] = idleBytes / 1048576.0;
  state.counters["text_MiB"] = textBytes / 1048576.0;
  state.counters["peak_rss_MiB"] = peakBytes / 1048576.0;
  state.counters["peak_per_text"] = textBytes > 0 ? peakBytes / textBytes : 0.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_BrowseRecordHex100MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
