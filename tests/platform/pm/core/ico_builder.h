// Small icon files made in the test: bitmap entries of any depth with their AND mask, PNG
// entries, and a directory that may be bent to show how damage is handled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ico_test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A picture of cx * cy pixels (0xAARRGGBB, top row first) whose pixels are distinct enough
// to tell rows and columns apart: alpha 0 in the top-left quarter-square of side cx / 4,
// opaque elsewhere with colours taken from the palette in a pattern.
inline std::vector<uint32_t> TestPicture(int cx, int cy, const std::vector<uint32_t>& palette) {
  std::vector<uint32_t> argb(static_cast<size_t>(cx) * cy);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      const bool clear = x < cx / 4 && y < cy / 4;
      const uint32_t rgb = palette[static_cast<size_t>(x + 3 * y) % palette.size()] & 0xFFFFFF;
      argb[static_cast<size_t>(y) * cx + x] = clear ? 0 : 0xFF000000u | rgb;
    }
  }
  return argb;
}

// A bitmap entry: information header, palette (for 8 bits or fewer), colour rows and AND
// mask rows, bottom row first. Pixels of alpha 0 are masked; for 8 bits or fewer every
// opaque colour must be in the palette.
inline Bytes BitmapEntry(int cx, int cy, int cBits, const std::vector<uint32_t>& argb,
                         const std::vector<uint32_t>& palette = {}, bool withMask = true) {
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(cx));
  Put32(b, static_cast<uint32_t>(cy * 2));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(cBits));
  for (int i = 0; i < 6; ++i) Put32(b, 0);  // compression, size, resolution, colours used/important
  if (cBits <= 8) {
    for (size_t i = 0; i < (size_t{1} << cBits); ++i) Put32(b, i < palette.size() ? palette[i] & 0xFFFFFF : 0);
  }
  const size_t stride = (static_cast<size_t>(cx) * cBits + 31) / 32 * 4;
  for (int y = cy - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < cx; ++x) {
      const uint32_t px = argb[static_cast<size_t>(y) * cx + x];
      if (cBits <= 8) {
        size_t index = 0;
        if (px >> 24 != 0) {
          while (index < palette.size() && (palette[index] & 0xFFFFFF) != (px & 0xFFFFFF)) ++index;
        }
        const size_t bit = static_cast<size_t>(x) * cBits;
        row[bit / 8] |= static_cast<uint8_t>(index << (8 - cBits - bit % 8));
      } else {
        uint8_t* q = &row[static_cast<size_t>(x) * (cBits / 8)];
        q[0] = static_cast<uint8_t>(px);
        q[1] = static_cast<uint8_t>(px >> 8);
        q[2] = static_cast<uint8_t>(px >> 16);
        if (cBits == 32) q[3] = static_cast<uint8_t>(px >> 24);
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  if (withMask) {
    const size_t maskStride = (static_cast<size_t>(cx) + 31) / 32 * 4;
    for (int y = cy - 1; y >= 0; --y) {
      Bytes row(maskStride, 0);
      for (int x = 0; x < cx; ++x) {
        if (argb[static_cast<size_t>(y) * cx + x] >> 24 == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
      b.insert(b.end(), row.begin(), row.end());
    }
  }
  return b;
}

struct Entry {
  int cx, cy;   // As the directory states them (256 is written as 0).
  int cBits;    // As the directory states it.
  Bytes data;   // The image data.
};

// An icon file: header, directory, then the images in order.
inline Bytes IcoFile(const std::vector<Entry>& entries) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(entries.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
  for (const Entry& e : entries) {
    b.push_back(static_cast<uint8_t>(e.cx & 0xFF));
    b.push_back(static_cast<uint8_t>(e.cy & 0xFF));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(e.cBits));
    Put32(b, static_cast<uint32_t>(e.data.size()));
    Put32(b, offset);
    offset += static_cast<uint32_t>(e.data.size());
  }
  for (const Entry& e : entries) b.insert(b.end(), e.data.begin(), e.data.end());
  return b;
}

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace ico_test
