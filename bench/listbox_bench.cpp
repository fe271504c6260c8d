// List box append throughput for the listing of a large file: 4.6 million entries
// of 74 bytes, into the raw item store and through LM_INSERTITEM to a list box window,
// also as the record+hex listing of a random file makes them (line, zone row, numeric row);
// and the cost of a paint, PageDown and End with a thousand and with ten million entries.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/pm/controls/list_box.h"
#include "platform/pm/controls/list_box_items.h"
#include "platform/pm/pm_api.h"

namespace {

constexpr size_t kEntries = 4'600'000;  // A 100 MiB file in 68-byte records with Hex: 1.53 M lines x 3.
constexpr size_t kEntryBytes = 74;      // "nnnnn " + 68 bytes, and the two hex rows alike.

// Resident set size in bytes, from /proc/self/statm.
size_t ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * 4096 : 0;
}

// Entries as a listing makes them: a five-digit line number, a blank and 68 bytes.
std::string EntryText(size_t i) {
  std::string text(kEntryBytes, 'x');
  char number[16];
  std::snprintf(number, sizeof number, "%05zu ", i % 100000);
  std::memcpy(text.data(), number, 6);
  return text;
}

// Record+hex entries of a random file as the listing makes them: the line ("%05lu " and 68
// bytes, NUL shown as a blank), then the zone and numeric rows with "z"/"n" in column 4 and
// the digits from column 6. A few hundred distinct triples are cycled (a listing makes each
// in one buffer that stays in the cache); about a quarter of
// the records hold a NUL, as random records do.
class RecordHexEntries {
 public:
  RecordHexEntries() {
    std::mt19937 random(42);
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t r = 0; r < kRecords; ++r) {
      unsigned char record[68];
      for (unsigned char& b : record) b = static_cast<unsigned char>(random());
      char number[16];
      std::snprintf(number, sizeof number, "%05zu ", r + 1);
      std::string line = number;
      std::string zone(74, ' '), numeric(74, ' ');
      zone[4] = 'z';
      numeric[4] = 'n';
      for (size_t i = 0; i < 68; ++i) {
        line += record[i] != 0 ? static_cast<char>(record[i]) : ' ';
        zone[6 + i] = kHex[record[i] >> 4];
        numeric[6 + i] = kHex[record[i] & 15];
      }
      entries_.push_back(line);
      entries_.push_back(zone);
      entries_.push_back(numeric);
    }
  }
  const std::string& operator[](size_t i) const { return entries_[i % entries_.size()]; }

 private:
  static constexpr size_t kRecords = 256;
  std::vector<std::string> entries_;  // Line, zone row, numeric row, for every record.
};

// Each iteration is timed by hand as well: the first one pays for fresh pages from the
// system, later ones may reuse pages the allocator kept.
struct IterationClock {
  std::chrono::steady_clock::time_point start;
  double first = 0, best = 1e9;
  int n = 0;
  void Start() { start = std::chrono::steady_clock::now(); }
  void Stop() {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (n++ == 0) first = s;
    best = std::min(best, s);
  }
  void Report(benchmark::State& state) const {
    state.counters["first_Mentries/s"] = kEntries / first / 1e6;
    state.counters["best_Mentries/s"] = kEntries / best / 1e6;
  }
};

