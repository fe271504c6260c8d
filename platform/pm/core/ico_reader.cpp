// The icon file reader: every length and offset is checked against the data before it is
// used, so a truncated or damaged file gives "no image" and never a read out of bounds.
#include "platform/pm/core/ico_reader.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/gfx/png_decode.h"

namespace pm {
namespace {

constexpr size_t kDirHeaderSize = 6;
constexpr size_t kDirEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

ULONG ColoursOfDepth(int cBits) {
  switch (cBits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 16777216;
  }
}

// An image at its own size, before scaling.
struct Decoded {
  int cx = 0, cy = 0;
  ULONG cColors = 0;
  std::vector<uint32_t> argb;  // Top row first.
};

// The value of pixel x in a bottom-up row of packed indexes of cBits each.
uint32_t PackedIndex(const uint8_t* row, int x, int cBits) {
  const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(cBits);
  const uint8_t byte = row[bit / 8];
  const int shift = 8 - cBits - static_cast<int>(bit % 8);
  return (byte >> shift) & ((1u << cBits) - 1);
}

// A bitmap entry: an information header, a palette for 8 bits or fewer, the colour rows
// and the AND mask rows, both bottom row first and padded to four bytes.
bool DecodeBitmap(const uint8_t* p, size_t cb, Decoded* pOut) {
  if (cb < kInfoHeaderSize) return false;
  const uint32_t cbHeader = U32(p);
  const int32_t cx = I32(p + 4);
  const int32_t cyBoth = I32(p + 8);
  const uint16_t planes = U16(p + 12);
  const int cBits = U16(p + 14);
  const uint32_t compression = U32(p + 16);
  const uint32_t cClrUsed = U32(p + 32);
  if (cbHeader < kInfoHeaderSize || cbHeader > cb || planes > 1 || compression != 0) return false;
  if (cBits != 1 && cBits != 4 && cBits != 8 && cBits != 24 && cBits != 32) return false;
  // The stated height covers the colour rows and the mask rows together.
  const int32_t cy = cyBoth / 2;
  if (cx <= 0 || cx > kMaxIconSide || cy <= 0 || cy > kMaxIconSide) return false;

  size_t cPalette = 0;
  if (cBits <= 8) {
    const size_t cMax = size_t{1} << cBits;
    cPalette = cClrUsed == 0 ? cMax : cClrUsed;
    if (cPalette > cMax) return false;
  }
  const size_t offPalette = cbHeader;
  const size_t offColour = offPalette + cPalette * 4;
  const size_t colourStride = (static_cast<size_t>(cx) * cBits + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(cx) + 31) / 32 * 4;
  const size_t offMask = offColour + colourStride * cy;
  if (offMask > cb) return false;
  // A 32-bit image carries its mask in the alpha bytes and may leave the AND mask out.
  const bool fMask = offMask + maskStride * cy <= cb;
  if (!fMask && cBits != 32) return false;

  Decoded out;
  out.cx = cx;
  out.cy = cy;
  out.cColors = ColoursOfDepth(cBits);
  out.argb.resize(static_cast<size_t>(cx) * cy);
  bool fAnyAlpha = false;
  for (int y = 0; y < cy; ++y) {
    const size_t fileRow = static_cast<size_t>(cy - 1 - y);
    const uint8_t* row = p + offColour + fileRow * colourStride;
    for (int x = 0; x < cx; ++x) {
      uint32_t argb = 0;
      if (cBits <= 8) {
        const uint32_t index = PackedIndex(row, x, cBits);
        // An index past a short palette shows black rather than reading beyond it.
        if (index < cPalette) {
          const uint8_t* q = p + offPalette + index * 4;
          argb = 0xFF000000u | static_cast<uint32_t>(q[2]) << 16 | static_cast<uint32_t>(q[1]) << 8 | q[0];
        } else {
          argb = 0xFF000000u;
        }
      } else {
        const uint8_t* q = row + static_cast<size_t>(x) * (cBits / 8);
        const uint32_t alpha = cBits == 32 ? q[3] : 0xFF;
        fAnyAlpha = fAnyAlpha || (cBits == 32 && alpha != 0);
        argb = alpha << 24 | static_cast<uint32_t>(q[2]) << 16 | static_cast<uint32_t>(q[1]) << 8 | q[0];
      }
      out.argb[static_cast<size_t>(y) * cx + x] = argb;
    }
  }
  // The AND mask decides transparency, except for a 32-bit image with alpha of its own.
  if (fMask && !(cBits == 32 && fAnyAlpha)) {
    for (int y = 0; y < cy; ++y) {
      const uint8_t* row = p + offMask + static_cast<size_t>(cy - 1 - y) * maskStride;
      for (int x = 0; x < cx; ++x) {
        uint32_t& px = out.argb[static_cast<size_t>(y) * cx + x];
        px = PackedIndex(row, x, 1) != 0 ? 0 : (px | 0xFF000000u);
      }
    }
  }
  *pOut = std::move(out);
  return true;
}

bool DecodeEntry(const uint8_t* p, size_t cb, Decoded* pOut) {
  if (cb >= sizeof kPngSignature && std::memcmp(p, kPngSignature, sizeof kPngSignature) == 0) {
    gfx::DecodedImage png;
    if (!gfx::DecodePng(p, cb, kMaxIconSide, &png)) return false;
    pOut->cx = png.width;
    pOut->cy = png.height;
    pOut->cColors = ColoursOfDepth(32);
    pOut->argb = std::move(png.argb);
    return true;
  }
  return DecodeBitmap(p, cb, pOut);
}

// Scales to the icon size: each target pixel averages the source pixels it covers,
// weighted by their alpha, so that masked pixels do not darken the edges; a source
// smaller than the target repeats its pixels.
std::vector<uint32_t> ScaleToIcon(const Decoded& src) {
  constexpr int kSide = kFileIconSide;
  if (src.cx == kSide && src.cy == kSide) return src.argb;
  std::vector<uint32_t> out(static_cast<size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    const int y0 = y * src.cy / kSide;
    const int y1 = std::max(y0 + 1, (y + 1) * src.cy / kSide);
    for (int x = 0; x < kSide; ++x) {
      const int x0 = x * src.cx / kSide;
      const int x1 = std::max(x0 + 1, (x + 1) * src.cx / kSide);
      uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t px = src.argb[static_cast<size_t>(sy) * src.cx + sx];
          const uint32_t alpha = px >> 24;
          a += alpha;
          r += ((px >> 16) & 0xFF) * alpha;
          g += ((px >> 8) & 0xFF) * alpha;
          b += (px & 0xFF) * alpha;
          ++n;
        }
      }
      uint32_t result = 0;
      if (a != 0) {
        result = static_cast<uint32_t>(a / n) << 24 | static_cast<uint32_t>(r / a) << 16 |
                 static_cast<uint32_t>(g / a) << 8 | static_cast<uint32_t>(b / a);
      }
      out[static_cast<size_t>(y) * kSide + x] = result;
    }
  }
  return out;
}

