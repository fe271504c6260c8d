// Translation of single file names between the host (UTF-8) and DOS (code page 437),
// including the alias rule that keeps every host file reachable and nameable.
#include "platform/dos/dos_names.h"

#include <cstdint>
#include <cstdio>

#include "platform/text/cp437.h"

namespace zoriva::dos {
namespace {

constexpr size_t kAliasPartLength = 8;   // Characters kept of the stem and of the extension.
constexpr size_t kAliasHashDigits = 16;  // Hexadecimal digits of the hash in an alias.

// Characters that separate, drive-mark or match in DOS names, and control bytes.
bool IsReservedInDos(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return true;
  switch (ch) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return false;
  }
}

// 64-bit FNV-1a over the name's bytes; stable across runs and platforms. Sixty-four
// bits make two names of one directory sharing an alias astronomically unlikely; the
// lookup still refuses an alias that two names share.
uint64_t HashName(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

char FoldLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The expressible, unreserved characters of part (spaces and full stops dropped too),
// in code page 437, at most kAliasPartLength of them. Undecodable bytes are skipped.
std::string KeptCharacters(std::string_view part) {
  std::string kept;
  while (!part.empty() && kept.size() < kAliasPartLength) {
    const auto decoded = cp437::DecodeUtf8(part);
    if (!decoded) {
      part.remove_prefix(1);
      continue;
    }
    part.remove_prefix(decoded->length);
    if (IsReservedInDos(decoded->ch) || decoded->ch == ' ' || decoded->ch == '.') continue;
    if (const auto byte = cp437::FromUnicode(decoded->ch)) kept += static_cast<char>(*byte);
  }
  return kept;
}

}  // namespace

bool IsDosExpressible(std::string_view hostName) {
  const auto text = cp437::FromUtf8(hostName);
  if (!text) return false;
  for (char c : *text) {
    if (IsReservedInDos(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string AliasOf(std::string_view hostName) {
  const uint64_t hash = HashName(hostName);
  const size_t dot = hostName.rfind('.');
  // A leading full stop (a hidden name) belongs to the stem, not to an extension.
  const bool hasExtension = dot != std::string_view::npos && dot > 0 && dot + 1 < hostName.size();
  const std::string_view stem = hasExtension ? hostName.substr(0, dot) : hostName;
  char hex[kAliasHashDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(hash));
  std::string alias = KeptCharacters(stem) + "~" + hex;
  if (hasExtension) {
    const std::string extension = KeptCharacters(hostName.substr(dot + 1));
    if (!extension.empty()) alias += "." + extension;
  }
  return alias;
}

std::string HostNameToDos(std::string_view hostName) {
  if (IsDosExpressible(hostName)) return *cp437::FromUtf8(hostName);
  return AliasOf(hostName);
}

std::string DosNameToHost(std::string_view dosName) { return cp437::ToUtf8(dosName); }

bool DosNamesEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
  }
  return true;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
      MatchesDosPattern(pattern.substr(0, pattern.size() - 2), name)) {
    return true;
  }
  // Greedy match that backtracks only to the last star: linear in practice and never
  // exponential, whatever the pattern.
  size_t p = 0;
  size_t n = 0;
  size_t starP = std::string_view::npos;
  size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldLetter(pattern[p]) == FoldLetter(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace zoriva::dos
