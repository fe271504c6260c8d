// Fonts and code page 437 text: name parsing and family resolution, the one-byte-one-cell
// rule of fixed-pitch fonts, measuring, offsets, mnemonic underlines and clipped drawing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/gfx/font_catalogue.h"

namespace gfx {
namespace {

constexpr Argb kPaper = Opaque(0xFFFFFF);
constexpr Argb kInk = Opaque(0x000000);

// One catalogue for the whole suite: Fontconfig's start-up is the slow part.
FontCatalogue& Catalogue() {
  static FontCatalogue catalogue;
  return catalogue;
}

const Font& Open(std::string_view name, int scale = 1) {
  const Font* font = Catalogue().Open(name, scale);
  EXPECT_NE(font, nullptr) << name;
  if (font == nullptr) std::abort();
  return *font;
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(FontNames, ParseOrRefuse) {
  struct Case {
    const char* name;
    bool parses;
    int points;
    const char* face;
    bool bold;
  };
  const Case cases[] = {
      {"10.Helv", true, 10, "Helv", false},
      {"12.Helv Bold", true, 12, "Helv", true},
      {"8.Tms Rmn", true, 8, "Tms Rmn", false},
      {"10.System Monospaced", true, 10, "System Monospaced", false},
      {"9.Courier.Bold", true, 9, "Courier", true},
      {"10.Bold", true, 10, "Bold", false},
      {"Helv", false, 0, "", false},
      {".Helv", false, 0, "", false},
      {"0.Helv", false, 0, "", false},
      {"145.Helv", false, 0, "", false},
      {"99999999999.Helv", false, 0, "", false},
      {"10.", false, 0, "", false},
      {"1x.Helv", false, 0, "", false},
  };
  for (const Case& c : cases) {
    const std::optional<FontRequest> r = ParseFontName(c.name);
    ASSERT_EQ(r.has_value(), c.parses) << c.name;
    if (!r) continue;
    EXPECT_EQ(r->points, c.points) << c.name;
    EXPECT_EQ(r->face, c.face) << c.name;
    EXPECT_EQ(r->bold, c.bold) << c.name;
  }
}

// The family that came back must be the first choice or its named fallback, never whatever
// Fontconfig substitutes; a machine without Liberation passes with DejaVu.
TEST(FontResolution, ClassicNamesGetTheirPreferredFamilies) {
  struct Case {
    const char* name;
    const char* liberation;
    const char* dejavu;
    bool fixed;
    bool bold;
  };
  const Case cases[] = {
      {"10.Helv", "Liberation Sans", "DejaVu Sans", false, false},
      {"12.Helv Bold", "Liberation Sans", "DejaVu Sans", false, true},
      {"10.System Proportional", "Liberation Sans", "DejaVu Sans", false, false},
      {"8.Courier", "Liberation Mono", "DejaVu Sans Mono", true, false},
      {"10.System Monospaced", "Liberation Mono", "DejaVu Sans Mono", true, false},
      {"10.Tms Rmn", "Liberation Serif", "DejaVu Serif", false, false},
      {"8.Tms Rmn", "Liberation Serif", "DejaVu Serif", false, false},
      {"10.No Such Face", "Liberation Sans", "DejaVu Sans", false, false},
  };
  for (const Case& c : cases) {
    const FontMetrics& m = Open(c.name).Metrics();
    EXPECT_TRUE(m.family == c.liberation || m.family == c.dejavu) << c.name << " gave " << m.family;
    EXPECT_EQ(m.fixedPitch, c.fixed) << c.name;
    EXPECT_EQ(m.bold, c.bold) << c.name;
    EXPECT_EQ(m.faceName.find("Bold") != std::string::npos, c.bold) << c.name << ": " << m.faceName;
    EXPECT_GT(m.xHeight, 0) << c.name;
    EXPECT_LT(m.xHeight, m.ascender) << c.name;
    EXPECT_GE(m.lineHeight, m.ascender + m.descender) << c.name;
    EXPECT_GE(m.maxAdvance, m.averageCharWidth) << c.name;
  }
  EXPECT_EQ(Catalogue().Open("no size at all"), Catalogue().OpenDefault());
  EXPECT_EQ(Catalogue().Open("10.Helv"), Catalogue().Open("10.helv"));
}

TEST(FontResolution, ScaleRasterisesLargerNotWider) {
  const FontMetrics& one = Open("10.Helv", 1).Metrics();
  const FontMetrics& two = Open("10.Helv", 2).Metrics();
  EXPECT_EQ(two.points, 10);
  EXPECT_EQ(two.scale, 2);
  EXPECT_NEAR(two.ascender + two.descender, 2 * (one.ascender + one.descender), 2);
  // A font blown up from the small size would have stems exactly twice as wide; a real
  // rasterisation at the larger size has its own hinting, so the glyph bitmaps differ.
  const Glyph& small = Open("10.Helv", 1).GlyphFor('e');
  const Glyph& large = Open("10.Helv", 2).GlyphFor('e');
  EXPECT_NEAR(large.rows, 2 * small.rows, 2);
  EXPECT_EQ(Catalogue().Open("10.Helv", 7), Catalogue().Open("10.Helv", 1));
}

// With Liberation missing (here: a preferred family that does not exist), Fontconfig still
// answers with some font; the catalogue must refuse that answer and take the next family.
TEST(FontResolution, SubstitutedAnswersAreRefused) {
  FamilyPreferences prefs;
  prefs.proportional = {"Zoriva Missing Sans", "DejaVu Sans"};
  prefs.monospaced = {"Zoriva Missing Mono", "DejaVu Sans Mono"};
  FontCatalogue catalogue(prefs);
  EXPECT_EQ(catalogue.Open("10.Helv")->Metrics().family, "DejaVu Sans");
  EXPECT_EQ(catalogue.Open("8.Courier")->Metrics().family, "DejaVu Sans Mono");
  EXPECT_EQ(catalogue.Open("12.Helv Bold")->Metrics().faceName, "DejaVu Sans Bold");

  FamilyPreferences none;
  none.proportional = none.monospaced = none.serif = {"Zoriva Missing"};
  FontCatalogue empty(none);
  EXPECT_EQ(empty.Open("10.Helv"), nullptr);
  EXPECT_FALSE(empty.Resolve(FaceKind::kMonospaced, false).has_value());
}

// DejaVu Serif has no peseta sign (0x9E): it must come from the fallback face, not show as
// the serif face's missing-glyph box.
TEST(FontResolution, MissingCharactersComeFromTheFallbackFace) {
  FamilyPreferences withFallback;
  withFallback.serif = {"DejaVu Serif"};
  withFallback.otherFallbacks = {"DejaVu Sans"};
  FamilyPreferences without = withFallback;
  without.otherFallbacks.clear();
  FontCatalogue borrowing(withFallback);
  FontCatalogue alone(without);
  const Font* lent = borrowing.Open("10.Tms Rmn");
  const Font* boxed = alone.Open("10.Tms Rmn");
  ASSERT_NE(lent, nullptr);
  ASSERT_NE(boxed, nullptr);
  ASSERT_EQ(lent->Metrics().family, "DejaVu Serif");
  const Glyph& peseta = lent->GlyphFor(0x9E);
  const Glyph& missing = boxed->GlyphFor(0x9E);
  EXPECT_FALSE(peseta.coverage.empty());
  EXPECT_NE(peseta.coverage, missing.coverage);
  // Characters the face has are its own either way.
  EXPECT_EQ(lent->GlyphFor('R').coverage, boxed->GlyphFor('R').coverage);
}

TEST(FitGlyphToCell, KeepsBearingCentresBorrowedGlyphsAndCutsOverhang) {
  auto glyph = [](int left, int top, int width, int rows) {
    Glyph g{left, top, width, rows, 99, {}};
    for (int i = 0; i < width * rows; ++i) g.coverage.push_back(static_cast<std::uint8_t>(i + 1));
    return g;
  };
  struct Case {
    Glyph in;
    bool centre;
    int left, top, width, rows;
    std::uint8_t firstCoverage;
  };
  // Cell: 6 columns, 5 rows above and 2 below the baseline.
  const Case cases[] = {
      {glyph(1, 4, 3, 4), false, 1, 4, 3, 4, 1},   // Fits: untouched.
      {glyph(-1, 4, 3, 4), false, 0, 4, 3, 4, 1},  // Overhangs left: moved in.
      {glyph(5, 4, 3, 4), false, 3, 4, 3, 4, 1},   // Overhangs right: moved in.
      {glyph(0, 4, 2, 4), true, 2, 4, 2, 4, 1},    // Borrowed: centred.
      {glyph(0, 4, 8, 1), false, 0, 4, 6, 1, 2},   // Too wide: middle columns kept.
      {glyph(0, 7, 1, 10), false, 0, 5, 1, 7, 3},  // Too tall: cut at both ends.
  };
  for (const Case& c : cases) {
    Glyph g = c.in;
    FitGlyphToCell(g, 6, 5, 2, c.centre);
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.advance, 6);
    ASSERT_EQ(g.coverage.size(), static_cast<std::size_t>(g.width * g.rows));
    EXPECT_EQ(g.coverage.front(), c.firstCoverage);
  }
}

TEST(ExtendToCellEdges, ClosesSmallGapsOnlyTowardsTheGivenEdges) {
  // Cell: 7 columns, 9 rows above and 4 below the baseline; a 3 x 9 bar at column 2 (2 free
  // columns either side), its top 1 row below the cell's top, its bottom 3 rows above the
  // cell's bottom.
  const Glyph bar{2, 8, 3, 9, 7, std::vector<std::uint8_t>(27, 200)};
  struct Case {
    unsigned edges;
    int maxGap;
    int left, top, width, rows;
  };
  const Case cases[] = {
      {kEdgeTop | kEdgeBottom, 3, 2, 9, 3, 13},
      {kEdgeTop | kEdgeBottom, 2, 2, 9, 3, 10},  // The bottom gap of 3 is a design gap.
      {kEdgeLeft | kEdgeRight, 2, 0, 8, 7, 9},
      {kEdgeLeft, 1, 2, 8, 3, 9},
      {0, 9, 2, 8, 3, 9},
  };
  for (const Case& c : cases) {
    Glyph g = bar;
    ExtendToCellEdges(g, 7, 9, 4, c.maxGap, c.edges);
    EXPECT_EQ(g.left, c.left) << c.edges << "/" << c.maxGap;
    EXPECT_EQ(g.top, c.top) << c.edges << "/" << c.maxGap;
    EXPECT_EQ(g.width, c.width) << c.edges << "/" << c.maxGap;
    EXPECT_EQ(g.rows, c.rows) << c.edges << "/" << c.maxGap;
    EXPECT_EQ(g.coverage, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.rows), 200));
    EXPECT_EQ(g.advance, 7);
  }
}

