// File names in zoriva-list's messages, quoted the way a POSIX shell reads them back:
// no control byte of a name reaches the terminal, a pipe or a log as it is.
#include "tools/shell_quote.h"

#include <cstdio>

namespace {

// Characters no shell treats specially anywhere in a word. A name made of these alone
// needs no quotes (a leading '~' or '#' and '=' are left out to keep that simple).
bool IsPlain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '/' || c == '-' || c == '+' || c == ',' || c == ':' || c == '%' || c == '@';
}

// One character of a name: a well-formed UTF-8 sequence, or else a single byte.
struct NameChar {
  size_t length;  // Bytes in the name.
  bool fControl;  // C0, DEL, C1 (U+0080..U+009F) or a stray byte 0x80..0x9F.
};

NameChar CharAt(std::string_view name, size_t at) {
  const auto c = static_cast<unsigned char>(name[at]);
  const size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
  bool fWellFormed = length > 1 && at + length <= name.size();
  for (size_t i = 1; fWellFormed && i < length; ++i) {
    fWellFormed = (static_cast<unsigned char>(name[at + i]) & 0xC0) == 0x80;
  }
  if (fWellFormed) {
    const auto second = static_cast<unsigned char>(name[at + 1]);
    return {length, c == 0xC2 && second < 0xA0};
  }
  // Continuation bytes without their lead are raw bytes, so the C1 range of them is control.
  return {1, c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)};
}

void AppendCEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  char octal[8];
  std::snprintf(octal, sizeof octal, "\\%03o", c);
  out += octal;
}

}  // namespace

std::string ShellQuoteName(std::string_view name) {
  bool fPlain = !name.empty();
  for (const char c : name) fPlain = fPlain && IsPlain(static_cast<unsigned char>(c));
  if (fPlain) return std::string(name);

  std::string out;
  bool fInQuotes = false;  // Whether out ends inside an open '...' part.
  for (size_t at = 0; at < name.size();) {
    if (CharAt(name, at).fControl) {
      if (fInQuotes) out += '\'';
      out += "$'";
      // One $'...' part holds the whole run of control characters.
      for (NameChar ch; at < name.size() && (ch = CharAt(name, at)).fControl; at += ch.length) {
        for (size_t i = 0; i < ch.length; ++i) AppendCEscape(out, static_cast<unsigned char>(name[at + i]));
      }
      out += '\'';
      fInQuotes = false;
      continue;
    }
    if (!fInQuotes) out += '\'';
    fInQuotes = true;
    const size_t length = CharAt(name, at).length;
    if (name[at] == '\'') {
      out += "'\\''";
    } else {
      out.append(name, at, length);
    }
    at += length;
  }
  if (fInQuotes || out.empty()) out += out.empty() ? "''" : "'";
  return out;
}
