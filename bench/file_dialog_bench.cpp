// The file dialog on a directory of 100,000 files: the directory search alone, and the
// dialog from its call until Esc ends it (search, sort, both lists filled).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/dos/dos_api.h"
#include "platform/dos/drive_table.h"
#include "platform/pm/pm_api.h"

namespace {

constexpr int kFiles = 100'000;

// A folder of kFiles empty files named like a camera's ("IMG_04711.jpg", mixed case),
// mapped as drive F: and made the current drive; removed at exit.
class BigFolder {
 public:
  BigFolder() {
    char pattern[] = "/tmp/zoriva-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, i % 2 ? "/IMG_%05d.jpg" : "/img_%05d.JPG", (i * 7919) % kFiles);
      close(open((path_ + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    zoriva::dos::MapDrive('F', path_);
    DosSetDefaultDisk(6);
  }
  ~BigFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

BigFolder& Folder() {
  static BigFolder folder;
  return folder;
}

void BM_FindAll(benchmark::State& state) {
  Folder();
  std::vector<unsigned char> buffer(64 * 1024);
  for (auto _ : state) {
    HDIR hdir = HDIR_CREATE;
    ULONG count = 4096;
    size_t total = 0;
    APIRET rc = DosFindFirst("F:\\*", &hdir, FILE_NORMAL, buffer.data(), buffer.size(), &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
      total += count;
      count = 4096;
      rc = DosFindNext(hdir, buffer.data(), buffer.size(), &count);
    }
    DosFindClose(hdir);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FindAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FileDialogOpen(benchmark::State& state) {
  Folder();
  auto& display = pm::headless::InstallHeadlessDisplay(1920, 1080);
  const HAB hab = WinInitialize(0);
  const HMQ hmq = WinCreateMsgQueue(hab, 0);
  display.SetModalHook([&](HWND) { display.PressKey(VK_ESC); });
  for (auto _ : state) {
    FILEDLG fd{};
    fd.cbSize = sizeof fd;
    fd.fl = FDS_OPEN_DIALOG | FDS_CENTER | FDS_HELPBUTTON;
    fd.szFullFile[0] = '*';
    benchmark::DoNotOptimize(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd));
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
BENCHMARK(BM_FileDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
