// Inputs that probe the listing rules: every byte value, line ends and Ctrl-Z in every
// placement, lines around the 499-character limit, records around 68 bytes, read-block
// boundaries and files of more than 100,000 lines. Deterministic for a given seed.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace listing_inputs {

using namespace std::string_literals;

struct Input {
  std::string name;
  std::string bytes;
};

// The engine reads blocks of this size; inputs put their tricky bytes around it.
inline constexpr size_t kCbBlock = 256 * 1024;

inline std::string RandomFrom(std::mt19937& rng, const std::string& alphabet, size_t n) {
  std::string s(n, '\0');
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

inline std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Filler of plain letters with the given tail, cbTotal bytes in all.
inline std::string EndingWith(size_t cbTotal, const std::string& tail) {
  return std::string(cbTotal - tail.size(), 'q') + tail;
}

inline std::vector<Input> SmallInputs(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Input> inputs;
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  inputs.push_back({"every byte value", every + every});
  inputs.push_back({"empty", ""});
  for (const std::string& tricky :
       {"\r"s, "\n"s, "\x1a"s, "\r\n"s, "\r\r\n"s, "\n\x1a"s, "\r\x1a"s, "\x1a\x1a"s, "\0"s, "\0\r\n"s}) {
    inputs.push_back({"only tricky", tricky});
  }
  const std::string lineEnds("ab\r\n\x1a\0", 6);
  for (int i = 0; i < 60; ++i) {
    inputs.push_back({"line ends " + std::to_string(i), RandomFrom(rng, lineEnds, rng() % 300)});
  }
  for (int i = 0; i < 20; ++i) {
    inputs.push_back({"random bytes " + std::to_string(i), RandomBytes(rng, rng() % 5000)});
  }
  for (size_t n = 64; n <= 140; ++n) {
    inputs.push_back({"record size " + std::to_string(n), RandomBytes(rng, n)});
  }
  // Text mode looks at a line sixteen bytes at a time from its first byte: lines of every
  // length around one and two steps, with every kind of end, so that the end falls on
  // every lane and the next line starts at every offset. Odd lengths end in a final Ctrl-Z.
  const std::vector<std::string> kEnds = {"\n"s, "\r\n"s, "\r"s, "\0\n"s, "\r\r\n"s, "\n\n"s, "\0"s};
  for (size_t len = 0; len <= 50; ++len) {
    std::string text;
    for (const std::string& end : kEnds) text += RandomFrom(rng, "abc", len) + end;
    inputs.push_back({"lines of " + std::to_string(len) + " every end", text + (len % 2 ? "\x1a" : "")});
  }
  // One mark per line at every position of the first three steps: a CR before an LF, a CR
  // alone, a NUL, a NUL right before the LF, an LF right after a step's last lane.
  const struct {
    const char* name;
    std::string bytes;
  } kMarks[] = {{"CR LF", "\r\n"s}, {"CR", "\r"s},       {"NUL", "\0"s},
                {"NUL CR LF", "\0\r\n"s}, {"LF", "\n"s}, {"Ctrl-Z", "\x1a"s}};
  for (const auto& mark : kMarks) {
    std::string text;
    for (size_t at = 0; at <= 50; ++at) {
      text += RandomFrom(rng, "mn", at) + mark.bytes + RandomFrom(rng, "mn", 50 - at) + "\n";
    }
    inputs.push_back({"mark at every lane: "s + mark.name, text});
  }
  for (size_t len = 496; len <= 502; ++len) {
    for (const std::string& end : {"\n"s, "\r\n"s, "\r"s, ""s, "\r\n\x1a"s, "\0\n"s, "\r\r"s}) {
      const std::string line = RandomFrom(rng, "xyz", len) + end;
      inputs.push_back({"line of " + std::to_string(len), line + line + "tail"});
    }
  }
  return inputs;
}

// Inputs of a few hundred KiB and more: block boundaries and many lines.
inline std::vector<Input> LargeInputs(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Input> inputs;
  inputs.push_back({"CR ends first block, LF starts second", EndingWith(kCbBlock, "\r") + "\nnext\n"});
  inputs.push_back({"CR ends first block, no LF", EndingWith(kCbBlock, "\r") + "x\n"});
  inputs.push_back({"file ends in CR after a block", EndingWith(kCbBlock + 1, "\r")});
  inputs.push_back({"Ctrl-Z ends the file at a block end", EndingWith(kCbBlock, "\n\x1a")});
  inputs.push_back({"Ctrl-Z ends a block, not the file", EndingWith(kCbBlock, "\x1a") + "z\n"});
  inputs.push_back({"Ctrl-Z one past a block", EndingWith(kCbBlock + 1, "\x1a")});
  inputs.push_back({"CR LF across the second block", EndingWith(2 * kCbBlock - 1, "\r") + "\n\x1a"});
  inputs.push_back({"NUL ends first block", EndingWith(kCbBlock, "\0"s) + "after\n"});
  inputs.push_back({"NUL starts second block", EndingWith(kCbBlock, "\n") + "\0tail\n"s});
  // A CR LF split by the end of a read (the CR last of the bytes a block lists, or the byte
  // held back) while the line reaches the 499-character limit, just before or at the CR.
  for (const size_t cbBlockEnd : {kCbBlock - 1, kCbBlock}) {
    for (const size_t cchBefore : {size_t{497}, size_t{498}, size_t{499}}) {
      const size_t cbFiller = cbBlockEnd - 1 - cchBefore;
      inputs.push_back({"CR LF at a block end after " + std::to_string(cchBefore) + " characters",
                        EndingWith(cbFiller, "\n") + std::string(cchBefore, 'r') + "\r\nnext\n"});
    }
  }
  inputs.push_back({"random across blocks", RandomBytes(rng, 2 * kCbBlock + 12345)});
  std::string lines;
  for (int cLines = 0; lines.size() < 3 * kCbBlock / 2 || cLines < 120000; ++cLines) {
    lines += RandomFrom(rng, "abc\t", rng() % 8) + ((rng() % 3 == 0) ? "\r\n" : "\n");
  }
  inputs.push_back({"over 100000 lines", lines + "\x1a"});
  return inputs;
}

}  // namespace listing_inputs
