// Text in a presentation space: WinDrawText (alignment, mnemonics, word breaks, extents),
// GpiCharStringAt, GpiQueryTextBox and GpiQueryFontMetrics. Text is code page 437 bytes.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pm/core/window_table.h"
#include "platform/pm/paint/paint_internal.h"

namespace pm {

namespace {

PresentationSpace* SpaceOf(HPS hps) {
  PaintModel* model = Model();
  return model == nullptr ? nullptr : model->spaces.Find(hps);
}

// One line of WinDrawText as it will be shown.
struct TextLine {
  std::string shown;              // The characters drawn (mnemonic marks removed).
  std::vector<size_t> underline;  // Indexes into `shown` of mnemonic characters.
  LONG consumed = 0;              // Source characters this line used up.
};

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The characters of one source line with the mnemonic marks taken out: "~x" shows x
// underlined; a lone "~" at the end shows nothing.
TextLine Shape(std::string_view src, bool mnemonic) {
  TextLine line;
  for (size_t i = 0; i < src.size(); ++i) {
    if (mnemonic && src[i] == '~') {
      if (i + 1 < src.size()) {
        line.underline.push_back(line.shown.size());
        line.shown.push_back(src[++i]);
      }
      continue;
    }
    line.shown.push_back(src[i]);
  }
  return line;
}

// The first line of `text`: up to a line break, or with `wordBreak` the longest run of whole
// words that fits `width` (at least one word, so that a caller looping over the text always
// advances). `consumed` counts the break or the spaces after the last word too.
TextLine FirstLine(const Font& font, std::string_view text, bool mnemonic, bool wordBreak, LONG width) {
  size_t end = 0;
  while (end < text.size() && !IsBreak(text[end])) ++end;
  size_t take = end;
  if (wordBreak && TextWidth(font, Shape(text.substr(0, end), mnemonic).shown) > width) {
    size_t fit = 0;
    size_t i = 0;
    while (i < end) {
      size_t wordEnd = i;
      while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
      if (fit != 0 && TextWidth(font, Shape(text.substr(0, wordEnd), mnemonic).shown) > width) break;
      fit = wordEnd;
      i = wordEnd;
    }
    take = fit;
  }
  TextLine line = Shape(text.substr(0, take), mnemonic);
  size_t consumed = take;
  if (take < end) {
    while (consumed < end && text[consumed] == ' ') ++consumed;
  } else if (end < text.size()) {
    // The line break belongs to this line: "\r\n" counts as one break.
    consumed = end + 1;
    if (text[end] == '\r' && consumed < text.size() && text[consumed] == '\n') ++consumed;
  }
  line.consumed = static_cast<LONG>(consumed);
  return line;
}

// Draws `text` with its baseline start at window point (x, y), inside `clip` (window
// coordinates, further cut by the space's own clip).
void DrawRun(const PresentationSpace& ps, LONG x, LONG y, std::string_view text, LONG rgb, const RECTL& clip,
             bool halftone) {
  BackingStore* store = StoreOf(ps);
  if (store == nullptr || text.empty()) return;
  std::vector<gfx::Rect> rects = SurfaceRects(ps, *store, clip);
  if (rects.empty()) return;
  const FontInfo& fi = ps.font->Info();
  SurfacePt at = SurfacePoint(ps, *store, x, y);
  ps.font->Draw(store->surface, store->scale, at.x, at.y, text, gfx::Opaque(static_cast<std::uint32_t>(rgb)), rects,
                halftone);
  const RECTL box{x, y - fi.descent, x + TextWidth(*ps.font, text), y + fi.ascent};
  for (const gfx::Rect& r : SurfaceRects(ps, *store, IntersectRects(box, clip))) MarkDirty(*store, r);
}

// A space's whole clip in window coordinates (for text that only the space cuts).
RECTL Unbounded(const PresentationSpace& ps) {
  RECTL b = ps.clip.Bounds();
  return OffsetRect(b, -ps.origin.x, -ps.origin.y);
}

}  // namespace

}  // namespace pm

using namespace pm;

