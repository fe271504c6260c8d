// Code page 437 to Unicode and back, with UTF-8 helpers: the one place that knows
// the table, shared by the DOS name layer and the display's text drawing.
#include "platform/text/cp437.h"

#include <array>

namespace zoriva::cp437 {
namespace {

// The upper half of the code page, 0x80..0xFF, as Unicode characters.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The screen symbols of the control bytes 0x00..0x1F (0x00 has none).
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

constexpr char32_t kHouseGlyph = 0x2302;  // The symbol of 0x7F.

}  // namespace

// The table starts at 0x80, so the byte less 0x80 is its index: 0xE1 reads entry 0x61, which is
// U+00DF.
char32_t ToUnicode(unsigned char byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kUpperHalf[byte - 0x80];
}

// Only the control bytes differ from ToUnicode. FromUnicode does not undo these symbols: U+263A,
// shown for 0x01, is not in the upper half and gives nothing.
char32_t GlyphToUnicode(unsigned char byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte == 0x7F) return kHouseGlyph;
  return ToUnicode(byte);
}

std::optional<unsigned char> FromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  // A linear search through 128 entries. No character stands twice in the table, so the first
  // match is the only one and each byte survives the way to Unicode and back.
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == ch) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<Decoded> DecodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(text[0]);
  // A zero byte is an ordinary character here, not an end mark; the view's length alone says where
  // the text ends.
  if (b0 < 0x80) return Decoded{b0, 1};
  size_t length = 0;
  char32_t ch = 0;
  char32_t minimum = 0;
  // The lead byte's top bits give the length, its low bits the first part of the character. The
  // minimum is the smallest value that needs that length; it is checked once the character is
  // complete.
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, ch = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, ch = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, ch = b0 & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte, 0x80 to 0xBF, or a byte from 0xF8 up cannot start a sequence.
    return std::nullopt;
  }
  // Must come before the loop, which reads up to length bytes without looking at the size again.
  if (text.size() < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits. For C3 9F the lead leaves 3, and (3 << 6) | 0x1F gives
    // 0xDF.
    ch = (ch << 6) | (b & 0x3F);
  }
  // C0 80 would give 0 in two bytes and falls below the minimum of 0x80. The four-byte form can go
  // past Unicode's end: F4 90 80 80 gives 0x110000.
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return Decoded{ch, length};
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2554 takes this branch: 0xE0 | 2, 0x80 | 0x15 and 0x80 | 0x14 give E2 95 94. The largest
    // character in the code page table also fits in three bytes.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string ToUtf8(std::string_view cp437Text) {
  std::string out;
  // A lower bound only: bytes from 0x80 up take two or three bytes in UTF-8, so the string may
  // still grow.
  out.reserve(cp437Text.size());
  for (char c : cp437Text) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// One bad character fails the whole text, and what was converted so far is thrown away. Empty text
// gives an empty string, not nothing.
std::optional<std::string> FromUtf8(std::string_view utf8Text) {
  std::string out;
  // Enough for any result, since every character takes at least one byte of UTF-8 and gives
  // exactly one byte here.
  out.reserve(utf8Text.size());
  while (!utf8Text.empty()) {
    const auto decoded = DecodeUtf8(utf8Text);
    if (!decoded) return std::nullopt;
    const auto byte = FromUnicode(decoded->ch);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    // The decoded length is at least 1, so the loop always moves on and ends.
    utf8Text.remove_prefix(decoded->length);
  }
  return out;
}

}  // namespace zoriva::cp437
