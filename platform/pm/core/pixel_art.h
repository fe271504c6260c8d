// Icons and pointers drawn as text: one character per pixel, top row first, and a table of
// inks that gives each character its colour. Turned into ARGB images at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixel_art {

// The character of a pixel that is not part of the image: its mask bit is set, so the
// background shows through (alpha 0).
inline constexpr char kClear = '.';

// One ink of an image. A flat ink has one colour; a ramp blends from its top colour in the
// first row of the image to its bottom colour in the last row, which gives shading without
// a character for every shade.
struct Ink {
  char ch;          // The character that stands for the ink in the art.
  uint32_t top;     // Colour in the first row, 0xAARRGGBB.
  uint32_t bottom;  // Colour in the last row, 0xAARRGGBB.
};

inline constexpr Ink Flat(char ch, uint32_t rgb) {
  return Ink{ch, 0xFF000000u | rgb, 0xFF000000u | rgb};
}
inline constexpr Ink Ramp(char ch, uint32_t rgbTop, uint32_t rgbBottom) {
  return Ink{ch, 0xFF000000u | rgbTop, 0xFF000000u | rgbBottom};
}

// The colour of an ink in row y of an image of h rows.
inline constexpr uint32_t InkAt(const Ink& ink, int y, int h) {
  if (ink.top == ink.bottom || h < 2) return ink.top;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((ink.top >> shift) & 0xFF);
    const int b = static_cast<int>((ink.bottom >> shift) & 0xFF);
    const int c = a + (b - a) * y / (h - 1);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// The image that W x H characters of art paint with the given inks. A row of the wrong
// length or a character without an ink stops the compilation, so a slip in the art cannot
// reach the program.
template <int W, int H, std::size_t N>
constexpr std::array<uint32_t, static_cast<std::size_t>(W) * H> Paint(const char* const (&rows)[H],
                                                                     const Ink (&inks)[N]) {
  std::array<uint32_t, static_cast<std::size_t>(W) * H> out{};
  for (int y = 0; y < H; ++y) {
    const char* row = rows[y];
    for (int x = 0; x < W; ++x) {
      if (row[x] == '\0') throw "pixel art: row too short";
      uint32_t argb = 0;
      bool found = row[x] == kClear;
      for (std::size_t i = 0; i < N && !found; ++i) {
        if (inks[i].ch == row[x]) {
          argb = InkAt(inks[i], y, H);
          found = true;
        }
      }
      if (!found) throw "pixel art: character without an ink";
      out[static_cast<std::size_t>(y) * W + x] = argb;
    }
    if (row[W] != '\0') throw "pixel art: row too long";
  }
  return out;
}

// The sixteen colours of the classic display, by the characters the art uses for them.
inline constexpr Ink kClassic16[] = {
    Flat('K', 0x000000),  // black
    Flat('b', 0x000080),  // dark blue
    Flat('g', 0x008000),  // dark green
    Flat('c', 0x008080),  // dark cyan
    Flat('r', 0x800000),  // dark red
    Flat('m', 0x800080),  // dark magenta
    Flat('y', 0x808000),  // brown
    Flat('S', 0xCCCCCC),  // pale grey
    Flat('D', 0x808080),  // dark grey
    Flat('B', 0x0000FF),  // blue
    Flat('G', 0x00FF00),  // green
    Flat('C', 0x00FFFF),  // cyan
    Flat('R', 0xFF0000),  // red
    Flat('M', 0xFF00FF),  // pink
    Flat('Y', 0xFFFF00),  // yellow
    Flat('W', 0xFFFFFF),  // white
};

}  // namespace pixel_art
