// One file name (a path component) between its host form (UTF-8 bytes) and its DOS
// form (code page 437), with the stable alias for host names DOS cannot express.
#pragma once

#include <string>
#include <string_view>

namespace zoriva::dos {

// True when hostName can stand in a DOS name as it is: valid UTF-8, every character
// in code page 437, and no control character or character DOS reserves
// (\ / : * ? " < > |).
bool IsDosExpressible(std::string_view hostName);

// The alias of a host name: up to eight expressible characters of the name's stem, a
// tilde and sixteen hexadecimal digits of a 64-bit hash of the full name's bytes, then a full
// stop and up to eight expressible characters of its extension, if any. Deterministic
// from the bytes, so the same file keeps the same alias in every run.
std::string AliasOf(std::string_view hostName);

// The DOS form of a host name: its code page 437 text when expressible, else its alias.
std::string HostNameToDos(std::string_view hostName);

// The host name a DOS name literally stands for (code page 437 to UTF-8).
std::string DosNameToHost(std::string_view dosName);

// Compares two DOS names with the letters a..z and A..Z taken as equal.
bool DosNamesEqualIgnoringCase(std::string_view a, std::string_view b);

// True when the DOS name matches the pattern: "*" stands for any run of characters,
// "?" for exactly one, letters a..z and A..Z are equal; a pattern ending in ".*" also
// matches a name without a full stop ("*.*" matches every name, "READ.*" matches READ).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace zoriva::dos