TEST(SolidBlockGlyph, HalvesTileTheWholeCellWithoutSeams) {
  for (const int cell : {7, 8, 13}) {
    const Glyph full = *SolidBlockGlyph(0xDB, cell, 9, 4);
    const Glyph lower = *SolidBlockGlyph(0xDC, cell, 9, 4);
    const Glyph left = *SolidBlockGlyph(0xDD, cell, 9, 4);
    const Glyph right = *SolidBlockGlyph(0xDE, cell, 9, 4);
    const Glyph upper = *SolidBlockGlyph(0xDF, cell, 9, 4);
    EXPECT_EQ(full.width, cell);
    EXPECT_EQ(full.rows, 13);
    EXPECT_EQ(full.top, 9);
    EXPECT_EQ(upper.top - upper.rows, lower.top);  // Upper ends where lower starts.
    EXPECT_EQ(upper.rows + lower.rows, 13);
    EXPECT_EQ(lower.rows - lower.top, 4);
    EXPECT_EQ(left.left + left.width, right.left);  // Left ends where right starts.
    EXPECT_EQ(right.left + right.width, cell);
    for (const Glyph* g : {&full, &lower, &left, &right, &upper}) {
      EXPECT_EQ(g->coverage, std::vector<std::uint8_t>(static_cast<std::size_t>(g->width * g->rows), 255));
    }
  }
  EXPECT_FALSE(SolidBlockGlyph(0xB0, 8, 9, 4).has_value());
  EXPECT_FALSE(SolidBlockGlyph('A', 8, 9, 4).has_value());
}

