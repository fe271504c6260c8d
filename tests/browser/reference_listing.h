// A deliberately plain model of the listing rules, written for clarity and not for
// speed: the whole file is translated first, then cut with an fgets-like loop. Tests
// compare the engine and the zoriva-list tool against it.
#pragma once

#include <cstdio>
#include <string>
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

inline std::string Numbered(unsigned long long n, const std::string& text) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%05llu ", n);
  return sz + text;
}

// The hex column for line n: moved right by every digit of n beyond five.
inline unsigned long long HexColumn(unsigned long ulHexColumn, unsigned long long n) {
  const size_t digits = std::to_string(n).size();
  return ulHexColumn + (digits > 5 ? digits - 5 : 0);
}

// The text-mode reading rules over the whole file at once.
inline std::string Translate(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (c == '\x1a' && i + 1 == bytes.size()) continue;
    out += c;
  }
  return out;
}

inline std::vector<Entry> Listing(const std::string& bytes, bool fCrLf, bool fHex,
                                  unsigned long ulHexColumn) {
  std::vector<Entry> entries;
  std::string zone(13, ' ');
  std::string numeric(13, ' ');
  unsigned long long counter = 0;
  if (fCrLf) {
    const std::string text = Translate(bytes);
    size_t pos = 0;
    while (pos < text.size()) {
      std::string piece;
      while (piece.size() < 499 && pos < text.size()) {
        piece += text[pos++];
        if (piece.back() == '\n') break;
      }
      std::string shown = piece.substr(0, piece.find('\0'));
      if (!shown.empty() && shown.back() == '\n') shown.pop_back();
      entries.push_back({Numbered(++counter, shown), fHex});
      if (fHex) {
        zone.assign(zone.size(), ' ');
        numeric.assign(numeric.size(), ' ');
        for (size_t i = 0; i < shown.size(); ++i) {
          PutHex(zone, numeric, HexColumn(ulHexColumn, counter) + 1ull + i, static_cast<unsigned char>(shown[i]));
        }
        PutMarkers(zone, numeric, HexColumn(ulHexColumn, counter));
        entries.push_back({zone, false});
        entries.push_back({numeric, false});
      }
    }
    return entries;
  }
  std::string record;
  auto emit = [&] {
    entries.push_back({Numbered(++counter, record), fHex});
    if (fHex) {
      PutMarkers(zone, numeric, HexColumn(ulHexColumn, counter));
      entries.push_back({zone, false});
      entries.push_back({numeric, false});
      zone.assign(zone.size(), ' ');
      numeric.assign(numeric.size(), ' ');
    }
    record.clear();
  };
  for (const char c : bytes) {
    if (fHex) PutHex(zone, numeric, HexColumn(ulHexColumn, counter + 1) + 1ull + record.size(), static_cast<unsigned char>(c));
    record += c == '\0' ? ' ' : c;
    if (record.size() == 68) emit();
  }
  if (!record.empty()) emit();
  return entries;
}

}  // namespace reference
