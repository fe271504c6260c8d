// Forms the open error message, shortening an overlong file name in its middle so
// that both the drive and the file name itself stay visible.
#include "browser/open_error_text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kPrefix[] = "ZRV300  No File opened or wrong File Name:\n";
constexpr size_t kCchPrefix = sizeof kPrefix - 1;
constexpr char kEllipsis[] = "...";
constexpr size_t kCchEllipsis = sizeof kEllipsis - 1;

// Appends cch characters of pch at *pi, as far as the buffer allows.
void Append(char* pszBuf, size_t cchMax, size_t* pi, const char* pch, size_t cch) {
  const size_t cchFit = std::min(cch, cchMax - *pi);
  std::memcpy(pszBuf + *pi, pch, cchFit);
  *pi += cchFit;
}

}  // namespace

void FormatOpenErrorText(char* pszBuf, size_t cb, const char* pszFileName) {
  if (cb == 0) {
    return;
  }
  const size_t cchMax = cb - 1;
  const char* pszName = pszFileName != nullptr ? pszFileName : "";
  const size_t cchName = std::strlen(pszName);
  size_t i = 0;
  Append(pszBuf, cchMax, &i, kPrefix, kCchPrefix);
  const size_t cchRoom = cchMax - i;
  if (cchName <= cchRoom) {
    Append(pszBuf, cchMax, &i, pszName, cchName);
  } else if (cchRoom > kCchEllipsis) {
    // A quarter of the room for the start, the rest for the end, which tells most.
    const size_t cchHead = (cchRoom - kCchEllipsis) / 4;
    const size_t cchTail = cchRoom - kCchEllipsis - cchHead;
    Append(pszBuf, cchMax, &i, pszName, cchHead);
    Append(pszBuf, cchMax, &i, kEllipsis, kCchEllipsis);
    Append(pszBuf, cchMax, &i, pszName + cchName - cchTail, cchTail);
  }
  pszBuf[i] = '\0';
}