class CellRule : public ::testing::TestWithParam<const char*> {};

TEST_P(CellRule, EveryByteTakesOneCellAndDrawsInsideIt) {
  const Font& font = Open(GetParam());
  const FontMetrics& m = font.Metrics();
  ASSERT_TRUE(m.fixedPitch);
  const int cell = m.averageCharWidth;
  const std::string all = AllBytes();
  EXPECT_EQ(font.MeasureText(all), 256 * cell);
  const std::vector<int> offsets = font.CharOffsets(all);
  ASSERT_EQ(offsets.size(), 257u);
  for (int k = 0; k <= 256; ++k) ASSERT_EQ(offsets[k], k * cell) << "offset " << k;

  const int baseline = 2 + m.ascender;
  const Rect cellBox{cell, baseline - m.ascender, 2 * cell, baseline + m.descender};
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(font.MeasureText(one), cell) << "byte " << b;
    Surface s(3 * cell, m.lineHeight + 4, kPaper);
    EXPECT_EQ(font.DrawText(s, s.Bounds(), cell, baseline, one, kInk), 2 * cell);
    bool inked = false;
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        if (s.At(x, y) == kPaper) continue;
        inked = true;
        ASSERT_TRUE(cellBox.Contains(x, y)) << GetParam() << ": byte " << b << " inks (" << x << "," << y << ")";
      }
    }
    // Every byte shows something except the blanks: NUL, space and the no-break space.
    EXPECT_EQ(inked, b != 0x00 && b != 0x20 && b != 0xFF) << "byte " << b;
    // Lines and blocks run into the cell edges they lead to, so neighbouring cells join.
    const Glyph& g = font.GlyphFor(static_cast<unsigned char>(b));
    const unsigned reach = CellReach(static_cast<unsigned char>(b));
    EXPECT_TRUE((reach & kEdgeTop) == 0 || g.top == m.ascender) << "byte " << b;
    EXPECT_TRUE((reach & kEdgeBottom) == 0 || g.rows - g.top == m.descender) << "byte " << b;
    EXPECT_TRUE((reach & kEdgeLeft) == 0 || g.left == 0) << "byte " << b;
    EXPECT_TRUE((reach & kEdgeRight) == 0 || g.left + g.width == cell) << "byte " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(FixedPitchFonts, CellRule,
                         ::testing::Values("8.Courier", "10.System Monospaced", "12.Courier Bold"));

