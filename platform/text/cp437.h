// Code page 437, the character set of DOS names and resource texts, and its mapping
// to Unicode and UTF-8 (the encoding of host file names and of the display's fonts).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zoriva::cp437 {

// The Unicode character of a byte as text: bytes below 0x80 are ASCII, 0x80..0xFF
// the letters, symbols and box drawing of the code page.
char32_t ToUnicode(unsigned char byte);

// The Unicode character of a byte as a screen glyph: like ToUnicode, except that the
// control bytes 0x01..0x1F and 0x7F show their classic symbols (smiley, arrows, ...).
// 0x00 stays U+0000; the display draws it as a blank.
char32_t GlyphToUnicode(unsigned char byte);

// The byte for a Unicode character, or nothing when the code page has no such
// character. Characters below 0x80 map to themselves.
std::optional<unsigned char> FromUnicode(char32_t ch);

// Decodes one UTF-8 sequence at the start of text. Returns the character and the
// number of bytes it took, or nothing for a malformed, overlong, surrogate or
// out-of-range sequence.
struct Decoded {
  char32_t ch;
  size_t length;
};
std::optional<Decoded> DecodeUtf8(std::string_view text);

// Appends ch as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

// Text in the code page to UTF-8; every byte has a character, so this cannot fail.
std::string ToUtf8(std::string_view cp437Text);

// UTF-8 to the code page; nothing when the text is not valid UTF-8 or holds a
// character the code page cannot express.
std::optional<std::string> FromUtf8(std::string_view utf8Text);

}  // namespace zoriva::cp437
