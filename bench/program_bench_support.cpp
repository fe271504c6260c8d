// What the benchmarks that run the whole program on the headless display share.
#include "bench/program_bench_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "res/ids.h"

namespace bench {

RandomFileFolder::RandomFileFolder(const std::string& name, size_t bytes, uint64_t seed) {
  char pattern[] = "/tmp/zoriva-bench-XXXXXX";
  dir_ = mkdtemp(pattern) ? pattern : "";
  std::ofstream out(dir_ + "/" + name, std::ios::binary);
  std::mt19937_64 random(seed);
  std::vector<unsigned long long> block(1u << 17);
  for (size_t written = 0; written < bytes;) {
    for (auto& word : block) word = random();
    const size_t n = std::min(bytes - written, block.size() * sizeof block[0]);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
    written += n;
  }
}

RandomFileFolder::~RandomFileFolder() {
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

HWND MainFrame() {
  HENUM henum = WinBeginEnumWindows(HWND_DESKTOP);
  HWND frame = 0;
  for (HWND hwnd = WinGetNextWindow(henum); hwnd != 0; hwnd = WinGetNextWindow(henum)) {
    if (WinQueryWindowUShort(hwnd, QWS_ID) == IDD_MAIN && WinWindowFromID(hwnd, FID_MENU) != 0) frame = hwnd;
  }
  WinEndEnumWindows(henum);
  return frame;
}

HWND Control(ULONG id) { return WinWindowFromID(WinWindowFromID(MainFrame(), FID_CLIENT), id); }

void Click(pm::headless::HeadlessDisplay& display, HWND hwnd) {
  RECTL rcl{};
  WinQueryWindowRect(hwnd, &rcl);
  POINTL pt{(rcl.xLeft + rcl.xRight) / 2, (rcl.yBottom + rcl.yTop) / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
  display.Click(pt.x, pt.y);
}

}  // namespace bench
