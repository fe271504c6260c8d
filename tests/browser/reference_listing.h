// A deliberately plain model of the listing rules, written for clarity and not for
// speed: the whole file is translated first, then cut with an fgets-like loop. Tests
// compare the engine and the zoriva-list tool against it; the fuzzer takes its entries one
// at a time (ForEachEntry) and stops at the first that differs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

struct Entry {
  std::string text;
  bool fSelected;
  bool operator==(const Entry&) const = default;
};

// Rows as plain strings; a write past the end pads with spaces; nothing lands at or
// beyond column 511.
inline void Put(std::string& row, unsigned long long col, char c) {
  if (col >= 511) return;
  if (row.size() <= col) row.resize(col + 1, ' ');
  row[col] = c;
}

// The two upper-case hex digits of b, "%02X" written out by hand: the fuzzer runs this for
// every byte of its inputs.
inline void PutHex(std::string& zone, std::string& numeric, unsigned long long col,
                   unsigned char b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Put(zone, col, kDigits[b >> 4]);
  Put(numeric, col, kDigits[b & 0x0F]);
}

inline void PutMarkers(std::string& zone, std::string& numeric, unsigned long long col) {
  if (col == 0) return;
  Put(zone, col - 1ull, 'z');
  Put(numeric, col - 1ull, 'n');
}

// The listed line n: the number with at least five digits, a space and the text, written
// into line (kept by the caller, so that a long run allocates no string per line).
inline void Numbered(std::string& line, unsigned long long n, std::string_view text) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%05llu ", n);
  line.assign(sz);
  line.append(text);
}

// The hex column for line n: moved right by every digit of n beyond five.
inline unsigned long long HexColumn(unsigned long ulHexColumn, unsigned long long n) {
  const size_t digits = std::to_string(n).size();
  return ulHexColumn + (digits > 5 ? digits - 5 : 0);
}

// The text-mode reading rules over the whole file at once.
inline std::string Translate(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (c == '\x1a' && i + 1 == bytes.size()) continue;
    out += c;
  }
  return out;
}

// Hands every entry of the listing in order to take(text, fSelected), which returns false
// to stop; returns false when take stopped it. The text is valid only during the call.
template <class Take>
bool ForEachEntry(std::string_view bytes, bool fCrLf, bool fHex, unsigned long ulHexColumn,
                  Take&& take) {
  std::string zone(13, ' ');
  std::string numeric(13, ' ');
  std::string line;
  unsigned long long counter = 0;
  if (fCrLf) {
    const std::string text = Translate(bytes);
    std::string piece;
    size_t pos = 0;
    while (pos < text.size()) {
      piece.clear();
      while (piece.size() < 499 && pos < text.size()) {
        piece += text[pos++];
        if (piece.back() == '\n') break;
      }
      std::string_view shown = std::string_view(piece).substr(0, piece.find('\0'));
      if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
      Numbered(line, ++counter, shown);
      if (!take(std::string_view(line), fHex)) return false;
      if (fHex) {
        zone.assign(zone.size(), ' ');
        numeric.assign(numeric.size(), ' ');
        for (size_t i = 0; i < shown.size(); ++i) {
          PutHex(zone, numeric, HexColumn(ulHexColumn, counter) + 1ull + i, static_cast<unsigned char>(shown[i]));
        }
        PutMarkers(zone, numeric, HexColumn(ulHexColumn, counter));
        if (!take(std::string_view(zone), false) || !take(std::string_view(numeric), false)) return false;
      }
    }
    return true;
  }
  std::string record;
  auto emit = [&] {
    Numbered(line, ++counter, record);
    record.clear();
    if (!take(std::string_view(line), fHex)) return false;
    if (fHex) {
      PutMarkers(zone, numeric, HexColumn(ulHexColumn, counter));
      if (!take(std::string_view(zone), false) || !take(std::string_view(numeric), false)) return false;
      zone.assign(zone.size(), ' ');
      numeric.assign(numeric.size(), ' ');
    }
    return true;
  };
  for (const char c : bytes) {
    if (fHex) PutHex(zone, numeric, HexColumn(ulHexColumn, counter + 1) + 1ull + record.size(), static_cast<unsigned char>(c));
    record += c == '\0' ? ' ' : c;
    if (record.size() == 68 && !emit()) return false;
  }
  return record.empty() || emit();
}

// The whole listing as a list of entries.
inline std::vector<Entry> Listing(std::string_view bytes, bool fCrLf, bool fHex,
                                  unsigned long ulHexColumn) {
  std::vector<Entry> entries;
  ForEachEntry(bytes, fCrLf, fHex, ulHexColumn, [&](std::string_view text, bool fSelected) {
    entries.push_back({std::string(text), fSelected});
    return true;
  });
  return entries;
}

}  // namespace reference
