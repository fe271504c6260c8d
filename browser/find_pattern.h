// What the user asks the Find dialog for: the bytes to look for, read from the text typed
// in its entry field as plain text or as hex bytes, with the parser's message on bad input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the typed text is read.
enum class FindKind {
  Text,      // The characters as typed.
  HexBytes,  // Pairs of hex digits, e.g. "4D 5A", "4d5a" or "0x4D 0x5A".
};

// A search as the matcher takes it.
struct FindPattern {
  std::string bytes;        // The bytes to find; never empty.
  FindKind kind = FindKind::Text;
  bool fMatchCase = false;  // Text only: compare letters exactly (otherwise ASCII folding).
};

// The outcome of reading the typed text.
struct FindParse {
  bool ok = false;
  std::string message;  // Why the text was refused, for the dialog's status line; empty when ok.
};

// Reads hex bytes: blanks, tabs and commas separate groups, each group may start with
// "0x" or "0X" and holds an even number of hex digits (either case). Empty input, a
// group with an odd digit count and any other character are refused with a message;
// *pBytes is then left empty.
FindParse ParseHexBytes(std::string_view text, std::string* pBytes);

// Makes a pattern from the dialog's fields. Text is taken as typed (an empty text is
// refused); hex is read by ParseHexBytes.
FindParse MakeFindPattern(std::string_view text, FindKind kind, bool fMatchCase, FindPattern* pPattern);
