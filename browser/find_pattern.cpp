// Reading the Find dialog's text into the bytes to look for: text as typed, or hex bytes
// in the three spellings users write them in.
#include "browser/find_pattern.h"

#include <cstdio>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Separates the patterns of a list: a blank, a tab or a comma.
bool IsPatternSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A refused character is shown as itself when printable, else as its code.
std::string Shown(char c) {
  const auto b = static_cast<unsigned char>(c);
  char sz[16];
  if (b > ' ' && b < 0x7F) {
    std::snprintf(sz, sizeof sz, "\"%c\"", c);
  } else {
    std::snprintf(sz, sizeof sz, "code %u", b);
  }
  return sz;
}

FindParse Refuse(std::string message, std::string* pBytes) {
  pBytes->clear();
  return {false, std::move(message)};
}

}  // namespace

FindParse ParseHexBytes(std::string_view text, std::string* pBytes) {
  pBytes->clear();
  size_t i = 0;
  while (i < text.size()) {
    if (IsPatternSeparator(text[i])) {
      ++i;
      continue;
    }
    // One group: an optional 0x, then digits up to the next separator.
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    size_t cDigits = 0;
    int high = 0;
    for (; i < text.size() && !IsPatternSeparator(text[i]); ++i) {
      const int v = HexValue(text[i]);
      if (v < 0) return Refuse("Not a hex digit: " + Shown(text[i]), pBytes);
      if (cDigits % 2 == 0) {
        high = v;
      } else {
        pBytes->push_back(static_cast<char>(high << 4 | v));
      }
      ++cDigits;
    }
    if (cDigits == 0) return Refuse("\"0x\" without hex digits", pBytes);
    if (cDigits % 2 != 0) return Refuse("Odd number of hex digits: each byte takes two", pBytes);
  }
  if (pBytes->empty()) return Refuse("Type the bytes to find, e.g. 4D 5A", pBytes);
  return {true, {}};
}

FindParse MakeFindPattern(std::string_view text, FindKind kind, bool fMatchCase, FindPattern* pPattern) {
  pPattern->kind = kind;
  pPattern->fMatchCase = fMatchCase;
  if (kind == FindKind::HexBytes) return ParseHexBytes(text, &pPattern->bytes);
  pPattern->bytes.assign(text);
  if (text.empty()) return {false, "Type the text to find"};
  return {true, {}};
}