// How far an entry is from what the icon needs; smaller is better. An exact size comes
// first; otherwise a larger image (scaled down) is preferred to a smaller one (blown up).
// Among equal sizes the greater colour depth wins.
uint64_t Rank(const IconDirEntry& e) {
  const int side = std::max(e.cx, e.cy);
  const uint64_t distance = side >= kFileIconSide ? static_cast<uint64_t>(side - kFileIconSide) * 2 +
                                                        (e.cx == e.cy ? 0 : 1)
                                                  : static_cast<uint64_t>(kFileIconSide - side) * 4 + 1;
  return distance << 8 | static_cast<uint64_t>(255 - std::min(e.cBits, 255));
}

}  // namespace

bool ReadIconDirectory(const uint8_t* pData, size_t cbData, std::vector<IconDirEntry>* pEntries) {
  pEntries->clear();
  if (pData == nullptr || cbData < kDirHeaderSize || cbData > kMaxIconFileSize) return false;
  if (U16(pData) != 0 || U16(pData + 2) != 1) return false;
  const size_t count = U16(pData + 4);
  if (count == 0 || count > kMaxIconEntries || kDirHeaderSize + count * kDirEntrySize > cbData) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pData + kDirHeaderSize + i * kDirEntrySize;
    IconDirEntry e;
    e.cx = p[0] == 0 ? 256 : p[0];
    e.cy = p[1] == 0 ? 256 : p[1];
    e.cBits = U16(p + 6);
    e.cbImage = U32(p + 8);
    e.offImage = U32(p + 12);
    // Entries that lie outside the file are left out; the others may still serve.
    if (e.offImage < kDirHeaderSize || e.offImage >= cbData || e.cbImage == 0 || e.cbImage > cbData - e.offImage) {
      continue;
    }
    pEntries->push_back(e);
  }
  return !pEntries->empty();
}

bool DecodeIconFile(const uint8_t* pData, size_t cbData, FileIconImage* pOut) {
  *pOut = FileIconImage{};
  std::vector<IconDirEntry> entries;
  if (!ReadIconDirectory(pData, cbData, &entries)) return false;
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return Rank(entries[a]) < Rank(entries[b]); });
  for (size_t i : order) {
    Decoded image;
    if (!DecodeEntry(pData + entries[i].offImage, entries[i].cbImage, &image)) continue;
    pOut->cColors = image.cColors;
    pOut->argb = ScaleToIcon(image);
    return true;
  }
  return false;
}

}  // namespace pm
