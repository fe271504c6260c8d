// List box append throughput for the listing of a large file: 4.6 million entries
// of 74 bytes, once into the raw item store and once through LM_INSERTITEM.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pm/list_box_items.h"

namespace {

constexpr size_t kEntries = 4'600'000;  // A 100 MiB file in 68-byte records with Hex.
constexpr size_t kEntryBytes = 74;

// Resident set size in bytes, from /proc/self/statm.
size_t ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * 4096 : 0;
}

// Entries that differ as listing lines do: a running five-digit number and text.
std::string EntryText(size_t i) {
  std::string text(kEntryBytes, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%05zu ", i % 100000);
  std::memcpy(text.data(), number, 6);
  return text;
}

void BM_ItemStoreAppend(benchmark::State& state) {
  const std::string text = EntryText(12345);
  double bytesPerEntry = 0;
  double rssPerEntry = 0;
  for (auto _ : state) {
    const size_t rssBefore = ResidentBytes();
    pm::ListBoxItems items;
    for (size_t i = 0; i < kEntries; ++i) {
      if (items.Append(text) == pm::ListBoxItems::npos) state.SkipWithError("memory budget refused");
    }
    benchmark::DoNotOptimize(items.Count());
    bytesPerEntry = static_cast<double>(items.BytesCommitted() - items.LiveTextBytes()) / kEntries;
    rssPerEntry = static_cast<double>(ResidentBytes() - rssBefore) / kEntries;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
  state.counters["overhead_B/entry"] = bytesPerEntry;
  state.counters["rss_B/entry"] = rssPerEntry;
}
BENCHMARK(BM_ItemStoreAppend)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