// The raw store; range(0) = 1 appends the record+hex entries of a random file.
void BM_ItemStoreAppend(benchmark::State& state) {
  static const RecordHexEntries recordEntries;
  const bool records = state.range(0) != 0;
  const std::string text = EntryText(12345);
  IterationClock clock;
  double overhead = 0, rss = 0;
  for (auto _ : state) {
    const size_t rssBefore = ResidentBytes();
    clock.Start();
    pm::ListBoxItems items;
    for (size_t i = 0; i < kEntries; ++i) {
      if (items.Append(records ? recordEntries[i] : text) == pm::ListBoxItems::npos) {
        state.SkipWithError("memory budget refused");
      }
    }
    clock.Stop();
    benchmark::DoNotOptimize(items.Count());
    overhead = (static_cast<double>(items.BytesCommitted()) - static_cast<double>(items.LiveTextBytes())) / kEntries;
    rss = static_cast<double>(ResidentBytes() - rssBefore) / kEntries;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
  state.counters["overhead_B/entry"] = overhead;
  state.counters["rss_B/entry"] = rss;
  state.counters["ns/append"] = clock.best * 1e9 / kEntries;
  clock.Report(state);
}
BENCHMARK(BM_ItemStoreAppend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole path the Browse command takes: WinSendMsg(LM_INSERTITEM, LIT_END) to a list
// box window, and with range(0) >= 1 LM_SELECTITEM for every third entry (the listed
// line of each Hex triple). Range 0 and 1 insert one 74-byte text throughout; range 2
// inserts the record+hex entries of a random file.
void BM_ListBoxInsert(benchmark::State& state) {
  const bool hex = state.range(0) != 0;
  const bool records = state.range(0) == 2;
  static const RecordHexEntries recordEntries;
  pm::headless::InstallHeadlessDisplay(1920, 1080);
  const HAB hab = WinInitialize(0);
  const HMQ hmq = WinCreateMsgQueue(hab, 0);
  const HWND list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE | LS_MULTIPLESEL | LS_HORZSCROLL, 0,
                                    0, 810, 340, 0, HWND_TOP, 1007, nullptr, nullptr);
  if (list == 0) {
    state.SkipWithError("no list box");
    return;
  }
  const std::string text = EntryText(12345);
  IterationClock clock;
  double rss = 0;
  for (auto _ : state) {
    WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
    const size_t rssBefore = ResidentBytes();
    clock.Start();
    for (size_t i = 0; i < kEntries; ++i) {
      const char* entry = records ? recordEntries[i].c_str() : text.c_str();
      const MRESULT index = WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                                       MPFROMP(entry));
      if (hex && i % 3 == 0) WinSendMsg(list, LM_SELECTITEM, index, MPFROMLONG(TRUE));
    }
    clock.Stop();
    rss = static_cast<double>(ResidentBytes() - rssBefore) / kEntries;
    if (LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)) != kEntries) {
      state.SkipWithError("entries refused");
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
  state.counters["rss_B/entry"] = rss;
  if (const auto* s = pm::StateOf<pm::ListBoxState>(list)) {
    state.counters["overhead_B/entry"] =
        (static_cast<double>(s->items.BytesCommitted()) - static_cast<double>(s->items.LiveTextBytes())) / kEntries;
    state.counters["stored_B/entry"] = static_cast<double>(s->items.BytesCommitted()) / kEntries;
    state.counters["text_B/entry"] = static_cast<double>(s->items.LiveTextBytes()) / kEntries;
  }
  state.counters["ns/insert"] = clock.best * 1e9 / kEntries;
  // Emptying the full list gives all its memory back; its cost grows with the chunks.
  const auto deleteStart = std::chrono::steady_clock::now();
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  state.counters["deleteall_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - deleteStart).count();
  clock.Report(state);
  WinDestroyWindow(list);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}
BENCHMARK(BM_ListBoxInsert)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor the machine sets: writing the same 340 MB into fresh memory (large pages
// requested, as the store does), with no list box at all.
void BM_FreshMemoryBaseline(benchmark::State& state) {
  const size_t bytes = kEntries * kEntryBytes;
  const std::string text = EntryText(1);
  IterationClock clock;
  for (auto _ : state) {
    clock.Start();
    char* p = static_cast<char*>(std::aligned_alloc(size_t{2} << 20, (bytes + (2u << 20)) & ~((size_t{2} << 20) - 1)));
    madvise(p, bytes, MADV_HUGEPAGE);
    for (size_t i = 0; i < kEntries; ++i) std::memcpy(p + i * kEntryBytes, text.data(), kEntryBytes);
    benchmark::DoNotOptimize(p);
    clock.Stop();
    std::free(p);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
  clock.Report(state);
}
BENCHMARK(BM_FreshMemoryBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// A shown list box in the viewer's fixed-pitch font filled with `count` short entries,
// with the window system around it; torn down with the object.
class FilledListBox {
 public:
  explicit FilledListBox(size_t count) {
    pm::headless::InstallHeadlessDisplay(1920, 1080);
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    list_ = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE | LS_HORZSCROLL, 0, 0, 810, 340, 0, HWND_TOP,
                            1007, nullptr, nullptr);
    static const char kFont[] = "8.Courier";
    WinSetPresParam(list_, PP_FONTNAMESIZE, sizeof kFont, const_cast<char*>(kFont));
    char text[32];
    for (size_t i = 0; i < count; ++i) {
      std::snprintf(text, sizeof text, "%08zu entry", i);
      WinSendMsg(list_, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
    }
    WinSetFocus(HWND_DESKTOP, list_);
    WinUpdateWindow(list_);
  }
  ~FilledListBox() {
    WinDestroyWindow(list_);
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }
  HWND list() const { return list_; }
  void Key(USHORT vk) const {
    WinSendMsg(list_, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, vk));
  }
  // Puts the cursor (and selection) on item i, outside the timed part.
  void SelectItem(size_t i) const {
    WinSendMsg(list_, LM_SELECTITEM, MPFROMLONG(static_cast<ULONG>(i)), MPFROMLONG(TRUE));
    WinUpdateWindow(list_);
  }

 private:
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  HWND list_ = 0;
};

// A whole repaint of the list box: only the rows in view are drawn, so the two counts
// should cost the same.
void BM_ListBoxPaint(benchmark::State& state) {
  const FilledListBox box(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    WinInvalidateRect(box.list(), nullptr, FALSE);
    WinUpdateWindow(box.list());
  }
  if (const auto* s = pm::StateOf<pm::ListBoxState>(box.list())) state.counters["rows_painted"] = s->rowsPainted;
}
BENCHMARK(BM_ListBoxPaint)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// PageDown from the middle of the list, and End, each with the repaint it causes.
void BM_ListBoxKey(benchmark::State& state, USHORT vk) {
  const size_t count = static_cast<size_t>(state.range(0));
  const FilledListBox box(count);
  for (auto _ : state) {
    state.PauseTiming();
    box.SelectItem(count / 2);
    state.ResumeTiming();
    box.Key(vk);
    WinUpdateWindow(box.list());
  }
}
BENCHMARK_CAPTURE(BM_ListBoxKey, PageDown, VK_PAGEDOWN)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListBoxKey, End, VK_END)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