LONG WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || prcl == nullptr || (lpchText == nullptr && cchText != 0)) return 0;
  if (cchText < 0) cchText = static_cast<LONG>(std::strlen(lpchText));
  const std::string_view text(lpchText == nullptr ? "" : lpchText, static_cast<size_t>(cchText));
  const Font& font = *ps->font;
  const FontInfo& fi = font.Info();
  const RECTL box = *prcl;
  TextLine line = FirstLine(font, text, (flCmd & DT_MNEMONIC) != 0, (flCmd & DT_WORDBREAK) != 0,
                            box.xRight - box.xLeft);
  const LONG width = TextWidth(font, line.shown);
  LONG x = box.xLeft;
  if ((flCmd & DT_CENTER) != 0) {
    x = box.xLeft + (box.xRight - box.xLeft - width) / 2;
  } else if ((flCmd & DT_RIGHT) != 0) {
    x = box.xRight - width;
  }
  LONG baseline = box.yTop - fi.ascent;
  if ((flCmd & DT_VCENTER) != 0) {
    baseline = box.yBottom + (box.yTop - box.yBottom - fi.ascent - fi.descent) / 2 + fi.descent;
  } else if ((flCmd & DT_BOTTOM) != 0) {
    baseline = box.yBottom + fi.descent;
  }
  if ((flCmd & DT_QUERYEXTENT) != 0) {
    *prcl = RECTL{x, baseline - fi.descent, x + width, baseline + fi.ascent};
    return line.consumed;
  }
  if ((flCmd & DT_ERASERECT) != 0) FillWindowRect(*ps, box, ResolveColor(*ps, clrBack, ps->backColor));
  const LONG fore = ResolveColor(*ps, clrFore, ps->color);
  const bool halftone = (flCmd & DT_HALFTONE) != 0;
  DrawRun(*ps, x, baseline, line.shown, fore, box, halftone);
  // Underlines sit on the row below the baseline; a strikeout crosses the x-height's middle.
  auto rule = [&](LONG x0, LONG x1, LONG y) {
    FillWindowRect(*ps, IntersectRects(RECTL{x0, y, x1, y + 1}, box), fore, halftone);
  };
  for (size_t i : line.underline) {
    LONG x0 = x + TextWidth(font, std::string_view(line.shown).substr(0, i));
    rule(x0, x0 + font.Advance(static_cast<unsigned char>(line.shown[i])), baseline - 1);
  }
  if ((flCmd & DT_UNDERSCORE) != 0) rule(x, x + width, baseline - 1);
  if ((flCmd & DT_STRIKEOUT) != 0) rule(x, x + width, baseline + fi.xHeight / 2);
  return line.consumed;
}

LONG GpiCharStringAt(HPS hps, const POINTL* pptl, LONG lCount, PCCH pchString) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || pptl == nullptr || lCount < 0 || (pchString == nullptr && lCount > 0)) return GPI_ERROR;
  const std::string_view text(pchString == nullptr ? "" : pchString, static_cast<size_t>(lCount));
  DrawRun(*ps, pptl->x, pptl->y, text, ps->color, Unbounded(*ps), false);
  ps->current = POINTL{pptl->x + TextWidth(*ps->font, text), pptl->y};
  return GPI_OK;
}

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCCH pchString, LONG lCount2, PPOINTL aptlPoints) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || lCount1 < 0 || (pchString == nullptr && lCount1 > 0) || lCount2 < 0 ||
      (aptlPoints == nullptr && lCount2 > 0)) {
    return FALSE;
  }
  const FontInfo& fi = ps->font->Info();
  const LONG w = TextWidth(*ps->font, std::string_view(pchString == nullptr ? "" : pchString, static_cast<size_t>(lCount1)));
  const POINTL box[TXTBOX_COUNT] = {{0, fi.ascent}, {0, -fi.descent}, {w, fi.ascent}, {w, -fi.descent}, {w, 0}};
  for (LONG i = 0; i < std::min<LONG>(lCount2, TXTBOX_COUNT); ++i) aptlPoints[i] = box[i];
  return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics) {
  PresentationSpace* ps = SpaceOf(hps);
  if (ps == nullptr || pfmMetrics == nullptr || lMetricsLength <= 0) return FALSE;
  const FontInfo& fi = ps->font->Info();
  FONTMETRICS fm{};
  std::strncpy(fm.szFamilyname, fi.family.c_str(), sizeof fm.szFamilyname - 1);
  std::strncpy(fm.szFacename, fi.face.c_str(), sizeof fm.szFacename - 1);
  fm.lEmHeight = fi.emHeight;
  fm.lXHeight = fi.xHeight;
  fm.lMaxAscender = fi.ascent;
  fm.lMaxDescender = fi.descent;
  fm.lInternalLeading = std::max<LONG>(0, fi.ascent + fi.descent - fi.emHeight);
  fm.lExternalLeading = 0;
  fm.lAveCharWidth = fi.aveCharWidth;
  fm.lMaxCharInc = fi.maxCharInc;
  fm.lMaxBaselineExt = fi.ascent + fi.descent;
  fm.fsType = fi.fixedPitch ? FM_TYPE_FIXED : 0;
  fm.sNominalPointSize = static_cast<USHORT>(fi.pointSize * 10);
  std::memcpy(pfmMetrics, &fm, std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof fm));
  return TRUE;
}
