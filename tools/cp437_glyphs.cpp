// UTF-8 of the code page 437 glyphs, built once from the platform's code page table
// so that writing a listing costs one table look-up per byte.
#include "tools/cp437_glyphs.h"

#include <array>
#include <string>

#include "platform/text/cp437.h"

namespace {

// The UTF-8 of all 256 glyphs. Byte 0x00 never reaches the writer (the listing shows
// NUL as a space or not at all); it maps to a space so every byte has a glyph.
class GlyphTable {
 public:
  GlyphTable() {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      zoriva::cp437::AppendUtf8(glyphs_[b], b == 0 ? U' ' : zoriva::cp437::GlyphToUnicode(byte));
    }
  }
  std::string_view operator[](unsigned char b) const { return glyphs_[b]; }

 private:
  std::array<std::string, 256> glyphs_;  // UTF-8 of each byte's glyph
};

}  // namespace

std::string_view Cp437Glyph(unsigned char b) {
  static const GlyphTable table;
  return table[b];
}
