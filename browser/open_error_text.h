// The texts of the box shown when the file to browse cannot be opened.
#pragma once

#include <cstddef>

// Buffer sizes of the message text and the title, terminators included.
inline constexpr size_t CCH_OPEN_ERROR_TEXT = 255;
inline constexpr size_t CCH_OPEN_ERROR_TITLE = 20;

inline constexpr char szOpenErrorTitle[] = "File open error";
static_assert(sizeof szOpenErrorTitle <= CCH_OPEN_ERROR_TITLE, "the title fits its buffer");

// Writes "ZRV300  No File opened or wrong File Name:\n" and the file name into pszBuf
// (cb characters, terminator included), always terminated. A name too long to fit
// keeps its start (drive and top folders) and its end (the file name and the folders
// nearest to it), joined by "...", so the text fills the buffer exactly.
void FormatOpenErrorText(char* pszBuf, size_t cb, const char* pszFileName);
