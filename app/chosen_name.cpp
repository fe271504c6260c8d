// The chosen form of the current file name and the rule that picks the name to open.
#include "app/chosen_name.h"

#include <cstring>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (LowerAscii(*a) != LowerAscii(*b)) return false;
  }
  return *a == *b;
}

}  // namespace

void SetChosenName(PAPPDATA pApp, const char* pszName) {
  pApp->szChosenName[0] = '\0';
  if (pszName == nullptr) return;
  const size_t length = std::strlen(pszName);
  if (length > CCHMAXPATH - 1) return;
  std::memcpy(pApp->szChosenName, pszName, length + 1);
}

const char* FileNameToOpen(const APPDATA* pApp) {
  if (pApp->szChosenName[0] != '\0' && EqualIgnoringAsciiCase(pApp->szChosenName, pApp->szFileName)) {
    return pApp->szChosenName;
  }
  return pApp->szFileName;
}

void LowerCaseName(char* pszName) {
  for (char* p = pszName; *p; ++p) *p = LowerAscii(*p);
}