TEST(TextMeasure, ProportionalWidthIsTheSumOfAdvancesWithoutKerning) {
  const Font& font = Open("10.Helv");
  const std::string text = "AVATAR To\tWo\x01\x7f";
  int sum = 0;
  const std::vector<int> offsets = font.CharOffsets(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(offsets[i], sum) << i;
    sum += font.GlyphFor(static_cast<unsigned char>(text[i])).advance;
  }
  EXPECT_EQ(font.MeasureText(text), sum);
  EXPECT_EQ(offsets.back(), sum);
  EXPECT_EQ(font.MeasureText("AV"), font.MeasureText("A") + font.MeasureText("V"));
  // The caret goes to the nearest boundary; outside the text, to its ends.
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    const int mid = offsets[i] + (offsets[i + 1] - offsets[i]) / 2;
    EXPECT_EQ(font.CaretIndexAt(text, offsets[i]), i) << i;
    EXPECT_EQ(font.CaretIndexAt(text, mid + 1), i + 1) << i;
  }
  EXPECT_EQ(font.CaretIndexAt(text, -50), 0u);
  EXPECT_EQ(font.CaretIndexAt(text, INT_MAX), text.size());
  EXPECT_EQ(font.CaretIndexAt("", 10), 0u);
  // A TAB is its picture, as wide as a glyph, never a jump to a tab stop.
  EXPECT_GT(font.MeasureText("\t"), 0);
  EXPECT_LT(font.MeasureText("\t"), 2 * font.Metrics().maxAdvance);
  EXPECT_EQ(font.MeasureText(""), 0);
}

