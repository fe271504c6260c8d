// Drawing one 100-column line of fixed-pitch code page 437 text, as a list box row of a
// listing is drawn: warm glyph cache, a surface the width of the line, one clip.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/draw.h"
#include "platform/gfx/font_catalogue.h"

namespace {

// A row as the listing makes them: a line number, then bytes of every kind.
std::string Row() {
  std::string row = "00042 ";
  for (int i = 0; row.size() < 100; ++i) row += static_cast<char>((i * 37 + 11) & 0xFF);
  return row;
}

void DrawFixedPitchRow(benchmark::State& state) {
  gfx::FontCatalogue catalogue;
  const gfx::Font* font = catalogue.Open(state.range(0) == 1 ? "8.Courier" : "10.System Monospaced",
                                         static_cast<int>(state.range(1)));
  if (font == nullptr) {
    state.SkipWithError("no fixed-pitch font installed");
    return;
  }
  const std::string row = Row();
  const gfx::FontMetrics& m = font->Metrics();
  gfx::Surface surface(font->MeasureText(row), m.lineHeight, gfx::Opaque(0xFFFFFF));
  font->DrawText(surface, surface.Bounds(), 0, m.ascender, row, gfx::Opaque(0));  // Fills the cache.
  for (auto _ : state) {
    gfx::FillRect(surface, surface.Bounds(), surface.Bounds(), gfx::Opaque(0xFFFFFF));
    benchmark::DoNotOptimize(font->DrawText(surface, surface.Bounds(), 0, m.ascender, row, gfx::Opaque(0)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(row.size()));
}
// Arguments: font (1 = "8.Courier", 2 = "10.System Monospaced"), scale factor.
BENCHMARK(DrawFixedPitchRow)->Args({1, 1})->Args({2, 1})->Args({2, 2});

}  // namespace

BENCHMARK_MAIN();
