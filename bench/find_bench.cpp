// Find over the list of a record-mode listing with Hex on: a search that finds nothing
// walks every line of N MiB of a file (range(0)) through LM_WALKITEMS, text and hex bytes;
// beside it the same count done outside the program, `zoriva-list --hex FILE | grep -c`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "browser/find_job.h"
#include "browser/listing.h"
#include "browser/window/list_entries.h"
#include "platform/display/headless/headless_display.h"
#include "platform/pm/pm_api.h"
#include "tests/browser/memory_source.h"

namespace {

// Printable bytes with a NUL now and then: text that never holds the pattern searched.
std::string FileBytes(size_t cb) {
  std::string bytes(cb, ' ');
  std::mt19937 rng(7);
  for (char& c : bytes) {
    const unsigned v = rng() % 64;
    c = v == 0 ? '\0' : static_cast<char>('a' + v % 26);
  }
  return bytes;
}

class ListSink final : public ListingSink {
 public:
  explicit ListSink(HWND list) : list_(list) {}
  bool Entry(std::string_view text, bool fSelected) override {
    buffer_.assign(text);
    const MRESULT index = WinSendMsg(list_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                                     MPFROMP(buffer_.c_str()));
    if (fSelected) WinSendMsg(list_, LM_SELECTITEM, index, MPFROMLONG(TRUE));
    return true;
  }

 private:
  HWND list_;
  std::string buffer_;
};

// range(0): MiB of the file; range(1): 0 text "ZZZZ", 1 hex bytes 00 FF 00.
void BM_FindNothingRecordHex(benchmark::State& state) {
  const size_t cb = static_cast<size_t>(state.range(0)) << 20;
  pm::headless::InstallHeadlessDisplay(1920, 1080);
  const HAB hab = WinInitialize(0);
  const HMQ hmq = WinCreateMsgQueue(hab, 0);
  const HWND list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE | LS_MULTIPLESEL | LS_HORZSCROLL, 0, 0,
                                    810, 340, 0, HWND_TOP, 1007, nullptr, nullptr);
  const std::string bytes = FileBytes(cb);
  const ListingForm form{true, true, 5};
  {
    MemorySource source(bytes);
    ListSink sink(list);
    BuildListing(source, false, true, form.ulHexColumn, sink);
  }
  ListBoxEntries entries(list);
  FindPattern pattern;
  MakeFindPattern(state.range(1) == 0 ? "ZZZZ" : "00 FF 00",
                  state.range(1) == 0 ? FindKind::Text : FindKind::HexBytes, true, &pattern);
  for (auto _ : state) {
    FindJob job(pattern, form, entries, FindOrigin{}, true, true);
    FindStatus status = FindStatus::Running;
    while (status == FindStatus::Running) status = job.Run(size_t{1} << 15);
    if (status != FindStatus::NotFound) state.SkipWithError("found something");
  }
  state.counters["entries"] = static_cast<double>(entries.Count());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cb));
  WinDestroyWindow(list);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
// The 1 GiB cases take a minute and 1.3 GB of memory: --benchmark_filter=/1024/ runs them alone.
BENCHMARK(BM_FindNothingRecordHex)
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same file through the listing tool and grep, counting lines with the pattern: the
// work a user would do outside the program. Needs ZORIVA_LIST pointing at zoriva-list.
void BM_ZorivaListGrepCount(benchmark::State& state) {
  const char* tool = std::getenv("ZORIVA_LIST");
  if (tool == nullptr) {
    state.SkipWithError("set ZORIVA_LIST to the zoriva-list program");
    return;
  }
  const size_t cb = static_cast<size_t>(state.range(0)) << 20;
  char path[] = "/tmp/zoriva-find-bench-XXXXXX";
  const int fd = mkstemp(path);
  const std::string bytes = FileBytes(cb);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    state.SkipWithError("no scratch file");
    return;
  }
  close(fd);
  const std::string command = std::string(tool) + " --hex --raw " + path + " | grep -c ZZZZ";
  for (auto _ : state) {
    FILE* p = popen(command.c_str(), "r");
    char out[64] = "";
    if (p == nullptr || std::fgets(out, sizeof out, p) == nullptr) state.SkipWithError("no output");
    if (p != nullptr) pclose(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cb));
  unlink(path);
}
BENCHMARK(BM_ZorivaListGrepCount)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