// What drawing changed: the columns and rows holding pixels that differ from `base`.
Rect Changed(const Surface& s, const Surface& base) {
  Rect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.At(x, y) == base.At(x, y)) continue;
      r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    }
  }
  return r;
}

TEST(TextDraw, MnemonicUnderlinesOnlyItsCharacterBelowTheBaseline) {
  const Font& font = Open("10.Helv");
  const std::string text = "Browse";
  const int baseline = 20;
  Surface plain(80, 30, kPaper);
  font.DrawText(plain, plain.Bounds(), 4, baseline, text, kInk);
  for (const int bad : {kNoMnemonic, 6, 100, INT_MIN}) {
    Surface s(80, 30, kPaper);
    font.DrawText(s, s.Bounds(), 4, baseline, text, kInk, bad);
    EXPECT_EQ(s.Pixels(), plain.Pixels()) << bad;
  }
  const std::vector<int> offsets = font.CharOffsets(text);
  for (const int index : {0, 3, 5}) {
    Surface s(80, 30, kPaper);
    font.DrawText(s, s.Bounds(), 4, baseline, text, kInk, index);
    const Rect line = Changed(s, plain);
    EXPECT_EQ(line.left, 4 + offsets[index]) << index;
    EXPECT_EQ(line.right, 4 + offsets[index + 1]) << index;
    EXPECT_GT(line.top, baseline - 1) << index;
    EXPECT_LE(line.bottom, baseline + font.Metrics().descender + 1) << index;
  }
}

TEST(TextDraw, HalftoneKeepsOnlyTheEvenPixelsOfTheNormalDrawing) {
  const Font& font = Open("10.Helv Bold");
  Surface normal(70, 24, kPaper);
  font.DrawText(normal, normal.Bounds(), 3, 17, "~Halftone", kInk, 2);
  Surface greyed(70, 24, kPaper);
  font.DrawText(greyed, greyed.Bounds(), 3, 17, "~Halftone", kInk, 2, true);
  int inked = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 70; ++x) {
      const bool even = ((x + y) & 1) == 0;
      ASSERT_EQ(greyed.At(x, y), even ? normal.At(x, y) : kPaper) << x << "," << y;
      inked += even && greyed.At(x, y) != kPaper;
    }
  }
  EXPECT_GT(inked, 20);
}

TEST(TextDraw, ClippedTextDrawsTheSamePixelsInsideAndNoneOutside) {
  const Font& font = Open("8.Courier");
  const std::string text = "0123456789 \xB0\xB1\xB2\xDB ABCDEFG";
  Surface whole(140, 20, kPaper);
  font.DrawText(whole, whole.Bounds(), -3, 12, text, kInk);
  const Rect clip{10, 5, 60, 11};
  Surface clipped(140, 20, kPaper);
  font.DrawText(clipped, clip, -3, 12, text, kInk);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 140; ++x) {
      ASSERT_EQ(clipped.At(x, y), clip.Contains(x, y) ? whole.At(x, y) : kPaper) << x << "," << y;
    }
  }
  // Far-off pens and baselines draw nothing and do not overflow.
  Surface far(20, 20, kPaper);
  EXPECT_EQ(font.DrawText(far, far.Bounds(), INT_MAX - 5, INT_MAX - 1, text, kInk, 0), INT_MAX);
  font.DrawText(far, far.Bounds(), INT_MIN, INT_MIN, text, kInk, 2);
  EXPECT_EQ(far.Pixels(), Surface(20, 20, kPaper).Pixels());
}

}  // namespace
}  // namespace gfx
