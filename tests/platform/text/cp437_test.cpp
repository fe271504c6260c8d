// The code page 437 table and the UTF-8 helpers behind DOS names and text drawing.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

namespace cp437 = zoriva::cp437;

// A byte that comes back as itself proves the table has no duplicates: if two bytes shared one
// character, FromUnicode could return just one of them and the other would fail here.
TEST(Cp437, EveryByteRoundTripsThroughUnicodeAndUtf8) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const auto back = cp437::FromUnicode(cp437::ToUnicode(byte));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, byte) << b;
    // Built with an explicit length, so byte 0 becomes a string of one zero byte and not an empty
    // one.
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(cp437::FromUtf8(cp437::ToUtf8(one)), one) << b;
  }
}

// ToUnicode keeps control codes as they are, while GlyphToUnicode gives the picture drawn for
// them: 0x0D is U+000D as text but the note U+266A as a glyph. Byte 0 stays 0 in both, and from
// 0x80 up the rows agree.
TEST(Cp437, KnownCharacters) {
  const struct {
    unsigned char byte;
    char32_t text;
    char32_t glyph;
  } cases[] = {
      {0x00, 0x0000, 0x0000}, {0x01, 0x0001, 0x263A}, {0x0D, 0x000D, 0x266A}, {0x1F, 0x001F, 0x25BC},
      {0x41, 0x0041, 0x0041}, {0x7F, 0x007F, 0x2302}, {0x80, 0x00C7, 0x00C7}, {0x81, 0x00FC, 0x00FC},
      {0x9E, 0x20A7, 0x20A7}, {0xA5, 0x00D1, 0x00D1}, {0xB3, 0x2502, 0x2502}, {0xC9, 0x2554, 0x2554},
      {0xDB, 0x2588, 0x2588}, {0xE1, 0x00DF, 0x00DF}, {0xE6, 0x00B5, 0x00B5}, {0xFA, 0x00B7, 0x00B7},
      {0xFE, 0x25A0, 0x25A0}, {0xFF, 0x00A0, 0x00A0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437::ToUnicode(c.byte), c.text) << int(c.byte);
    EXPECT_EQ(cp437::GlyphToUnicode(c.byte), c.glyph) << int(c.byte);
  }
}

TEST(Cp437, Utf8ConversionRejectsWhatTheCodePageCannotHold) {
  // The two bytes C3 A9 shrink to the one byte 0x82. The next line goes the other way, where two
  // bytes grow to four.
  EXPECT_EQ(cp437::FromUtf8("caf\xC3\xA9.txt"), std::string("caf\x82.txt"));
  EXPECT_EQ(cp437::ToUtf8("\x9B\xE1"), "\xC2\xA2\xC3\x9F");
  const char* rejected[] = {
      "\xE2\x82\xAC",          // Euro sign: not in the code page.
      "\xE6\x97\xA5",          // A CJK character.
      "\xC3",                  // Truncated sequence.
      "\xC0\xAF",              // Overlong encoding of '/'.
      "\xED\xA0\x80",          // A surrogate.
      "\xF4\x90\x80\x80",      // Beyond U+10FFFF.
      "\xFF",                  // Never valid in UTF-8.
  };
  for (const char* text : rejected) EXPECT_FALSE(cp437::FromUtf8(text).has_value()) << text;
}

// The four characters take 1, 2, 3 and 4 bytes, so the string holds 10 bytes and covers each UTF-8
// length.
TEST(Cp437, AppendUtf8EncodesEachLength) {
  std::string out;
  for (char32_t ch : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'}) cp437::AppendUtf8(out, ch);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
  std::string_view rest = out;
  std::u32string decoded;
  while (!rest.empty()) {
    const auto d = cp437::DecodeUtf8(rest);
    ASSERT_TRUE(d.has_value());
    decoded += d->ch;
    // DecodeUtf8 reads one character from the front, so the loop must cut off the bytes it used.
    // The assertion above ends the test on a failed decode, before d is read.
    rest.remove_prefix(d->length);
  }
  EXPECT_EQ(decoded, U"A\u00E9\u2554\U0001F600");
}
